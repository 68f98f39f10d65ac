/*
 * Turns an opaque fill into a picture made of polygons. Build flattens the outline, rounds its box
 * outward to twips, maps the points to a grid inside that box and encodes them as metafile bytes.
 * WriteProperties ignores its argument and reads metafile_ and the box members, so Build sets
 * these first. Text is written only once every check has passed; otherwise text_ stays empty.
 */
#include "writers/web/rtf/rtf_fill_metafile.h"

#include <algorithm>
#include <cmath>

#include "writers/web/rtf/limits.h"
#include "writers/web/rtf/rtf_escape.h"
#include "writers/web/rtf/rtf_fill_polygons.h"
#include "writers/web/rtf/rtf_metafile.h"
#include "writers/web/rtf/rtf_units.h"

namespace {

// The largest logical coordinate of a metafile.
constexpr double kMaxUnits = 32767;

}  // namespace

void CRtfFillMetafile::WriteProperties(const CRtfElement&) {
  AddIntProperty("shapeType", 75);
  AddIntProperty("fBehindDocument", 1);
  // The metafile's own size in hundredths of a millimetre, and its size on
  // the page in twips.
  const int64_t width = right_ - left_, height = bottom_ - top_;
  // A twip is 127/72 hundredths of a millimetre, and adding 36, half of 72, rounds to the nearest:
  // 1440 twips give 182916 / 72 = 2540, one inch.
  text_ += "\n{\\sp{\\sn pib}{\\sv {\\pict\\wmetafile8\\picw" + RtfIntToString((width * 127 + 36) / 72) + "\\pich" +
           RtfIntToString((height * 127 + 36) / 72) + "\\picwgoal" + RtfIntToString(width) + "\\pichgoal" +
           RtfIntToString(height) + "\n";
  AppendRtfHexBytes(metafile_.data(), metafile_.size(), &text_);
  text_ += "}}}";
}

void CRtfFillMetafile::Build(const CRtfElement* element) {
  text_.clear();
  metafile_.clear();
  if (!element || element->GetType() != kRtfFreeShapeElement) return;
  const auto& shape = static_cast<const CRtfFreeShapeElement&>(*element);
  if (!(shape.noFill < 0.0001f)) return;
  std::vector<std::vector<RtfPoint>> figures;
  if (!RtfFillFigures(shape, &figures) || figures.empty()) return;
  double x0 = figures[0][0].first, y0 = figures[0][0].second, x1 = x0, y1 = y0;
  for (const std::vector<RtfPoint>& figure : figures) {
    for (const RtfPoint& p : figure) {
      x0 = std::min<double>(x0, p.first);
      x1 = std::max<double>(x1, p.first);
      y0 = std::min<double>(y0, p.second);
      y1 = std::max<double>(y1, p.second);
    }
  }
  // The box in whole twips round the figures, a twip inside the page.
  const double pageRight = std::floor(static_cast<double>(pageWidth_) * 20) - 1;
  const double pageBottom = std::floor(static_cast<double>(pageHeight_) * 20) - 1;
  // Rounding outward keeps every point inside the box: x from 10.02 to 20.01 points is 200.4 to
  // 400.2 twips, kept as 200 to 401.
  const double left = std::floor(x0 * 20), top = std::floor(y0 * 20);
  const double right = std::ceil(x1 * 20), bottom = std::ceil(y1 * 20);
  if (!(left >= 1 && top >= 1 && right <= pageRight && bottom <= pageBottom && right > left && bottom > top) ||
      right > static_cast<double>(kMaxRtfNumber) || bottom > static_cast<double>(kMaxRtfNumber))
    return;
  // Twips, or coarser units where the box is too large for them.
  const double scale = std::min(1.0, kMaxUnits / std::max(right - left, bottom - top));
  // Metafile coordinates are signed 16-bit, so the longer side is held to 32767: a box of 65534 by
  // 1000 twips gets scale 0.5 and a grid of 32767 by 500.
  const auto width = static_cast<int32_t>(std::lround((right - left) * scale));
  const auto height = static_cast<int32_t>(std::lround((bottom - top) * scale));
  // Coarse units can round a thin side to 0, as 1 twip at scale 0.3 does.
  if (width < 1 || height < 1) return;
  std::vector<std::vector<RtfGridPoint>> polygons;
  for (const std::vector<RtfPoint>& figure : figures) {
    std::vector<RtfGridPoint> polygon;
    for (const RtfPoint& p : figure) {
      const auto x = static_cast<int32_t>(std::lround((p.first * 20.0 - left) * scale));
      const auto y = static_cast<int32_t>(std::lround((p.second * 20.0 - top) * scale));
      const RtfGridPoint unit{std::clamp<int32_t>(x, 0, width), std::clamp<int32_t>(y, 0, height)};
      // Close points can round to the same unit. Repeats are dropped because RtfNonzeroBoundaries
      // expects none, and so is a last point equal to the first, as the polygon closes by itself.
      if (polygon.empty() || polygon.back() != unit) polygon.push_back(unit);
    }
    while (polygon.size() > 1 && polygon.back() == polygon.front()) polygon.pop_back();
    if (polygon.size() >= 3) polygons.push_back(std::move(polygon));
  }
  if (!shape.evenOdd && !RtfNonzeroBoundaries(&polygons)) return;
  // The metafile holds the polygon count in a single 16-bit word.
  if (polygons.empty() || polygons.size() > 65535) return;
  metafile_ = RtfPolygonMetafile(polygons, width, height, shape.fillColor, shape.evenOdd);
  left_ = static_cast<int64_t>(left);
  top_ = static_cast<int64_t>(top);
  right_ = static_cast<int64_t>(right);
  bottom_ = static_cast<int64_t>(bottom);
  WriteShapeStart(static_cast<uint16_t>(shape.order & 0xFFFF));
  WriteProperties(shape);
  WriteShapeEnd();
  metafile_.clear();
}
