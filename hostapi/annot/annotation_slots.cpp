/*
 * Adapts calls on public annotation objects to the engine's annotation accessors. Each operation
 * passes the entry check before it looks at its other arguments, so a refused handle decides the
 * outcome even when an argument is null too. Strings are converted between the interface objects
 * and the CPdfium types on the way in and out. No state is kept here.
 */
#include "hostapi/annot/annotation_slots.h"

#include "api/last_error.h"
#include "hostapi/annot/slot_entry.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_annotation_properties.h"
#include "hostapi/annot/pdf_markup.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/markup_accessors.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"

namespace annotation_slots {
namespace {

using slot_entry::Enter;
using slot_entry::InvalidArgument;

}  // namespace

uint32_t GetObjectNumber(CAnnotHandle* handle) { return Enter(handle) ? GetAnnotObjNum(handle) : 0; }

// 0 is also a legitimate flags value, so the result alone does not tell a refused handle from an
// annotation without flags.
uint32_t GetFlags(CAnnotHandle* handle) { return Enter(handle) ? GetAnnotFlags(handle) : 0; }

bool SetFlags(CAnnotHandle* handle, uint32_t flags) { return slot_entry::SetThrough<&SetAnnotFlags>(handle, flags); }

IPdfByteString* GetModDate(CAnnotHandle* handle) {
  // The view is used within the same full expression, so a temporary string returned by the getter
  // is still alive. Keeping the view in a variable could leave it dangling.
  return Enter(handle) ? NewByteStringFromCString(GetAnnotModDate(handle).AsView()) : nullptr;
}

bool SetModDate(CAnnotHandle* handle, IPdfByteString* date) {
  if (!Enter(handle)) return false;
  if (!date) return InvalidArgument();
  SetAnnotModDate(handle, CPdfiumByteString(ReadByteArgument(date)));
  return true;
}

IPdfWideString* GetContents(CAnnotHandle* handle) {
  return Enter(handle) ? NewWideStringFromCString(GetAnnotContents(handle).AsView()) : nullptr;
}

bool SetContents(CAnnotHandle* handle, IPdfWideString* text) {
  if (!Enter(handle)) return false;
  // A null text is refused, not taken as a request to clear the contents.
  if (!text) return InvalidArgument();
  SetAnnotContents(handle, CPdfiumWideString(ReadWideArgument(text)));
  return true;
}

IPdfMarkup* GetMarkup(CAnnotHandle* handle, CEngineDocument* document) {
  // An annotation that is not markup gives null with no error set here, unlike a null argument
  // elsewhere.
  if (!Enter(handle) || !IsMarkupAnnot(handle)) return nullptr;
  return NewPdfMarkup(document, handle);
}

IPdfAnnotationProperties* GetProperties(CAnnotHandle* handle, CEngineDocument* document) {
  return Enter(handle) ? NewAnnotProperties(document, handle) : nullptr;
}

// The copy belongs to this function until WrapAnnotation succeeds; if wrapping fails, it is
// destroyed here so that it does not leak.
IPdfAnnotation* Clone(CAnnotHandle* handle, CEngineDocument* document) {
  if (!Enter(handle)) return nullptr;
  // Converting the document to its object list base needs the complete CPdfiumDocument type, hence
  // the pdfium_document.h include.
  CPdfiumObjectList* objects = document ? document->GetPdfDocument() : nullptr;
  if (!objects) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  CAnnotHandle* copy = CopyAnnotToDocument(handle, objects);
  if (!copy) return nullptr;
  IPdfAnnotation* object = WrapAnnotation(document, copy, true);
  if (!object) DestroyAnnotHandle(copy);
  return object;
}

uint32_t GetPageIndex(CAnnotHandle* handle, CEngineDocument* document) {
  if (!Enter(handle)) return 0;
  // Page numbers given out start at 1: engine index 0 becomes 1. That leaves 0 for a refused
  // handle, and an engine index of -1 would also come out as 0.
  return static_cast<uint32_t>(GetAnnotPageIndex(handle, document) + 1);
}

bool HasKey(CAnnotHandle* handle, IPdfByteString* key) {
  if (!Enter(handle)) return false;
  if (!key) return InvalidArgument();
  return AnnotHasKey(handle, CPdfiumByteString(ReadByteArgument(key)));
}

bool SetName(CAnnotHandle* handle, IPdfByteString* key, IPdfByteString* value) {
  if (!Enter(handle)) return false;
  // Both arguments are checked before either is read, so a null value never leaves a half-made
  // change.
  if (!key || !value) return InvalidArgument();
  AnnotSetName(handle, CPdfiumByteString(ReadByteArgument(key)), CPdfiumByteString(ReadByteArgument(value)));
  return true;
}

IPdfByteString* GetString(CAnnotHandle* handle, IPdfByteString* key) {
  if (!Enter(handle)) return nullptr;
  if (!key) {
    InvalidArgument();
    return nullptr;
  }
  // Starts empty, and nothing here distinguishes an absent key from one whose value is empty.
  CPdfiumByteString value;
  AnnotGetString(handle, CPdfiumByteString(ReadByteArgument(key)), &value);
  return NewByteStringFromCString(value.AsView());
}

}  // namespace annotation_slots
