#include "layout/extract/text_measure.h"

#include <algorithm>

#include "platform/sysfonts/font_lookup.h"
#include "platform/sysfonts/measure_line.h"
#include "platform/sysbase/utf_codec.h"

void MeasureTextBounds(const std::wstring& fontName, const std::wstring& text, float size, float* width,
                       float* height) {
  *width = 0;
  *height = 0;
  if (text.empty()) return;
  std::string name;
  if (!sysbase::Utf32ToUtf8(fontName.data(), fontName.size(), &name)) return;
  std::shared_ptr<sysfonts::Font> font = sysfonts::FontByName(name, size, sysfonts::Fallback::Default);
  if (!font) return;
  sysfonts::LineMetrics metrics = sysfonts::MeasureLine(*font, text);
  *width = static_cast<float>(metrics.width);
  *height = static_cast<float>(metrics.Height());
}

float MeasureTextWidth(bool bold, bool italic, const std::wstring& fontName, const std::wstring& text, float size) {
  std::wstring name = fontName;
  if (bold) name += L" bold";
  if (italic) name += L" italic";
  float width = 0;
  float height = 0;
  MeasureTextBounds(name, text, size, &width, &height);
  return width;
}

float GetTextWidth(const std::wstring& text, const std::wstring& fontName, bool bold, bool italic, float size) {
  std::wstring measured = text;
  std::replace(measured.begin(), measured.end(), L'.', L',');
  float doubled = 2.0f * size;
  float snapped = static_cast<float>(static_cast<int64_t>(doubled > 0 ? doubled + 0.5f : doubled - 0.5f)) / 2.0f;
  return MeasureTextWidth(bold, italic, fontName, measured, snapped);
}
