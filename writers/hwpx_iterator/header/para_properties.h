/*
 * Declares plain value structs for the parts of a paragraph's properties and the node classes that
 * store them. A caller fills a struct and passes it to an Add method, which turns it into a child
 * element; the matching getter builds a new struct from that element. CHwpxParaPr has no data
 * members of its own, so the node's attributes and children are the only state.
 * CHwpxParaProperties gathers such items, and both classes override Clone to rebuild themselves
 * when an owner is given.
 */
#pragma once

// Paragraph properties of the header: hh:paraProperties and its hh:paraPr
// items (alignment, heading, break setting, auto spacing, margins, line
// spacing, border), with the rebuilding copy that maps names through the
// value tables.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/model/hwpx_node.h"

namespace hwpx_iterator {

// Filled by position, as in AddAlign({1, 0}) and GetAlign, so swapping the two members would
// silently swap the alignments.
struct HwpxParaAlign {
  uint32_t horizontal = 0;  // 0 JUSTIFY, 1 LEFT, 2 RIGHT, 3 CENTER, 4, 5 distributed
  uint32_t vertical = 0;    // 0 BASELINE, 1 TOP, 2 MIDDLE, 3 BOTTOM
};
// Also filled by position, in the order type, idRef, level.
struct HwpxParaHeading {
  uint32_t type = 0;  // 0 NONE, 1 OUTLINE, 2 NUMBER, 3 BULLET
  int64_t idRef = 0;
  uint32_t level = 0;
};
// The enum numbers index the name tables; in the four byte flags any non-zero value counts as
// true.
struct HwpxBreakSetting {
  uint32_t breakLatinWord = 0;     // 0 KEEP_WORD, 1 HYPHEN, 2 CHARACTOR
  uint32_t breakNonLatinWord = 0;  // 0 KEEP_WORD, 1 CHARACTOR
  uint8_t widowOrphan = 0;
  uint8_t keepWithNext = 0;
  uint8_t keepLines = 0;
  uint8_t pageBreakBefore = 0;
  std::wstring lineWrap;
};
// Two members of the same type filled by position, so a changed order would compile and still
// exchange them.
struct HwpxAutoSpacing {
  uint8_t eAsianEng = 0;
  uint8_t eAsianNum = 0;
};
// Signed distances that share one unit.
struct HwpxParaMargin {
  int32_t intent = 0;
  int32_t left = 0;
  int32_t right = 0;
  int32_t prev = 0;
  int32_t next = 0;
  std::wstring unit = L"HWPUNIT";
};
struct HwpxLineSpacing {
  uint32_t type = 0;  // 0 PERCENT, 1 FIXED, 2 BETWEEN_LINES, 3 AT_LEAST
  // Together with type 0 this makes the default spacing 100 PERCENT.
  int32_t value = 100;
  std::wstring unit = L"HWPUNIT";
};
struct HwpxParaBorder {
  int64_t borderFillIDRef = 0;
  int32_t offsetLeft = 0;
  int32_t offsetRight = 0;
  int32_t offsetTop = 0;
  int32_t offsetBottom = 0;
  uint8_t connect = 0;
  uint8_t ignoreMargin = 0;
};

// These return pointers to constant strings that the caller must not free. A number outside the
// table gives the table's first name, never null.
const char* HorizontalAlignName(uint32_t v);
const char* VerticalAlignName(uint32_t v);
const char* HeadingTypeName(uint32_t v);
const char* BreakLatinWordName(uint32_t v);
const char* BreakNonLatinWordName(uint32_t v);
const char* LineSpacingTypeName(uint32_t v);

class CHwpxParaPr : public CHwpxIdItem {
 public:
  explicit CHwpxParaPr(int32_t id) : CHwpxIdItem("hh:paraPr", id) {}
  static std::unique_ptr<CHwpxParaPr> CreateDefaultParaPr(int32_t id);

  // These five values are attributes of hh:paraPr itself, while the Add methods below create child
  // elements.
  void SetTabPrIDRef(int64_t v) { SetAttributeLong("tabPrIDRef", v); }
  void SetCondense(int32_t v) { SetAttributeInt("condense", v); }
  void SetFontLineHeight(bool v) { SetAttributeBool("fontLineHeight", v); }
  void SetSnapToGrid(bool v) { SetAttributeBool("snapToGrid", v); }
  void SetSuppressLineNumbers(bool v) { SetAttributeBool("suppressLineNumbers", v); }
  void AddAlign(const HwpxParaAlign& v);
  void AddHeading(const HwpxParaHeading& v);
  void AddBreakSetting(const HwpxBreakSetting& v);
  void AddAutoSpacing(const HwpxAutoSpacing& v);
  void AddParaMargin(const HwpxParaMargin& v);
  void AddLineSpacing(const HwpxLineSpacing& v);
  void AddBorder(const HwpxParaBorder& v);

  int64_t GetTabPrIDRef() const { return GetAttributeLong("tabPrIDRef"); }
  int32_t GetCondense() const { return GetAttributeInt("condense"); }
  bool GetFontLineHeight() const { return GetAttributeBool("fontLineHeight"); }
  bool GetSnapToGrid() const { return GetAttributeBool("snapToGrid"); }
  bool GetSuppressLineNumbers() const { return GetAttributeBool("suppressLineNumbers"); }
  HwpxParaAlign GetAlign() const;
  HwpxParaHeading GetHeading() const;
  HwpxBreakSetting GetBreakSetting() const;
  HwpxAutoSpacing GetAutoSpacing() const;
  HwpxParaMargin GetParaMargin() const;
  HwpxLineSpacing GetLineSpacing() const;
  HwpxParaBorder GetBorder() const;

  // A null owner selects the generic node copy, any other owner the typed rebuild.
  std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner) override;
};

class CHwpxParaProperties : public CHwpxItemList {
 public:
  // The second tag is the item tag that Clone compares children with when it decides which to
  // copy.
  CHwpxParaProperties() : CHwpxItemList("hh:paraProperties", "hh:paraPr") {}
  static std::unique_ptr<CHwpxParaProperties> CreateDefaultParaProperties(IHwpxCloneOwner* owner);
  // The owner argument is ignored; the result is that of AddItem.
  bool AddParaPrItem(std::shared_ptr<CHwpxNode> paraPr, IHwpxCloneOwner*) { return AddItem(std::move(paraPr)); }
  std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner) override;
};

}  // namespace hwpx_iterator
