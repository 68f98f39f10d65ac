#pragma once

// CPdfImageXObject: the library's IPdfImageXObject over one image of a
// document (shared with the image objects and the document's image cache)
// and the resources its colour space is looked up in. It must not outlive
// the document.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_image_xobject.h"

class CPdfiumDictionary;
class CPdfiumImage;

class CPdfImageXObject final : public CPdfRefCounted<IPdfImageXObject> {
 public:
  CPdfImageXObject(std::shared_ptr<CPdfiumImage> image, CPdfiumDictionary* formResources,
                   CPdfiumDictionary* pageResources)
      : image_(std::move(image)), formResources_(formResources), pageResources_(pageResources) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  uint32_t GetObjectNumber() override;
  bool LoadFromBuffer(IPdfBuffer* buffer) override;
  IPdfBuffer* SaveToBuffer() override;
  uint32_t GetCompressionKind() override;
  IPdfStream* GetStream() override;
  int32_t GetWidth() override;
  int32_t GetHeight() override;
  IPdfColorSpace* GetColorSpace() override;
  int32_t GetBitsPerComponent() override;
  IPdfBitmapObject* GetBitmap() override;
  IPdfImageXObject* GetMask() override;
  bool SetMask(IPdfImageXObject* mask) override;
  IPdfImageXObject* GetSoftMask() override;
  bool SetSoftMask(IPdfImageXObject* mask) override;
  bool IsImageMask() override;
  bool IsInline() override;
  bool EraseRect(const PdfRect& rect, IPdfColor* color) override;
  IPdfStream* GetMetadata() override;
  bool Reserved23() override { return true; }
  bool RemoveMetadata() override;
  IPdfImageXObject* CropImage(const PdfRect& rect) override;
  bool SetImageMask(bool mask) override;
  IPdfArray* GetDecode() override;

  const std::shared_ptr<CPdfiumImage>& GetImage() const { return image_; }

 private:
  ~CPdfImageXObject() override = default;
  IPdfImageXObject* GetMaskFor(const char* key);
  bool SetMaskFor(const char* key, IPdfImageXObject* mask);

  std::shared_ptr<CPdfiumImage> image_;
  CPdfiumDictionary* formResources_;
  CPdfiumDictionary* pageResources_;
};

// An image XObject object over `image` (null for null); null with
// 0x8007000e.
IPdfImageXObject* CreateImageXObjectRef(std::shared_ptr<CPdfiumImage> image, CPdfiumDictionary* formResources,
                                        CPdfiumDictionary* pageResources);
// The image of a library image XObject object; null otherwise.
std::shared_ptr<CPdfiumImage> GetEngineImageXObject(IPdfUnknown* image);
