#pragma once

// CPdfImageResourceList: the library's IPdfImage, the public face of a
// document's image resources (CPdfImageResources) over the engine document
// (not owned; the host keeps the document alive). Images go out as image
// XObject objects of the page-object layer (through the wiring hook lib/
// fills); without the hook the adding operations answer 0x80004001 and add
// nothing.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_image.h"
#include "hostapi/base/pdf_image_resources.h"

class CEngineDocument;

class CPdfImageResourceList final : public CPdfRefCounted<IPdfImage> {
 public:
  explicit CPdfImageResourceList(CEngineDocument* document) : document_(document), images_(document) {}

  uint32_t GetCount() override;
  IPdfImageXObject* GetImage(int32_t index) override;
  bool RemoveImage(int32_t index) override;
  IPdfImageXObject* AddImage(int32_t format, int32_t kind, IPdfStream* data, int64_t width, int64_t height) override;
  IPdfImageXObject* AddJpegImage(IPdfStream* data) override;
  IPdfImageXObject* AddJpxImage(IPdfStream* data) override;
  IPdfImageXObject* AddRawImage(IPdfStream* data, bool wordOrder, int64_t stride, int32_t kind, int64_t width,
                                int64_t height, int32_t bits) override;
  IPdfImageXObject* AddBilevelImage(IPdfStream* data, bool wordOrder, int64_t stride, int64_t width, int64_t height,
                                    bool invert, bool mask) override;

 private:
  ~CPdfImageResourceList() override = default;

  // An image object over a stream just added; null for null.
  IPdfImageXObject* WrapAdded(CPdfiumStream* image);

  CEngineDocument* document_;
  CPdfImageResources images_;
};
