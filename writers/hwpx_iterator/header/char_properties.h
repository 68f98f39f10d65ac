/*
 * Gives typed access to character formatting that lives in the XML node: CHwpxCharPr declares no
 * fields, and its setters write attributes or child elements which the getters look up again on
 * each call. LangValues, UnderlineValue and StrikeoutValue carry grouped values in and out. The
 * list class holds the hh:charPr items and can make a default list.
 */
#pragma once

// The character properties of the header: the hh:charProperties list and
// its hh:charPr items (fonts and per-language values of the seven language
// groups, height, colours, bold, italic, underline, strikeout, sub- and
// superscript).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/model/hwpx_node.h"

namespace hwpx_iterator {

// Values for hangul, latin, hanja, japanese, other, symbol, user.
struct LangValues {
  // Starts as seven zeros, which is also what a getter returns when the element is missing.
  std::array<int32_t, 7> v{};
  // Gives each language group the same value, as the defaults do: All(100) sets seven entries to
  // 100.
  static LangValues All(int32_t value) {
    LangValues values;
    values.v.fill(value);
    return values;
  }
  bool operator==(const LangValues&) const = default;
};

// GetUnderline fills this by position, so the field order matters: colour, shape, type.
struct UnderlineValue {
  HwpxColor color;
  uint32_t shape = 0;  // 0 SOLID ... 12 DOUBLE_WAVE
  uint32_t type = 0;   // 0 NONE, 1 BOTTOM, 2 TOP
};

struct StrikeoutValue {
  HwpxColor color;
  uint32_t shape = 0;
};

// The returned text is static and must not be freed.
const char* LineShapeName(uint32_t index);
uint32_t LineShapeIndex(const std::wstring& name);
const char* UnderlineTypeName(uint32_t index);
// An unknown name gives 0, NONE.
uint32_t UnderlineTypeIndex(const std::wstring& name);

class CHwpxCharPr : public CHwpxIdItem {
 public:
  explicit CHwpxCharPr(int32_t id) : CHwpxIdItem("hh:charPr", id) {}
  static std::unique_ptr<CHwpxCharPr> CreateCharPr(int32_t id);

  void SetCharHeight(int32_t v) { SetAttributeInt("height", v); }
  void SetTextColor(const HwpxColor& c) { SetAttributeColor("textColor", c); }
  void SetShadeColor(const HwpxColor& c) { SetAttributeColor("shadeColor", c); }
  void ResetShadeColor() { SetAttributeNoColor("shadeColor"); }
  void SetUseFontSpace(bool v) { SetAttributeBool("useFontSpace", v); }
  void SetUseKerning(bool v) { SetAttributeBool("useKerning", v); }
  void SetSymMark(const std::wstring& v) { SetAttribute("symMark", v); }
  // Names an hh:borderFill by id; the setter does not check that it exists.
  void SetBorderFillIDRef(int64_t v) { SetAttributeLong("borderFillIDRef", v); }
  void SetFontRef(const LangValues& v) { SetLang("hh:fontRef", v); }
  void SetRatio(const LangValues& v) { SetLang("hh:ratio", v); }
  void SetSpacing(const LangValues& v) { SetLang("hh:spacing", v); }
  void SetRelSz(const LangValues& v) { SetLang("hh:relSz", v); }
  // Kept under hh:offset, not under a tag that matches the method name.
  void SetCharOffset(const LangValues& v) { SetLang("hh:offset", v); }
  // Bold and italic are empty child elements: true adds one, false removes it.
  void SetBold(bool on) { SetFlag("hh:bold", on); }
  void SetItalic(bool on) { SetFlag("hh:italic", on); }
  void SetUnderline(const UnderlineValue& v);
  void SetStrikeout(const StrikeoutValue& v);
  // Turning on either of these two removes the other.
  void SetSubscript(bool on);
  void SetSupscript(bool on);

  int32_t GetCharHeight() const { return GetAttributeInt("height"); }
  HwpxColor GetTextColor() const { return GetAttributeColor("textColor"); }
  HwpxColor GetShadeColor() const { return GetAttributeColor("shadeColor"); }
  bool GetUseFontSpace() const { return GetAttributeBool("useFontSpace"); }
  bool GetUseKerning() const { return GetAttributeBool("useKerning"); }
  std::wstring GetSymMark() const { return GetAttributeString("symMark"); }
  int64_t GetBorderFillIDRef() const { return GetAttributeLong("borderFillIDRef"); }
  LangValues GetFontRef() const { return GetLang("hh:fontRef"); }
  LangValues GetRatio() const { return GetLang("hh:ratio"); }
  LangValues GetSpacing() const { return GetLang("hh:spacing"); }
  LangValues GetRelSz() const { return GetLang("hh:relSz"); }
  LangValues GetCharOffset() const { return GetLang("hh:offset"); }
  // Presence alone counts; attributes of the element are not looked at.
  bool GetBold() const { return FindChild("hh:bold") != nullptr; }
  bool GetItalic() const { return FindChild("hh:italic") != nullptr; }
  bool GetSubscript() const { return FindChild("hh:subscript") != nullptr; }
  bool GetSupscript() const { return FindChild("hh:supscript") != nullptr; }
  // Without an hh:underline child this returns shape 0 and type 0.
  UnderlineValue GetUnderline() const;
  StrikeoutValue GetStrikeout() const;

  std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner) override;

 private:
  void SetLang(const char* tag, const LangValues& values);
  LangValues GetLang(const char* tag) const;
  void SetFlag(const char* tag, bool on);
};

class CHwpxCharProperties : public CHwpxItemList {
 public:
  CHwpxCharProperties() : CHwpxItemList("hh:charProperties", "hh:charPr") {}
  static std::unique_ptr<CHwpxCharProperties> CreateDefaultCharProperties(IHwpxCloneOwner* owner);
  // The owner is not used; the result is that of AddItem.
  bool Add(std::shared_ptr<CHwpxNode> charPr, IHwpxCloneOwner*) { return AddItem(std::move(charPr)); }
  std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner) override;
};

}  // namespace hwpx_iterator
