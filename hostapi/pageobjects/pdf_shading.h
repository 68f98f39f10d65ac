#pragma once

// CPdfShading: the library's IPdfShading over a document's shading pattern
// (shared with the shading objects that draw it; it must not outlive the
// document).

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_shading.h"

class CPdfiumShadingPattern;

class CPdfShading final : public CPdfRefCounted<IPdfShading> {
 public:
  explicit CPdfShading(std::shared_ptr<CPdfiumShadingPattern> shading) : shading_(std::move(shading)) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  uint32_t GetObjectNumber() override;
  bool LoadFromBuffer(IPdfBuffer* buffer) override;
  IPdfBuffer* SaveToBuffer() override;
  int32_t GetShadingType() override;
  IPdfColorSpace* GetColorSpace() override;
  bool GetBackground(uint32_t* argb) override;
  PdfRect GetBBox() override;
  bool IsAntiAlias() override;

  const std::shared_ptr<CPdfiumShadingPattern>& GetShading() const { return shading_; }

 private:
  ~CPdfShading() override = default;

  std::shared_ptr<CPdfiumShadingPattern> shading_;
};

// A shading object over `shading`; null for null, null with 0x8007000e.
IPdfShading* CreateShadingObject(std::shared_ptr<CPdfiumShadingPattern> shading);
// The shading pattern of a library shading object; null otherwise.
std::shared_ptr<CPdfiumShadingPattern> GetEngineShading(IPdfUnknown* shading);
