#pragma once

// CPdfACidFontFixer: the fixer of composite fonts over a CIDFontType2
// descendant: an Identity CIDToGIDMap, ASCII names, and a W array that
// agrees with the embedded program's glyph widths. CFF descendants, CIDSet
// streams and CIDToGIDMap streams reject the font.

#include "pdf/security/pdfa/pdfa_font_fixer.h"

class CPdfACidFontFixer final : public CPdfAFontFixer {
 public:
  CPdfACidFontFixer(CPdfiumFont* font, CPdfAConverter* converter) : CPdfAFontFixer(font, converter, nullptr) {}

  bool Fix() override;
};
