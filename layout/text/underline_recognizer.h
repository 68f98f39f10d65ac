#pragma once

// Underline: a thin line at the words' bottom, at most a third of their
// height below it; style bit 4.

#include "layout/text/text_effect_recognizer.h"

class CUnderlineRecognizer : public CTextEffectRecognizer {
 public:
  bool AcceptsPath(const CPathElement& path) const override;
  bool MatchesWord(const CPathElement& path, const CTextWord& word) const override;
  bool MayContain(const CPathElement& path, const CPageElement& item) const override;
  bool IsMarked(const CTextWord& word) const override;
  void Mark(CTextWord* word, const CPathElement& path) const override;
};
