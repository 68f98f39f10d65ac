#include "platform/pdf/annot/pdfium_icon_fit.h"

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

PdfiumIconScaleMethod CPdfiumIconFit::GetScaleMethod() const {
  CPdfiumByteString method = PdfiumDictOrEmpty(dict_).GetNameFor("SW");
  if (method == "B") return PdfiumIconScaleMethod::kBigger;
  if (method == "S") return PdfiumIconScaleMethod::kSmaller;
  if (method == "N") return PdfiumIconScaleMethod::kNever;
  return PdfiumIconScaleMethod::kAlways;
}

bool CPdfiumIconFit::IsProportionalScale() const { return PdfiumDictOrEmpty(dict_).GetNameFor("S") != "A"; }

CPdfiumPoint CPdfiumIconFit::GetIconBottomLeftPosition() const {
  CPdfiumPoint position(0.5f, 0.5f);
  const CPdfiumArray* array = PdfiumDictOrEmpty(dict_).GetArrayFor("A");
  if (array && array->GetCount() >= 1) position.x = array->GetNumberAt(0);
  if (array && array->GetCount() >= 2) position.y = array->GetNumberAt(1);
  return position;
}

bool CPdfiumIconFit::GetFittingBounds() const { return PdfiumDictOrEmpty(dict_).GetBooleanFor("FB"); }
