/*
 * Makes and destroys annotation handles, maps Subtype names to codes and writes the references
 * that tie an annotation to its page and its pop-up. Functions that touch the dictionary reach it
 * through GetDict, so a null handle, one without platform annotation and one without dictionary
 * end in the same early return. SetAnnotPageRef and SetPopupParent both finish in SetReferenceFor,
 * which gives a direct dictionary an object number when it needs one. Pages and reference targets
 * are compared by object number, not by pointer.
 */
#include "pdf/annot/engine/annot_handle.h"

#include <string_view>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

// The index is the AnnotSubtypeCode value, so the order must follow the enum: index 17 is
// FileAttachment, as is kAnnotFileAttachment. Slot 0 stands for the unknown subtype and is not
// searched.
constexpr const char* kSubtypeNames[] = {
    "",          "Text",     "Link",      "FreeText",  "Line",   "Square",         "Circle",
    "Polygon",   "PolyLine", "Highlight", "Underline", "Squiggly", "StrikeOut",    "Stamp",
    "Caret",     "Ink",      "Popup",     "FileAttachment", "Sound", "Movie",      "Widget",
    "Screen",    "PrinterMark", "TrapNet", "Watermark", "3D",    "Redact",
};
constexpr uint32_t kSubtypeCount = sizeof(kSubtypeNames) / sizeof(kSubtypeNames[0]);

}  // namespace

CPdfiumDictionary* CAnnotHandle::GetDict() const { return annot ? annot->GetAnnotDict() : nullptr; }

CAnnotHandle* NewAnnotHandle(CPdfiumAnnot* annot, bool owns) {
  auto* handle = new CAnnotHandle;
  handle->annot = annot;
  handle->owns = owns;
  return handle;
}

// The handles in replies are not destroyed, as they belong to others. A replies vector elsewhere
// that names this handle must be rebuilt or cleared before it is used again.
void DestroyAnnotHandle(CAnnotHandle* handle) {
  if (!handle) return;
  if (handle->owns) delete handle->annot;
  handle->annot = nullptr;
  delete handle;
}

void SetAnnotObjectList(CAnnotHandle* handle, CPdfiumObjectList* objects) {
  if (handle) handle->objects = objects;
}

CPdfiumAnnot* GetAnnotEngineObject(const CAnnotHandle* handle) { return handle ? handle->annot : nullptr; }

uint32_t GetAnnotObjNum(const CAnnotHandle* handle) {
  const CPdfiumDictionary* dict = handle ? handle->GetDict() : nullptr;
  return dict ? dict->GetObjNum() : 0;
}

AnnotSubtypeCode GetAnnotSubtypeCode(const CPdfiumDictionary* dict) {
  if (!dict) return kAnnotUnknown;
  const CPdfiumByteString subtype = dict->GetNameFor("Subtype");
  const std::string_view name = subtype.AsView();
  for (uint32_t code = 1; code < kSubtypeCount; ++code) {
    const std::string_view candidate = kSubtypeNames[code];
    if (candidate.size() == name.size() && candidate == name) return static_cast<AnnotSubtypeCode>(code);
  }
  return kAnnotUnknown;
}

AnnotSubtypeCode GetAnnotSubtypeCodeOfHandle(const CAnnotHandle* handle) {
  return GetAnnotSubtypeCode(handle ? handle->GetDict() : nullptr);
}

const char* AnnotSubtypeName(uint32_t code) { return code < kSubtypeCount ? kSubtypeNames[code] : ""; }

bool IsMarkupSubtype(uint32_t code) {
  // The range covers codes 3 to 15. Link (2) and Popup (16) fall just outside it, so 17, 18 and 26
  // need tests of their own.
  return code == kAnnotText || (code >= kAnnotFreeText && code <= kAnnotInk) || code == kAnnotFileAttachment ||
         code == kAnnotSound || code == kAnnotRedact;
}

bool IsMarkupAnnot(const CAnnotHandle* handle) { return IsMarkupSubtype(GetAnnotSubtypeCodeOfHandle(handle)); }

int GetAnnotPageIndex(const CAnnotHandle* handle, CEngineDocument* document) {
  const CPdfiumDictionary* dict = handle ? handle->GetDict() : nullptr;
  if (!dict || !document || !document->GetPdfDocument()) return -1;
  // The lookup follows the reference to the page dictionary itself. A dictionary written inline in
  // P has no object number to compare, hence the -1.
  const CPdfiumObject* page = dict->GetDirectObjectFor("P");
  if (!page || page->IsDirect()) return -1;
  const int count = document->GetPageCount();
  for (int index = 0; index < count; ++index) {
    std::shared_ptr<CEnginePage> enginePage = document->GetPage(index);
    const CPdfiumDictionary* pageDict = enginePage ? enginePage->GetPageDict() : nullptr;
    if (pageDict && pageDict->GetObjNum() == page->GetObjNum()) return index;
  }
  return -1;
}

bool SetReferenceFor(CPdfiumDictionary* dict, const char* key, CPdfiumDictionary* target,
                     CPdfiumObjectList* objects) {
  if (!dict || !target || !objects) return false;
  // Only a direct dictionary without parent can become an object of its own. One nested in another
  // object keeps its place and fails the next check.
  if (target->IsDirect() && !target->GetParent()) {
    if (!objects->AddIndirectObject(target)) return false;
    target->MarkModified();
  }
  if (target->IsDirect()) return false;
  const CPdfiumObject* stored = dict->GetObjectFor(key);
  // Leaves the entry untouched when it already holds the right number, so repeated calls do not
  // rewrite the dictionary.
  if (stored && stored->IsReference() && stored->AsReference()->GetRefObjNum() == target->GetObjNum()) return true;
  return dict->SetFor(key, target, objects) != nullptr;
}

void SetAnnotPageRef(CAnnotHandle* handle, CPdfiumPage* page, CPdfiumObjectList* objects) {
  CPdfiumDictionary* dict = handle ? handle->GetDict() : nullptr;
  CPdfiumDictionary* pageDict = page ? page->GetDict() : nullptr;
  // A direct page dictionary is refused here, because SetReferenceFor would register one without
  // parent as a new object.
  if (!dict || !pageDict || !objects || pageDict->IsDirect()) return;
  SetReferenceFor(dict, "P", pageDict, objects);
}

void SetPopupParent(CAnnotHandle* popup, const CAnnotHandle* annot, CPdfiumObjectList* objects) {
  CPdfiumDictionary* popupDict = popup ? popup->GetDict() : nullptr;
  CPdfiumDictionary* dict = annot ? annot->GetDict() : nullptr;
  if (!popupDict || !dict || !objects) return;
  // Only the pop-up's side of the link is written; the annotation's Popup entry is left as it is.
  SetReferenceFor(popupDict, "Parent", dict, objects);
}
