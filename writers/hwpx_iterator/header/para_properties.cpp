/*
 * Writes paragraph properties into a node tree as attributes and child elements, and reads them
 * back into plain structs. The Add methods turn numbers into names through the tables below and
 * the Get methods turn the names back through the same tables, so both directions must change
 * together. Nothing is cached: a getter goes to the node's attributes on each call. The typed copy
 * rests on this pairing, because it feeds what each getter returns into the matching setter or Add
 * method of a fresh node.
 */
#include "writers/hwpx_iterator/header/para_properties.h"

#include <iterator>

namespace hwpx_iterator {

namespace {

// In all these tables the position of a name is its numeric value, so inserting or reordering
// names changes what existing numbers mean. Entry 0 also serves as the fallback for numbers and
// names that the table doesn't hold.
constexpr const char* kHorizontal[] = {"JUSTIFY", "LEFT", "RIGHT", "CENTER", "DISTRIBUTEDCHARACTER",
                                       "DISTRIBUTEDWORD"};
constexpr const char* kVertical[] = {"BASELINE", "TOP", "MIDDLE", "BOTTOM"};
constexpr const char* kHeading[] = {"NONE", "OUTLINE", "NUMBER", "BULLET"};
constexpr const char* kBreakLatin[] = {"KEEP_WORD", "HYPHEN", "CHARACTOR"};
constexpr const char* kBreakNonLatin[] = {"KEEP_WORD", "CHARACTOR"};
constexpr const char* kLineSpacing[] = {"PERCENT", "FIXED", "BETWEEN_LINES", "AT_LEAST"};

template <size_t N>
const char* NameOf(const char* const (&table)[N], uint32_t v) {
  // N is deduced from the array, so the bound follows the table when it grows. With kVertical, 2
  // gives MIDDLE, while 7 fails 7 < 4 and gives BASELINE. The result is never null.
  return v < N ? table[v] : table[0];
}

// Inverse of NameOf: an exact, case-sensitive search. With kHeading, NUMBER gives 2 and an
// unlisted name gives 0, so the caller can't tell an unknown name from NONE.
template <size_t N>
uint32_t ValueOf(const char* const (&table)[N], const std::wstring& name) {
  for (uint32_t i = 0; i < N; ++i) {
    const std::string n = table[i];
    // Widening char by char is enough because the table names are plain ASCII.
    if (name == std::wstring(n.begin(), n.end())) return i;
  }
  return 0;
}

}  // namespace

const char* HorizontalAlignName(uint32_t v) { return NameOf(kHorizontal, v); }
const char* VerticalAlignName(uint32_t v) { return NameOf(kVertical, v); }
const char* HeadingTypeName(uint32_t v) { return NameOf(kHeading, v); }
const char* BreakLatinWordName(uint32_t v) { return NameOf(kBreakLatin, v); }
const char* BreakNonLatinWordName(uint32_t v) { return NameOf(kBreakNonLatin, v); }
const char* LineSpacingTypeName(uint32_t v) { return NameOf(kLineSpacing, v); }

// The pair {1, 0} is stored as LEFT and BASELINE.
void CHwpxParaPr::AddAlign(const HwpxParaAlign& v) {
  auto node = std::make_shared<CHwpxNode>("hh:align");
  node->SetAttributeUtf8("horizontal", HorizontalAlignName(v.horizontal));
  node->SetAttributeUtf8("vertical", VerticalAlignName(v.vertical));
  AddChild(std::move(node), true);
}

// Just the type goes through a table; idRef and level are stored as given, with no range check.
void CHwpxParaPr::AddHeading(const HwpxParaHeading& v) {
  auto node = std::make_shared<CHwpxNode>("hh:heading");
  node->SetAttributeUtf8("type", HeadingTypeName(v.type));
  node->SetAttributeLong("idRef", v.idRef);
  node->SetAttributeUInt("level", v.level);
  AddChild(std::move(node), true);
}

void CHwpxParaPr::AddBreakSetting(const HwpxBreakSetting& v) {
  auto node = std::make_shared<CHwpxNode>("hh:breakSetting");
  node->SetAttributeUtf8("breakLatinWord", BreakLatinWordName(v.breakLatinWord));
  node->SetAttributeUtf8("breakNonLatinWord", BreakNonLatinWordName(v.breakNonLatinWord));
  // The flags are bytes in the struct but booleans in the node, so a 5 is stored as true and comes
  // back from GetBreakSetting as 1.
  node->SetAttributeBool("widowOrphan", v.widowOrphan != 0);
  node->SetAttributeBool("keepWithNext", v.keepWithNext != 0);
  node->SetAttributeBool("keepLines", v.keepLines != 0);
  node->SetAttributeBool("pageBreakBefore", v.pageBreakBefore != 0);
  // Free text with no table or fallback behind it, so the caller has to fill it in, as
  // CreateDefaultParaPr does with BREAK.
  node->SetAttribute("lineWrap", v.lineWrap);
  AddChild(std::move(node), true);
}

void CHwpxParaPr::AddAutoSpacing(const HwpxAutoSpacing& v) {
  auto node = std::make_shared<CHwpxNode>("hh:autoSpacing");
  node->SetAttributeBool("eAsianEng", v.eAsianEng != 0);
  node->SetAttributeBool("eAsianNum", v.eAsianNum != 0);
  AddChild(std::move(node), true);
}

// Unlike the other Add methods this builds two levels: each of the five distances is an element of
// its own inside hh:margin, and all five carry the struct's single unit.
void CHwpxParaPr::AddParaMargin(const HwpxParaMargin& v) {
  auto margin = std::make_shared<CHwpxNode>("hh:margin");
  const std::pair<const char*, int32_t> parts[] = {
      {"hc:intent", v.intent}, {"hc:left", v.left}, {"hc:right", v.right}, {"hc:prev", v.prev}, {"hc:next", v.next}};
  for (const auto& [tag, value] : parts) {
    auto node = std::make_shared<CHwpxNode>(tag);
    node->SetAttributeInt("value", value);
    node->SetAttribute("unit", v.unit);
    margin->AddChild(std::move(node));
  }
  AddChild(std::move(margin), true);
}

void CHwpxParaPr::AddLineSpacing(const HwpxLineSpacing& v) {
  auto node = std::make_shared<CHwpxNode>("hh:lineSpacing");
  node->SetAttributeUtf8("type", LineSpacingTypeName(v.type));
  node->SetAttributeInt("value", v.value);
  node->SetAttribute("unit", v.unit);
  AddChild(std::move(node), true);
}

void CHwpxParaPr::AddBorder(const HwpxParaBorder& v) {
  auto node = std::make_shared<CHwpxNode>("hh:border");
  node->SetAttributeLong("borderFillIDRef", v.borderFillIDRef);
  node->SetAttributeInt("offsetLeft", v.offsetLeft);
  node->SetAttributeInt("offsetRight", v.offsetRight);
  node->SetAttributeInt("offsetTop", v.offsetTop);
  node->SetAttributeInt("offsetBottom", v.offsetBottom);
  node->SetAttributeBool("connect", v.connect != 0);
  node->SetAttributeBool("ignoreMargin", v.ignoreMargin != 0);
  AddChild(std::move(node), true);
}

// The part of the path before the last slash names the child element and the last part its
// attribute, so these strings must match the tags and names used in AddAlign.
HwpxParaAlign CHwpxParaPr::GetAlign() const {
  return {ValueOf(kHorizontal, GetAttributeString("hh:align/horizontal")),
          ValueOf(kVertical, GetAttributeString("hh:align/vertical"))};
}

HwpxParaHeading CHwpxParaPr::GetHeading() const {
  return {ValueOf(kHeading, GetAttributeString("hh:heading/type")), GetAttributeLong("hh:heading/idRef"),
          GetAttributeUInt("hh:heading/level")};
}

HwpxBreakSetting CHwpxParaPr::GetBreakSetting() const {
  HwpxBreakSetting v;
  v.breakLatinWord = ValueOf(kBreakLatin, GetAttributeString("hh:breakSetting/breakLatinWord"));
  v.breakNonLatinWord = ValueOf(kBreakNonLatin, GetAttributeString("hh:breakSetting/breakNonLatinWord"));
  v.widowOrphan = GetAttributeBool("hh:breakSetting/widowOrphan");
  v.keepWithNext = GetAttributeBool("hh:breakSetting/keepWithNext");
  v.keepLines = GetAttributeBool("hh:breakSetting/keepLines");
  v.pageBreakBefore = GetAttributeBool("hh:breakSetting/pageBreakBefore");
  v.lineWrap = GetAttributeString("hh:breakSetting/lineWrap");
  return v;
}

HwpxAutoSpacing CHwpxParaPr::GetAutoSpacing() const {
  return {static_cast<uint8_t>(GetAttributeBool("hh:autoSpacing/eAsianEng")),
          static_cast<uint8_t>(GetAttributeBool("hh:autoSpacing/eAsianNum"))};
}

HwpxParaMargin CHwpxParaPr::GetParaMargin() const {
  HwpxParaMargin v;
  v.intent = GetAttributeInt("hh:margin/hc:intent/value");
  v.left = GetAttributeInt("hh:margin/hc:left/value");
  v.right = GetAttributeInt("hh:margin/hc:right/value");
  v.prev = GetAttributeInt("hh:margin/hc:prev/value");
  v.next = GetAttributeInt("hh:margin/hc:next/value");
  // The unit is taken from hc:intent alone, which stands for all five because AddParaMargin writes
  // the same unit to each.
  GetAttribute("hh:margin/hc:intent/unit", &v.unit);
  return v;
}

HwpxLineSpacing CHwpxParaPr::GetLineSpacing() const {
  HwpxLineSpacing v;
  std::wstring type;
  // The type and the value are assigned just when their attribute is found, so an hh:lineSpacing
  // without them yields the struct defaults, PERCENT and 100.
  if (GetAttribute("hh:lineSpacing/type", &type)) v.type = ValueOf(kLineSpacing, type);
  std::wstring value;
  if (GetAttribute("hh:lineSpacing/value", &value)) v.value = GetAttributeInt("hh:lineSpacing/value");
  GetAttribute("hh:lineSpacing/unit", &v.unit);
  return v;
}

HwpxParaBorder CHwpxParaPr::GetBorder() const {
  HwpxParaBorder v;
  v.borderFillIDRef = GetAttributeLong("hh:border/borderFillIDRef");
  v.offsetLeft = GetAttributeInt("hh:border/offsetLeft");
  v.offsetRight = GetAttributeInt("hh:border/offsetRight");
  v.offsetTop = GetAttributeInt("hh:border/offsetTop");
  v.offsetBottom = GetAttributeInt("hh:border/offsetBottom");
  v.connect = GetAttributeBool("hh:border/connect");
  v.ignoreMargin = GetAttributeBool("hh:border/ignoreMargin");
  return v;
}

// Sets every attribute and child that the typed Clone reads, so a default item goes through a copy
// with nothing missing.
std::unique_ptr<CHwpxParaPr> CHwpxParaPr::CreateDefaultParaPr(int32_t id) {
  auto pr = std::make_unique<CHwpxParaPr>(id);
  pr->SetTabPrIDRef(0);
  pr->SetCondense(0);
  pr->SetFontLineHeight(false);
  pr->SetSnapToGrid(true);
  pr->SetSuppressLineNumbers(false);
  // LEFT and BASELINE; a default-constructed HwpxParaAlign would give JUSTIFY instead.
  pr->AddAlign({1, 0});
  pr->AddHeading({0, 0, 0});
  HwpxBreakSetting breaks;
  breaks.lineWrap = L"BREAK";
  pr->AddBreakSetting(breaks);
  pr->AddAutoSpacing({0, 0});
  pr->AddParaMargin({});
  // The empty braces take the struct defaults: PERCENT, 100, HWPUNIT.
  pr->AddLineSpacing({});
  HwpxParaBorder border;
  // Replaces the struct default of 0, so the border refers to border fill 1.
  border.borderFillIDRef = 1;
  pr->AddBorder(border);
  return pr;
}

// Without an owner the generic node copy is used. With one, the item is rebuilt field by field, so
// just what has a getter here is carried over, and a new attribute needs a line in this method.
// Names are normalised on the way: an unlisted alignment comes out as JUSTIFY. The Add calls are
// unconditional, so the copy has all seven child elements even if the source lacked some.
std::unique_ptr<CHwpxNode> CHwpxParaPr::Clone(IHwpxCloneOwner* owner) {
  if (!owner) return CHwpxNode::Clone(nullptr);
  auto copy = std::make_unique<CHwpxParaPr>(Id());
  copy->SetTabPrIDRef(GetTabPrIDRef());
  copy->SetCondense(GetCondense());
  copy->SetFontLineHeight(GetFontLineHeight());
  copy->SetSnapToGrid(GetSnapToGrid());
  copy->SetSuppressLineNumbers(GetSuppressLineNumbers());
  copy->AddAlign(GetAlign());
  copy->AddHeading(GetHeading());
  copy->AddBreakSetting(GetBreakSetting());
  copy->AddAutoSpacing(GetAutoSpacing());
  copy->AddParaMargin(GetParaMargin());
  copy->AddLineSpacing(GetLineSpacing());
  copy->AddBorder(GetBorder());
  return copy;
}

// The single item gets id 0, the number that the default style refers to with its paraPrIDRef.
std::unique_ptr<CHwpxParaProperties> CHwpxParaProperties::CreateDefaultParaProperties(IHwpxCloneOwner*) {
  auto list = std::make_unique<CHwpxParaProperties>();
  list->AddItem(CHwpxParaPr::CreateDefaultParaPr(0));
  return list;
}

std::unique_ptr<CHwpxNode> CHwpxParaProperties::Clone(IHwpxCloneOwner* owner) {
  if (!owner) return CHwpxNode::Clone(nullptr);
  auto copy = std::make_unique<CHwpxParaProperties>();
  // Null children and children with another tag are left out of the rebuilt list. Clone is
  // virtual, so each CHwpxParaPr item takes its own typed path with the same owner.
  for (const auto& child : Children())
    if (child && child->Tag() == ItemTag()) copy->AddItem(child->Clone(owner));
  return copy;
}

}  // namespace hwpx_iterator
