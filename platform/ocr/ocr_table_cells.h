#pragma once

// The cells of a table region. Tesseract's page segmentation marks a
// region as a table and recognises its rows as text lines, but says
// nothing of its cells. The region's words are split here: each text line
// is a row; rows far below the one before them (more than twice the usual
// gap between rows and more than a row's height) start another table; in
// each table the columns are the runs of the rows' words that no gap of
// three quarters of a row's height (the median) or more cuts through, over
// all its rows together. A cell is the words of one row in one column.

#include <vector>

#include "platform/ocr/ocr_page_model.h"

namespace ocr {

// The tables of `region`, a text block read from a table region, top
// first: each a table block whose cells, row by row and left to right
// within a row, are text blocks of one paragraph of one line (cells
// without words are left out). `rules` are the page's separators (only
// vertical ones are looked at). Nothing when the region has no words.
std::vector<OcrBlockModel> SplitTableRegion(const OcrBlockModel& region, const std::vector<OcrSeparatorModel>& rules);

// Joins to each table region (indexes into page->blocks, kept up to date)
// the text blocks right above it, within its width and a row's height,
// when they make one row of two phrases or more: the table's header, which
// Tesseract often leaves out of the region.
void JoinTableHeaders(OcrPageModel* page, std::vector<size_t>* regions, const std::vector<OcrSeparatorModel>& rules);

// Replaces the text blocks inside each grid of the page's separators by
// the grid's tables, at the place of the first of them.
void FindRuledTables(OcrPageModel* page);

}  // namespace ocr
