#include "pdf/annot/engine/fixed_print_dict.h"

#include "pdf/annot/engine/annot_accessors.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object_list.h"

using namespace annot_detail;

CPdfiumMatrix CFixedPrintDict::GetMatrix() const {
  return dict_ && dict_->KeyExist("Matrix") ? dict_->GetMatrixFor("Matrix") : CPdfiumMatrix();
}
void CFixedPrintDict::SetMatrix(const CPdfiumMatrix& matrix) {
  if (dict_) dict_->SetMatrixFor("Matrix", matrix);
}
float CFixedPrintDict::GetHorizontalOffset() const { return PdfiumDictOrEmpty(dict_).GetNumberFor("H"); }
void CFixedPrintDict::SetHorizontalOffset(float value) { WriteNumber(dict_, "H", value); }
float CFixedPrintDict::GetVerticalOffset() const { return PdfiumDictOrEmpty(dict_).GetNumberFor("V"); }
void CFixedPrintDict::SetVerticalOffset(float value) { WriteNumber(dict_, "V", value); }

CFixedPrintDict OpenFixedPrint(CPdfiumDictionary* dict, CPdfiumObjectList* objects) {
  if (!dict && objects) {
    dict = objects->NewIndirect<CPdfiumDictionary>();
    if (dict) dict->MarkModified();
  }
  return CFixedPrintDict(dict);
}

CFixedPrintDict GetFixedPrint(const CAnnotHandle* handle, CPdfiumObjectList* objects) {
  const CPdfiumDictionary* dict = DictOf(handle);
  if (!dict) return CFixedPrintDict();
  if (CPdfiumDictionary* fixed = dict->GetDictFor("FixedPrint")) return CFixedPrintDict(fixed);
  return objects ? OpenFixedPrint(nullptr, objects) : CFixedPrintDict();
}

void SetFixedPrint(CAnnotHandle* handle, const CFixedPrintDict& fixedPrint, CPdfiumObjectList* objects) {
  WriteDict(DictOf(handle), "FixedPrint", fixedPrint.GetDict(), objects);
}
