/*
 * Fills the one sheet cell run handed to the constructor, either with a styled word or with bare
 * separators, and does nothing when there is no run.
 */
#include "layout/export/cell_run_writer.h"

#include <algorithm>
#include <string>

#include "layout/export/export_geometry.h"
#include "layout/export/limits.h"
#include "layout/export/sheet_run_text.h"
#include "layout/export/sheet_targets.h"
#include "layout/model/text_word.h"

void CCellRunWriter::WriteWordToRun(const CTextWord* word, int32_t spaces) {
  if (!word || !run_) return;
  const std::wstring text = SheetRunText(*word, spaces);
  run_->SetFontName(word->fontName);
  uint8_t r, g, b;
  // The bytes are unset until the conversion succeeds, so a failed one must leave the run's colour
  // alone.
  if (ColorToRgb(word->textColor, &r, &g, &b)) run_->SetColor(r, g, b);
  run_->SetBold(word->styleBits & kTextStyleBold);
  run_->SetItalic((word->styleBits & kTextStyleItalic) >> 1);
  if (word->styleBits & kTextStyleUnderline) run_->SetUnderline(13);
  run_->SetFontSize(word->fontSize);
  run_->SetText(text);
  run_->Commit();
}

void CCellRunWriter::AddLineBreak() {
  if (run_) run_->SetText(L"\n");
}

void CCellRunWriter::AddSpaces(int32_t spaces) {
  // Clamping comes before the cast, since a negative count would turn into a huge size: -3 and 0
  // both give one space.
  if (run_) run_->SetText(std::wstring(static_cast<size_t>(std::clamp(spaces, 1, kMaxGapSpaces)), L' '));
}
