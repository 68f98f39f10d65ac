/*
 * Writes paragraph indents, one attribute per setter. No setter touches another's attribute, so
 * changing a hanging indent into a first-line one leaves w:hanging standing, and a character-based
 * value stands beside the plain one.
 */
#include "writers/docx/wml/ind.h"

namespace wml {

void CInd::SetLeft(int32_t value) { SetAttributeInt("w:left", value); }
void CInd::SetLeftChars(int32_t value) { SetAttributeInt("w:leftChars", value); }
void CInd::SetRight(int32_t value) { SetAttributeInt("w:right", value); }
void CInd::SetRightChars(int32_t value) { SetAttributeInt("w:rightChars", value); }
void CInd::SetHanging(int32_t value) { SetAttributeInt("w:hanging", value); }
void CInd::SetHangingChars(int32_t value) { SetAttributeInt("w:hangingChars", value); }
void CInd::SetFirstLine(int32_t value) { SetAttributeInt("w:firstLine", value); }
void CInd::SetFirstLineChars(int32_t value) { SetAttributeInt("w:firstLineChars", value); }

}  // namespace wml
