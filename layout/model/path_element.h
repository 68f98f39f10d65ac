#pragma once

// CPathElement: a drawn path of the page (kind 7). Its source is the
// platform path object it draws (not owned): an object of the PDF page or
// a form on it, or one of the layout page's own object holder. The element
// matrix places the path's geometry on the page after the path object's
// own matrix. The alphas come from the path object's general state (255
// without one). The element filter writes the cluster number of the
// drawing the path belongs to; the index field is not used.

#include "layout/model/page_element.h"
#include "platform/pdf/base/pdfium_matrix.h"

class CPdfiumPathObject;

class CPathElement : public CPageElement {
 public:
  CPathElement(CPdfiumPathObject* path, const CPdfiumMatrix& matrix);
  ~CPathElement() override;

  uint32_t GetFillAlpha() const override;
  uint32_t GetStrokeAlpha() const override;

  // The path object; null when the element was made without one.
  CPdfiumPathObject* GetPathObject() const { return path_; }
  const CPdfiumMatrix& GetMatrix() const { return matrix_; }

  // -1 when made.
  int32_t clusterNumber = -1;
  // Drawn by an annotation's appearance, over the page's content: such a
  // path marks or frames text but never holds it.
  bool overlay = false;

 private:
  CPdfiumPathObject* path_;
  CPdfiumMatrix matrix_;
};
