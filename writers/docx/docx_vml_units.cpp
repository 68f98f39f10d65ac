/*
 * Converts twip lengths into the numbers and style strings that place VML shapes. Everything
 * starts from TwipsToPoints: page-level styles print that float with a "pt" unit, while group
 * members and coordinate sizes go on through PointsToHundredths to unitless integers. The optional
 * half-point floor is applied in points, before the conversion to hundredths, so both forms of a
 * size share it.
 */
#include "writers/docx/docx_vml_units.h"

#include <algorithm>
#include <cstdlib>

#include "layout/export/unit_rounding.h"
#include "writers/ooxml/number_text.h"

namespace {

// Starts with its own semicolon because the z-index written before it has none.
constexpr std::string_view kPageRelative =
    ";mso-position-horizontal-relative:page;mso-position-vertical-relative:page";

// The floor keeps a hairline visible: 0 twips becomes 0.5, while 10 twips are 0.5 already.
float SizeInPoints(int64_t twips, VmlMinimumSize minimum) {
  float points = TwipsToPoints(twips);
  return minimum == VmlMinimumSize::kHalfPoint ? std::max(points, 0.5f) : points;
}

// The product and the added half are computed in single precision and only then widened: 30 twips
// are 1.5 points, 150.5, and so 150.
int32_t PointsToHundredths(float points) {
  return TruncateToInt32(static_cast<double>(points * 100.0f + 0.5f));
}

}  // namespace

float TwipsToPoints(int64_t twips) { return static_cast<float>(twips) / 20.0f; }

int32_t TwipsToHundredths(int64_t twips) { return PointsToHundredths(TwipsToPoints(twips)); }

int32_t SizeToHundredths(int64_t twips) {
  return PointsToHundredths(SizeInPoints(twips, VmlMinimumSize::kHalfPoint));
}

std::string PointsText(float points) { return FloatToString(points); }

std::string VmlFixedOpacity(uint32_t value) { return UIntToString(value) + "f"; }

// Widened before subtracting, so the difference cannot overflow a narrower coordinate type.
// Swapped corners give the same width: x1 300 and x2 100 give 200.
int64_t BoundsWidth(const LayoutRect& bounds) {
  return std::llabs(int64_t{bounds.x2} - int64_t{bounds.x1});
}

int64_t BoundsHeight(const LayoutRect& bounds) {
  return std::llabs(int64_t{bounds.y2} - int64_t{bounds.y1});
}

// `lead` must be empty or end with a semicolon, since "margin-left" follows it directly. An x1 of
// 1440 twips gives "margin-left:72.000000pt".
std::string PageShapeStyle(std::string_view lead, const LayoutRect& bounds, int32_t zIndex,
                           VmlMinimumSize minimum) {
  std::string style = "position:absolute;";
  style += lead;
  style += "margin-left:" + PointsText(TwipsToPoints(bounds.x1));
  style += "pt;margin-top:" + PointsText(TwipsToPoints(bounds.y1));
  style += "pt;width:" + PointsText(SizeInPoints(BoundsWidth(bounds), minimum));
  style += "pt;height:" + PointsText(SizeInPoints(BoundsHeight(bounds), minimum));
  style += "pt;z-index:" + Int64ToString(zIndex);
  style += kPageRelative;
  return style;
}

std::string GroupMemberStyle(std::string_view lead, const LayoutRect& bounds,
                             const LayoutRect& group, int32_t zIndex, VmlMinimumSize minimum) {
  // For 0 twips the floor gives 50 and the plain conversion 0.
  auto size = [minimum](int64_t twips) {
    return minimum == VmlMinimumSize::kHalfPoint ? SizeToHundredths(twips)
                                                 : TwipsToHundredths(twips);
  };
  // A member is placed by left and top in the group's coordinates: Word
  // also reads margins there, LibreOffice only left and top.
  std::string style = "position:absolute;";
  // Subtracted in twips, before rounding: a member at 1500 in a group at 1440 is 60 twips in,
  // written as 300.
  style += "left:" + Int64ToString(TwipsToHundredths(int64_t{bounds.x1} - group.x1));
  style += ";top:" + Int64ToString(TwipsToHundredths(int64_t{bounds.y1} - group.y1));
  style += ";";
  style += lead;
  style += "width:" + Int64ToString(size(BoundsWidth(bounds)));
  style += ";height:" + Int64ToString(size(BoundsHeight(bounds)));
  style += ";z-index:" + Int64ToString(zIndex);
  return style;
}

// Takes no half-point floor, so an empty box gives "0,0".
std::string HundredthsSize(const LayoutRect& bounds) {
  return Int64ToString(TwipsToHundredths(BoundsWidth(bounds))) + "," +
         Int64ToString(TwipsToHundredths(BoundsHeight(bounds)));
}
