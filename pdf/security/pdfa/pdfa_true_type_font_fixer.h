#pragma once

// CPdfATrueTypeFontFixer: the fixer of embedded TrueType fonts: ASCII
// names, an encoding PDF/A allows (symbolic fonts without Encoding,
// others WinAnsi or MacRoman without Differences), and Widths taken from
// the program where they differ.

#include "pdf/security/pdfa/pdfa_font_fixer.h"

class CPdfATrueTypeFontFixer final : public CPdfAFontFixer {
 public:
  CPdfATrueTypeFontFixer(CPdfiumFont* font, CPdfAConverter* converter) : CPdfAFontFixer(font, converter, nullptr) {}

  bool Fix() override;
};

// The Widths repair the simple-font fixers share: with `always` every code
// that has a glyph takes the program's width, otherwise only differing
// entries change. False when Widths is missing, does not match FirstChar
// and LastChar, or the program is not loaded.
bool FixSimpleFontWidths(CPdfiumFont* font, bool always);
