#pragma once

// CElementCluster: page elements that the last filter pass handles as one
// drawing: its path elements, its graphic elements and its extent.
// CLargeElementCluster collects the elements larger than half the page
// and the page objects that the page's picture of them draws (a list
// that refers to them without owning them).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"

class CPageElement;
class CPathElement;
class CPdfiumPageObjects;

class CElementCluster {
 public:
  virtual ~CElementCluster();

  // Appends a path element (kind 7) to `paths` or a graphic element (kind
  // 6) to `graphics`; false, adding nothing, for any other kind.
  bool Add(const std::shared_ptr<CPageElement>& element);
  // The smallest order number of the members (2147483647 without
  // members) and the largest (0 without).
  uint64_t LowestOrder() const;
  uint64_t HighestOrder() const;
  // `paths` united, then `graphics` (restarting from the first graphic
  // when the paths gave an empty rectangle); zero without members.
  void RecomputeBounds();
  size_t MemberCount() const { return paths.size() + graphics.size(); }
  // Moves the members whose order number is greater than `order` into
  // `other`, each into the list it came from.
  void MoveMembersAfter(uint64_t order, CElementCluster* other);

  std::vector<std::shared_ptr<CPathElement>> paths;
  std::vector<std::shared_ptr<CPageElement>> graphics;
  CPdfiumRect bounds;
};

class CLargeElementCluster : public CElementCluster {
 public:
  // An empty cluster with a new, empty object list that owns nothing.
  CLargeElementCluster();
  ~CLargeElementCluster() override;

  std::shared_ptr<CPdfiumPageObjects> specifiedObjects;
};
