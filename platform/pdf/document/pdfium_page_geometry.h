#pragma once

// CPdfiumPageGeometry: the geometry of one page, read when the page is
// loaded: inherited attributes, the page rectangle (the crop box within the
// media box), the displayed size, the rotation and the matrices that map
// user space to display and device space. It is kept apart from the page's
// content so that the page classes of the content layer can build on it.

#include <cstdint>
#include <string_view>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumObject;

class CPdfiumPageGeometry {
 public:
  CPdfiumPageGeometry() = default;
  virtual ~CPdfiumPageGeometry();

  CPdfiumDocument* GetDocument() const { return document_; }
  CPdfiumDictionary* GetPageDict() const { return pageDict_; }

  // The value of `key` on the page dictionary or, when absent there, on
  // the nearest ancestor through Parent (at most kMaxInheritanceDepth
  // levels, each node once); null when none has it.
  CPdfiumObject* GetPageAttr(std::string_view key) const;

  // The crop box clipped to the media box, normalised (the media box when
  // the crop box is absent or they do not overlap; a media box that is
  // missing or empty counts as US Letter, 612 x 792).
  const CPdfiumRect& GetPageRect() const { return pageRect_; }
  // Displayed width and height: the page rectangle's, exchanged for a
  // rotation of 90 or 270 degrees.
  float GetPageWidth() const { return width_; }
  float GetPageHeight() const { return height_; }
  // Quarter turns clockwise from /Rotate (0 to 3): the value modulo 360,
  // truncated to a multiple of 90.
  int GetRotation() const { return rotation_; }
  // User space to display space (y up, the displayed page from (0, 0) to
  // (width, height)), /Rotate included.
  const CPdfiumMatrix& GetPageMatrix() const { return pageMatrix_; }
  // User space to the device rectangle (x, y, width, height), y pointing
  // down, with `turns` further quarter turns clockwise (any integer, taken
  // modulo 4).
  CPdfiumMatrix GetDisplayMatrix(int x, int y, int width, int height, int turns) const;

 protected:
  // Reads the geometry of `pageDict` (may be null: an empty page of the
  // default size).
  void LoadGeometry(CPdfiumDocument* document, CPdfiumDictionary* pageDict);

 private:
  // The matrix mapping the page rectangle to the device rectangle for a
  // total of `turns` quarter turns.
  CPdfiumMatrix RectMatrix(float x, float y, float width, float height, int turns) const;

  CPdfiumDocument* document_ = nullptr;
  CPdfiumDictionary* pageDict_ = nullptr;
  CPdfiumRect pageRect_;
  float width_ = 0.0f;
  float height_ = 0.0f;
  int rotation_ = 0;
  CPdfiumMatrix pageMatrix_;
};
