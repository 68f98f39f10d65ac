/*
 * Implements a generic XML tree node with named wide-string attributes, ordered children and text.
 * ReadXml fills a node from a TinyXML node and has the factory make its children; ToXml walks the
 * tree the other way, and Clone chains the two. Typed getters and setters all work on the one
 * attribute map, converting to and from text at each call. Derived nodes can register attribute
 * names as typed: ReadXml then leaves them out of the map and Equals ignores them, so registration
 * has to come before reading.
 */
#include "writers/hwpx_iterator/model/hwpx_node.h"

#include <algorithm>
#include <charconv>
#include <cwctype>
#include <limits>
#include <type_traits>
#include <cstdio>
#include <cwchar>
#include <sstream>
#include <tinyxml.h>

#include "api/utf8_conversion.h"
#include "writers/hwpx_iterator/model/hwpx_node_factory.h"
#include "writers/hwpx_iterator/model/hwpx_xml_output.h"
#include "writers/hwpx_iterator/model/limits.h"

namespace hwpx_iterator {

namespace {

std::wstring Widen(const std::string& text) {
  std::wstring out;
  Utf8ToWide(text.data(), text.size(), &out);
  return out;
}

// Widens byte by byte, so it suits ASCII input alone.
std::wstring AsciiWide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Decimal digits of `value`, as std::to_wstring writes them.
template <class T>
std::wstring Decimal(T value) {
  // The longest 64-bit value, -9223372036854775808, takes 20 characters.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::wstring(buffer, result.ptr);
}

// A number in the stream's default form (6 significant digits, no trailing
// zeros), as a wide stream writes a float.
std::wstring ShortFloat(float value) {
  char buffer[48];
  // 12.50 is written as 12.5, and 1234567 as 1.23457e+06.
  const int length = std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return length > 0 ? std::wstring(buffer, buffer + std::min<int>(length, sizeof buffer - 1)) : std::wstring();
}

// Upper-case hex, at least two digits.
std::string HexByte(uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // The loop runs at least once, so 0 gives "0" and is then padded to "00"; 10 gives "0A". A value
  // above 255 takes more than two digits.
  do {
    out.insert(out.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  if (out.size() < 2) out.insert(out.begin(), '0');
  return out;
}

uint32_t HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return static_cast<uint32_t>(c - L'0');
  if (c >= L'A' && c <= L'F') return static_cast<uint32_t>(c - L'A' + 10);
  if (c >= L'a' && c <= L'f') return static_cast<uint32_t>(c - L'a' + 10);
  return 0;
}

// Two hex digits at `at`; missing characters count as 0.
uint32_t HexPair(const std::wstring& text, size_t at) {
  const uint32_t high = at < text.size() ? HexDigit(text[at]) : 0;
  const uint32_t low = at + 1 < text.size() ? HexDigit(text[at + 1]) : 0;
  return high * 16 + low;
}

// A signed decimal as a stream reads it: leading white space, an optional
// sign, digits up to the first other character; nothing or an overflow
// reads as 0.
template <class T>
T ExtractSigned(const std::wstring& text) {
  size_t at = 0;
  while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
  const size_t first = at;
  // Accumulated as a negative number, which holds the type's whole range.
  T result = 0;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    const T digit = static_cast<T>(text[at] - L'0');
    // Tests for overflow before multiplying. For 32 bits and digit 8 the bound is -214748364, so
    // -2147483648 can still be reached; with digit 9 the bound is -214748363 and the same prefix
    // is refused.
    if (result < (std::numeric_limits<T>::min() + digit) / 10) return T{};
    result = static_cast<T>(result * 10 - digit);
  }
  if (at == first) return T{};
  if (!negative) {
    // The lowest value has no positive counterpart, so 2147483648 without a minus sign reads as 0
    // in 32 bits.
    if (result == std::numeric_limits<T>::min()) return T{};
    return static_cast<T>(-result);
  }
  return result;
}

template <class T>
T Extract(const std::wstring* value) {
  // Signed integers take the hand-written reader; unsigned and float values go through a stream.
  if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
    return value ? ExtractSigned<T>(*value) : T{};
  }
  T result{};
  if (!value || value->empty()) return T{};
  std::wistringstream stream(*value);
  stream >> result;
  // A failed extraction can leave a limit value in `result`, so 0 is returned explicitly.
  if (stream.fail()) return T{};
  return result;
}

std::vector<std::shared_ptr<CHwpxNode>> SortedByTag(const std::vector<std::shared_ptr<CHwpxNode>>& children) {
  std::vector<std::shared_ptr<CHwpxNode>> sorted = children;
  // The stable sort keeps children with equal tags in their document order, which EqualsAt relies
  // on. Null entries sort as if their tag were empty.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    const std::string& ta = a ? a->Tag() : std::string();
    const std::string& tb = b ? b->Tag() : std::string();
    return ta < tb;
  });
  return sorted;
}

}  // namespace

CHwpxNode::CHwpxNode(std::string tag, int32_t kind) : kind_(kind), tag_(std::move(tag)) {}

CHwpxNode::~CHwpxNode() = default;

// Copies by writing the node to XML and reading that back, so the clone holds just what ToXml
// writes and its class is the factory's choice. The result is null when there is nothing to write,
// as for an empty text node. The owner argument is not used.
std::unique_ptr<CHwpxNode> CHwpxNode::Clone(IHwpxCloneOwner*) {
  std::unique_ptr<TiXmlNode> xml(ToXml(nullptr));
  if (!xml) return nullptr;
  return CreateHwpxNodeFromXml(xml.get());
}

// Adds to what the node already holds: children are appended, so a second read would double them.
bool CHwpxNode::ReadXml(const TiXmlNode* node) {
  if (!node) return false;
  if (const TiXmlElement* element = node->ToElement()) {
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
      const std::string name = a->Name();
      if (std::find(typedAttributeNames_.begin(), typedAttributeNames_.end(), name) != typedAttributeNames_.end())
        continue;
      // An attribute that is already set keeps its value; the one from the XML is dropped.
      if (attributes_.count(name)) continue;
      attributes_.emplace(name, Widen(a->ValueStr()));
    }
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
      // Children for which the factory returns null are left out without failing the read.
      std::unique_ptr<CHwpxNode> made = CreateHwpxNodeFromXml(child);
      if (made) children_.push_back(std::move(made));
    }
  } else if (const TiXmlText* text = node->ToText()) {
    text_ = Widen(text->ValueStr());
  }
  return true;
}

void CHwpxNode::SetAttribute(const std::string& name, const std::wstring& value) { attributes_[name] = value; }
void CHwpxNode::SetAttribute(const std::string& name, const wchar_t* value) {
  // Null is stored as an empty value, which FindAttribute reports as missing.
  attributes_[name] = value ? value : L"";
}
void CHwpxNode::SetAttributeUtf8(const std::string& name, const std::string& value) {
  attributes_[name] = Widen(value);
}
void CHwpxNode::SetAttributeInt(const std::string& name, int32_t value) {
  attributes_[name] = Decimal(value);
}
void CHwpxNode::SetAttributeBool(const std::string& name, bool value) { attributes_[name] = value ? L"1" : L"0"; }
void CHwpxNode::SetAttributeUInt(const std::string& name, uint32_t value) {
  attributes_[name] = Decimal(value);
}
void CHwpxNode::SetAttributeLong(const std::string& name, int64_t value) {
  attributes_[name] = Decimal(value);
}
void CHwpxNode::SetAttributeShort(const std::string& name, int16_t value) {
  attributes_[name] = Decimal(value);
}
void CHwpxNode::SetAttributeByte(const std::string& name, uint8_t value) {
  attributes_[name] = Decimal(static_cast<unsigned>(value));
}
void CHwpxNode::SetAttributeFloat(const std::string& name, float value) { attributes_[name] = ShortFloat(value); }
void CHwpxNode::SetAttributeColor(const std::string& name, const HwpxColor& color) {
  // Written from c2 down to c0: c0 = 0x12, c1 = 0x34, c2 = 0x56 gives "#563412".
  attributes_[name] = AsciiWide("#" + HexByte(color.c2) + HexByte(color.c1) + HexByte(color.c0));
}
void CHwpxNode::SetAttributeColor4(const std::string& name, const HwpxColor4& color) {
  // Unlike the three-part colour, the components are written in index order.
  attributes_[name] =
      AsciiWide("#" + HexByte(color.c[0]) + HexByte(color.c[1]) + HexByte(color.c[2]) + HexByte(color.c[3]));
}
void CHwpxNode::SetAttributeNoColor(const std::string& name) { SetAttributeColor4(name, {{255, 255, 255, 255}}); }
// GetWidthMm can read this back because float extraction stops at the space before the unit.
void CHwpxNode::SetWidthMm(float width) { attributes_["width"] = ShortFloat(width) + L" mm"; }

// Walks child steps separated by slashes and takes the last part as the attribute name. A step may
// carry a zero-based index after a question mark: "p?2/run/id" means attribute id of the first run
// child in the third p child. The returned pointer reaches into the map and lasts until that
// attribute is changed or removed.
const std::wstring* CHwpxNode::FindAttribute(const std::string& path) const {
  const CHwpxNode* node = this;
  std::string rest = path;
  for (size_t slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/')) {
    std::string step = rest.substr(0, slash);
    int64_t index = 0;
    const size_t mark = step.find('?');
    if (mark != std::string::npos) {
      const std::wstring digits = AsciiWide(step.substr(mark + 1));
      // An index without digits reads as 0 and so picks the first match; a negative one makes
      // FindChild return null.
      index = Extract<int64_t>(&digits);
      step.resize(mark);
    }
    node = node->FindChild(step, index);
    if (!node) return nullptr;
    rest = rest.substr(slash + 1);
  }
  auto it = node->attributes_.find(rest);
  // An empty value counts as missing, so callers cannot tell the two apart.
  if (it == node->attributes_.end() || it->second.empty()) return nullptr;
  return &it->second;
}

// On failure `out` keeps its old content. A null `out` just tests for the attribute.
bool CHwpxNode::GetAttribute(const std::string& path, std::wstring* out) const {
  const std::wstring* value = FindAttribute(path);
  if (!value) return false;
  if (out) *out = *value;
  return true;
}
std::wstring CHwpxNode::GetAttributeString(const std::string& path) const {
  const std::wstring* value = FindAttribute(path);
  return value ? *value : std::wstring();
}
std::string CHwpxNode::GetAttributeUtf8(const std::string& path) const {
  const std::wstring* value = FindAttribute(path);
  std::string out;
  if (value) WideToUtf8(value->data(), value->size(), &out);
  return out;
}
// The numeric getters return 0 for a missing attribute as well as for unreadable text, so
// GetAttribute is needed to tell a real 0 apart.
int32_t CHwpxNode::GetAttributeInt(const std::string& path) const { return Extract<int32_t>(FindAttribute(path)); }
uint32_t CHwpxNode::GetAttributeUInt(const std::string& path) const {
  return Extract<uint32_t>(FindAttribute(path));
}
int64_t CHwpxNode::GetAttributeLong(const std::string& path) const { return Extract<int64_t>(FindAttribute(path)); }
float CHwpxNode::GetAttributeFloat(const std::string& path) const { return Extract<float>(FindAttribute(path)); }
HwpxColor CHwpxNode::GetAttributeColor(const std::string& path) const {
  const std::wstring* value = FindAttribute(path);
  if (!value) return {};
  // Mirrors SetAttributeColor: in "#563412" position 5 gives c0 = 0x12 and position 1 gives c2 =
  // 0x56. The first character is skipped unchecked, and missing or invalid digits count as 0.
  return {HexPair(*value, 5), HexPair(*value, 3), HexPair(*value, 1)};
}
HwpxColor4 CHwpxNode::GetAttributeColor4(const std::string& path) const {
  const std::wstring* value = FindAttribute(path);
  if (!value) return {};
  return {{HexPair(*value, 1), HexPair(*value, 3), HexPair(*value, 5), HexPair(*value, 7)}};
}
float CHwpxNode::GetWidthMm() const { return GetAttributeFloat("width"); }

// The node shares ownership of the child; the returned pointer is borrowed. With `replaceSameTag`
// the first child of that tag is replaced in its place, keeping the order, and later ones with the
// same tag stay.
CHwpxNode* CHwpxNode::AddChild(std::shared_ptr<CHwpxNode> child, bool replaceSameTag) {
  if (!child) return nullptr;
  if (replaceSameTag) {
    for (auto& entry : children_) {
      if (entry && entry->Tag() == child->Tag()) {
        // Adding a child that already holds the slot changes nothing.
        if (entry != child) entry = std::move(child);
        return entry.get();
      }
    }
  }
  children_.push_back(std::move(child));
  return children_.back().get();
}

// Text is held in a child node with a default-constructed tag, the same tag ClearText passes to
// RemoveChildren.
void CHwpxNode::AddTextChild(const std::wstring& text) {
  if (text.empty()) return;
  auto node = std::make_shared<CHwpxNode>(std::string());
  node->text_ = text;
  children_.push_back(std::move(node));
}

// Other children stay, so the new text ends up after them.
void CHwpxNode::SetText(const std::wstring& text) {
  ClearText();
  AddTextChild(text);
}

void CHwpxNode::ClearText() {
  text_.clear();
  RemoveChildren(std::string());
}

// Appends to `out` without clearing it. Text is taken from the node itself or its direct children,
// not from deeper levels.
void CHwpxNode::GetText(std::wstring* out) const {
  if (!out) return;
  if (IsText()) {
    out->append(text_);
    return;
  }
  for (const auto& child : children_)
    if (child && child->IsText()) out->append(child->text_);
}

std::wstring CHwpxNode::GetText() const {
  std::wstring out;
  GetText(&out);
  return out;
}

// Appends to `out` and returns its whole size, including entries it held before the call. A null
// `out` gives 0, so CountChildren is the one to use for counting.
size_t CHwpxNode::FindChildren(const std::string& tag, std::vector<std::shared_ptr<CHwpxNode>>* out) const {
  for (const auto& child : children_)
    if (child && child->Tag() == tag && out) out->push_back(child);
  return out ? out->size() : 0;
}

// The index counts children with this tag only, unlike GetChild, which counts every entry.
CHwpxNode* CHwpxNode::FindChild(const std::string& tag, int64_t index) const {
  if (index < 0) return nullptr;
  for (const auto& child : children_) {
    if (!child || child->Tag() != tag) continue;
    if (index-- == 0) return child.get();
  }
  return nullptr;
}

size_t CHwpxNode::CountChildren(const std::string& tag) const {
  return static_cast<size_t>(
      std::count_if(children_.begin(), children_.end(), [&](const auto& c) { return c && c->Tag() == tag; }));
}

CHwpxNode* CHwpxNode::GetChild(int64_t index) const {
  if (index < 0 || static_cast<uint64_t>(index) >= children_.size()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

void CHwpxNode::RemoveChildren(const std::string& tag) {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [&](const auto& c) { return c && c->Tag() == tag; }),
                  children_.end());
}

void CHwpxNode::Clear() {
  ClearText();
  ClearChildren();
  ClearAttributes();
}

// With a null `element` the caller owns the returned node. Otherwise the caller's own element is
// filled and returned, except that a text node ignores it and makes a new text node.
TiXmlNode* CHwpxNode::ToXml(TiXmlElement* element) { return ToXmlAt(element, 0); }

TiXmlNode* CHwpxNode::ToXmlAt(TiXmlElement* element, int depth) {
  if (IsText()) {
    if (text_.empty()) return nullptr;
    const std::string utf8 = ToXmlUtf8(text_);
    if (utf8.empty()) return nullptr;
    return NewHwpxXmlText(utf8, true);
  }
  // Holds a newly made element until the subtree is finished, so an exception on the way frees it.
  // For a caller's element it stays empty and the release below does nothing.
  std::unique_ptr<TiXmlElement> made;
  if (!element) {
    made.reset(NewHwpxXmlElement(tag_));
    element = made.get();
  }
  // Runs before the map is written, so that values it puts into the map go out in the same pass.
  WriteAttributes();
  for (const auto& [name, value] : attributes_) SetWideAttribute(element, name.c_str(), value);
  // At the depth limit an element still gets its attributes, but its children are left out.
  if (depth < kMaxHwpxNodeDepth) {
    for (const auto& child : children_) {
      if (!child) continue;
      TiXmlNode* xml = child->ToXmlAt(nullptr, depth + 1);
      // LinkEndChild takes ownership of the child. Empty text nodes return null and are skipped.
      if (xml) element->LinkEndChild(xml);
    }
  }
  made.release();
  return element;
}

bool CHwpxNode::Equals(const CHwpxNode* other) const { return EqualsAt(other, 0); }

bool CHwpxNode::EqualsAt(const CHwpxNode* other, int depth) const {
  if (!other || tag_ != other->tag_ || kind_ != other->kind_) return false;
  if (typedAttributeNames_.empty()) {
    if (attributes_ != other->attributes_) return false;
  } else {
    // This node's list of typed names filters both sides, so the other node's list has no say.
    auto filter = [&](const CHwpxNode& node) {
      std::vector<std::pair<std::string, std::wstring>> kept;
      for (const auto& entry : node.attributes_)
        if (std::find(typedAttributeNames_.begin(), typedAttributeNames_.end(), entry.first) ==
            typedAttributeNames_.end())
          kept.push_back(entry);
      return kept;
    };
    if (filter(*this) != filter(*other)) return false;
  }
  if (text_ != other->text_) return false;
  if (children_.size() != other->children_.size()) return false;
  if (children_.empty()) return true;
  // Nodes at the limit are equal only if they have no children, so a deeper tree does not even
  // equal itself.
  if (depth >= kMaxHwpxNodeDepth) return false;
  // Order between different tags does not matter, but order within one tag does: a, b equals b, a,
  // while two differing a children swapped do not match.
  const auto mine = SortedByTag(children_);
  const auto theirs = SortedByTag(other->children_);
  for (size_t i = 0; i < mine.size(); ++i) {
    // A null child makes the nodes unequal, even when both sides have one.
    if (!mine[i] || !theirs[i]) return false;
    if (!mine[i]->EqualsAt(theirs[i].get(), depth + 1)) return false;
  }
  return true;
}

void CHwpxNode::AddTypedAttributeName(const std::string& name) {
  // Keeps names unique, so reading the same node repeatedly does not grow the list.
  if (std::find(typedAttributeNames_.begin(), typedAttributeNames_.end(), name) == typedAttributeNames_.end())
    typedAttributeNames_.push_back(name);
}

bool CHwpxIdItem::ReadXmlTyped(const TiXmlNode* node) {
  // Registered before the read, so that ReadXml keeps the id out of the attribute map.
  AddTypedAttributeName("id");
  return ReadXml(node);
}

bool CHwpxItemList::AddItem(std::shared_ptr<CHwpxNode> child) {
  // Refuses null and any tag other than the list's own. ReadXml appends children without this
  // check.
  if (!child || child->Tag() != itemTag_) return false;
  children_.push_back(std::move(child));
  return true;
}

bool CHwpxItemList::ReadXmlTyped(const TiXmlNode* node) {
  // The count attribute of the XML is not kept in the map, so it takes no part in Equals either.
  AddTypedAttributeName(countName_);
  return ReadXml(node);
}

}  // namespace hwpx_iterator
