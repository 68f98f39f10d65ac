#include "writers/hwpx/hwpx_run.h"

#include <cstdint>
#include <string>

#include "layout/export/unit_rounding.h"
#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_package.h"

namespace hwpx {

CHwpxRun::~CHwpxRun() {
  try {
    Commit();
  } catch (...) {
  }
}

void CHwpxRun::SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  record_.textColor[0] = static_cast<uint8_t>(kind);
  record_.textColor[1] = red;
  record_.textColor[2] = green;
  record_.textColor[3] = blue;
}

void CHwpxRun::SetBackgroundColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  record_.shadingColor[0] = static_cast<uint8_t>(kind);
  record_.shadingColor[1] = red;
  record_.shadingColor[2] = green;
  record_.shadingColor[3] = blue;
}

void CHwpxRun::SetSpacing(int32_t spacing) { record_.spacing = ClampToInt32(static_cast<int64_t>(spacing) + 10); }

void CHwpxRun::SetFontName(const std::wstring& name) {
  record_.faceName = name;
  if (!target_ || !target_->GetPackage()) return;
  if (target_->FindOrAddFontName(name)) return;
  auto id = static_cast<int32_t>(target_->GetFontCounter() - 1);
  for (const owpml::CElement& group : target_->GetPackage()->GetFontFaceList())
    owpml::CFontfaces::AddFont(group, id, name);
}

void CHwpxRun::Commit() {
  if (!target_ || !target_->GetPackage()) return;
  CHwpxPackage& package = *target_->GetPackage();
  HwpxRegistryResult result = target_->FindOrAddCharProps(record_);
  if (result.found) {
    run_.SetCharPrIDRef(static_cast<int32_t>(result.position + 3));
  } else {
    auto id = static_cast<int32_t>(target_->GetCharPropertyCounter());
    run_.SetCharPrIDRef(id);
    owpml::CharPrValues values;
    values.id = id;
    values.height = record_.fontSize;
    for (int i = 0; i < 3; ++i) {
      values.textColor[i] = record_.textColor[i + 1];
      values.shadeColor[i] = record_.shadingColor[i + 1];
    }
    values.fontRef = target_->FontId(record_.faceName);
    values.spacing = record_.spacing;
    values.italic = record_.italic != 0;
    values.bold = record_.bold != 0;
    values.underline = record_.underline != 0;
    values.strikeout = record_.strikeout != 0;
    package.GetLists().charProperties.AddCharPr(values);
  }
  // Only a changed count is written again: every re-set attribute takes
  // new memory in the header document that is kept until it is saved. The
  // groups always carry the same count, so the target remembers the one
  // they were given last instead of each run reading them back.
  const uint32_t count = target_->GetFontCounter();
  if (target_->GetWrittenFontCount() == count) return;
  for (const owpml::CElement& group : package.GetFontFaceList()) group.SetInt("fontCnt", static_cast<int32_t>(count));
  target_->SetWrittenFontCount(count);
}

}  // namespace hwpx
