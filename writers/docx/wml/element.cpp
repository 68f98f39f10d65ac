/*
 * Puts child elements at their schema position, whatever the order of the calls. The names of
 * parent and child give an order key, cached per thread, and the new child is either appended at
 * once or inserted by that key. The value helpers build on this to write one attribute on a unique
 * child, and the container helpers reach one level deeper. The key is stored with an appended
 * node, because the next call compares against it.
 */
#include "writers/docx/wml/element.h"

#include <rapidxml/rapidxml.hpp>

#include <array>
#include <cstdint>
#include <cstring>

#include "writers/docx/wml/schema_order.h"

namespace wml {
namespace {

// The order keys asked for last on this thread, by the addresses and
// lengths of the two names (a parent's pooled name, a literal child name);
// a slot counts only while both names still read as the ones it keeps.
struct OrderKeySlot {
  const char* parent = nullptr;
  const char* child = nullptr;
  // One byte is enough, since names longer than the 26-character buffers are never stored.
  uint8_t parentSize = 0;
  uint8_t childSize = 0;
  uint16_t key = 0;
  char parentText[26] = {};
  char childText[26] = {};
};
constexpr size_t kSlotText = sizeof(OrderKeySlot::parentText);
// 9 bits give 512 slots. The value must stay between 1 and 63, as the hash is shifted right by 64
// minus it.
constexpr unsigned kOrderKeySlotBits = 9;

uint16_t CachedChildOrderKey(std::string_view parent, std::string_view child) {
  // Empty or long names skip the cache: the copies below have no length check of their own, and an
  // empty slot's null pointers must not match a request.
  if (parent.empty() || child.empty() || parent.size() > kSlotText || child.size() > kSlotText)
    return ChildOrderKey(parent, child);
  // One table per thread, so no lock is needed.
  thread_local std::array<OrderKeySlot, size_t{1} << kOrderKeySlotBits> slots;
  // The child address is shifted so that swapping the two addresses changes the mix. The
  // multiplication spreads the difference into the high bits, and the top 9 become the slot index.
  const uint64_t mixed = (reinterpret_cast<uintptr_t>(parent.data()) ^ (reinterpret_cast<uintptr_t>(child.data()) << 1)) *
                         0x9E3779B97F4A7C15ull;
  OrderKeySlot& slot = slots[static_cast<size_t>(mixed >> (64 - kOrderKeySlotBits))];
  // Equal addresses do not prove equal names, because memory can be reused for another name; hence
  // the text comparison. Sizes are compared first, so memcmp stays within the stored text.
  if (slot.parent == parent.data() && slot.child == child.data() && slot.parentSize == parent.size() &&
      slot.childSize == child.size() && std::memcmp(slot.parentText, parent.data(), parent.size()) == 0 &&
      std::memcmp(slot.childText, child.data(), child.size()) == 0)
    return slot.key;
  const uint16_t key = ChildOrderKey(parent, child);
  // A miss overwrites whatever the slot held. Every field must be renewed together, or a later hit
  // could return the key of another pair.
  slot.parent = parent.data();
  slot.child = child.data();
  slot.parentSize = static_cast<uint8_t>(parent.size());
  slot.childSize = static_cast<uint8_t>(child.size());
  slot.key = key;
  std::memcpy(slot.parentText, parent.data(), parent.size());
  std::memcpy(slot.childText, child.data(), child.size());
  return key;
}

}  // namespace

CElement::CElement(CXmlDocument* document, std::string_view name)
    : CXmlNode(CXmlNode::NewElement(document, name)) {}

XmlNodeRecord* CElement::AddChildInOrder(std::string_view name, bool unique) {
  if (!GetNode() || !GetDocument()) return nullptr;
  const uint16_t key = CachedChildOrderKey(GetName(), name);
  // Children stand in key order, so a child whose place is at the end is
  // appended at once (a run of a page holds every floating object of the
  // page).
  XmlNodeRecord* last = LastChildOf(GetNode());
  // Equal keys count as in order, so repeated children keep call order: with a last child of key
  // 5, a new key 5 is appended, while a 3 goes through the ordered insert. A unique child never
  // takes this path, since an earlier one of its name may stand anywhere.
  if (!unique && (!last || GetDocument()->GetOrderKey(last) <= key)) {
    XmlNodeRecord* node = AddChild(name, false);
    if (node) GetDocument()->SetOrderKey(node, key);
    return node;
  }
  return AddChildOrdered(name, unique, key);
}

// An existing child is returned with its content intact, unlike AddChildInOrder with unique set,
// which makes a new one.
XmlNodeRecord* CElement::GetOrAddChildInOrder(std::string_view name) {
  if (XmlNodeRecord* found = FindChild(name)) return found;
  return AddChildInOrder(name, true);
}

// The key comes from the child's own name, so an element made under the wrong name is placed by
// that name.
void CElement::LinkChildInOrder(const std::shared_ptr<CXmlNode>& child, bool unique) {
  if (!child || !child->GetNode() || !GetNode()) return;
  InsertChildOrderedNode(child, unique, CachedChildOrderKey(GetName(), child->GetName()));
}

XmlNodeRecord* CElement::AddValueChild(std::string_view name) {
  return AddChildInOrder(name, true);
}

// The value child is made anew on each call, so attributes set on an earlier one of the same name
// are not carried over.
void CElement::AddTextValue(std::string_view name, std::string_view value,
                            std::string_view attribute) {
  CXmlNode(GetDocument(), AddValueChild(name)).SetAttributeString(attribute, value);
}

void CElement::AddWideValue(std::string_view name, std::wstring_view value,
                            std::string_view attribute) {
  CXmlNode(GetDocument(), AddValueChild(name)).SetAttributeW(attribute, value);
}

void CElement::AddDecimalValue(std::string_view name, int32_t value, std::string_view attribute) {
  CXmlNode(GetDocument(), AddValueChild(name)).SetAttributeInt(attribute, value);
}

void CElement::AddOnOffValue(std::string_view name, bool value) {
  CXmlNode(GetDocument(), AddValueChild(name)).SetAttributeOnOff("w:val", value);
}

// Writes 1 or 0, where AddOnOffValue writes the on/off form.
void CElement::AddDigitValue(std::string_view name, bool value) {
  CXmlNode(GetDocument(), AddValueChild(name)).SetAttributeDigit("w:val", value ? 1 : 0);
}

void CElement::AddLongHexValue(std::string_view name, uint32_t value) {
  CXmlNode(GetDocument(), AddValueChild(name)).SetAttributeLongHex("w:val", value);
}

CXmlNode CElement::GroupChild(std::string_view name) {
  return CXmlNode(GetDocument(), GetOrAddChildInOrder(name));
}

// A lookup only: unlike GroupChild, it never creates the container.
CXmlNode CElement::FindGrandchild(std::string_view container, std::string_view name) const {
  CXmlNode box(GetDocument(), FindChild(container));
  return CXmlNode(GetDocument(), box.FindChild(name));
}

// The container is made on first use and kept afterwards, so its other children survive; only a
// child with the same name is replaced. It is created even when the given child is null.
void SetContainedElement(CElement& parent, std::string_view container,
                         const std::shared_ptr<CXmlNode>& child) {
  CElement box(parent.GetDocument(), parent.GetOrAddChildInOrder(container));
  box.LinkChildInOrder(child, true);
}

}  // namespace wml
