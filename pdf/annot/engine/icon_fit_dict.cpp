#include "pdf/annot/engine/icon_fit_dict.h"

#include "pdf/annot/engine/annot_accessors.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object_list.h"

using namespace annot_detail;

int CIconFitDict::GetScaleMethod() const {
  const CPdfiumByteString sw = PdfiumDictOrEmpty(dict_).GetNameFor("SW");
  if (sw == "B") return kIconScaleBigger;
  if (sw == "S") return kIconScaleSmaller;
  if (sw == "N") return kIconScaleNever;
  return kIconScaleAlways;
}
void CIconFitDict::SetScaleMethod(int code) {
  WriteName(dict_, "SW", code == 1 ? "B" : code == 2 ? "S" : code == 3 ? "N" : "A");
}
bool CIconFitDict::GetProportional() const { return PdfiumDictOrEmpty(dict_).GetNameFor("S") != "A"; }
void CIconFitDict::SetProportional(bool proportional) { WriteName(dict_, "S", proportional ? "P" : "A"); }
CPdfiumPoint CIconFitDict::GetMKIconFit() const {
  const CPdfiumArray* a = PdfiumDictOrEmpty(dict_).GetArrayFor("A");
  CPdfiumPoint point;
  point.x = a && a->GetCount() > 0 ? a->GetNumberAt(0) : 0.5f;
  point.y = a && a->GetCount() > 1 ? a->GetNumberAt(1) : 0.5f;
  return point;
}
void CIconFitDict::SetMKIconFit(const CPdfiumPoint& position) { WriteNumbers(dict_, "A", {position.x, position.y}); }
bool CIconFitDict::GetFitBounds() const { return PdfiumDictOrEmpty(dict_).GetBooleanFor("FB"); }
void CIconFitDict::SetFitBounds(bool fit) { WriteBoolean(dict_, "FB", fit); }

CIconFitDict OpenIconFit(CPdfiumDictionary* dict, CPdfiumObjectList* objects) {
  if (!dict && objects) {
    dict = objects->NewIndirect<CPdfiumDictionary>();
    if (dict) dict->MarkModified();
  }
  return CIconFitDict(dict);
}
