#pragma once

// CPdfAType1FontFixer: the fixer of embedded Type 1 fonts: ASCII names, no
// CharSet, Widths from the program for every code with a glyph. A text
// object stays in the font only when its codes lie within FirstChar and
// LastChar.

#include "pdf/security/pdfa/pdfa_font_fixer.h"

class CPdfAType1FontFixer final : public CPdfAFontFixer {
 public:
  CPdfAType1FontFixer(CPdfiumFont* font, CPdfAConverter* converter) : CPdfAFontFixer(font, converter, nullptr) {}

  bool Fix() override;
  bool CheckFont(const CPdfiumTextObject* text) override;
};
