/*
 * Builds a run's text from a word and its trailing blanks; a negative count adds none.
 */
#include "layout/export/sheet_run_text.h"

#include <algorithm>

#include "layout/export/limits.h"
#include "layout/model/text_word.h"

std::wstring SheetRunText(const CTextWord& word, int32_t spaces) {
  std::wstring text = word.text;
  text.append(static_cast<size_t>(std::clamp(spaces, 0, kMaxGapSpaces)), L' ');
  return text;
}
