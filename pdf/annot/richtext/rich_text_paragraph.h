#pragma once

// CRichTextParagraph: the spans of one paragraph, in order; may be empty.

#include <vector>

#include "pdf/annot/richtext/rich_text_span.h"

class CRichTextParagraph {
 public:
  const std::vector<CRichTextSpan>& GetSpans() const { return spans_; }
  std::vector<CRichTextSpan>& GetSpans() { return spans_; }
  // Appends a copy (safe for a span of this paragraph).
  void AppendSpan(const CRichTextSpan& span) {
    CRichTextSpan copy = span;
    spans_.push_back(std::move(copy));
  }

 private:
  std::vector<CRichTextSpan> spans_;
};
