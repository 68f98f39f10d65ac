/*
 * Gives the public annotation classes their common behaviour as a template over the interface each
 * one implements. The object keeps little beyond a handle, a document pointer and a count; the
 * getters and setters forward to the annotation_slots functions with the handle, adding the
 * document where the work needs it. Lifetime runs through AddRef and Release, and the last Release
 * also lets go of the handle.
 */
#pragma once

// CPdfAnnotationBase: what every public annotation class shares: the
// reference count, the engine handle (owned or borrowed), the document,
// and slots 2 to 19 apart from GetKind. The handle is given the document's
// object list on construction.

#include <atomic>
#include <cstdint>

#include "api/public/pdf_annotation.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/annotation_slots.h"

class CAnnotHandle;
class CEngineDocument;

// Stores the document's object list into the handle; frees an owned one.
void BindAnnotHandle(CAnnotHandle* handle, CEngineDocument* document);
void ReleaseAnnotHandle(CAnnotHandle* handle, bool owns);

template <class Interface>
class CPdfAnnotationBase : public Interface {
 public:
  CPdfAnnotationBase(CEngineDocument* document, CAnnotHandle* handle, bool owns)
      : handle_(handle), owns_(owns), document_(document) {
    BindAnnotHandle(handle_, document_);
  }
  // A copy would hold the same handle and the same ownership flag, so an owned handle would be
  // released twice.
  CPdfAnnotationBase(const CPdfAnnotationBase&) = delete;
  CPdfAnnotationBase& operator=(const CPdfAnnotationBase&) = delete;

  // The disown id is a command rather than a query: it makes the object give up its handle, then
  // still returns false and leaves `out` alone. From then on another holder must free the handle.
  // The handle id returns the raw pointer without adding a reference.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (id == kPdfAnnotDisownId) owns_ = false;
    if (!(id == kPdfAnnotHandleId)) return false;
    if (out) *out = handle_;
    return true;
  }
  int64_t AddRef() override { return refCount_.fetch_add(1, std::memory_order_relaxed) + 1; }
  // The acquire-release order makes other threads' earlier work on the object visible before the
  // thread that reaches 0 deletes it.
  int64_t Release() override {
    int64_t count = refCount_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) delete this;
    return count;
  }

  uint32_t GetObjectNumber() override { return annotation_slots::GetObjectNumber(handle_); }
  uint32_t GetFlags() override { return annotation_slots::GetFlags(handle_); }
  bool SetFlags(uint32_t flags) override { return annotation_slots::SetFlags(handle_, flags); }
  IPdfByteString* GetModDate() override { return annotation_slots::GetModDate(handle_); }
  bool SetModDate(IPdfByteString* date) override { return annotation_slots::SetModDate(handle_, date); }
  IPdfWideString* GetContents() override { return annotation_slots::GetContents(handle_); }
  bool SetContents(IPdfWideString* text) override { return annotation_slots::SetContents(handle_, text); }
  IPdfMarkup* GetMarkup() override { return annotation_slots::GetMarkup(handle_, document_); }
  IPdfAnnotationProperties* GetProperties() override { return annotation_slots::GetProperties(handle_, document_); }
  IPdfAnnotation* Clone() override { return annotation_slots::Clone(handle_, document_); }
  uint32_t GetPageIndex() override { return annotation_slots::GetPageIndex(handle_, document_); }
  bool HasKey(IPdfByteString* key) override { return annotation_slots::HasKey(handle_, key); }
  bool SetName(IPdfByteString* key, IPdfByteString* value) override {
    return annotation_slots::SetName(handle_, key, value);
  }
  IPdfByteString* GetString(IPdfByteString* key) override { return annotation_slots::GetString(handle_, key); }

 protected:
  // Protected, so outside code ends the object through Release and not through delete.
  ~CPdfAnnotationBase() override { ReleaseAnnotHandle(handle_, owns_); }
  CAnnotHandle* Handle() const { return handle_; }
  CEngineDocument* Document() const { return document_; }

 private:
  // Starts at 1 for the creator, so a Release without an earlier AddRef destroys the object.
  std::atomic<int64_t> refCount_{1};
  CAnnotHandle* handle_;
  bool owns_;
  CEngineDocument* document_;
};
