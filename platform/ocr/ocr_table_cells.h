#pragma once

// The cells of tables on a recognised page. Tesseract's page segmentation
// marks a region as a table and recognises its rows as text lines, but
// says nothing of its cells. The region's words are split here. A row is
// the text lines side by side (cells Tesseract read as blocks of their
// own make one row); rows far below the one before them (more than twice
// the usual gap between rows and more than a row's height) start another
// table. A row's words part into phrases at gaps of three quarters of the
// line's height or more and at vertical rules, whether Tesseract found the
// rule as a line or read it as a bar (bars are no text of the cells). The
// columns are the extents of the phrases, merged where they overlap, of
// the rows with more than one phrase (a title or a cell that spans the
// table leaves the columns alone); a cell is a row's phrases in one
// column.
//
// Where Tesseract finds no table region but a grid of ruling lines (three
// rules each way or more, crossing or touching), the text blocks inside
// the grid are split the same way, except that a row is all the text
// lines between two of its horizontal rules (a cell may wrap).

#include <vector>

#include "platform/ocr/ocr_page_model.h"

namespace ocr {

// The page's separators, as the functions below take them.
std::vector<OcrSeparatorModel> PageRules(const OcrPageModel& page);

// The tables of `region`, a text block read from a table region, top
// first: each a table block whose cells, row by row and left to right
// within a row, are text blocks of one paragraph of one line (a cell's
// words from upper lines first; cells without words are left out). `rules` are the page's separators (only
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
