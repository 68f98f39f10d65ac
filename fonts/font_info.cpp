/*
 * Compares two fonts through the interface alone, so a PDF font can equal a face description;
 * names are read only once type and charset agree.
 */
#include "fonts/font_info.h"

bool FontInfoEquals(IFontInfo* a, IFontInfo* b) {
  // Two nulls count as different.
  if (!a || !b) return false;
  return a->GetFontType() == b->GetFontType() && a->GetCharset() == b->GetCharset() &&
         a->GetFamilyName() == b->GetFamilyName() && a->GetFaceName() == b->GetFaceName() &&
         a->GetPostScriptName() == b->GetPostScriptName() && a->GetFullName() == b->GetFullName() &&
         a->IsEmbedded() == b->IsEmbedded() && a->IsBold() == b->IsBold() && a->IsItalic() == b->IsItalic() &&
         a->IsVertical() == b->IsVertical();
}
