/*
 * Maps numeric codes to the attribute names of the spreadsheet XML and, for underlines, names back
 * to codes. A code is used directly as an index into a constant table, so the tables and the enums
 * of the header must change together: a name put in the middle shifts the codes after it.
 */
#include "writers/xlsx/sml/enumerations.h"

#include <array>

namespace sml {

namespace {

constexpr std::array<std::string_view, 6> kCellTypes = {"b", "e", "inlineStr", "n", "s", "str"};
constexpr std::array<std::string_view, 3> kOrientations = {"default", "landscape", "portrait"};
constexpr std::array<std::string_view, 3> kSheetStates = {"hidden", "veryHidden", "visible"};
// "none" is at 2, so a zeroed code means "double", not an absent underline.
constexpr std::array<std::string_view, 5> kUnderlines = {"double", "doubleAccounting", "none", "single",
                                                         "singleAccounting"};
constexpr std::array<std::string_view, 8> kHorizontal = {"center", "centerContinuous", "distributed", "fill",
                                                         "general", "justify", "left", "right"};
constexpr std::array<std::string_view, 5> kVertical = {"bottom", "center", "distributed", "justify", "top"};
constexpr std::array<std::string_view, 2> kBorderStyles = {"thick", "thin"};

template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& table, uint32_t code) {
  // The code is unsigned, so this one test covers the whole range; the views point at literals and
  // stay valid.
  return code < N ? table[code] : std::string_view();
}

}  // namespace

std::string_view CellTypeName(uint32_t code) { return NameAt(kCellTypes, code); }
std::string_view OrientationName(uint32_t code) { return NameAt(kOrientations, code); }
std::string_view SheetStateName(uint32_t code) { return NameAt(kSheetStates, code); }
std::string_view UnderlineName(uint32_t code) { return NameAt(kUnderlines, code); }
std::string_view HorizontalAlignmentName(uint32_t code) { return NameAt(kHorizontal, code); }
std::string_view VerticalAlignmentName(uint32_t code) { return NameAt(kVertical, code); }
std::string_view BorderStyleName(uint32_t code) { return NameAt(kBorderStyles, code); }

uint32_t UnderlineFromName(std::string_view name, uint32_t fallback) {
  for (uint32_t code = 0; code < kUnderlines.size(); ++code) {
    // The match is exact, case included: "single" gives 3, "Single" gives the fallback.
    if (kUnderlines[code] == name) return code;
  }
  return fallback;
}

}  // namespace sml
