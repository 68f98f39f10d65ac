#pragma once

// The page model that travels from the iterator document to the HWPX
// writer: reference-counted page elements, each answering a 32-bit kind.
// Kinds are bit sets: 0x10000 marks a page element, 0x1000 a container (a
// group or a page, with children and a layer).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace hwpx_iterator {

// `PageItemType` values produced by this model; the section builder also
// tests tables, pictures, paths and bookmarks.
enum PageItemType : uint32_t {
  kPageElementBit = 0x10000,
  kPageContainerBit = 0x1000,
  kPageItemElement = 0x10000,
  kPageItemGroup = 0x11010,
  kPageItemPage = 0x11020,
  kPageItemText = 0x10030,
  kPageItemTableA = 0x10034,
  kPageItemTableB = 0x10035,
  kPageItemBitmap = 0x30010,
  kPageItemPictureFile = 0x30030,
  kPageItemBookmark = 0x90010,
};

// A 3x3 matrix, row-major.
using PageMatrix = std::array<float, 9>;
inline constexpr PageMatrix kIdentityPageMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// x, y, width, height in points; y grows downward.
struct PageRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

struct PagePoint {
  float x = 0;
  float y = 0;
};

// A hyperlink attached to a text: the address and a value (1 for a web
// address).
class CIteratorLink {
 public:
  CIteratorLink(std::wstring address, uint32_t value) : address(std::move(address)), value(value) {}
  virtual ~CIteratorLink() = default;
  std::wstring address;
  uint32_t value;
};

class CIteratorElement {
 public:
  CIteratorElement() = default;
  virtual ~CIteratorElement() = default;

  virtual uint32_t GetKind() const { return kPageItemElement; }
  // A shallow copy of the same class: own lists, shared entries.
  virtual std::shared_ptr<CIteratorElement> Clone() const;

  bool IsContainer() const {
    uint32_t kind = GetKind();
    return kind == kPageContainerBit || (kind & kPageContainerBit) != 0;
  }

  std::vector<int32_t> values;
  PageRect rect;
  uint64_t objectCount = 0;
  PageMatrix transform = kIdentityPageMatrix;
  std::shared_ptr<CIteratorLink> attachment;

 protected:
  CIteratorElement(const CIteratorElement&) = default;
  CIteratorElement& operator=(const CIteratorElement&) = default;
};

using PageElementRef = std::shared_ptr<CIteratorElement>;

// An element with children. Its bounds are the union of its children's.
class CIteratorContainer : public CIteratorElement {
 public:
  CIteratorContainer() = default;
  // Recomputes the rectangle and object count from the children; groups
  // nested deeper than the page-tree limit are left as they are, and each
  // container is updated once per call.
  virtual void UpdateBounds();

  std::vector<PageElementRef> children;

 protected:
  CIteratorContainer(const CIteratorContainer&) = default;
  // Containers already updated in this walk are merged as they stand, so
  // shared and cyclic children are updated once.
  using Visited = std::unordered_set<const CIteratorContainer*>;
  void UpdateBoundsAt(int depth, Visited* visited);
  virtual void UpdateLayerBounds(int depth, Visited* visited) { (void)depth, (void)visited; }
};

// Widens `into` to hold `from`; an exactly empty `into` takes `from`.
void MergePageRect(PageRect* into, const PageRect& from);

}  // namespace hwpx_iterator
