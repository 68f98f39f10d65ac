#pragma once

// ppt_text_run_props: the setters of one character run, reached by its
// index in the StyleTextPropAtom's character-run list. The fields of a
// TextCFException come in the order fontStyle, font references, fontSize,
// colour, position; each value setter flags its own field and every field
// before it, which are then written with whatever they hold.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/text_targets.h"
#include "writers/office97/officeart/style_text_prop.h"
#include "writers/office97/ppt/records/document_container.h"

namespace ppt97 {

class ppt_text_run_props final : public IRunProperties {
 public:
  ppt_text_run_props(std::shared_ptr<StyleTextPropAtom> atom, int32_t index,
                     std::shared_ptr<DocumentContainer> fontContext);
  ~ppt_text_run_props() override = default;

  // Slots 0, 4, 10: style bits 0, 1, 2.
  void SetBold(int32_t on) override;
  void SetItalic(int32_t on) override;
  void SetUnderline(int32_t kind) override;
  // Slot 2: a non-zero `kind` (automatic) clears the colour bit only; else
  // an explicit RGB colour (index byte 0xFE).
  void SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  void SetBackgroundColor(int32_t, uint8_t, uint8_t, uint8_t) override {}
  void SetStrike(int32_t) override {}
  // Slot 7: the face's index in the document's font collection (0 for a
  // name of more than 32 characters) into all four font references.
  void SetFontName(const std::wstring& name) override;
  void SetSpacing(int32_t) override {}
  // Slot 9: whole points, 0 written as 1, 4000 and above as 4000.
  void SetFontSize(int32_t size) override;
  // Slot 13: the baseline shift in master units (eighths of a point). A
  // reader draws a run with a position (mask 0x80000, a percentage of the
  // run's size) as a script at 58 % of that size, so the size is raised to
  // print at the source's size and the position is the shift's share of
  // the raised size, within -100..100. A size set after the shift is
  // raised the same. Only a raised run moves: with exact line spacing a
  // lowered one deepens its line, and Impress sets the whole line higher.
  // Runs without a size are left alone.
  void SetBaselineShift(int32_t shift) override;
  void SetShadow(int32_t) override {}
  void SetScale(int32_t) override {}

  // Setters the exporters do not reach: mask 0x200 embossed (fontStyle bit
  // 9); mask 0x80000 position (the percentage as given).
  void SetEmboss(int32_t on);
  void SetPosition(int32_t position);
  void SetCharCount(uint32_t count);
  TextCFRun& GetTextRun();

 private:
  void SetStyle(uint32_t maskBit, uint16_t styleBit, bool on);
  void RaiseScript();

  std::shared_ptr<StyleTextPropAtom> atom_;
  int32_t index_;
  std::shared_ptr<DocumentContainer> fontContext_;
  int32_t shift_ = 0;
};

}  // namespace ppt97
