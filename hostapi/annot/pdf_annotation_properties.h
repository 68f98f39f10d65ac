#pragma once

// The property objects of annotations: CPdfPropertiesBase carries what
// every class shares (the reference count, the engine handle it borrows,
// the document, the kind and slots 5 to 13); the classes add their kind's
// own slots. A property object never owns the handle.

#include <atomic>
#include <cstdint>

#include "api/public/pdf_annotation_properties.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/property_slots.h"

class CAnnotHandle;
class CEngineDocument;

template <class Interface>
class CPdfPropertiesBase : public Interface {
 public:
  CPdfPropertiesBase(CEngineDocument* document, CAnnotHandle* handle, int32_t kind)
      : handle_(handle), document_(document), kind_(kind) {}
  CPdfPropertiesBase(const CPdfPropertiesBase&) = delete;
  CPdfPropertiesBase& operator=(const CPdfPropertiesBase&) = delete;

  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == kPdfAnnotHandleId)) return false;
    if (out) *out = handle_;
    return true;
  }
  int64_t AddRef() override { return refCount_.fetch_add(1, std::memory_order_relaxed) + 1; }
  int64_t Release() override {
    const int64_t count = refCount_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) delete this;
    return count;
  }

  uint32_t GetObjectNumber() override { return property_slots::GetObjectNumber(handle_); }
  PdfRect GetRect() override { return property_slots::GetRect(handle_); }
  bool SetRect(const PdfRect* rect) override { return property_slots::SetRect(handle_, rect); }
  int32_t GetRotation() override { return property_slots::GetRotation(handle_); }
  bool SetRotation(int32_t degrees) override { return property_slots::SetRotation(handle_, degrees); }
  IPdfAnnotationAppearance* GetAppearance() override { return property_slots::GetAppearance(handle_, document_); }
  int32_t GetKind() override { return kind_; }
  float GetOpacity() override { return property_slots::GetOpacity(handle_); }
  bool SetOpacity(float opacity) override { return property_slots::SetOpacity(handle_, opacity); }

 protected:
  virtual ~CPdfPropertiesBase() = default;
  CAnnotHandle* Handle() const { return handle_; }
  CEngineDocument* Document() const { return document_; }

 private:
  std::atomic<int64_t> refCount_{1};
  CAnnotHandle* handle_;
  CEngineDocument* document_;
  int32_t kind_;
};

// The PdfAnnotPropertiesKind GetProperties gives the handle's subtype; -1
// for a Widget.
int32_t PropertiesKindOfHandle(const CAnnotHandle* handle);

// A new property object by subtype (IPdfAnnotation slot 13); a Widget's by
// its field type; null without a document or handle, for a Widget whose
// field the form model does not know (0x80004001), and with 0x8007000e
// when it cannot be allocated.
IPdfAnnotationProperties* NewAnnotProperties(CEngineDocument* document, CAnnotHandle* handle);

// A new property object of the class of `kind` (the subtype getters);
// null as above.
IPdfAnnotationProperties* NewPropertiesOfKind(CEngineDocument* document, CAnnotHandle* handle, int32_t kind);

// The typed form of NewPropertiesOfKind for a subtype getter.
template <class Interface>
Interface* NewTypedProperties(CEngineDocument* document, CAnnotHandle* handle, int32_t kind) {
  return static_cast<Interface*>(NewPropertiesOfKind(document, handle, kind));
}
