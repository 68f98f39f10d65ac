/*
 * Reads and edits one element of a pooled XML document through a light handle made of a document
 * pointer and a node pointer. Attribute setters turn their value into text and end in
 * SetAttribute, which takes new records from the document's pool; the readers find a record by
 * name and parse its text by hand. Child methods make or detach a node, drop children of the same
 * name when asked, then link it at the end, before a sibling or by order key. The order keys sit
 * in the document's table, so nodes placed here must belong to the handle's document. Removing
 * unlinks a record but frees nothing: pool memory returns when the document is cleared. A handle
 * with a null node or document makes the editing calls do nothing.
 */
#include "writers/ooxml/xml_node.h"

#include <rapidxml/rapidxml.hpp>

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "writers/ooxml/number_text.h"
#include "writers/ooxml/xml_text.h"

namespace {

// Upper limits of the DrawingML simple types the range setters write.
constexpr int64_t kMinCoordinate = -27273042329600;
constexpr int64_t kMaxCoordinate = 27273042316900;
constexpr uint32_t kMaxPositiveFixedPercentage = 100000;
constexpr uint32_t kMaxTextSpacingPoint = 158400;
constexpr int32_t kMaxTextPoint = 400000;
constexpr int32_t kMinTextFontSize = 100;
constexpr int32_t kMaxTextFontSize = 400000;
// The width of the uint32_t that SetAttributeBits shifts.
constexpr int kMaxBits = 32;

std::string_view NameOf(const XmlNodeRecord* node) {
  // Goes by the stored length, so the name needs no terminator. The view includes any prefix
  // ("a:b" stays whole) and points into the document's memory, so it ends with it.
  return {node->name(), node->name_size()};
}

std::string_view NameOf(const XmlAttributeRecord* attribute) {
  return {attribute->name(), attribute->name_size()};
}

std::string_view ValueOf(const XmlAttributeRecord* attribute) {
  return {attribute->value(), attribute->value_size()};
}

bool IsCSpace(char c) {
  // Spelled out rather than taken from isspace, whose answer depends on the locale and which must
  // not be given a negative char.
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The decimal reading of the C library: white space, a sign, digits. The
// magnitude stops at `limit`; no digits give 0.
struct DecimalReading {
  // Set by a leading '-' even when no digit follows; the magnitude is then 0, so the sign has no
  // effect.
  bool negative = false;
  uint64_t magnitude = 0;
};

// Stops at the first character that is not a digit, so "12pt" reads as 12. `limit` must be at
// least 9, or the subtraction in the loop would wrap.
DecimalReading ReadDecimal(std::string_view text, uint64_t limit) {
  DecimalReading reading;
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    reading.negative = text[i] == '-';
    ++i;
  }
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    // The test comes before the multiplication, so nothing overflows. With limit 2147483648 and
    // magnitude 214748364, a digit 8 passes and gives the limit exactly, while a digit 9 compares
    // against 214748363 and is cut to the limit. Once there, every further digit keeps it there.
    reading.magnitude =
        reading.magnitude > (limit - digit) / 10 ? limit : reading.magnitude * 10 + digit;
  }
  return reading;
}

int32_t ReadInt(std::string_view text) {
  // The limit is one above the int32_t maximum so that "-2147483648" is read exactly; the positive
  // side is cut to 2147483647 below.
  DecimalReading r = ReadDecimal(text, static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + 1);
  // Negated in 64 bits, because the magnitude 2147483648 does not fit an int32_t before the sign
  // is applied.
  if (r.negative) return static_cast<int32_t>(-static_cast<int64_t>(r.magnitude));
  return r.magnitude > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
             ? std::numeric_limits<int32_t>::max()
             : static_cast<int32_t>(r.magnitude);
}

uint32_t ReadUInt(std::string_view text) {
  DecimalReading r = ReadDecimal(text, std::numeric_limits<uint32_t>::max());
  auto magnitude = static_cast<uint32_t>(r.magnitude);
  // A minus sign wraps modulo 2^32 as strtoul does on 32 bits: "-1" gives 4294967295.
  return r.negative ? 0u - magnitude : magnitude;
}

float ReadFloat(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  // from_chars accepts neither leading white space nor a plus sign, so both are skipped by hand.
  // Unlike strtod it also ignores the locale: the decimal separator is a point.
  if (i < text.size() && text[i] == '+') ++i;
  double value = 0;
  auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
  // Text with no number, and a number outside the range of double, both end here as 0. Trailing
  // characters are no error.
  if (result.ec != std::errc()) return 0.0f;
  // A finite double beyond the float range must not reach the cast below, where the conversion
  // would be undefined; "1e39" becomes infinity here. Infinities and NaN read from the text pass
  // through the cast unchanged in kind.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
    return value < 0 ? -std::numeric_limits<float>::infinity()
                     : std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(value);
}

uint64_t ReadHex(std::string_view text) {
  uint64_t value = 0;
  // A character that is no hexadecimal digit counts as 0 but still shifts: "1F" gives 31, "0x1F"
  // also 31, and "1G" gives 16. Beyond 16 digits the last 16 remain.
  for (char c : text) value = (value << 4) + HexDigitValue(c);  // wraps modulo 2^64
  return value;
}

std::string HexText(uint64_t value, int minDigits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Sixteen digits hold any 64-bit value, four bits each. They are collected lowest first and read
  // out backwards below.
  char buffer[16];
  int n = 0;
  // The body runs at least once, so 0 gives the digit "0" and not an empty text.
  do {
    buffer[n++] = kDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  std::string text;
  // `minDigits` pads but never cuts: 0x1F with 4 gives "001F", 0x12345 with 4 gives "12345".
  if (minDigits > n) text.assign(static_cast<size_t>(minDigits - n), '0');
  while (n > 0) text.push_back(buffer[--n]);
  return text;
}

// The name with `prefix` in place of its own prefix, or with `prefix` added.
std::string ReplacePrefix(std::string_view name, std::string_view prefix) {
  std::string renamed(prefix);
  size_t colon = name.find(':');
  if (colon == std::string_view::npos) {
    renamed.push_back(':');
    renamed.append(name);
  } else {
    // The colon is kept from the old name: "a:b" with prefix "w" becomes "w" plus ":b".
    renamed.append(name.substr(colon));
  }
  return renamed;
}

bool Rename(CXmlDocument* document, XmlNodeRecord* node, std::string_view prefix) {
  // Text and other nameless nodes are passed over, or they would end up with a name made of the
  // prefix and a colon.
  if (prefix.empty() || node->name_size() == 0) return false;
  std::string renamed = ReplacePrefix(NameOf(node), prefix);
  if (renamed == NameOf(node)) return false;
  // The record is pointed at a new text instead of having its old one changed, since CopyName
  // shares one copy among all records of a name. The earlier checks spare the pool a copy when the
  // name would stay the same.
  node->name(document->CopyText(renamed), renamed.size());
  return true;
}

// Renames every node below `top` in document order, without recursion.
void RenameBelow(CXmlDocument* document, XmlNodeRecord* top, std::string_view prefix) {
  // Goes down to the first child where there is one; at a leaf it climbs until an ancestor has a
  // next sibling. The climb ends at `top`, so neither `top` nor its siblings are renamed, and
  // depth costs no stack.
  XmlNodeRecord* node = top->first_node();
  while (node) {
    Rename(document, node, prefix);
    if (node->first_node()) {
      node = node->first_node();
      continue;
    }
    while (node != top && !node->next_sibling()) node = node->parent();
    if (node == top) break;
    node = node->next_sibling();
  }
}

void Unlink(XmlNodeRecord* node) {
  // The library's remove_node must be called on the parent, so a node without one is left alone.
  // The record keeps its children, name and order key and can be linked again.
  if (XmlNodeRecord* parent = node->parent()) parent->remove_node(node);
}

}  // namespace

unsigned HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return 0;
}

uint64_t XmlHexToInt(const XmlAttributeRecord* attribute) {
  return attribute ? ReadHex(ValueOf(attribute)) : 0;
}

// --- Construction and access

CXmlNode CXmlNode::FromNode(CXmlDocument* document, XmlNodeRecord* node) {
  // The handle only points at the node. With a null document it can still read, while calls that
  // need new records or order keys do nothing.
  return CXmlNode(document, node);
}

CXmlNode CXmlNode::NewElement(CXmlDocument* document, std::string_view name,
                              std::string_view value) {
  if (!document) return CXmlNode();
  return CXmlNode(document, document->NewNode(kXmlNodeElement, name, value));
}

CXmlNode CXmlNode::NewElementCopy(CXmlDocument* document, std::string_view name,
                                  std::string_view value) {
  return NewElement(document, name, value);
}

bool CXmlNode::HasChildren() const { return node_ && node_->first_node(); }

std::string_view CXmlNode::GetName() const { return node_ ? NameOf(node_) : std::string_view(); }

XmlNodeRecord* CXmlNode::MakeElement(std::string_view name, std::string_view value) {
  if (!node_ || !document_) return nullptr;
  return document_->NewNode(kXmlNodeElement, name, value);
}

// --- Attribute setters

void CXmlNode::SetAttribute(std::string_view name, std::string_view value, bool replace) {
  // With `replace` false an attribute of the same name may end up twice on the node. With it true,
  // the attribute ends up last, wherever it stood: setting "a" on a node holding a, b leaves b, a.
  if (!node_ || !document_) return;
  if (replace) {
    // The only attribute of that name is already last: the new value takes
    // its place, which gives the same order without a new record.
    XmlAttributeRecord* last = node_->last_attribute();
    if (last && NameOf(last) == name) {
      bool alone = true;
      for (XmlAttributeRecord* a = node_->first_attribute(); a != last && alone; a = a->next_attribute())
        alone = NameOf(a) != name;
      if (alone) {
        // An equal value is not copied again, because the pool would keep both copies until the
        // document is cleared.
        if (ValueOf(last) != value) last->value(document_->CopyText(value), value.size());
        return;
      }
    }
    // Reached when the name is absent, stands before the last attribute, or occurs more than once;
    // all its occurrences go before the new one is appended.
    RemoveAttributes(name);
  }
  node_->append_attribute(document_->NewAttribute(name, value));
}

void CXmlNode::SetAttributeString(std::string_view name, std::string_view value) {
  SetAttribute(name, value, true);
}

void CXmlNode::SetAttributeW(std::string_view name, std::wstring_view value) {
  // Checked here as well as in SetAttribute, so that no text is converted for an empty handle.
  if (!node_) return;
  SetAttribute(name, WideToXmlUtf8(value), true);
}

void CXmlNode::SetAttributeWChar(std::string_view name, wchar_t value) {
  SetAttributeW(name, std::wstring_view(&value, 1));
}

void CXmlNode::SetAttributeInt(std::string_view name, int32_t value) {
  SetAttribute(name, Int64ToString(value), true);
}

void CXmlNode::SetAttributeIntAlt1(std::string_view name, int32_t value) {
  SetAttributeInt(name, value);
}

void CXmlNode::SetAttributeIntAlt2(std::string_view name, int32_t value) {
  SetAttributeInt(name, value);
}

void CXmlNode::SetAttributeNonNegative(std::string_view name, int32_t value) {
  // A negative value writes nothing and leaves an attribute already there as it was.
  if (value >= 0) SetAttributeInt(name, value);
}

void CXmlNode::SetAttributeUInt(std::string_view name, uint32_t value) {
  SetAttribute(name, UIntToString(value), true);
}

void CXmlNode::SetAttributeULong(std::string_view name, uint64_t value) {
  SetAttribute(name, ULongToString(value), true);
}

void CXmlNode::SetAttributeFloat(std::string_view name, float value) {
  SetAttribute(name, FloatToString(value), true);
}

void CXmlNode::SetAttributeDouble(std::string_view name, double value) {
  SetAttribute(name, DoubleToString(value), true);
}

void CXmlNode::SetAttributeBool(std::string_view name, bool value) {
  SetAttribute(name, value ? "true" : "false", true);
}

void CXmlNode::SetAttributeBoolChar(std::string_view name, bool value) {
  SetAttribute(name, value ? "t" : "f", true);
}

void CXmlNode::SetAttributeOnOff(std::string_view name, bool value) {
  SetAttribute(name, value ? "on" : "off", true);
}

void CXmlNode::SetAttributeDigit(std::string_view name, int value) {
  SetAttribute(name, Int64ToString(value), true);
}

void CXmlNode::SetAttributeRelId(std::string_view name, int64_t id) {
  SetAttribute(name, "rId" + Int64ToString(id), true);
}

void CXmlNode::SetAttributeUcharHex(std::string_view name, uint8_t value) {
  // At least two digits, so 10 is written as "0A".
  SetAttribute(name, HexText(value, 2), true);
}

void CXmlNode::SetAttributeShortHex(std::string_view name, uint32_t value) {
  // Four digits are the least, not the most: a value above 0xFFFF is written in full.
  SetAttribute(name, HexText(value, 4), true);
}

void CXmlNode::SetAttributeLongHex(std::string_view name, uint64_t value) {
  SetAttribute(name, HexText(value, 8), true);
}

void CXmlNode::SetAttributeHexWidth(std::string_view name, uint32_t value, int width) {
  SetAttribute(name, HexText(value, width), true);
}

void CXmlNode::SetAttributeBits(std::string_view name, uint32_t value, int count) {
  std::string bits;
  // Shifting a 32-bit value by 32 or more is undefined, so the count is cut to the width.
  if (count > kMaxBits) count = kMaxBits;
  // Highest bit first: value 5 with count 4 gives "0101". Bits above `count` are dropped, and a
  // count of 0 or less writes an empty value.
  for (int bit = count - 1; bit >= 0; --bit) bits.push_back((value >> bit) & 1u ? '1' : '0');
  SetAttribute(name, bits, true);
}

namespace {

// `prefix` and two upper-case hexadecimal digits per byte, built in place.
std::string HexBytes(std::string_view prefix, std::initializer_list<uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(prefix.size() + 2 * bytes.size());
  text.append(prefix);
  for (uint8_t byte : bytes) {
    // The high half of the byte comes first, so the bytes 255, 128, 0 give "FF8000" after the
    // prefix.
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0xF]);
  }
  return text;
}

}  // namespace

void CXmlNode::SetAttributeHexColor(std::string_view name, bool automatic, uint8_t red,
                                    uint8_t green, uint8_t blue, std::string_view prefix) {
  // The colour bytes and the prefix are ignored in this case.
  if (automatic) {
    SetAttribute(name, "auto", true);
    return;
  }
  SetAttribute(name, HexBytes(prefix, {red, green, blue}), true);
}

void CXmlNode::SetAttributeHexColor4(std::string_view name, uint8_t first, uint8_t second,
                                     uint8_t third, uint8_t fourth, std::string_view prefix) {
  SetAttribute(name, HexBytes(prefix, {first, second, third, fourth}), true);
}

void CXmlNode::SetAttributeCoordinate(std::string_view name, int64_t value) {
  // Out-of-range values are dropped, not clamped, here and in the range setters that follow; an
  // attribute set earlier keeps its old value.
  if (value >= kMinCoordinate && value <= kMaxCoordinate) {
    SetAttribute(name, Int64ToString(value), true);
  }
}

void CXmlNode::SetAttributePositiveCoordinate(std::string_view name, int64_t value) {
  // The unsigned cast tests both ends at once: a negative value turns into one far above the
  // limit, as -1 becomes 2^64 - 1. The two setters below do the same in 32 bits.
  if (static_cast<uint64_t>(value) <= static_cast<uint64_t>(kMaxCoordinate)) {
    SetAttribute(name, Int64ToString(value), true);
  }
}

void CXmlNode::SetAttributePositiveFixedPercentage(std::string_view name, int32_t value) {
  if (static_cast<uint32_t>(value) <= kMaxPositiveFixedPercentage) {
    SetAttribute(name, Int64ToString(value), true);
  }
}

void CXmlNode::SetAttributeTextSpacingPoint(std::string_view name, int32_t value) {
  if (static_cast<uint32_t>(value) <= kMaxTextSpacingPoint) {
    SetAttribute(name, Int64ToString(value), true);
  }
}

void CXmlNode::SetAttributeTextPoint(std::string_view name, int32_t value) {
  if (value >= -kMaxTextPoint && value <= kMaxTextPoint) {
    SetAttribute(name, Int64ToString(value), true);
  }
}

void CXmlNode::SetAttributeTextFontSize(std::string_view name, int32_t value) {
  if (value >= kMinTextFontSize && value <= kMaxTextFontSize) {
    SetAttribute(name, UIntToString(static_cast<uint32_t>(value)), true);
  }
}

// --- Attribute readers

const XmlAttributeRecord* CXmlNode::FindAttribute(std::string_view name) const {
  if (!node_) return nullptr;
  // Names are compared whole, prefix and case included, and the first match wins if there are
  // several.
  for (XmlAttributeRecord* a = node_->first_attribute(); a; a = a->next_attribute()) {
    if (NameOf(a) == name) return a;
  }
  return nullptr;
}

std::string CXmlNode::GetAttribute(std::string_view name) const {
  return GetAttribute(FindAttribute(name));
}

std::wstring CXmlNode::GetAttributeW(std::string_view name) const {
  return GetAttributeW(FindAttribute(name));
}

int32_t CXmlNode::GetAttributeInt(std::string_view name, int32_t defaultValue) const {
  return GetAttributeInt(FindAttribute(name), defaultValue);
}

uint32_t CXmlNode::GetAttributeUInt(std::string_view name, uint32_t defaultValue) const {
  return GetAttributeUInt(FindAttribute(name), defaultValue);
}

float CXmlNode::GetAttributeFloat(std::string_view name, float defaultValue) const {
  return GetAttributeFloat(FindAttribute(name), defaultValue);
}

uint64_t CXmlNode::GetAttributeHex(std::string_view name) const {
  return GetAttributeHex(FindAttribute(name));
}

bool CXmlNode::GetAttributeBool(std::string_view name) const {
  const XmlAttributeRecord* a = FindAttribute(name);
  // Only the exact text "1" is true; a missing attribute and any other text are false.
  return a && ValueOf(a) == "1";
}

std::wstring CXmlNode::GetValueW() const {
  if (!node_) return {};
  // Takes the value held on the node's own record; text kept in data children is not gathered.
  return XmlUtf8ToWide(std::string_view(node_->value(), node_->value_size()));
}

std::string CXmlNode::GetAttribute(const XmlAttributeRecord* attribute) {
  return attribute ? std::string(ValueOf(attribute)) : std::string();
}

std::wstring CXmlNode::GetAttributeW(const XmlAttributeRecord* attribute) {
  return attribute ? XmlUtf8ToWide(ValueOf(attribute)) : std::wstring();
}

int32_t CXmlNode::GetAttributeInt(const XmlAttributeRecord* attribute, int32_t defaultValue) {
  // The default stands for a missing attribute only. One that is present but holds no number gives
  // 0, and the same goes for the unsigned and float readers.
  return attribute ? ReadInt(ValueOf(attribute)) : defaultValue;
}

uint32_t CXmlNode::GetAttributeUInt(const XmlAttributeRecord* attribute, uint32_t defaultValue) {
  return attribute ? ReadUInt(ValueOf(attribute)) : defaultValue;
}

float CXmlNode::GetAttributeFloat(const XmlAttributeRecord* attribute, float defaultValue) {
  return attribute ? ReadFloat(ValueOf(attribute)) : defaultValue;
}

uint64_t CXmlNode::GetAttributeHex(const XmlAttributeRecord* attribute) {
  return XmlHexToInt(attribute);
}

// --- Children

XmlNodeRecord* CXmlNode::FindChild(std::string_view name) const {
  if (!node_) return nullptr;
  for (XmlNodeRecord* child = node_->first_node(); child; child = child->next_sibling()) {
    if (NameOf(child) == name) return child;
  }
  return nullptr;
}

XmlNodeRecord* CXmlNode::FindLastChild(std::string_view name) const {
  if (!node_) return nullptr;
  // Starts from LastChildOf because the library's own last-child pointer is not set on a node that
  // never had a child.
  for (XmlNodeRecord* child = LastChildOf(node_); child; child = child->previous_sibling()) {
    if (NameOf(child) == name) return child;
  }
  return nullptr;
}

std::vector<XmlNodeRecord*> CXmlNode::GetChildren(std::string_view name) const {
  // The list is a snapshot in document order, so a caller may unlink the nodes while going through
  // it.
  std::vector<XmlNodeRecord*> children;
  if (!node_) return children;
  for (XmlNodeRecord* child = node_->first_node(); child; child = child->next_sibling()) {
    if (NameOf(child) == name) children.push_back(child);
  }
  return children;
}

XmlNodeRecord* CXmlNode::AddChild(std::string_view name, bool unique) {
  // Without a node or document MakeElement gives null, which AppendChild refuses before it removes
  // anything, so null comes back and the children stay untouched.
  return AppendChild(MakeElement(name, {}), unique);
}

XmlNodeRecord* CXmlNode::GetOrAddChild(std::string_view name) {
  if (XmlNodeRecord* found = FindChild(name)) return found;
  return AddChild(name, true);
}

XmlNodeRecord* CXmlNode::AddChildWithValue(std::string_view name, std::string_view value,
                                           bool unique) {
  return AppendChild(MakeElement(name, value), unique);
}

XmlNodeRecord* CXmlNode::AddChildBefore(XmlNodeRecord* sibling, std::string_view name,
                                        bool unique) {
  return InsertChildBefore(sibling, MakeElement(name, {}), unique);
}

XmlNodeRecord* CXmlNode::AddChildWithValueBefore(XmlNodeRecord* sibling, std::string_view name,
                                                 std::string_view value, bool unique) {
  return InsertChildBefore(sibling, MakeElement(name, value), unique);
}

XmlNodeRecord* CXmlNode::AddChildOrdered(std::string_view name, bool unique, uint16_t orderKey) {
  if (!node_ || !document_) return nullptr;
  // One pass: the children of that name go (when unique), and the new child
  // stands before the first other child with a greater key.
  XmlNodeRecord* before = nullptr;
  for (XmlNodeRecord* child = node_->first_node(); child;) {
    // Fetched before a removal, since the library gives no next sibling for a node that has lost
    // its parent.
    XmlNodeRecord* next = child->next_sibling();
    // Tested before the key, so a child about to be removed is never picked as `before`, which
    // must still be linked at the insertion below.
    if (unique && NameOf(child) == name) {
      node_->remove_node(child);
    } else if (!before && document_->GetOrderKey(child) > orderKey) {
      // Only a strictly greater key counts, so equal keys keep their order of arrival: adding 20
      // to 10, 20, 30 puts it after the old 20. Children without a key read as 0 and are never
      // chosen.
      before = child;
      // When `unique` is set the pass must go on, as children of that name may still follow.
      if (!unique) break;
    }
    child = next;
  }
  XmlNodeRecord* child = document_->NewNode(kXmlNodeElement, name, {});
  document_->SetOrderKey(child, orderKey);
  if (before) {
    node_->insert_node(before, child);
  } else {
    node_->append_node(child);
  }
  return child;
}

XmlNodeRecord* CXmlNode::GetOrAddChildOrdered(std::string_view name, uint16_t orderKey) {
  if (XmlNodeRecord* found = FindChild(name)) return found;
  return AddChildOrdered(name, true, orderKey);
}

// Takes `node` out of wherever it stands, so that it can be placed under
// this node; false when it cannot be a child here.
static bool Detach(XmlNodeRecord* parent, XmlNodeRecord* node) {
  // All refusals come before the unlinking, so a node that is refused stays where it was.
  if (!parent || !node || node->type() == rapidxml::node_document || node == parent) {
    return false;
  }
  // A node cannot hold one of its ancestors; only a node with children can
  // be one, so fresh nodes need no walk.
  if (node->first_node()) {
    for (XmlNodeRecord* up = parent->parent(); up; up = up->parent()) {
      if (up == node) return false;
    }
  }
  Unlink(node);
  return true;
}

XmlNodeRecord* CXmlNode::AppendChild(XmlNodeRecord* node, bool unique) {
  // Detaching first means a refused node costs no siblings, and the removal below cannot meet
  // `node` itself when it was already a child here.
  if (!Detach(node_, node)) return nullptr;
  if (unique) RemoveChildren(NameOf(node));
  node_->append_node(node);
  return node;
}

XmlNodeRecord* CXmlNode::AppendChildNode(const std::shared_ptr<CXmlNode>& child, bool unique) {
  if (!child) return nullptr;
  return AppendChild(child->GetNode(), unique);
}

XmlNodeRecord* CXmlNode::InsertChildBefore(XmlNodeRecord* sibling, XmlNodeRecord* node,
                                           bool unique) {
  if (!Detach(node_, node)) return nullptr;
  if (unique) RemoveChildren(NameOf(node));
  // Tested after the removals: `sibling` may have been one of the children just dropped, or `node`
  // itself, and then has no parent any more. The node goes to the end in that case, as it does for
  // a null sibling.
  if (sibling && sibling->parent() == node_) {
    node_->insert_node(sibling, node);
  } else {
    node_->append_node(node);
  }
  return node;
}

XmlNodeRecord* CXmlNode::InsertChildBefore(XmlNodeRecord* sibling,
                                           const std::shared_ptr<CXmlNode>& child, bool unique) {
  if (!child) return nullptr;
  return InsertChildBefore(sibling, child->GetNode(), unique);
}

XmlNodeRecord* CXmlNode::InsertChildOrdered(XmlNodeRecord* node, bool unique) {
  if (!document_ || !Detach(node_, node)) return nullptr;
  if (unique) RemoveChildren(NameOf(node));
  // Uses the key the node already carries, which survives unlinking. A node without one has key 0
  // and lands before the first child with a key.
  uint16_t key = document_->GetOrderKey(node);
  for (XmlNodeRecord* child = node_->first_node(); child; child = child->next_sibling()) {
    if (document_->GetOrderKey(child) > key) {
      node_->insert_node(child, node);
      return node;
    }
  }
  node_->append_node(node);
  return node;
}

void CXmlNode::InsertChildOrderedNode(const std::shared_ptr<CXmlNode>& child, bool unique,
                                      uint16_t orderKey) {
  if (!child || !child->GetNode() || !document_) return;
  // Must come before the insertion, which reads the key back from the document to find the place.
  document_->SetOrderKey(child->GetNode(), orderKey);
  InsertChildOrdered(child->GetNode(), unique);
}

void CXmlNode::RemoveChildren(std::string_view name) {
  if (!node_) return;
  XmlNodeRecord* child = node_->first_node();
  while (child) {
    XmlNodeRecord* next = child->next_sibling();
    if (NameOf(child) == name) node_->remove_node(child);
    child = next;
  }
}

void CXmlNode::RemoveAttributes(std::string_view name) {
  if (!node_) return;
  XmlAttributeRecord* attribute = node_->first_attribute();
  while (attribute) {
    XmlAttributeRecord* next = attribute->next_attribute();
    if (NameOf(attribute) == name) node_->remove_attribute(attribute);
    attribute = next;
  }
}

void CXmlNode::SetValue(std::string_view text) {
  if (!node_ || !document_) return;
  // Adds a nameless data node after the existing children and replaces nothing: two calls leave
  // two data nodes.
  node_->append_node(document_->NewNode(kXmlNodeData, {}, text));
}

void CXmlNode::AppendText(std::string_view text) {
  if (!node_ || !document_) return;
  // The first text of a childless element is stored as the element's own value, which needs no
  // extra node. "ab" and then "cd" gives value "ab" first, then an empty value with two data
  // children, "ab" and "cd".
  if (node_->type() == rapidxml::node_element && !node_->first_node()) {
    if (node_->value_size() == 0) {
      if (text.empty()) {
        // An empty text still leaves a mark: an empty data child, so the element no longer counts
        // as childless and later texts become children too.
        SetValue(text);
      } else {
        node_->value(document_->CopyText(text), text.size());
      }
      return;
    }
    XmlNodeRecord* own = document_->NewNode(kXmlNodeData, {}, {});
    // The data node takes over the pointer to the pooled text, with no copy. The move keeps the
    // earlier text ahead of the new one, because the library's printer does not write an element's
    // own value once it has several children.
    own->value(node_->value(), node_->value_size());
    node_->value(document_->CopyText({}), 0);
    node_->append_node(own);
  }
  SetValue(text);
}

// --- Prefix rewrite

bool CXmlNode::SetPrefix(std::string_view prefix) {
  if (!node_ || !document_) return false;
  // True only when the name changed; a nameless node, an empty prefix or a prefix already in place
  // gives false.
  return Rename(document_, node_, prefix);
}

bool CXmlNode::SetPrefixDeep(std::string_view prefix) {
  if (!node_) return false;
  // Unlike SetPrefix, the result says only that there is a node, not that a name changed.
  if (!document_ || prefix.empty()) return true;
  Rename(document_, node_, prefix);
  RenameBelow(document_, node_, prefix);
  return true;
}

void CXmlNode::SetChildrenPrefixDeep(std::string_view prefix) {
  if (!node_ || !document_ || prefix.empty()) return;
  RenameBelow(document_, node_, prefix);
}
