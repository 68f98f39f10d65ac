#pragma once

// Page sections, column sections and page bookmarks. Every page becomes
// two sections: a one-paragraph section of type "nextPage" that starts the
// page and carries the bookmark "_bookmark<index>", then a continuous
// section with the page's content, which the next page (or the end of the
// document) closes. A text frame laid out in columns closes with a section
// of its own whose w:cols lists the columns.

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

// A new body paragraph (an anchor, the target's current paragraph) whose
// w:pPr ends a section; its w:sectPr, or empty when the body cannot be
// reached.
std::shared_ptr<wml::CSectionProperties> AddSectionParagraph(CDocxLayoutTarget& target);

// Starts page `index`: from the second page on, closes the previous page's
// content section (continuous, with the columns still pending, which the
// list then drops); then appends the page's section paragraph (type
// "nextPage") with its bookmark, and clears the current paragraph. Both
// sections are copied from the document's page setup as the previous page
// left it. The new page's w:sectPr, or empty.
std::shared_ptr<wml::CSectionProperties> StartPageSection(wml::CBody& body,
                                                          CDocxLayoutTarget& target,
                                                          uint32_t index);

// Closes a column layout: with `final` the body's own w:sectPr, otherwise
// a new section paragraph, copied from the page setup, with the columns of
// `columns` and type continuous.
void WriteColumnSection(wml::CBody& body, const std::vector<DocxPendingColumn>& columns,
                        CDocxLayoutTarget& target, bool final);
