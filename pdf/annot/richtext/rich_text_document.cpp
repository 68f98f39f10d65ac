/*
 * Stores paragraphs by value; appending copies before the vector can grow, and assigning does
 * nothing for a null document.
 */
#include "pdf/annot/richtext/rich_text_document.h"

void CRichTextDocument::AppendParagraph(const CRichTextParagraph& paragraph) {
  CRichTextParagraph copy = paragraph;
  paragraphs_.push_back(std::move(copy));
}

void AssignRichTextSpans(CRichTextDocument* document, const std::vector<CRichTextParagraph>& paragraphs) {
  if (document == nullptr || &document->GetParagraphs() == &paragraphs) return;
  document->GetParagraphs() = paragraphs;
}
