#pragma once

// CElementCollector: turns the paths, images and shadings capture meets,
// and the text objects it draws as pictures, into page elements in the
// laid-out page's path list and raster list. A path becomes a path
// element, a simplified rectangle or line for the visible part of a
// clipped rectangle, a plain rectangle for anything clipped in a complex
// way, soft-masked or pattern-filled, or nothing when it is clipped away.
// Every element appended takes the next number of the order counter.
//
// Geometry is in the space of the walk matrix capture hands in with each
// object (page space for the page's own objects).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "layout/extract/clip_region.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

class CFlatPath;
class CGeomPath;
class CImageElement;
class CLayoutPage;
class CPageElement;
class CPathElement;
class CPdfiumImageObject;
class CPdfiumPageObject;
class CPdfiumPathObject;
class CPdfiumShadingObject;

// The visibility of a path inside a clip region, and its visible box.
struct PathVisibility {
  ClipSpanResult result = ClipSpanResult::kNothing;
  CPdfiumRect visible;
};

class CElementCollector {
 public:
  // A collector filling `page`'s lists; the page box corners (left, top)
  // and (right, bottom) are kept through `pageMatrix`. Clip-aware capture
  // starts on.
  CElementCollector(CLayoutPage* page, const CPdfiumMatrix& pageMatrix, uint64_t* orderCounter, float left, float top,
                    float right, float bottom);

  void SetClipAware(bool clipAware) { clipAware_ = clipAware; }
  // Paths collected from here on come from an annotation's appearance.
  void SetOverlay(bool overlay) { overlay_ = overlay; }
  bool IsClipAware() const { return clipAware_; }

  // A path object drawn through `matrix`: clipped by its clip path and
  // the page box, then a path element, a simplified element, a plain
  // rectangle or nothing. A path with more points than
  // extract_limits::kMaxPathPoints becomes a plain rectangle of its box.
  void AddPathObject(CPdfiumPathObject* path, const CPdfiumMatrix& matrix);
  // An image element at the object's box through `matrix`.
  std::shared_ptr<CImageElement> AddImageObject(CPdfiumImageObject* image, const CPdfiumMatrix& matrix);
  // A plain rectangle at the shading's clip box (its own box without a
  // clip), through `matrix`.
  void AddShadingObject(CPdfiumShadingObject* shading, const CPdfiumMatrix& matrix);
  // A plain rectangle at the whole-unit box enclosing the object, through
  // `matrix`, with the object as source.
  void AddObjectAsRaster(CPdfiumPageObject* object, const CPdfiumMatrix& matrix);
  // A plain rectangle without source.
  void AddRasterRect(const CPdfiumRect& rect);

  // The whole path as an element (or a plain rectangle when it is
  // soft-masked or pattern-filled); nothing for an empty outline. `own`
  // is the path's matrix followed by the walk matrix.
  void AddPathElement(CPdfiumPathObject* path, const CGeomPath& geometry, const CPdfiumMatrix& walk,
                      const CPdfiumMatrix& own, float flatness);
  // A new rectangle (or a line, for a visible area under 1 unit across)
  // for the visible area `visible` of `source`, owned by the page's
  // object holder, as a path element.
  void AddSimplifiedPath(const CPdfiumRect& visible, const CPdfiumMatrix& walk, CPdfiumPathObject* source);

  // The corners of the page box through the page matrix.
  const CPdfiumPoint& GetCorner1() const { return corner1_; }
  const CPdfiumPoint& GetCorner2() const { return corner2_; }

 private:
  void AppendGraphic(std::shared_ptr<CPageElement> element);
  void AppendPath(std::shared_ptr<CPathElement> element);

  CLayoutPage* page_;
  CPdfiumMatrix pageMatrix_;
  uint64_t* orderCounter_;
  CPdfiumPoint corner1_;
  CPdfiumPoint corner2_;
  bool clipAware_ = true;
  bool overlay_ = false;
  // Edges that flattening curves of the page's paths and clips may still
  // add (extract_limits::kMaxPageCurveEdges).
  size_t curveEdgesLeft_;
};

// How much of flattened path `path` (sorted here) is visible in `clip`,
// scanned line by line with the even-odd or the nonzero rule.
PathVisibility ScanPathVisibility(CFlatPath& path, CClipRegion& clip, bool evenOdd);

// A page object's flatness: its general state's when positive, else 1.
float ObjectFlatness(const CPdfiumPageObject& object);
