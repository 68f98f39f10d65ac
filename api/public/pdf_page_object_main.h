#pragma once

// Slots 5 to 17, shared by the main interface of each page-object kind
// (pdf_text_object.h, pdf_path_object.h, pdf_image_object.h,
// pdf_shading_object.h, pdf_form_object.h); each kind's own slots follow
// from 18 on. A host moves between a page object's interfaces only through
// GetPageObject, GetArtifactMarks and IPdfPageObject::GetClipPath: the
// object answers no public interface id. Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_page_object.h"
#include "pdf_unknown.h"

class IPdfArtifactMarks;
class IPdfBuffer;

class IPdfPageObjectMain : public IPdfUnknown {
 public:
  // Slot 5. The PdfPageObjectType of the object.
  virtual int32_t GetType() = 0;
  // Slot 6. The object in the page-object archive format; a buffer that
  // holds no bytes when the object cannot be written.
  virtual IPdfBuffer* SaveToBuffer() = 0;
  // Slot 7. True when `other` wraps the same engine object; false for null.
  virtual bool IsSame(IPdfPageObjectMain* other) = 0;
  // Slot 8. A new object of the same kind over a copy of this one, owning
  // it until it is inserted into a list; null with 0x8007000e.
  virtual IPdfPageObjectMain* Clone() = 0;
  // Slot 9. The object's IPdfPageObject, with a reference added.
  virtual IPdfPageObject* GetPageObject() = 0;
  // Slot 10. Shares all graphic states of another page object; false with
  // 0x80070057 for null or a foreign object.
  virtual bool CopyGraphicStates(IPdfUnknown* other) = 0;
  // Slot 11. The object's IPdfArtifactMarks, with a reference added.
  virtual IPdfArtifactMarks* GetArtifactMarks() = 0;
  // Slot 12. Shares the marks of another page object; false with
  // 0x80070057 for null or a foreign object.
  virtual bool SetArtifactMarks(IPdfArtifactMarks* marks) = 0;
  // Slot 13. The stored bounding box.
  virtual PdfRect GetBBox() = 0;
  // Slot 14. The box mapped by `matrix` (null: unmapped), rounded outwards.
  virtual PdfIntRect GetDeviceBox(const PdfMatrix* matrix) = 0;
  // Slot 15. Recomputes the box from the object's data; true.
  virtual bool RecalcBBox() = 0;
  // Slot 16. Maps the object through `matrix`; true.
  virtual bool Transform(const PdfMatrix& matrix) = 0;
  // Slot 17. The object's matrix: a text object's text matrix with its
  // origin as e and f; the path, image, shading or form matrix.
  virtual PdfMatrix GetMatrix() = 0;
};
