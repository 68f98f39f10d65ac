#pragma once

// CPdfiumPageObject: one object of a page's or a form's content: text,
// path, image, shading or form, drawn with its five shared graphic states
// and lying in its content marks. It keeps its bounding box in page (or
// form) space and a drawing order number that the content parser gives in
// content order.

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_content_marks.h"
#include "platform/pdf/page/pdfium_graphic_states.h"

class CPdfiumFormObject;
class CPdfiumImageObject;
class CPdfiumPathObject;
class CPdfiumShadingObject;
class CPdfiumTextObject;

// Page object kinds, with the platform's numbers.
enum class PdfiumPageObjectKind : uint32_t {
  kText = 1,
  kPath = 2,
  kImage = 3,
  kShading = 4,
  kForm = 5,
};

class CPdfiumPageObject : public CPdfiumGraphicStates {
 public:
  // A new, empty object of `kind`; null for a number outside 1 to 5.
  static std::unique_ptr<CPdfiumPageObject> Create(PdfiumPageObjectKind kind);

  ~CPdfiumPageObject() override;
  CPdfiumPageObject& operator=(const CPdfiumPageObject&) = delete;

  PdfiumPageObjectKind GetKind() const { return kind_; }
  bool IsText() const { return kind_ == PdfiumPageObjectKind::kText; }
  bool IsPath() const { return kind_ == PdfiumPageObjectKind::kPath; }
  bool IsImage() const { return kind_ == PdfiumPageObjectKind::kImage; }
  bool IsShading() const { return kind_ == PdfiumPageObjectKind::kShading; }
  bool IsForm() const { return kind_ == PdfiumPageObjectKind::kForm; }
  // Typed views; null for another kind.
  CPdfiumTextObject* AsText();
  const CPdfiumTextObject* AsText() const;
  CPdfiumPathObject* AsPath();
  const CPdfiumPathObject* AsPath() const;
  CPdfiumImageObject* AsImage();
  const CPdfiumImageObject* AsImage() const;
  CPdfiumShadingObject* AsShading();
  const CPdfiumShadingObject* AsShading() const;
  CPdfiumFormObject* AsForm();
  const CPdfiumFormObject* AsForm() const;

  // Maps the object through `matrix` (its own matrix, or for text its text
  // matrix and position) and recomputes the box. The clip is not touched.
  virtual void Transform(const CPdfiumMatrix& matrix) = 0;
  // Copies `source`'s graphic states (shared), content marks (shared),
  // box, drawing order and, when it is of the same kind, its own data.
  virtual void CopyData(const CPdfiumPageObject* source);
  // A new object of the same kind holding a copy of this one's data.
  virtual std::unique_ptr<CPdfiumPageObject> Clone() const;
  // Recomputes the box from the object's data.
  virtual void CalcBoundingBox() = 0;
  // The kind's matrix: the text matrix with the position as e and f, the
  // path, image, shading or form matrix.
  virtual CPdfiumMatrix GetMatrix() const = 0;

  // The box in {left, right, bottom, top}.
  CPdfiumRect GetBBox() const { return CPdfiumRect::FromLRTB(left_, right_, top_, bottom_); }
  void SetBBox(const CPdfiumRect& box);
  // The box mapped through `matrix`.
  CPdfiumRect GetTransformedBBox(const CPdfiumMatrix& matrix) const { return matrix.TransformRect(GetBBox()); }

  // The drawing order: content order within the page, forms' objects
  // numbered after the form object that draws them.
  int32_t GetDrawOrder() const { return drawOrder_; }
  void SetDrawOrder(int32_t order) { drawOrder_ = order; }

  // Maps the clip through `matrix` (copy on write), and the general
  // state's matrix.
  void TransformClipPath(const CPdfiumMatrix& matrix);
  void TransformGeneralState(const CPdfiumMatrix& matrix);

  CPdfiumContentMarks contentMarks;

 protected:
  explicit CPdfiumPageObject(PdfiumPageObjectKind kind) : kind_(kind) {}
  CPdfiumPageObject(const CPdfiumPageObject&) = delete;
  // Copies the kind's own data from an object of the same kind.
  virtual void CopyKindData(const CPdfiumPageObject* source) = 0;

 private:
  PdfiumPageObjectKind kind_;
  // Page-object storage order: left, right, top, bottom.
  float left_ = 0.0f;
  float right_ = 0.0f;
  float top_ = 0.0f;
  float bottom_ = 0.0f;
  int32_t drawOrder_ = 0;
};
