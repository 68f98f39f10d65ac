/*
 * Compares styles and fills gaps in one style from another. Merging never replaces a property that
 * is present, so with several sources the one merged first takes precedence.
 */
#include "pdf/annot/richtext/rich_text_style.h"

#include <cmath>

// A property never set compares by its initial value, so a style without a weight equals one whose
// weight was set to 0.
bool CRichTextStyle::IsEqual(const CRichTextStyle& other) const {
  return textAlign_ == other.textAlign_ && verticalAlign_ == other.verticalAlign_ && color_ == other.color_ &&
         std::fabs(fontSize_ - other.fontSize_) < 1.1920929e-7f && fontWeight_ == other.fontWeight_ &&
         fontStyle_ == other.fontStyle_ && fontFamily_ == other.fontFamily_ &&
         textDecoration_ == other.textDecoration_ && fontStretch_ == other.fontStretch_;
}

void CRichTextStyle::MergeFrom(const CRichTextStyle& other) {
  for (uint32_t i = 0; i < kRichPropertyCount; ++i) {
    if (present_[i] != 0 || other.present_[i] == 0) continue;
    switch (i) {
      case kRichTextAlign: SetTextAlign(other.textAlign_); break;
      case kRichVerticalAlign: SetVerticalAlign(other.verticalAlign_); break;
      case kRichColor: SetColor(other.color_); break;
      case kRichFontSize: SetFontSize(other.fontSize_); break;
      case kRichFontWeight: SetFontWeight(other.fontWeight_); break;
      case kRichFontStyle: SetFontStyle(other.fontStyle_); break;
      case kRichFontFamily: SetFontFamily(other.fontFamily_); break;
      case kRichTextDecoration: SetTextDecoration(other.textDecoration_); break;
      // Stands for kRichFontStretch, the one index without its own case; a new property needs a
      // case above, or it would copy the stretch instead.
      default: SetFontStretch(other.fontStretch_); break;
    }
  }
}

// Null is allowed, as delete ignores it.
void FreeRichTextStyle(CRichTextStyle* style) { delete style; }
