#pragma once

// CPdfAType3FontFixer: the fixer of Type 3 fonts: glyph procedures lose an
// outer q ... Q pair (which PDF/A readers reject before d0/d1) and are
// stored unfiltered, and the font's colour-space resources are repaired
// with the walker of the text that uses it.

#include "pdf/security/pdfa/pdfa_font_fixer.h"

class CPdfAType3FontFixer final : public CPdfAFontFixer {
 public:
  CPdfAType3FontFixer(CPdfiumFont* font, CPdfAContentWalker* walker) : CPdfAFontFixer(font, nullptr, walker) {}

  bool Fix() override;
};
