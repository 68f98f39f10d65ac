/*
 * Stores character formatting inside the hh:charPr node and reads it back. Values for the seven
 * language groups become one child with seven attributes, underline and strikeout become children
 * with named shapes, and simple switches are expressed by a child being there or not. Names and
 * indexes are translated through the tables at the top. Clone with an owner rebuilds the item
 * through these getters and setters, and the list clones its items one by one.
 */
#include "writers/hwpx_iterator/header/char_properties.h"

#include <iterator>

namespace hwpx_iterator {

namespace {

// Shape indexes are separate from the line kind codes of the border fills: index 0 is SOLID here
// but "NONE" there.
constexpr const char* kShapes[] = {"SOLID",      "DOT",        "DASH",       "DASH_DOT",        "DASH_DOT_DOT",
                                   "LONG_DASH",  "CIRCLE",     "DOUBLE_SLIM", "SLIM_THICK",     "THICK_SLIM",
                                   "SLIM_THICK_SLIM", "WAVE",  "DOUBLE_WAVE"};
constexpr const char* kUnderlineTypes[] = {"NONE", "BOTTOM", "TOP"};
// Attribute names in the order of LangValues.
constexpr const char* kLangNames[] = {"hangul", "latin", "hanja", "japanese", "other", "symbol", "user"};

// N is deduced from the table, so the scan follows its length. An unknown name gives 0, which
// means SOLID for shapes and NONE for underline types.
template <size_t N>
uint32_t IndexOf(const char* const (&table)[N], const std::wstring& name) {
  for (uint32_t i = 0; i < N; ++i) {
    const std::string n = table[i];
    if (name == std::wstring(n.begin(), n.end())) return i;
  }
  return 0;
}

}  // namespace

const char* LineShapeName(uint32_t index) { return index < std::size(kShapes) ? kShapes[index] : ""; }
uint32_t LineShapeIndex(const std::wstring& name) { return IndexOf(kShapes, name); }
const char* UnderlineTypeName(uint32_t index) {
  return index < std::size(kUnderlineTypes) ? kUnderlineTypes[index] : "";
}
uint32_t UnderlineTypeIndex(const std::wstring& name) { return IndexOf(kUnderlineTypes, name); }

// Adds no bold, italic, subscript or superscript child, and their absence reads as off.
std::unique_ptr<CHwpxCharPr> CHwpxCharPr::CreateCharPr(int32_t id) {
  auto pr = std::make_unique<CHwpxCharPr>(id);
  pr->SetCharHeight(0);
  pr->SetTextColor({0, 0, 0});
  pr->SetShadeColor({255, 255, 255});
  pr->SetUseFontSpace(false);
  pr->SetUseKerning(false);
  pr->SetSymMark(L"NONE");
  // Id 2 is the fill without a brush in CreateDefaultBorderFills.
  pr->SetBorderFillIDRef(2);
  pr->SetFontRef(LangValues::All(1));
  pr->SetRatio(LangValues::All(100));
  pr->SetSpacing(LangValues::All(-5));
  pr->SetRelSz(LangValues::All(100));
  pr->SetCharOffset(LangValues::All(0));
  return pr;
}

// The bound 7 is the size of both kLangNames and LangValues::v, whose positions must agree: v[1]
// is written as "latin" and read back from there.
void CHwpxCharPr::SetLang(const char* tag, const LangValues& values) {
  auto node = std::make_shared<CHwpxNode>(tag);
  for (size_t i = 0; i < 7; ++i) node->SetAttributeInt(kLangNames[i], values.v[i]);
  AddChild(std::move(node), true);
}

LangValues CHwpxCharPr::GetLang(const char* tag) const {
  LangValues values;
  const CHwpxNode* node = FindChild(tag);
  // Without the child all seven values stay 0.
  if (!node) return values;
  for (size_t i = 0; i < 7; ++i) values.v[i] = node->GetAttributeInt(kLangNames[i]);
  return values;
}

// The empty element itself is the value, so switching off has to remove it.
void CHwpxCharPr::SetFlag(const char* tag, bool on) {
  if (on)
    AddChild(std::make_shared<CHwpxNode>(tag), true);
  else
    RemoveChildren(tag);
}

// Type 0 still writes an element, with type "NONE".
void CHwpxCharPr::SetUnderline(const UnderlineValue& v) {
  auto node = std::make_shared<CHwpxNode>("hh:underline");
  node->SetAttributeColor("color", v.color);
  node->SetAttributeUtf8("shape", LineShapeName(v.shape));
  node->SetAttributeUtf8("type", UnderlineTypeName(v.type));
  AddChild(std::move(node), true);
}

void CHwpxCharPr::SetStrikeout(const StrikeoutValue& v) {
  auto node = std::make_shared<CHwpxNode>("hh:strikeout");
  node->SetAttributeColor("color", v.color);
  node->SetAttributeUtf8("shape", LineShapeName(v.shape));
  AddChild(std::move(node), true);
}

// Switching on removes the opposite element, switching off touches only its own. With subscript
// on, a later SetSupscript(false) therefore leaves hh:subscript in place, which Clone relies on.
void CHwpxCharPr::SetSubscript(bool on) {
  if (on) {
    RemoveChildren("hh:supscript");
    AddChild(std::make_shared<CHwpxNode>("hh:subscript"), true);
  } else {
    RemoveChildren("hh:subscript");
  }
}

void CHwpxCharPr::SetSupscript(bool on) {
  if (on) {
    RemoveChildren("hh:subscript");
    AddChild(std::make_shared<CHwpxNode>("hh:supscript"), true);
  } else {
    RemoveChildren("hh:supscript");
  }
}

UnderlineValue CHwpxCharPr::GetUnderline() const {
  const CHwpxNode* node = FindChild("hh:underline");
  if (!node) return {};
  return {node->GetAttributeColor("color"), LineShapeIndex(node->GetAttributeString("shape")),
          UnderlineTypeIndex(node->GetAttributeString("type"))};
}

StrikeoutValue CHwpxCharPr::GetStrikeout() const {
  const CHwpxNode* node = FindChild("hh:strikeout");
  if (!node) return {};
  return {node->GetAttributeColor("color"), LineShapeIndex(node->GetAttributeString("shape"))};
}

// The id comes through the constructor; the rest is copied value by value, so a new property needs
// a line here too.
std::unique_ptr<CHwpxNode> CHwpxCharPr::Clone(IHwpxCloneOwner* owner) {
  if (!owner) return CHwpxNode::Clone(nullptr);
  auto copy = std::make_unique<CHwpxCharPr>(Id());
  copy->SetFontRef(GetFontRef());
  copy->SetRatio(GetRatio());
  copy->SetSpacing(GetSpacing());
  copy->SetRelSz(GetRelSz());
  copy->SetCharOffset(GetCharOffset());
  copy->SetCharHeight(GetCharHeight());
  copy->SetTextColor(GetTextColor());
  copy->SetShadeColor(GetShadeColor());
  copy->SetUseFontSpace(GetUseFontSpace());
  copy->SetUseKerning(GetUseKerning());
  copy->SetSymMark(GetSymMark());
  copy->SetBorderFillIDRef(GetBorderFillIDRef());
  copy->SetItalic(GetItalic());
  copy->SetBold(GetBold());
  copy->SetUnderline(GetUnderline());
  copy->SetStrikeout(GetStrikeout());
  copy->SetSubscript(GetSubscript());
  copy->SetSupscript(GetSupscript());
  return copy;
}

std::unique_ptr<CHwpxCharProperties> CHwpxCharProperties::CreateDefaultCharProperties(IHwpxCloneOwner*) {
  auto list = std::make_unique<CHwpxCharProperties>();
  list->AddItem(CHwpxCharPr::CreateCharPr(0));
  return list;
}

std::unique_ptr<CHwpxNode> CHwpxCharProperties::Clone(IHwpxCloneOwner* owner) {
  if (!owner) return CHwpxNode::Clone(nullptr);
  auto copy = std::make_unique<CHwpxCharProperties>();
  for (const auto& child : Children())
    if (child && child->Tag() == ItemTag()) copy->AddItem(child->Clone(owner));
  return copy;
}

}  // namespace hwpx_iterator
