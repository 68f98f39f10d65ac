#pragma once

// CIteratorPage: the root of one page: a group with the page geometry and a
// second list of page items.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/hwpx_iterator/iterator/page/iterator_group.h"

namespace hwpx_iterator {

struct PageBox {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  uint64_t flags = 0;
  PageMatrix transform = kIdentityPageMatrix;
};

// Margins in points, two further values, the page box (the page) and the
// content box (what bounds the content).
struct PageGeometry {
  float marginLeft = 0;
  float marginRight = 0;
  float marginTop = 0;
  float marginBottom = 0;
  float extra0 = 0;
  float extra1 = 0;
  PageBox pageBox;
  PageBox contentBox;
};

inline constexpr uint32_t kPageFormatVersion = 0x11000;

class CIteratorPage : public CIteratorGroup {
 public:
  CIteratorPage() = default;
  uint32_t GetKind() const override { return kPageItemPage; }
  std::shared_ptr<CIteratorElement> Clone() const override;

  float PageWidth() const { return geometry.pageBox.width; }
  float PageHeight() const { return geometry.pageBox.height; }

  PageGeometry geometry;
  std::vector<PageElementRef> pageItems;
  uint8_t pageValues[16] = {};
  uint32_t pageValue = 0;
  uint32_t formatVersion = kPageFormatVersion;

 protected:
  CIteratorPage(const CIteratorPage&) = default;
};

}  // namespace hwpx_iterator
