#pragma once

// COverlapFlattener: finds the pages on which two path, image or shading
// objects (also inside form objects) have overlapping boxes, and turns
// the overlapping graphics of each such page into pictures, one pixel per
// point. Only the graphics are drawn into a picture: each group of
// top-level objects whose boxes overlap becomes one RGB image (with a soft
// mask where it lets the page show through) over the group's box, at the
// place of the group's lowest object. Text objects, form objects holding
// text, the other objects and the annotations stay as they were, so that
// the text of the page stays text.

#include <cstddef>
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
  // Flattens the overlapping graphics of every page with an overlap and
  // answers how many counted. Pages that could not be flattened (a
  // picture too large, content that cannot be written) stay as they were;
  // FailedPages tells how many.
  uint32_t FlattenPages();
  uint32_t FailedPages() const { return failed_; }

  // The boxes of the objects of `holder` in list order: paths, images and
  // shadings, and forms' objects mapped through the forms' matrices. The
  // nesting of forms is capped.
  static void CollectObjectBoxes(const CPdfiumPageObjects* holder, std::vector<CPdfiumRect>* boxes, int depth = 0);
  // True when two of the boxes overlap (touching edges do not).
  static bool HasOverlap(const std::vector<CPdfiumRect>& boxes);

  // One group of top-level objects to picture: their indices in the list,
  // ascending, and the box they cover in page space.
  struct Group {
    std::vector<size_t> objects;
    CPdfiumRect box;
  };
  // The groups of a page's top-level objects: objects whose boxes overlap
  // go together, and a group takes in every other graphic whose box meets
  // the group's box, so that no graphic left on the page overlaps a
  // picture. Text objects and form objects holding text take no part.
  static std::vector<Group> FindGroups(const CPdfiumPageObjects* page);

 private:
  uint32_t ScanPages(bool countOnly);
  bool FlattenPage(CEnginePage* page, const std::vector<Group>& groups);

  CEngineDocument* document_ = nullptr;
  uint32_t failed_ = 0;
};
