/*
 * Turns one word into one run: the constructor asks the run for its properties, and WriteWord
 * fills these before it adds the text.
 */
#include "layout/export/text_box_run_writer.h"

#include <string>

#include "layout/export/export_geometry.h"
#include "layout/export/sheet_run_text.h"
#include "layout/export/sheet_targets.h"
#include "layout/export/unit_rounding.h"
#include "layout/model/text_word.h"

CTextBoxRunWriter::CTextBoxRunWriter(std::shared_ptr<ISheetTextBoxRun> run) : run_(std::move(run)) {
  if (run_) properties_ = run_->NewRunProperties();
}

void CTextBoxRunWriter::WriteWord(const CTextWord* word, int32_t spaces) {
  // Properties exist only if run_ did, so this check covers the run_ call at the end too.
  if (!word || !properties_) return;
  const std::wstring text = SheetRunText(*word, spaces);
  properties_->SetFontName(word->fontName);
  uint8_t r, g, b;
  if (ColorToRgb(word->textColor, &r, &g, &b)) properties_->SetColor(0, r, g, b);
  properties_->SetBold(word->styleBits & kTextStyleBold);
  properties_->SetItalic((word->styleBits & kTextStyleItalic) >> 1);
  if (word->styleBits & kTextStyleUnderline) properties_->SetUnderline(1);
  // Hundredths of a point, cut rather than rounded: 10.5 becomes 1050.
  properties_->SetFontSize(TruncateToInt32(static_cast<double>(word->fontSize * 100.0f)));
  run_->AddText(text, 1);
}
