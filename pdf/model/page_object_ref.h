#pragma once

// CPageObjectRef: a handle on one page object of a page's or a form's
// object list (text, path, image, shading or form). It reads and sets the
// box, reads the kind's matrix, transforms the object, changes its fill
// and stroke colours and writes it into the page-object archive. The
// handle owns nothing: it is made for one operation from the object
// pointer (which may be null: an empty handle), and the list keeps the
// object.
//
// Every change of a graphic state first gives the object its own copy of
// the shared state.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumColor;
class CPdfiumPageObject;

class CPageObjectRef {
 public:
  explicit CPageObjectRef(CPdfiumPageObject* object) : object_(object) {}

  CPdfiumPageObject* GetObject() const { return object_; }
  bool IsEmpty() const { return object_ == nullptr; }

  // The box as {left, right, bottom, top}; the handle must not be empty.
  void GetBBox(CPdfiumRect* box) const;
  // Stores the box; nothing else is recomputed. Not on an empty handle.
  void SetBBox(const CPdfiumRect& box);
  // Recomputes the box by kind (text: positions and box at horizontal
  // scale 1). False for an empty handle.
  bool RecalcBBox();
  // Writes the kind's matrix: the text matrix, or the path, image,
  // shading or form matrix. Nothing for an empty handle.
  void GetMatrix(CPdfiumMatrix* matrix) const;

  // Maps the object through `m`: its own matrix and box; a text object
  // with no characters left is emptied (box = its position), and its text
  // CTM's linear part becomes that of CTM x m; every kind but shading
  // takes its clip along. The handle must not be empty.
  void Transform(const CPdfiumMatrix& m);

  // Replace the fill or stroke colour (copy on write; an object without
  // colour state gets an empty one first) and cache its RGB, R | G << 8 |
  // B << 16, or 0xFFFFFFFF without an RGB form. Nothing on an empty
  // handle.
  void SetFillColor(const CPdfiumColor& color);
  void SetStrokeColor(const CPdfiumColor& color);

  // The object as a page-object archive record in a new buffer (owned by
  // the caller); null for an empty handle or when writing fails.
  std::unique_ptr<std::vector<uint8_t>> Serialize() const;

 private:
  CPdfiumPageObject* object_;
};
