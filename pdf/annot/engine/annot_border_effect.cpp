/*
 * Reads and writes an annotation's BE border effect through light views that hold a dictionary
 * pointer and own nothing. A view comes from OpenBorderEffect, CopyBorderEffect or
 * GetAnnotBorderEffect, and its setters change that dictionary directly. A dictionary created or
 * copied here lives in the object list and affects an annotation only once SetAnnotBorderEffect
 * stores it under BE.
 */
#include "pdf/annot/engine/annot_border_effect.h"

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_handle.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object_list.h"

int32_t CAnnotBorderEffect::GetBorderEffectStyle() const {
  return PdfiumDictOrEmpty(dict_).GetNameFor("S") == "C" ? 0 : 1;
}
void CAnnotBorderEffect::SetBorderEffectStyle(int32_t code) {
  // Codes other than 0 and 1 leave S as it was.
  if (code == 0 || code == 1) annot_detail::WriteName(dict_, "S", code == 0 ? "C" : "S");
}
int32_t CAnnotBorderEffect::GetBorderEffectIntensity() const {
  return PdfiumDictOrEmpty(dict_).GetIntegerFor("I", 1);
}
void CAnnotBorderEffect::SetBorderEffectIntensity(int32_t intensity) {
  annot_detail::WriteInteger(dict_, "I", intensity);
}

CAnnotBorderEffect OpenBorderEffect(CPdfiumDictionary* dict, CPdfiumObjectList* objects) {
  if (!dict && objects) {
    dict = objects->NewIndirect<CPdfiumDictionary>();
    if (dict) dict->MarkModified();
  }
  return CAnnotBorderEffect(dict);
}

CAnnotBorderEffect CopyBorderEffect(const CAnnotBorderEffect& effect, CPdfiumObjectList* objects) {
  if (!effect.GetDict() || !objects) return CAnnotBorderEffect();
  std::unique_ptr<CPdfiumObject> copy = effect.GetDict()->Clone();
  // The raw pointer is taken before the move, because copy is null once the list has taken the
  // object over.
  CPdfiumDictionary* dict = copy->AsDictionary();
  if (!objects->AddIndirectObject(std::move(copy))) return CAnnotBorderEffect();
  dict->MarkModified();
  return CAnnotBorderEffect(dict);
}

// An effect without dictionary removes BE.
void SetAnnotBorderEffect(CAnnotHandle* handle, const CAnnotBorderEffect& effect, CPdfiumObjectList* objects) {
  annot_detail::WriteDict(annot_detail::DictOf(handle), "BE", effect.GetDict(), objects);
}

CAnnotBorderEffect GetAnnotBorderEffect(const CAnnotHandle* handle, CPdfiumObjectList* objects) {
  const CPdfiumDictionary* dict = annot_detail::DictOf(handle);
  if (!dict) return CAnnotBorderEffect();
  if (CPdfiumDictionary* be = dict->GetDictFor("BE")) return CAnnotBorderEffect(be);
  return objects ? OpenBorderEffect(nullptr, objects) : CAnnotBorderEffect();
}
