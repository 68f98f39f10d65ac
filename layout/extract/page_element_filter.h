#pragma once

// CPageElementFilter: the three passes that clean and restructure a laid-
// out page's path list and raster list, and what the last one leaves for
// the pipeline: at most one picture element (the page-sized graphics as
// one picture) and the page objects that picture draws.
//
// PreFilter drops what draws nothing, off-page elements and transparent
// page-sized rasters, and keeps white boxes only over a background or
// over something drawn before them. MidFilter sets aside nonzero-filled
// shapes and wraps those that overlap other graphics into regions.
// PostFilter clusters the elements into drawings, splits them at
// page-sized elements, merges or collapses each cluster's graphics,
// numbers the clusters (and tags the floating text lines near them) and
// folds the page-sized elements into one picture element. The passes
// change the lists in place and report nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "layout/extract/element_cluster.h"
#include "platform/pdf/base/pdfium_rect.h"

class CLayoutPage;
class CPageElement;
class CPathElement;
class CPdfiumPageObjects;

// Classes of ClassifyPath.
enum class PathClass : int32_t {
  kKeep = 0,      // page-spanning, or drawn visibly in a colour other than white
  kInvisible = 1, // draws nothing visible
  kWhite = 2,     // draws only white
  kNonzero = 3,   // filled by the nonzero rule, not visibly stroked in a colour
};

// Merge modes of PostFilter.
enum ElementMergeMode : uint32_t {
  kMergeOverlapping = 0,
  kMergeUnlessComplex = 1,
  kCollapseClusters = 2,
};

class CPageElementFilter {
 public:
  static std::shared_ptr<CPageElementFilter> Create();
  CPageElementFilter();

  void PreFilter(CLayoutPage& page);
  void MidFilter(CLayoutPage& page);
  // With `tagClusters`, clusters of two or more members are numbered from
  // 0 and the frames' floating lines near them take their numbers.
  void PostFilter(CLayoutPage& page, bool tagClusters);

  // The picture elements: after PostFilter none or one.
  std::vector<std::shared_ptr<CPageElement>>& GetPictureElements() { return large_->graphics; }
  // The page objects the picture element draws, filled by PostFilter.
  CPdfiumPageObjects* GetSpecifiedObjects() const { return large_->specifiedObjects.get(); }
  const std::shared_ptr<CLargeElementCluster>& GetLargeCluster() const { return large_; }

  static PathClass ClassifyPath(const CPathElement& element, const CPdfiumRect& pageBox);

  // ElementMergeMode.
  uint32_t mergeMode = kMergeUnlessComplex;

 private:
  std::shared_ptr<CLargeElementCluster> large_;
};

// The steps of PostFilter, for tests.
using ElementList = std::vector<std::shared_ptr<CPageElement>>;
using ClusterList = std::vector<std::unique_ptr<CElementCluster>>;

// The page's lists with rectangles beyond it cut off: the rectangle
// intersected with `clip` (all zero when they do not meet).
CPdfiumRect ClippedRect(const CPageElement& element, const CPdfiumRect& clip);
// Moves to the end of `result` each candidate whose rectangle meets (with
// `drawnAfter`: meets and is drawn after) an element of the raster list
// or the path list.
void SelectOverlappingCandidates(CLayoutPage& page, ElementList* candidates, ElementList* result, bool drawnAfter);
// Each element becomes a region of its own in the raster list.
void WrapAsRegionElements(CLayoutPage& page, ElementList* elements);
// Top first (by more than 0.1), then left first.
bool ReadingOrderLess(const std::shared_ptr<CPageElement>& a, const std::shared_ptr<CPageElement>& b);
// Clusters `elements` (which lose them) into `clusters` and `large`.
void ClusterElements(ElementList* elements, ClusterList* clusters, CLargeElementCluster* large,
                     const CPdfiumRect& clip, float threshold);
void SplitClustersAtLargeElements(ClusterList* clusters, const CLargeElementCluster& large);
void MergeClusterGraphics(CElementCluster& cluster, const CPdfiumRect& clip, uint32_t mode);
void MergeOverlappingGraphics(ElementList* graphics, const CPdfiumRect& clip,
                              std::vector<std::shared_ptr<CPathElement>>* paths);
bool TakeCoveredPaths(uint64_t maxOrder, uint64_t minOrder, const CPdfiumRect& clip, const CPdfiumRect& rect,
                      std::vector<std::shared_ptr<CPathElement>>* paths,
                      std::vector<std::shared_ptr<CPathElement>>* out);
void MergeClustersWithPictures(ClusterList* clusters, const CPdfiumRect& clip, ElementList* pictures, uint32_t mode,
                               float threshold);
bool TagCluster(CElementCluster& cluster, CLayoutPage& page, int32_t number);
void CollectSpecifiedObjects(CLargeElementCluster& large);
void CollapseIntoFirst(ElementList* list, std::vector<std::shared_ptr<CPathElement>>* others);
