/*
 * Null-tolerant reads of an annotation list and its entries, each giving a neutral value when
 * there is nothing to read.
 */
#include "layout/pipeline/page_annotations.h"

#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/annot/pdfium_annot_list.h"

int32_t GetAnnotCount(const CPdfiumAnnotList* list) { return list ? static_cast<int32_t>(list->Count()) : 0; }

CPdfiumAnnot* GetAnnotAt(const CPdfiumAnnotList* list, int32_t index) {
  // A negative index must stop here, since the cast would make it a huge one; the upper bound is
  // left to GetAt.
  if (!list || index < 0) return nullptr;
  return list->GetAt(static_cast<size_t>(index));
}

int32_t GetAnnotSubtypeCodeOfHandle(const CPdfiumAnnot* annot) {
  return annot ? static_cast<int32_t>(annot->GetSubtype()) : 0;
}

CPdfiumRect GetAnnotRect(const CPdfiumAnnot* annot) { return annot ? annot->GetRect() : CPdfiumRect(); }
