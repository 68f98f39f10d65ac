#pragma once

// The enumerated attribute values of the SpreadsheetML element model. A
// code is the position of its name in the attribute's table (names in
// alphabetical order); a code past the end of a table stands for the empty
// value.

#include <cstdint>
#include <string_view>

namespace sml {

// "t" of "c".
enum CellType : uint32_t {
  kCellTypeBoolean = 0,
  kCellTypeError = 1,
  kCellTypeInlineString = 2,
  kCellTypeNumber = 3,
  kCellTypeSharedString = 4,
  kCellTypeFormula = 5,
};

// "orientation" of "pageSetup".
enum Orientation : uint32_t {
  kOrientationDefault = 0,
  kOrientationLandscape = 1,
  kOrientationPortrait = 2,
};

// "state" of "sheet".
enum SheetState : uint32_t {
  kSheetStateHidden = 0,
  kSheetStateVeryHidden = 1,
  kSheetStateVisible = 2,
};

// "val" of "u" in run and font properties.
enum UnderlineValue : uint32_t {
  kUnderlineDouble = 0,
  kUnderlineDoubleAccounting = 1,
  kUnderlineNone = 2,
  kUnderlineSingle = 3,
  kUnderlineSingleAccounting = 4,
};

// "horizontal" of "alignment".
enum HorizontalAlignment : uint32_t {
  kHorizontalCenter = 0,
  kHorizontalCenterContinuous = 1,
  kHorizontalDistributed = 2,
  kHorizontalFill = 3,
  kHorizontalGeneral = 4,
  kHorizontalJustify = 5,
  kHorizontalLeft = 6,
  kHorizontalRight = 7,
};

// "vertical" of "alignment".
enum VerticalAlignment : uint32_t {
  kVerticalBottom = 0,
  kVerticalCenter = 1,
  kVerticalDistributed = 2,
  kVerticalJustify = 3,
  kVerticalTop = 4,
};

// "style" of a border side.
enum BorderStyle : uint32_t {
  kBorderThick = 0,
  kBorderThin = 1,
};

// The name of each code; empty past the end of the table.
std::string_view CellTypeName(uint32_t code);
std::string_view OrientationName(uint32_t code);
std::string_view SheetStateName(uint32_t code);
std::string_view UnderlineName(uint32_t code);
std::string_view HorizontalAlignmentName(uint32_t code);
std::string_view VerticalAlignmentName(uint32_t code);
std::string_view BorderStyleName(uint32_t code);

// The code of an underline name; `fallback` for a name outside the table.
uint32_t UnderlineFromName(std::string_view name, uint32_t fallback);

}  // namespace sml
