#pragma once

// CIteratorGroup: a container with a group kind and an optional layer
// holding content placed behind the children.

#include <cstdint>
#include <memory>

#include "writers/hwpx_iterator/iterator/page/iterator_element.h"

namespace hwpx_iterator {

// `GroupKind` values with a meaning; any other value is a plain group.
enum GroupKind : uint32_t {
  kGroupPlain = 0,
  kGroupStack = 1,
  kGroupColumns = 2,
  kGroupTextLine = 3,
  kGroupTextBlock = 4,
};

class CIteratorGroup : public CIteratorContainer {
 public:
  CIteratorGroup() = default;
  uint32_t GetKind() const override { return kPageItemGroup; }
  std::shared_ptr<CIteratorElement> Clone() const override;

  uint32_t groupKind = kGroupPlain;
  std::shared_ptr<CIteratorGroup> layer;

 protected:
  CIteratorGroup(const CIteratorGroup&) = default;
  void UpdateLayerBounds(int depth, Visited* visited) override;
};

}  // namespace hwpx_iterator
