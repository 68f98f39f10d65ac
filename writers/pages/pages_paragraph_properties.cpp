/*
 * Converts paragraph lengths to float points and stores them in the record given at construction;
 * with a null record every setter here does nothing.
 */
#include "writers/pages/pages_paragraph_properties.h"

#include <algorithm>

namespace pages {

namespace {

// Dividing by 100.0 keeps the fraction: 1250 gives 12.5, where an integer division would give 12.
float Points(int32_t units) { return static_cast<float>(units / 100.0); }

}  // namespace

void CPagesParagraphProperties::SetAlignment(int32_t alignment) {
  // Clamping keeps the record inside the range 0 to 3 that the style sheet writes as an alignment.
  if (record_) record_->alignment = std::clamp(alignment, 0, 3);
}

void CPagesParagraphProperties::SetFrameLineSpacing(int32_t spacing) {
  if (record_) record_->lineSpacing = Points(spacing);
}

void CPagesParagraphProperties::SetFrameSpaceBefore(int32_t space) {
  if (record_) record_->spaceBefore = Points(space);
}

void CPagesParagraphProperties::SetFrameLeftIndent(int32_t indent) {
  if (record_) record_->leftIndent = Points(indent);
}

void CPagesParagraphProperties::SetFrameRightIndent(int32_t indent) {
  if (record_) record_->rightIndent = Points(indent);
}

void CPagesParagraphProperties::SetFirstLineIndent(int32_t indent) {
  if (record_) record_->firstLineIndent = Points(indent);
}

}  // namespace pages
