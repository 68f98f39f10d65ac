/*
 * Writes character formatting into one character run of the shared StyleTextPropAtom, looked up by
 * index on each call. Font size and baseline shift work together: a shift takes effect only on a
 * run that has a size, and it is remembered so that a later size is enlarged in the same way.
 */
#include "writers/office97/ppt/builder/ppt_text_run_props.h"

#include <algorithm>
#include <cmath>

#include "writers/office97/ppt/records/text_environment.h"

namespace ppt97 {

namespace {

constexpr uint32_t kFontFieldMasks = 0x10000 | 0x200000 | 0x400000 | 0x800000;
constexpr uint16_t kMaxFontSize = 4000;
// The share of its size a reader draws a raised or lowered run at.
constexpr double kScriptSizeShare = 0.58;
constexpr double kMasterUnitsPerPoint = 8.0;

// Bits 10 to 13 of the masks are treated as one number and set to 1; the other bits stay as they
// are.
void SetStyleBits(uint32_t& masks) { masks = (masks & ~0x3C00u) | 0x0400u; }

}  // namespace

ppt_text_run_props::ppt_text_run_props(std::shared_ptr<StyleTextPropAtom> atom, int32_t index,
                                       std::shared_ptr<DocumentContainer> fontContext)
    : atom_(std::move(atom)), index_(index), fontContext_(std::move(fontContext)) {}

TextCFRun& ppt_text_run_props::GetTextRun() { return atom_->rgTextCFRun.at(static_cast<size_t>(index_)); }

void ppt_text_run_props::SetStyle(uint32_t maskBit, uint16_t styleBit, bool on) {
  auto& cf = GetTextRun().cf;
  // The mask bit is set for "off" as well, so the run states that it is not bold, say, instead of
  // leaving the style to what it inherits.
  cf.masks |= maskBit;
  SetStyleBits(cf.masks);
  cf.fontStyle |= 0x20;
  cf.fontStyle = static_cast<uint16_t>(on ? (cf.fontStyle | styleBit) : (cf.fontStyle & ~styleBit));
}

void ppt_text_run_props::SetBold(int32_t on) { SetStyle(0x1, 0x1, on != 0); }
void ppt_text_run_props::SetItalic(int32_t on) { SetStyle(0x2, 0x2, on != 0); }
void ppt_text_run_props::SetUnderline(int32_t kind) { SetStyle(0x4, 0x4, kind != 0); }
void ppt_text_run_props::SetEmboss(int32_t on) { SetStyle(0x200, 0x200, on != 0); }

void ppt_text_run_props::SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  auto& cf = GetTextRun().cf;
  if (kind != 0) {
    cf.masks &= ~0x40000u;
    return;
  }
  // Red is the lowest byte and blue the third: red 255, green 128, blue 0 give 0xFE0080FF.
  cf.color = 0xFE000000u | (static_cast<uint32_t>(blue) << 16) | (static_cast<uint32_t>(green) << 8) | red;
  cf.masks |= 0x40000;
  SetStyleBits(cf.masks);
  cf.masks |= kFontFieldMasks | 0x20000;
}

void ppt_text_run_props::SetPosition(int32_t position) {
  auto& cf = GetTextRun().cf;
  cf.masks |= 0x80000;
  cf.position = static_cast<int16_t>(position);
  SetStyleBits(cf.masks);
  cf.masks |= kFontFieldMasks | 0x20000 | 0x40000;
}

void ppt_text_run_props::SetBaselineShift(int32_t shift) {
  // This returns before the shift is stored, so a size set afterwards is not raised either.
  if (shift <= 0 || GetTextRun().cf.fontSize == 0) return;
  shift_ = shift;
  RaiseScript();
}

void ppt_text_run_props::RaiseScript() {
  auto& cf = GetTextRun().cf;
  // A 12-point run shifted by 32 units (4 points): 12 / 0.58 rounds to 21, and 4 / 21 gives a
  // position of 19 percent. The percentage is taken from the rounded and clamped size, the one
  // that is written.
  const double raised = std::clamp(std::round(cf.fontSize / kScriptSizeShare), 1.0, static_cast<double>(kMaxFontSize));
  cf.fontSize = static_cast<uint16_t>(raised);
  const double percent = static_cast<double>(shift_) / kMasterUnitsPerPoint / raised * 100.0;
  SetPosition(static_cast<int32_t>(std::clamp(std::round(percent), -100.0, 100.0)));
}

void ppt_text_run_props::SetFontName(const std::wstring& name) {
  const uint32_t index = fontContext_ ? FindOrAddFont(fontContext_->documentTextInfo.fontCollection, name) : 0;
  auto& cf = GetTextRun().cf;
  cf.fontRef = cf.oldEAFontRef = cf.ansiFontRef = cf.symbolFontRef = static_cast<uint16_t>(index);
  cf.masks |= kFontFieldMasks;
  SetStyleBits(cf.masks);
}

void ppt_text_run_props::SetFontSize(int32_t size) {
  const uint32_t value = static_cast<uint32_t>(size);
  auto& cf = GetTextRun().cf;
  cf.masks |= 0x20000;
  // A negative size turns into a huge unsigned value here and so ends up as 4000.
  cf.fontSize = static_cast<uint16_t>(value == 0 ? 1u : (value >= kMaxFontSize ? kMaxFontSize : value));
  SetStyleBits(cf.masks);
  cf.masks |= kFontFieldMasks;
  // The size just stored is the plain one, so the raise starts afresh: with a shift set, 24
  // becomes 41, and the position is worked out again for it.
  if (shift_ != 0) RaiseScript();
}

void ppt_text_run_props::SetCharCount(uint32_t count) { GetTextRun().count = count; }

}  // namespace ppt97
