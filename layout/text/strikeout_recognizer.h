#pragma once

// Strike-through: a thin horizontal line or rectangle through the middle
// half of the words' height; style bit 8.

#include "layout/text/text_effect_recognizer.h"

class CStrikeoutRecognizer : public CTextEffectRecognizer {
 public:
  bool AcceptsPath(const CPathElement& path) const override;
  bool MatchesWord(const CPathElement& path, const CTextWord& word) const override;
  bool MayContain(const CPathElement& path, const CPageElement& item) const override;
  bool IsMarked(const CTextWord& word) const override;
  void Mark(CTextWord* word, const CPathElement& path) const override;
};
