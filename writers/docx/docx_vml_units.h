#pragma once

// Lengths, colours and styles of the VML shapes the page objects place:
// lengths arrive in twips and are written either as points in fixed
// notation with six decimals followed by "pt" (page-level styles) or as
// whole hundredths of a point (shape paths, coordinate sizes and the styles
// of group members, which live in the group's coordinate space).

#include <cstdint>
#include <string>
#include <string_view>

#include "layout/export/layout_target.h"

// A length in twips as points: twips / 20 in single precision.
float TwipsToPoints(int64_t twips);
// Hundredths of a point: points x 100 + 0.5, truncated toward zero (1 twip
// gives 5, -1 twip gives -4), saturating at the 32-bit range.
int32_t TwipsToHundredths(int64_t twips);
// The same for a size of at least half a point.
int32_t SizeToHundredths(int64_t twips);
// Points in fixed six-decimal notation ("72.000000"), without unit.
std::string PointsText(float points);
// A VML fixed-point fraction for an opacity in 0..65535: "<n>f" (65536f
// would be 1.0).
std::string VmlFixedOpacity(uint32_t value);

// The width and height of a rectangle in twips, as absolute differences.
int64_t BoundsWidth(const LayoutRect& bounds);
int64_t BoundsHeight(const LayoutRect& bounds);

// What a page-level style writes for the size of its box: the size itself,
// or at least half a point.
enum class VmlMinimumSize { kNone, kHalfPoint };

// "position:absolute;" + `lead` + "margin-left:<P>pt;margin-top:<P>pt;
// width:<P>pt;height:<P>pt;z-index:<Z>;mso-position-horizontal-relative:
// page;mso-position-vertical-relative:page", positioned on the page.
std::string PageShapeStyle(std::string_view lead, const LayoutRect& bounds, int32_t zIndex,
                           VmlMinimumSize minimum);
// "position:absolute;left:<H>;top:<H>;" + `lead` + "width:<H>;height:<H>;
// z-index:<Z>", relative to the group's left and top, in hundredths of a
// point.
std::string GroupMemberStyle(std::string_view lead, const LayoutRect& bounds,
                             const LayoutRect& group, int32_t zIndex, VmlMinimumSize minimum);
// "<W>,<H>": a box's size in hundredths of a point.
std::string HundredthsSize(const LayoutRect& bounds);
