#pragma once

// CRichTextDocument: paragraphs of styled spans and the default style the
// XHTML reader inherits from (the writer does not write it).

#include <vector>

#include "pdf/annot/richtext/rich_text_paragraph.h"
#include "pdf/annot/richtext/rich_text_style.h"

class CRichTextDocument {
 public:
  std::vector<CRichTextParagraph>& GetParagraphs() { return paragraphs_; }
  const std::vector<CRichTextParagraph>& GetParagraphs() const { return paragraphs_; }
  void ClearParagraphs() { paragraphs_.clear(); }
  // Appends a copy (safe for a paragraph of this document).
  void AppendParagraph(const CRichTextParagraph& paragraph);

  const CRichTextStyle& GetDefaultStyle() const { return defaultStyle_; }
  CRichTextStyle& GetDefaultStyle() { return defaultStyle_; }
  void SetDefaultStyle(const CRichTextStyle& style) { defaultStyle_ = style; }

 private:
  std::vector<CRichTextParagraph> paragraphs_;
  CRichTextStyle defaultStyle_;
};

// Replaces the document's paragraphs with a copy of `paragraphs`; the
// document's own array leaves it unchanged.
void AssignRichTextSpans(CRichTextDocument* document, const std::vector<CRichTextParagraph>& paragraphs);
