#pragma once

// CPdfiumFormObject: a form XObject drawn with "Do": its own parsed form
// and the form matrix (the form's Matrix followed by the CTM).

#include <memory>

#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_page_object.h"

class CPdfiumFormObject final : public CPdfiumPageObject {
 public:
  CPdfiumFormObject() : CPdfiumPageObject(PdfiumPageObjectKind::kForm) {}
  // A form object drawing `form` through `formMatrix`.
  CPdfiumFormObject(std::unique_ptr<CPdfiumForm> form, const CPdfiumMatrix& formMatrix);
  ~CPdfiumFormObject() override;

  // Follows the form matrix by `matrix`.
  void Transform(const CPdfiumMatrix& matrix) override;
  // The box of the form's objects mapped through the form matrix.
  void CalcBoundingBox() override;
  CPdfiumMatrix GetMatrix() const override { return formMatrix; }

  // The form; null when none was set.
  CPdfiumForm* GetForm() const { return form.get(); }

  // The form (owned) and the matrix that maps form space to the page.
  std::unique_ptr<CPdfiumForm> form;
  CPdfiumMatrix formMatrix;

 private:
  // Copies the other object's form (a new form with copies of its objects).
  void CopyKindData(const CPdfiumPageObject* source) override;
};
