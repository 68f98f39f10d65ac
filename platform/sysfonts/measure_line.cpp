#include "platform/sysfonts/measure_line.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/sysfonts/face_entry.h"
#include "platform/sysfonts/font_catalog.h"

namespace sysfonts {
namespace {

bool IsScalarValue(uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// A face that took part in a line, with its points per font unit.
struct UsedFace {
  const FaceEntry* face;
  double scale;
};

}  // namespace

LineMetrics MeasureLine(const Font& font, std::wstring_view text) {
  LineMetrics line;
  if (text.empty()) return line;
  for (wchar_t c : text) {
    if (!IsScalarValue(static_cast<uint32_t>(c))) return line;
  }
  const FaceEntry& primary = font.Face();
  const FaceMetrics* primaryMetrics = primary.Metrics();
  if (!primaryMetrics) return line;
  const double size = font.Size();
  const double kern = size * -0.001;

  // The catalogue, once asked, keeps the fallback faces alive.
  std::shared_ptr<const FontCatalog> catalog;
  std::vector<UsedFace> used;
  auto use = [&](const FaceEntry& face, const FaceMetrics& m) {
    double scale = size / m.unitsPerEm;
    for (const UsedFace& u : used) {
      if (u.face == &face) return scale;
    }
    used.push_back(UsedFace{&face, scale});
    line.ascent = std::max(line.ascent, m.ascender * scale);
    line.descent = std::max(line.descent, -m.descender * scale);
    line.leading = std::max(line.leading, m.lineGap * scale);
    return scale;
  };

  for (wchar_t c : text) {
    uint32_t codePoint = static_cast<uint32_t>(c);
    const FaceEntry* face = &primary;
    const FaceMetrics* metrics = primaryMetrics;
    uint32_t glyph = primary.GlyphIndex(codePoint);
    if (glyph == 0) {
      if (!catalog) catalog = FontCatalog::Current();
      std::shared_ptr<FaceEntry> fallback = catalog->FallbackFor(primary, codePoint);
      const FaceMetrics* fallbackMetrics = fallback ? fallback->Metrics() : nullptr;
      if (fallbackMetrics) {
        glyph = fallback->GlyphIndex(codePoint);
        face = fallback.get();
        metrics = fallbackMetrics;
      }
    }
    double scale = use(*face, *metrics);
    double units = 0;
    if (!face->GlyphAdvance(glyph, &units)) units = 0;
    line.width += units * scale + kern;
  }
  return line;
}

}  // namespace sysfonts
