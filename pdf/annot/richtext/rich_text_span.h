#pragma once

// CRichTextSpan: one run of rich text: its text and its style.

#include <string>

#include "pdf/annot/richtext/rich_text_style.h"

struct CRichTextSpan {
  CRichTextStyle style;
  std::wstring text;
};
