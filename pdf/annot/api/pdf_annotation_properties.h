#pragma once

// CPdfAnnotationProperties: the property object of one annotation, a view
// over the engine handle it shares (never owns), with the common slots 5
// to 13. One class per PdfAnnotPropertiesKind; the kind is fixed when made.

#include <atomic>
#include <cstdint>

#include "api/public/pdf_annotation_properties.h"

class CAnnotHandle;
class CEngineDocument;

class CPdfAnnotationProperties final : public IPdfAnnotationProperties {
 public:
  CPdfAnnotationProperties(CEngineDocument* document, CAnnotHandle* handle, int32_t kind)
      : handle_(handle), document_(document), kind_(kind) {}
  CPdfAnnotationProperties(const CPdfAnnotationProperties&) = delete;
  CPdfAnnotationProperties& operator=(const CPdfAnnotationProperties&) = delete;

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  int64_t AddRef() override { return refCount_.fetch_add(1, std::memory_order_relaxed) + 1; }
  int64_t Release() override;

  uint32_t GetObjectNumber() override;
  PdfRect GetRect() override;
  bool SetRect(const PdfRect* rect) override;
  int32_t GetRotation() override;
  bool SetRotation(int32_t degrees) override;
  IPdfAnnotationAppearance* GetAppearance() override;
  int32_t GetKind() override { return kind_; }
  float GetOpacity() override;
  bool SetOpacity(float opacity) override;

 private:
  ~CPdfAnnotationProperties() override = default;
  bool Enter() const;

  std::atomic<int64_t> refCount_{1};
  CAnnotHandle* handle_;
  CEngineDocument* document_;
  int32_t kind_;
};

// The PdfAnnotPropertiesKind of the handle's subtype; -1 for a Widget.
int32_t PropertiesKindOfHandle(const CAnnotHandle* handle);

// A new property object by subtype; null without a document or handle,
// for a Widget (its field classes are not part of this build: 0x80004001),
// and with 0x8007000e when it cannot be allocated.
IPdfAnnotationProperties* NewAnnotProperties(CEngineDocument* document, CAnnotHandle* handle);
