#include "layout/model/text_line.h"

CTextLine::~CTextLine() = default;

std::vector<const CTextWord*> CTextLine::PresentWords() const {
  std::vector<const CTextWord*> present;
  for (const auto& word : words) {
    if (word) present.push_back(word.get());
  }
  return present;
}
