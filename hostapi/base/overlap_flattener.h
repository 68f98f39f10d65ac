#pragma once

// COverlapFlattener: finds the pages on which two path, image or shading
// objects (also inside form objects) have overlapping boxes, and turns
// each such page into one RGB image of itself, one pixel per point. The
// page is drawn unturned from the origin of its page rectangle, with its
// annotations; the annotations drawn into the picture leave the page, its
// Rotate stays. Text objects are not considered.

#include <cstdint>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"

class CEngineDocument;
class CEnginePage;
class CPdfiumPageObjects;

class COverlapFlattener {
 public:
  // Binds the document (borrowed); null unbinds.
  void Init(CEngineDocument* document) { document_ = document; }

  // The pages with an overlap; changes nothing. 0 without a document.
  uint32_t CountPages();
  // Flattens every page with an overlap and answers how many counted.
  // Pages that could not be flattened (a picture too large, content that
  // cannot be written) stay as they were; FailedPages tells how many.
  uint32_t FlattenPages();
  uint32_t FailedPages() const { return failed_; }

  // The boxes of the objects of `holder` in list order: paths, images and
  // shadings, and forms' objects mapped through the forms' matrices. The
  // nesting of forms is capped.
  static void CollectObjectBoxes(const CPdfiumPageObjects* holder, std::vector<CPdfiumRect>* boxes, int depth = 0);
  // True when two of the boxes overlap (touching edges do not).
  static bool HasOverlap(const std::vector<CPdfiumRect>& boxes);

 private:
  uint32_t ScanPages(bool countOnly);
  bool FlattenPage(CEnginePage* page);

  CEngineDocument* document_ = nullptr;
  uint32_t failed_ = 0;
};
