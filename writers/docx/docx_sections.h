#pragma once

// Page sections, column sections and page bookmarks. Every page is a
// section of type "nextPage" that ends in the page's last paragraph, so
// that no paragraph of its own takes room; the page's first paragraph
// carries the bookmark "_bookmark<index>". A text frame laid out in
// columns closes with a continuous section of its own whose w:cols lists
// the columns.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_page_setup.h"

namespace wml {
class CBody;
class CSectionProperties;
}  // namespace wml

// A square page of 31660 twips, margins of one inch (top, bottom) and 1.25
// inches (sides), header and footer at half an inch, no gutter; the text
// direction stays.
void ResetPageSetup(DocxPageSetup& setup);

// w:pgSz (w:w, w:h), w:pgMar (top, right, bottom, left, header, footer,
// gutter) and, unless it is "lrTb", w:textDirection.
void ApplyPageSetup(const DocxPageSetup& setup, wml::CSectionProperties& section);

// The columns on w:cols: with two or more, w:equalWidth "off", w:num,
// w:space "0" and one w:col (w:space, w:w) each; otherwise only w:space "0".
void WriteColumns(const std::vector<DocxPendingColumn>& columns, wml::CSectionProperties& section);

// Ends the open section in its last paragraph (the current paragraph when
// it is the body's last element, else a new body paragraph), copied from
// the page setup, with `columns` on w:cols; the first section of a page is
// of type "nextPage", later ones "continuous". Clears the current
// paragraph. Its w:sectPr, or empty when the body cannot be reached.
std::shared_ptr<wml::CSectionProperties> CloseSection(wml::CBody& body, CDocxLayoutTarget& target,
                                                      const std::vector<DocxPendingColumn>& columns);

// Closes a column layout: with `final` the body's own w:sectPr, otherwise
// CloseSection.
void WriteColumnSection(wml::CBody& body, const std::vector<DocxPendingColumn>& columns,
                        CDocxLayoutTarget& target, bool final);
