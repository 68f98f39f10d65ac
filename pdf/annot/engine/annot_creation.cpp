/*
 * Creates annotations, copies them between documents, turns them into byte buffers and back, and
 * pairs markup annotations with pop-ups. The creators for single subtypes go through
 * CreateAnnotOfSubtype, which registers a new dictionary in the object list and wraps it in a
 * handle; some then add an intent or a border. Saving replaces page references in destinations
 * with page indices, and loading turns those indices into references to the target document's
 * pages, so the two must stay in step.
 */
#include "pdf/annot/engine/annot_creation.h"

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_border_style.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/markup_accessors.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/object_cloner.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"

namespace {

// The cloner options of annotation copies and buffers.
CloneOptions AnnotCloneOptions(bool keepUnresolved) {
  // Starts from the shared archive options and overrides one field, so copying, saving and loading
  // differ only in how unresolved references are treated.
  CloneOptions options = kArchiveCloneOptions;
  options.KeepUnresolvedReferences = keepUnresolved;
  return options;
}

// The document of an object list, when it is one.
CPdfiumDocument* DocumentOf(CPdfiumObjectList* objects) { return dynamic_cast<CPdfiumDocument*>(objects); }

CAnnotHandle* HandleOver(CPdfiumDictionary* dict, CPdfiumObjectList* objects) {
  if (!dict) return nullptr;
  CAnnotHandle* handle = NewAnnotHandle(new CPdfiumAnnot(dict, DocumentOf(objects)), true);
  // The accessors create missing dictionaries in this list, such as the MK of a widget when its
  // rotation is set.
  handle->objects = objects;
  return handle;
}

// The zero-based page index of a page dictionary in `document`; -1.
int PageIndexOf(const CPdfiumObject* page, CEngineDocument* document) {
  // Pages are matched by object number, which only an indirect object has, so a direct object such
  // as a number can't be a page here.
  if (!page || page->IsDirect() || !document) return -1;
  const int count = document->GetPageCount();
  for (int index = 0; index < count; ++index) {
    std::shared_ptr<CEnginePage> enginePage = document->GetPage(index);
    const CPdfiumDictionary* dict = enginePage ? enginePage->GetPageDict() : nullptr;
    if (dict && dict->GetObjNum() == page->GetObjNum()) return index;
  }
  return -1;
}

// The destination arrays of an annotation dictionary that name pages: the
// D of a GoTo action and Dest. With `makeDirect`, an indirect action or
// array is replaced in `dict` by a direct copy first, so that changing it
// leaves the original alone.
std::vector<CPdfiumArray*> DestinationArrays(CPdfiumDictionary* dict, bool makeDirect) {
  std::vector<CPdfiumArray*> arrays;
  auto directFor = [makeDirect](CPdfiumDictionary* owner, const char* key) -> CPdfiumObject* {
    CPdfiumObject* stored = owner->GetObjectFor(key);
    if (!stored) return nullptr;
    CPdfiumObject* direct = stored->GetDirect();
    // The stored object is returned as it is when it is already direct or no copy is wanted.
    // Otherwise the reference under key is replaced by a clone, and later edits go to that clone.
    if (!direct || !makeDirect || direct == stored) return direct;
    return owner->SetFor(key, direct->Clone());
  };
  // The type is checked through GetDictFor first, so an A that is not a dictionary is neither
  // cloned nor searched.
  if (CPdfiumObject* actionObject = dict->GetDictFor("A") ? directFor(dict, "A") : nullptr) {
    CPdfiumDictionary* action = actionObject->AsDictionary();
    // Only GoTo targets pages of the same document; a GoToR action, for example, names pages of
    // another file and must keep its destination.
    if (action && action->GetNameFor("S") == "GoTo" && action->GetArrayFor("D")) {
      // The action may be a fresh copy by now, so D is made direct inside that copy and not in the
      // shared action.
      if (CPdfiumObject* d = directFor(action, "D"); d && d->IsArray()) arrays.push_back(d->AsArray());
    }
  }
  if (dict->GetArrayFor("Dest")) {
    if (CPdfiumObject* dest = directFor(dict, "Dest"); dest && dest->IsArray()) arrays.push_back(dest->AsArray());
  }
  return arrays;
}

}  // namespace

// Registers a dictionary with the entries common to new annotations; the caller must still add
// Subtype. Rect starts as zeros until it is set.
CPdfiumDictionary* InitNewAnnotDict(CPdfiumObjectList* objects, bool popup) {
  if (!objects) return nullptr;
  CPdfiumDictionary* dict = objects->NewIndirect<CPdfiumDictionary>();
  if (!dict) return nullptr;
  dict->MarkModified();
  dict->SetNewFor<CPdfiumName>("Type", "Annot");
  dict->SetRectFor("Rect", CPdfiumRect());
  // F holds the annotation flags: 4 is Print, and 28 is 4 + 8 + 16, which adds NoZoom and NoRotate
  // for pop-ups.
  dict->SetNewFor<CPdfiumNumber>("F", popup ? 28 : 4);
  return dict;
}

CAnnotHandle* CreateAnnotOfSubtype(uint32_t code, CPdfiumObjectList* objects) {
  const char* name = AnnotSubtypeName(code);
  // An unknown code has an empty name; leaving before InitNewAnnotDict keeps a useless object out
  // of the list.
  if (!name[0]) return nullptr;
  CPdfiumDictionary* dict = InitNewAnnotDict(objects, code == kAnnotPopup);
  if (!dict) return nullptr;
  dict->SetNewFor<CPdfiumName>("Subtype", name);
  return HandleOver(dict, objects);
}

CAnnotHandle* CreateTextAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotText, objects); }
CAnnotHandle* CreateLinkAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotLink, objects); }
CAnnotHandle* CreateFreeTextAnnot(int32_t kind, CPdfiumObjectList* objects) {
  CAnnotHandle* handle = CreateAnnotOfSubtype(kAnnotFreeText, objects);
  if (!handle) return nullptr;
  SetFreeTextIntent(handle, kind);
  // The width must be written out as 0, because a border style without W reads as 1.
  if (kind == 2) {
    CAnnotBorderStyle style = OpenBorderStyle(nullptr, objects);
    style.SetBorderWidth(0.0f);
    SetAnnotBorderStyle(handle, style, objects);
  }
  return handle;
}
CAnnotHandle* CreateLineAnnot(int32_t kind, CPdfiumObjectList* objects) {
  CAnnotHandle* handle = CreateAnnotOfSubtype(kAnnotLine, objects);
  if (handle) SetLineIntent(handle, kind);
  return handle;
}
CAnnotHandle* CreateSquareAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotSquare, objects); }
CAnnotHandle* CreateCircleAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotCircle, objects); }
CAnnotHandle* CreatePolygonAnnot(int32_t kind, CPdfiumObjectList* objects) {
  CAnnotHandle* handle = CreateAnnotOfSubtype(kAnnotPolygon, objects);
  if (handle) SetPolygonIntent(handle, kind);
  return handle;
}
CAnnotHandle* CreatePolyLineAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotPolyLine, objects); }
CAnnotHandle* CreateHighlightAnnot(CPdfiumObjectList* objects) {
  return CreateAnnotOfSubtype(kAnnotHighlight, objects);
}
CAnnotHandle* CreateUnderlineAnnot(CPdfiumObjectList* objects) {
  return CreateAnnotOfSubtype(kAnnotUnderline, objects);
}
CAnnotHandle* CreateSquigglyAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotSquiggly, objects); }
CAnnotHandle* CreateStrikeOutAnnot(CPdfiumObjectList* objects) {
  return CreateAnnotOfSubtype(kAnnotStrikeOut, objects);
}
CAnnotHandle* CreateStampAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotStamp, objects); }
CAnnotHandle* CreateCaretAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotCaret, objects); }
CAnnotHandle* CreateInkAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotInk, objects); }
CAnnotHandle* CreateFileAttachmentAnnot(CPdfiumObjectList* objects) {
  return CreateAnnotOfSubtype(kAnnotFileAttachment, objects);
}
CAnnotHandle* CreateSoundAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotSound, objects); }
CAnnotHandle* CreateMovieAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotMovie, objects); }
CAnnotHandle* CreateWidgetAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotWidget, objects); }
CAnnotHandle* CreateScreenAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotScreen, objects); }
CAnnotHandle* CreatePrinterMarkAnnot(CPdfiumObjectList* objects) {
  return CreateAnnotOfSubtype(kAnnotPrinterMark, objects);
}
CAnnotHandle* CreateTrapNetAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotTrapNet, objects); }
CAnnotHandle* CreateWatermarkAnnot(CPdfiumObjectList* objects) {
  return CreateAnnotOfSubtype(kAnnotWatermark, objects);
}
CAnnotHandle* Create3DAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnot3D, objects); }
CAnnotHandle* CreateRedactAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotRedact, objects); }
CAnnotHandle* CreatePopupAnnot(CPdfiumObjectList* objects) { return CreateAnnotOfSubtype(kAnnotPopup, objects); }

CAnnotHandle* CopyAnnotToDocument(const CAnnotHandle* handle, CPdfiumObjectList* target) {
  const CPdfiumDictionary* dict = handle ? handle->GetDict() : nullptr;
  if (!dict || !target) return nullptr;
  // Only links are copied with KeepUnresolvedReferences set; other subtypes are copied without it.
  const bool isLink = GetAnnotSubtypeCode(dict) == kAnnotLink;
  PdfObjectPtr copy = CObjectCloner(dict).Clone(target, AnnotCloneOptions(isLink));
  if (!copy || !copy->IsDictionary()) return nullptr;
  CPdfiumDictionary* result = copy->AsDictionary();
  // A direct result does not belong to the target yet. It is released only after the list has
  // accepted it, so that on failure copy still holds it.
  if (result->IsDirect()) {
    if (!target->AddIndirectObject(result)) return nullptr;
    copy.release();
    result->MarkModified();
  }
  if (GetAnnotSubtypeCode(result) == kAnnotUnknown) return nullptr;
  return HandleOver(result, target);
}

// Writes the annotation with its page destinations as zero-based indices, because object numbers
// mean nothing in another document.
bool SaveAnnotToBuffer(const CAnnotHandle* handle, std::vector<uint8_t>* buffer, CEngineDocument* document) {
  const CPdfiumDictionary* dict = handle ? handle->GetDict() : nullptr;
  if (!dict || !buffer) return false;
  // A direct copy carries the page indices; the annotation keeps its own
  // references.
  std::unique_ptr<CPdfiumObject> copy = dict->Clone();
  CPdfiumDictionary* scratch = copy->AsDictionary();
  for (CPdfiumArray* dest : DestinationArrays(scratch, true)) {
    if (dest->GetCount() == 0) continue;
    const int index = PageIndexOf(dest->GetDirectObjectAt(0), document);
    // With [12 0 R /Fit], where object 12 is the third page, the saved array is [2 /Fit]. When no
    // page matches, or no document is given, the element stays as it is.
    if (index >= 0) dest->SetAt(0, std::make_unique<CPdfiumNumber>(index));
  }
  return CObjectCloner(scratch).SaveToBuffer(buffer, AnnotCloneOptions(false));
}

CAnnotHandle* LoadAnnotFromBuffer(const std::vector<uint8_t>& buffer, CEngineDocument* document) {
  CPdfiumDocument* target = document ? document->GetPdfDocument() : nullptr;
  if (buffer.empty() || !target) return nullptr;
  PdfObjectPtr copy;
  if (!CObjectCloner::LoadFromBuffer(&copy, target, buffer, AnnotCloneOptions(false)) || !copy ||
      !copy->IsDictionary()) {
    return nullptr;
  }
  CPdfiumDictionary* result = copy->AsDictionary();
  // Checked before registration, so a direct result of unknown subtype is dropped without being
  // added to the document.
  if (GetAnnotSubtypeCode(result) == kAnnotUnknown) return nullptr;
  if (result->IsDirect()) {
    if (!target->AddIndirectObject(result)) return nullptr;
    copy.release();
    result->MarkModified();
  }
  const int pageCount = document->GetPageCount();
  // The loaded annotation is already a separate copy, so its arrays are changed in place without
  // making them direct.
  for (CPdfiumArray* dest : DestinationArrays(result, false)) {
    const CPdfiumObject* first = dest->GetDirectObjectAt(0);
    // Only a numeric first element is a saved page index; anything else is left alone.
    if (!first || !first->IsNumber()) continue;
    const int index = first->GetInteger();
    // With three pages, indices 0 to 2 are accepted; a destination outside that range keeps its
    // number.
    if (index < 0 || index >= pageCount) continue;
    std::shared_ptr<CEnginePage> page = document->GetPage(index);
    CPdfiumDictionary* pageDict = page ? page->GetPageDict() : nullptr;
    // Undoes the step made when saving: [2 /Fit] points to the target document's third page again.
    // The page dictionary must be indirect to be referenced by number.
    if (pageDict && !pageDict->IsDirect()) dest->SetAt(0, pageDict, target);
  }
  return HandleOver(result, target);
}

// Writes only the link from the annotation to its pop-up; the way back is set by SetPopupParent,
// and GetOrCreatePopup does both.
void SetAnnotPopup(CAnnotHandle* handle, CAnnotHandle* popup, CPdfiumObjectList* objects) {
  if (!IsMarkupAnnot(handle) || !popup || !objects) return;
  SetReferenceFor(handle->GetDict(), "Popup", popup->GetDict(), objects);
}

// Returns the pop-up already named by Popup if the list knows it, else creates one on the list's
// page. A Popup dictionary that the list does not hold is not reused, and the key is then pointed
// at the new pop-up.
CAnnotHandle* GetOrCreatePopup(CAnnotHandle* handle, CPageAnnotList* list) {
  if (!IsMarkupAnnot(handle) || !list) return nullptr;
  if (const CPdfiumDictionary* popupDict = handle->GetDict()->GetDictFor("Popup")) {
    if (CAnnotHandle* listed = list->FindAnnotByDict(popupDict)) {
      // Written again even for an existing pop-up, so that both directions agree.
      SetPopupParent(listed, handle, list->GetObjectList());
      return listed;
    }
  }
  CPdfiumObjectList* objects = list->GetObjectList();
  if (!objects || !list->GetPage()) return nullptr;
  CAnnotHandle* popup = CreatePopupAnnot(objects);
  if (!popup) return nullptr;
  // Inserted before Popup is written: if the list refuses it with a negative result, the handle is
  // destroyed and the annotation's Popup entry is unchanged.
  if (list->InsertAnnot(popup, objects, true) < 0) {
    DestroyAnnotHandle(popup);
    return nullptr;
  }
  SetAnnotPopup(handle, popup, objects);
  // The pop-up names its annotation, so that viewers tie the two.
  SetPopupParent(popup, handle, objects);
  return popup;
}

// The open state is read from and written to the pop-up's own dictionary, not that of the
// annotation it belongs to.
bool GetPopupOpen(const CAnnotHandle* popup) { return GetAnnotOpen(popup); }
void SetPopupOpen(CAnnotHandle* popup, bool open) { SetAnnotOpen(popup, open); }
