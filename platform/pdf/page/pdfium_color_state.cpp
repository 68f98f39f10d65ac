#include "platform/pdf/page/pdfium_color_state.h"

void CPdfiumColorStateData::SetDefault() {
  auto gray = CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceGray);
  fillColor.SetColorSpace(gray);
  strokeColor.SetColorSpace(gray);
  fillRGB = 0;
  strokeRGB = 0;
}

CPdfiumColorState CPdfiumColorState::MakeDefault() {
  CPdfiumColorState state;
  state.GetWritable()->SetDefault();
  return state;
}

template <typename F>
uint32_t CPdfiumColorState::Change(bool fill, F&& change) {
  CPdfiumColorStateData* data = GetWritable();
  CPdfiumColor& color = fill ? data->fillColor : data->strokeColor;
  change(color);
  return (fill ? data->fillRGB : data->strokeRGB) = color.GetRGBValue();
}

uint32_t CPdfiumColorState::SetFillColor(const CPdfiumColor& color) {
  return Change(true, [&](CPdfiumColor& c) { c = color; });
}

uint32_t CPdfiumColorState::SetStrokeColor(const CPdfiumColor& color) {
  return Change(false, [&](CPdfiumColor& c) { c = color; });
}

uint32_t CPdfiumColorState::SetFillColor(std::shared_ptr<CPdfiumColorSpace> space, std::span<const float> values) {
  return Change(true, [&](CPdfiumColor& c) {
    c.SetColorSpace(std::move(space));
    c.SetValue(values);
  });
}

uint32_t CPdfiumColorState::SetStrokeColor(std::shared_ptr<CPdfiumColorSpace> space, std::span<const float> values) {
  return Change(false, [&](CPdfiumColor& c) {
    c.SetColorSpace(std::move(space));
    c.SetValue(values);
  });
}

uint32_t CPdfiumColorState::SetFillValue(std::span<const float> values) {
  return Change(true, [&](CPdfiumColor& c) { c.SetValue(values); });
}

uint32_t CPdfiumColorState::SetStrokeValue(std::span<const float> values) {
  return Change(false, [&](CPdfiumColor& c) { c.SetValue(values); });
}

uint32_t CPdfiumColorState::SetFillPattern(std::shared_ptr<CPdfiumPattern> pattern, std::span<const float> values) {
  return Change(true, [&](CPdfiumColor& c) { c.SetValueForPattern(std::move(pattern), values); });
}

uint32_t CPdfiumColorState::SetStrokePattern(std::shared_ptr<CPdfiumPattern> pattern, std::span<const float> values) {
  return Change(false, [&](CPdfiumColor& c) { c.SetValueForPattern(std::move(pattern), values); });
}
