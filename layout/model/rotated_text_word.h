#pragma once

// CRotatedTextWord: a word of a pool of an arbitrary angle; it keeps the
// left and bottom of the word's box on the page.

#include "layout/model/text_word.h"

class CRotatedTextWord : public CTextWord {
 public:
  CRotatedTextWord() = default;
  ~CRotatedTextWord() override;

  bool IsRotated() const override { return true; }

  float pageBoxLeft = 0.0f;
  float pageBoxBottom = 0.0f;
};
