#pragma once

// Shading: a filled rectangle covering the words' full height; its fill
// colour becomes their background colour.

#include "layout/text/text_effect_recognizer.h"

class CShadingRecognizer : public CTextEffectRecognizer {
 public:
  bool AcceptsPath(const CPathElement& path) const override;
  bool MatchesWord(const CPathElement& path, const CTextWord& word) const override;
  bool MayContain(const CPathElement& path, const CPageElement& item) const override;
  bool IsMarked(const CTextWord& word) const override;
  void Mark(CTextWord* word, const CPathElement& path) const override;
};
