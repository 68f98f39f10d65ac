/*
 * Walks an engine object list in both directions with a cursor made of a list, a state and a node.
 * The create functions and Clone share one factory; each move updates node and state together, and
 * GetObject turns the current node into a public page object. Positions passed in are recognised
 * by the ids they answer in QueryInterface, which lets Assign and IsSamePosition read the other
 * cursor's fields directly.
 */
#include "hostapi/pageobjects/pdf_page_object_ref.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/pageobjects/page_objects.h"

namespace {

IPdfPageObjectRef* Make(CEngineDocument* document, CPdfiumPageObjects* list, PageObjectRefState state,
                        PdfiumObjectPosition node) {
  if (!document || !list) return nullptr;
  auto* ref = new (std::nothrow) CPdfPageObjectRef(document, list, state, node);
  if (!ref) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return ref;
}

}  // namespace

IPdfPageObjectRef* CreatePageObjectRef(CEngineDocument* document, CPdfiumPageObjects* list,
                                       PdfiumObjectPosition node) {
  return Make(document, list, PageObjectRefState::kOnElement, node);
}

IPdfPageObjectRef* CreatePageObjectEndRef(CEngineDocument* document, CPdfiumPageObjects* list) {
  return Make(document, list, PageObjectRefState::kAfterLast, nullptr);
}

// The result is borrowed: the query adds no reference. The cast must name exactly the class whose
// `this` was stored in the void pointer.
CPdfPageObjectRef* AsPageObjectRef(IPdfUnknown* position) {
  void* out = nullptr;
  if (!position || !position->QueryInterface(kPageObjectRefSelfId, &out)) return nullptr;
  return static_cast<CPdfPageObjectRef*>(out);
}

PdfiumObjectPosition GetPageObjectRefTarget(IPdfUnknown* position) {
  void* out = nullptr;
  if (!position || !position->QueryInterface(kPageObjectRefNodeId, &out) || !out) return nullptr;
  // The query yields the address of the node field, so the value is copied out here and later
  // moves of the position do not affect it.
  return *static_cast<PdfiumObjectPosition*>(out);
}

bool CPdfPageObjectRef::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (id == kPageObjectRefNodeId) {
    if (out) *out = &node_;
    return true;
  }
  if (id == kPageObjectRefSelfId) {
    if (out) *out = this;
    return true;
  }
  return false;
}

// On a list A, B, a cursor before the first element moves to A, then B, then returns false with
// success as it passes the end. One more call returns false with kInvalidOperation, so the last
// error tells reaching the end from already being there.
bool CPdfPageObjectRef::MoveNext() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  switch (state_) {
    case PageObjectRefState::kBeforeFirst:
      node_ = list_->GetHeadPosition();
      state_ = PageObjectRefState::kOnElement;
      // An empty list gives false here with a null node while the state is already kOnElement.
      return node_ != nullptr;
    case PageObjectRefState::kOnElement:
      node_ = CPdfiumPageObjects::GetNextPosition(node_);
      if (node_) return true;
      state_ = PageObjectRefState::kAfterLast;
      return false;
    case PageObjectRefState::kAfterLast:
      break;
  }
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

bool CPdfPageObjectRef::MovePrev() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  switch (state_) {
    case PageObjectRefState::kAfterLast:
      node_ = list_->GetTailPosition();
      state_ = PageObjectRefState::kOnElement;
      return node_ != nullptr;
    case PageObjectRefState::kOnElement:
      node_ = CPdfiumPageObjects::GetPrevPosition(node_);
      if (node_) return true;
      state_ = PageObjectRefState::kBeforeFirst;
      return false;
    case PageObjectRefState::kBeforeFirst:
      break;
  }
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

IPdfPageObjectMain* CPdfPageObjectRef::GetObject() {
  // The state alone is not enough: a move into an empty list leaves kOnElement with no node.
  if (state_ != PageObjectRefState::kOnElement || !node_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  return CreatePageObject(document_, CPdfiumPageObjects::GetObjectAt(node_), list_, false);
}

bool CPdfPageObjectRef::IsSamePosition(IPdfPageObjectRef* other) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfPageObjectRef* ref = AsPageObjectRef(other);
  if (!ref) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // A node identifies an element by itself. Only when neither side has one does the state decide,
  // which keeps before-first and after-last apart.
  if (node_ || ref->node_) return node_ == ref->node_;
  return state_ == ref->state_;
}

bool CPdfPageObjectRef::Assign(IPdfPageObjectRef* other) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfPageObjectRef* ref = AsPageObjectRef(other);
  if (!ref) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // Written only after the check above, so a refused argument leaves this position where it was.
  list_ = ref->list_;
  state_ = ref->state_;
  node_ = ref->node_;
  return true;
}

IPdfPageObjectRef* CPdfPageObjectRef::Clone() { return Make(document_, list_, state_, node_); }
