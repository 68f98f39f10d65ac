#pragma once

// IPageElementFilter: the per-page element filter as the pipeline drives
// it: three passes over the page's path and picture elements, a merge mode
// for the last, and what it sets aside to become pictures: the elements
// to cut, and the page objects the picture rendering draws for them.

#include <cstdint>
#include <memory>
#include <vector>

class CLayoutPage;
class CPageElement;
class CPdfiumPageObjects;

class IPageElementFilter {
 public:
  virtual ~IPageElementFilter() = default;
  virtual void PreFilter(CLayoutPage& page) = 0;
  virtual void MidFilter(CLayoutPage& page) = 0;
  // Merge mode of PostFilter: 0 always merges overlapping graphics, 1
  // collapses complex clusters (the default), 2 always collapses.
  virtual void SetMergeMode(uint32_t mode) = 0;
  virtual void PostFilter(CLayoutPage& page, bool flag) = 0;
  // The elements set aside to become pictures, in order.
  virtual std::vector<std::shared_ptr<CPageElement>> GetPictureElements() const = 0;
  // The page objects to render for them (not owned); null when none.
  virtual CPdfiumPageObjects* GetSpecifiedObjects() const = 0;
};
