/*
 * Carries out the slots that only some kinds of annotation have: review state, pop-up parent,
 * intent, attached file, actions and link targets. Getters that answer an object find the entry
 * through the handle and wrap it; setters turn the public object into a PDF object and pass it to
 * the engine together with the document's object list. A pointer given up with release() belongs
 * to the engine from then on, while references taken on public objects are given back before
 * returning. For most getters, null with the last error 0 means that the entry is absent; GetDest
 * reports that case as an error.
 */
#include "hostapi/annot/subtype_slots.h"

#include <memory>
#include <utility>

#include "api/last_error.h"
#include "hostapi/annot/slot_entry.h"
#include "api/public/pdf_action.h"
#include "api/public/pdf_destination.h"
#include "api/public/pdf_embedded_files.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_markup.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/annot_replies.h"
#include "pdf/annot/engine/link_widget_accessors.h"
#include "pdf/annot/engine/markup_accessors.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "hostapi/base/pdf_action.h"
#include "hostapi/base/pdf_action_list.h"
#include "hostapi/base/pdf_actions.h"
#include "hostapi/base/pdf_destination.h"
#include "hostapi/base/pdf_file_description.h"
#include "pdf/model/engine_document.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"

namespace subtype_slots {
namespace {

using slot_entry::Enter;
using slot_entry::Fail;

// A null document gives a null list, so callers can pass the result on without a test of their
// own.
CPdfiumObjectList* ObjectsOf(CEngineDocument* document) {
  return document ? document->GetPdfDocument() : nullptr;
}

}  // namespace

// The 2 for a null handle is also a model that SetStateModel accepts, so only the last error shows
// the failure. GetState has the same overlap with 7.
int32_t GetStateModel(CAnnotHandle* handle) { return Enter(handle) ? ::GetStateModel(handle) : 2; }

bool SetStateModel(CAnnotHandle* handle, int32_t model) {
  if (!Enter(handle)) return false;
  if (model < 0 || model > 2) return Fail(PdfErrorCode::kInvalidArgument);
  ::SetStateModel(handle, model);
  return true;
}

int32_t GetState(CAnnotHandle* handle) { return Enter(handle) ? GetReviewState(handle) : 7; }

bool SetState(CAnnotHandle* handle, int32_t state) {
  if (!Enter(handle)) return false;
  if (state < 0 || state > 7) return Fail(PdfErrorCode::kInvalidArgument);
  SetReviewState(handle, state);
  return true;
}

bool GetOpen(CAnnotHandle* handle) { return Enter(handle) && GetPopupOpen(handle); }

bool SetOpen(CAnnotHandle* handle, bool open) { return slot_entry::SetThrough<&SetPopupOpen>(handle, open); }

// Parent is only a dictionary, so the handle that belongs to it is looked up in the annotation
// list of the page. Null with no error set here covers a missing Parent, a missing page list and a
// parent that is not in that list.
IPdfAnnotation* GetParent(CAnnotHandle* handle, CEngineDocument* document) {
  if (!Enter(handle)) return nullptr;
  CPageAnnotList* list = GetAnnotPageList(handle, document);
  const CPdfiumDictionary* dict = handle->GetDict();
  const CPdfiumDictionary* parent = dict ? dict->GetDictFor("Parent") : nullptr;
  CAnnotHandle* found = list && parent ? list->FindAnnotByDict(parent) : nullptr;
  if (!found) return nullptr;
  return WrapAnnotation(document, found, false);
}

// Null is refused, so this slot cannot detach a pop-up from its parent.
bool SetParent(CAnnotHandle* handle, CEngineDocument* document, IPdfAnnotation* parent) {
  if (!Enter(handle)) return false;
  if (!parent) return Fail(PdfErrorCode::kInvalidArgument);
  if (CAnnotHandle* target = GetAnnotHandleOf(parent)) SetPopupParent(handle, target, ObjectsOf(document));
  return true;
}

// The engine numbers the intents of both kinds in one series, the public values start again for
// each kind. Engine 3 is therefore 2 for a polygon but 0 for a polyline, and engine 2 is 1 for a
// polyline but 0 for a polygon.
uint32_t GetIntent(CAnnotHandle* handle, bool polyLine) {
  if (!Enter(handle)) return 0;
  const int32_t engine = GetPolygonIntent(handle);
  if (polyLine) return engine == 2 ? 1 : 0;
  switch (engine) {
    case 1: return 1;
    case 3: return 2;
    default: return 0;
  }
}

// Writes the IT name directly into the dictionary. A number without a name for the given kind,
// such as 0, or 2 for a polyline, removes IT and still answers true.
bool SetIntent(CAnnotHandle* handle, bool polyLine, uint32_t intent) {
  if (!Enter(handle)) return false;
  CPdfiumDictionary* dict = handle->GetDict();
  if (!dict) return Fail(PdfErrorCode::kInvalidOperation);
  const char* name = nullptr;
  if (polyLine && intent == 1) name = "PolyLineDimension";
  if (!polyLine && intent == 1) name = "PolygonCloud";
  if (!polyLine && intent == 2) name = "PolygonDimension";
  if (name) {
    dict->SetNewFor<CPdfiumName>("IT", CPdfiumByteString(name));
  } else {
    dict->RemoveFor("IT");
  }
  return true;
}

IPdfFileSpec* GetFileSpec(CAnnotHandle* handle, CEngineDocument* document) {
  if (!Enter(handle)) return nullptr;
  CPdfiumDictionary* spec = ::GetFileSpec(handle);
  if (!spec) return nullptr;
  IPdfFileSpec* object = NewFileSpecObject(spec, document);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

bool SetFileSpec(CAnnotHandle* handle, CEngineDocument* document, IPdfFileSpec* fileSpec) {
  if (!Enter(handle) || !document) return Fail(PdfErrorCode::kInvalidOperation);
  if (!fileSpec) return Fail(PdfErrorCode::kInvalidArgument);
  // GetFileSpecImpl hands out a reference, so each path on which impl is not null has to release
  // it, the failing one below included.
  CPdfFileSpecObject* impl = GetFileSpecImpl(fileSpec);
  CPdfiumDictionary* dict = impl ? impl->GetDict() : nullptr;
  if (!dict) {
    if (impl) impl->Release();
    return Fail(PdfErrorCode::kInvalidOperation);
  }
  // A direct dictionary has no object number to refer to and belongs to its holder, so the
  // annotation gets a clone of its own. An indirect one is passed as it is and can be shared.
  if (dict->IsDirect()) {
    std::unique_ptr<CPdfiumObject> copy = dict->Clone();
    SetAnnotFileSpec(handle, copy.release(), ObjectsOf(document));
  } else {
    SetAnnotFileSpec(handle, dict, ObjectsOf(document));
  }
  // Released only after the engine call, because dict was reached through impl.
  impl->Release();
  return true;
}

bool SetAction(CAnnotHandle* handle, CEngineDocument* document, IPdfActionList* actions) {
  if (!Enter(handle)) return false;
  if (!actions) return Fail(PdfErrorCode::kInvalidArgument);
  std::unique_ptr<CPdfiumDictionary> chain = UnwrapAction(actions);
  // The annotation takes the new chain over as its A.
  SetAnnotAction(handle, CActionDict(chain.release()), ObjectsOf(document));
  return true;
}

// No action is null with no error set here; an action that could not be wrapped is null with the
// out-of-memory code.
IPdfActionList* GetAction(CAnnotHandle* handle, CEngineDocument* document) {
  if (!Enter(handle)) return nullptr;
  const CActionDict action = GetAnnotAction(handle);
  if (!action.GetDict()) return nullptr;
  IPdfActionList* list = WrapAction(action, document);
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

// Does not look whether the annotation has additional actions: the object is made over its
// dictionary either way, so null here is a failure.
IPdfAction* GetAdditionalActions(CAnnotHandle* handle, CEngineDocument* document) {
  if (!Enter(handle)) return nullptr;
  IPdfAction* actions = NewAdditionalActions(handle->GetDict(), document);
  if (!actions) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return actions;
}

IPdfDestination* GetDest(CAnnotHandle* handle, CEngineDocument* document) {
  if (!Enter(handle)) return nullptr;
  const CPdfiumObject* dest = GetLinkDest(handle);
  IPdfDestination* out = nullptr;
  // PDF names a destination by a string or a name, which has to be looked up in the document; an
  // array is the destination itself. Anything else, a missing entry included, ends in the error
  // branch.
  if (dest && (dest->IsString() || dest->IsName())) {
    out = LookupNamedDestination(dest, document);
  } else if (dest && dest->IsArray()) {
    out = GetDestination(dest->AsArray(), document);
  } else {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  if (!out) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return out;
}

bool SetDest(CAnnotHandle* handle, CEngineDocument* document, IPdfDestination* destination) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Tested before the handle, so a null destination answers its own code even when the handle is
  // null too. That is why the last error is cleared by hand above, before Enter runs.
  if (!destination) return Fail(PdfErrorCode::kNullOutPointer);
  if (!Enter(handle)) return false;
  std::unique_ptr<CPdfiumObject> dest = BuildDestinationObject(destination, document);
  // Nothing has been written yet, so the link keeps its old destination when the new one cannot be
  // built.
  if (!dest) return Fail(PdfErrorCode::kLoadFailed);
  SetLinkDest(handle, dest.release(), ObjectsOf(document));
  return true;
}

IPdfURIAction* GetURIAction(CAnnotHandle* handle, CEngineDocument* document) {
  if (!Enter(handle)) return nullptr;
  const CActionDict action = GetLinkUriAction(handle);
  if (!action.GetDict()) return nullptr;
  // The action object is given a copy, not the link's own dictionary; SetURIAction is the way to
  // store a changed action.
  IPdfActionBase* object = MakeActionObject(static_cast<int32_t>(PdfActionType::kURI), CopyActionDict(action.GetDict()), document);
  if (!object) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // Guards the cast below, which is valid only for an object of the URI kind. Another kind is
  // released first, since the caller never gets to see it.
  if (object->GetKind() != kPdfActionURI) {
    object->Release();
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  return static_cast<IPdfURIAction*>(object);
}

bool SetURIAction(CAnnotHandle* handle, CEngineDocument* document, IPdfURIAction* action) {
  if (!Enter(handle)) return false;
  if (!action) return Fail(PdfErrorCode::kInvalidArgument);
  // The extra reference keeps the action, and the dictionary obtained from it, alive until the
  // copy is made; the Release below balances it on both outcomes.
  action->AddRef();
  CPdfiumDictionary* dict = ActionDictOf(action);
  // The order matters: the kind is asked only after the object has a dictionary and has accepted
  // the action interface.
  const bool isUri = dict && action->QueryInterface(kPdfActionId, nullptr) && action->GetKind() == kPdfActionURI;
  if (isUri) {
    std::unique_ptr<CPdfiumDictionary> copy = CopyActionDict(dict);
    SetLinkUriAction(handle, CActionDict(copy.release()), ObjectsOf(document));
  }
  action->Release();
  // The error is set after Release, so nothing that the release does can replace it. On success
  // the last error is cleared for the same reason, after the calls into the action object.
  if (!isUri) return Fail(PdfErrorCode::kInvalidOperation);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

}  // namespace subtype_slots
