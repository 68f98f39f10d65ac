/*
 * Implements the public list of page objects on top of the engine's linked list. Callers name a
 * place with a position object, which is checked to belong to this engine list before its state
 * (before the first, on an element, after the last) is turned into a node. Ready-made objects are
 * linked in directly and change owner, while forms, images, paths and text go through a helper
 * that builds the object at the insertion point. Methods that change the list test the read-only
 * flag before looking at their arguments, and the successful insertions answer a new position on
 * the added node.
 */
#include "hostapi/pageobjects/pdf_page_object_list.h"

#include <cstring>
#include <memory>
#include <string>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_buffer.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_string.h"
#include "hostapi/base/engine_font.h"
#include "hostapi/base/geometry_casts.h"
#include "pdf/model/page_object_list_ref.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "hostapi/pageobjects/pdf_image_xobject.h"
#include "hostapi/pageobjects/pdf_path.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/pageobjects/page_objects.h"
#include "hostapi/pageobjects/pdf_page_object_ref.h"
#include "hostapi/base/fail.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"

namespace {

// The engine object of a page object that the caller may hand over: a
// library page object owning its engine object (a clone, a split-off part or
// a new object). Objects that belong to a list, or to a clip, are refused.
CPdfiumPageObject* TransferableObject(IPdfPageObjectMain** object) {
  IPdfPageObjectMain* main = object ? *object : nullptr;
  CPdfiumPageObject* engine = GetEnginePageObject(main);
  // An engine object already given to a list is no longer marked as owned, so passing the same
  // page object in a second time is refused instead of linking it twice.
  if (!engine || !IsPageObjectOwned(main)) return nullptr;
  return engine;
}

}  // namespace

IPdfPageObjectList* CreatePageObjectList(CEngineDocument* document, CPdfiumPageObjects* list) {
  if (!list) return nullptr;
  auto* made = new (std::nothrow) CPdfPageObjectList(document, list);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

IPdfPageObjectList* CreateOwningPageObjectList(CEngineDocument* document, std::unique_ptr<CPdfiumPageObjects> list) {
  if (!list) return nullptr;
  // If the allocation fails, `list` is destroyed on return together with the objects it owns.
  auto* made = new (std::nothrow) CPdfPageObjectList(document, std::move(list));
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

CPdfiumPageObjects* GetEnginePageObjectList(IPdfUnknown* list) {
  void* out = nullptr;
  // The answer is a borrowed engine pointer with no reference counted, valid only while the list
  // is.
  if (!list || !list->QueryInterface(kPageObjectListId, &out)) return nullptr;
  return static_cast<CPdfiumPageObjects*>(out);
}

bool CPdfPageObjectList::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPageObjectListId)) return false;
  if (out) *out = list_;
  return true;
}

CPdfPageObjectRef* CPdfPageObjectList::OwnPosition(IPdfPageObjectRef* position) {
  CPdfPageObjectRef* ref = AsPageObjectRef(position);
  // Engine lists are compared, not list objects, so a position obtained from another list object
  // over the same engine list is accepted.
  if (!ref || ref->GetList() != list_) return Fail<CPdfPageObjectRef*>(PdfErrorCode::kInvalidArgument, nullptr);
  return ref;
}

bool CPdfPageObjectList::IsEmpty() { return list_->IsEmpty(); }

IPdfPageObjectRef* CPdfPageObjectList::GetStart() {
  // This position carries no node and Insert leaves it as it is, so repeated inserts at it come
  // out reversed: X and then Y gives Y, X. With GetEnd the same calls give X, Y.
  auto* ref = new (std::nothrow) CPdfPageObjectRef(document_, list_, PageObjectRefState::kBeforeFirst, nullptr);
  if (!ref) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return ref;
}

IPdfPageObjectRef* CPdfPageObjectList::GetEnd() {
  auto* ref = new (std::nothrow) CPdfPageObjectRef(document_, list_, PageObjectRefState::kAfterLast, nullptr);
  if (!ref) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return ref;
}

int32_t CPdfPageObjectList::GetCount() { return static_cast<int32_t>(list_->GetCount()); }

bool CPdfPageObjectList::RemoveAll() {
  if (readOnly_) return Fail<bool>(PdfErrorCode::kNotSupported, false);
  // The tail is fetched anew on each pass, because the node just unlinked can't be used to step
  // on.
  while (PdfiumObjectPosition tail = list_->GetTailPosition()) {
    CPdfiumPageObject* object = list_->Unlink(tail);
    // Unlinking only detaches the object. A list that doesn't own its objects must leave them to
    // whoever does.
    if (list_->OwnsObjects()) delete object;
  }
  return true;
}

bool CPdfPageObjectList::Replace(IPdfPageObjectRef* position, IPdfPageObjectMain** object) {
  if (readOnly_) return Fail<bool>(PdfErrorCode::kNotSupported, false);
  CPdfPageObjectRef* ref = OwnPosition(position);
  if (!ref) return false;
  CPdfiumPageObject* engine = TransferableObject(object);
  // Only a position on an actual node can be replaced; the before-first and after-last positions
  // are refused, and the caller keeps its object.
  if (!engine || ref->GetState() != PageObjectRefState::kOnElement || !ref->GetNode()) {
    return Fail(PdfErrorCode::kInvalidArgument, false);
  }
  CPdfiumPageObject* old = list_->Replace(ref->GetNode(), engine);
  if (old && list_->OwnsObjects()) delete old;
  // The list has the engine object now. Clearing the flag keeps the caller's page object from
  // deleting it as well; that page object goes on as a view of it.
  SetPageObjectOwned(*object, false);
  return true;
}

// Turns "insert before this position" into the "insert after this node" form that the helpers
// take. In a list A, B, C a position on B answers A, so the new object lands between A and B. A
// position on A answers null with `atEnd` false, which means first. Null with `atEnd` true means
// last, so callers have to pass both values on.
PdfiumObjectPosition CPdfPageObjectList::InsertionPoint(CPdfPageObjectRef* position, bool* atEnd) const {
  *atEnd = false;
  switch (position->GetState()) {
    case PageObjectRefState::kAfterLast:
      *atEnd = true;
      return nullptr;
    case PageObjectRefState::kOnElement:
      // A position on an element that has no node counts as the end, as it does in Link.
      if (!position->GetNode()) {
        *atEnd = true;
        return nullptr;
      }
      return position->GetNode()->prev;
    case PageObjectRefState::kBeforeFirst:
      break;
  }
  return nullptr;
}

// Places the object by the same rules as InsertionPoint, but for an object that already exists: a
// position on B in A, B, C gives A, X, B, C. The list takes the object as it is linked, so callers
// must have given up their own claim to it.
IPdfPageObjectRef* CPdfPageObjectList::Link(CPdfPageObjectRef* position, CPdfiumPageObject* object) {
  PdfiumObjectPosition node = nullptr;
  switch (position->GetState()) {
    case PageObjectRefState::kAfterLast:
      node = list_->AddTail(object);
      break;
    case PageObjectRefState::kOnElement:
      node = position->GetNode() ? list_->InsertBefore(position->GetNode(), object) : list_->AddTail(object);
      break;
    case PageObjectRefState::kBeforeFirst:
      node = list_->AddHead(object);
      break;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CreatePageObjectRef(document_, list_, node);
}

IPdfPageObjectRef* CPdfPageObjectList::Insert(IPdfPageObjectRef* position, IPdfPageObjectMain** object) {
  if (readOnly_) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kNotSupported, nullptr);
  CPdfPageObjectRef* ref = OwnPosition(position);
  if (!ref) return nullptr;
  CPdfiumPageObject* engine = TransferableObject(object);
  if (!engine) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kInvalidArgument, nullptr);
  // Ownership is dropped before linking, once the checks that can refuse the object have passed.
  // After this the list alone answers for it.
  SetPageObjectOwned(*object, false);
  return Link(ref, engine);
}

IPdfPageObjectRef* CPdfPageObjectList::Remove(IPdfPageObjectRef* position) {
  if (readOnly_) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kNotSupported, nullptr);
  CPdfPageObjectRef* ref = OwnPosition(position);
  if (!ref) return nullptr;
  if (ref->GetState() != PageObjectRefState::kOnElement || !ref->GetNode()) {
    return Fail<IPdfPageObjectRef*>(PdfErrorCode::kInvalidArgument, nullptr);
  }
  // Read before the unlinking, while the node is still part of the chain.
  PdfiumObjectPosition next = CPdfiumPageObjects::GetNextPosition(ref->GetNode());
  CPdfiumPageObject* object = list_->Unlink(ref->GetNode());
  if (list_->OwnsObjects()) delete object;
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The answer is the place that follows the gap, so a caller can go on removing from there:
  // taking B out of A, B, C answers a position on C, and taking C out answers the end position.
  return next ? CreatePageObjectRef(document_, list_, next) : CreatePageObjectEndRef(document_, list_);
}

IPdfPageObjectRef* CPdfPageObjectList::InsertForm(IPdfPageObjectRef* position, const PdfMatrix& matrix,
                                                  IPdfFormXObject* form) {
  if (readOnly_) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kNotSupported, nullptr);
  CPdfPageObjectRef* ref = OwnPosition(position);
  if (!ref) return nullptr;
  CPdfiumForm* engine = GetEngineFormXObject(form);
  if (!engine) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kInvalidArgument, nullptr);
  bool atEnd = false;
  // Worked out only after the form has been accepted, so a refused call leaves the list untouched.
  const PdfiumObjectPosition after = InsertionPoint(ref, &atEnd);
  PdfiumObjectPosition node =
      CPageObjectListRef(list_).AddFormObject(after, CastToEngineMatrix(matrix), engine, atEnd);
  if (!node) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kLoadFailed, nullptr);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CreatePageObjectRef(document_, list_, node);
}

IPdfPageObjectRef* CPdfPageObjectList::InsertImage(IPdfPageObjectRef* position, const PdfMatrix& matrix,
                                                   IPdfImageXObject* image) {
  if (readOnly_) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kNotSupported, nullptr);
  CPdfPageObjectRef* ref = OwnPosition(position);
  if (!ref) return nullptr;
  // This shared pointer keeps the image alive through the helper call below, which receives only a
  // raw pointer.
  std::shared_ptr<CPdfiumImage> engine = GetEngineImageXObject(image);
  // The content stream names the image by its object number: an image of
  // another document would draw whatever that number is here.
  if (!engine || engine->GetDocument() != list_->GetDocument()) {
    return Fail<IPdfPageObjectRef*>(PdfErrorCode::kInvalidArgument, nullptr);
  }
  bool atEnd = false;
  const PdfiumObjectPosition after = InsertionPoint(ref, &atEnd);
  PdfiumObjectPosition node =
      CPageObjectListRef(list_).AddImageObject(after, CastToEngineMatrix(matrix), engine.get(), atEnd);
  if (!node) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kLoadFailed, nullptr);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CreatePageObjectRef(document_, list_, node);
}

IPdfPageObjectRef* CPdfPageObjectList::InsertPath(IPdfPageObjectRef* position, const PdfMatrix& matrix,
                                                  IPdfPath* path) {
  if (readOnly_) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kNotSupported, nullptr);
  CPdfPageObjectRef* ref = OwnPosition(position);
  if (!ref) return nullptr;
  CPdfiumPath engine = GetEnginePath(path);
  // A path without data behind it, which includes whatever GetEnginePath can't read, is refused
  // before the list is touched.
  if (!engine.HasRef()) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kInvalidArgument, nullptr);
  bool atEnd = false;
  const PdfiumObjectPosition after = InsertionPoint(ref, &atEnd);
  PdfiumObjectPosition node =
      CPageObjectListRef(list_).AddPathObject(after, CastToEngineMatrix(matrix), engine, atEnd);
  if (!node) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kLoadFailed, nullptr);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CreatePageObjectRef(document_, list_, node);
}

IPdfPageObjectRef* CPdfPageObjectList::InsertText(IPdfPageObjectRef* position, const PdfMatrix& matrix,
                                                  IPdfByteString* text, IPdfFontObject* font) {
  if (readOnly_) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kNotSupported, nullptr);
  CPdfPageObjectRef* ref = OwnPosition(position);
  if (!ref) return nullptr;
  // These are character codes for the font, taken as raw bytes. Null text is an invalid argument,
  // while a non-null string of length 0 passes this check.
  const char* chars = text ? text->GetString() : nullptr;
  CPdfiumFont* engineFont = GetEngineFont(font);
  if (!chars || !engineFont) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kInvalidArgument, nullptr);
  const uint32_t length = text->GetLength();
  // A length of 0xFFFFFFFF stands for a string without a stated length, which is then measured up
  // to its terminating zero. Any other length is taken as given, so zero bytes within the codes
  // are kept.
  const std::string codes(chars, length >= 0xFFFFFFFFu ? std::strlen(chars) : length);
  bool atEnd = false;
  const PdfiumObjectPosition after = InsertionPoint(ref, &atEnd);
  // The helper fills the text matrix's 2x2 part in storage order: a, c, b, d.
  PdfiumObjectPosition node = CPageObjectListRef(list_).AddTextObject(
      after, matrix.a, matrix.c, matrix.b, matrix.d, matrix.e, matrix.f, CPdfiumByteString(codes), engineFont, atEnd);
  if (!node) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kLoadFailed, nullptr);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CreatePageObjectRef(document_, list_, node);
}

IPdfPageObjectRef* CPdfPageObjectList::InsertFromBuffer(IPdfPageObjectRef* position, IPdfBuffer* buffer) {
  if (readOnly_) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kNotSupported, nullptr);
  CPdfPageObjectRef* ref = OwnPosition(position);
  if (!ref) return nullptr;
  if (!buffer) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kInvalidArgument, nullptr);
  const uint8_t* data = buffer->GetData();
  const int32_t size = buffer->GetSize();
  // A missing buffer is an invalid argument, but one without content counts as a failed load.
  // Refusing sizes of 0 and below also makes the cast to unsigned below exact.
  if (!data || size <= 0) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kLoadFailed, nullptr);
  std::unique_ptr<CPdfiumPageObject> object =
      CPageObjectListRef(list_).LoadArchivedObject(data, static_cast<uint32_t>(size));
  if (!object) return Fail<IPdfPageObjectRef*>(PdfErrorCode::kLoadFailed, nullptr);
  // The loaded object has no page object around it, so there is no ownership flag to clear:
  // release() passes it straight to the list. Up to here the unique_ptr would free it.
  return Link(ref, object.release());
}
