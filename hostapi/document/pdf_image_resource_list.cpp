/*
 * Presents a document's image streams as image objects. The resource list finds, adds and removes
 * the streams, and WrapImage puts an object over the one it returns. The adding methods go through
 * WrapAdded, which reports a failed wrap as out of memory, while GetImage wraps directly and sets
 * no error itself.
 */
#include "hostapi/document/pdf_image_resource_list.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/pdf_image_xobject.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/page/pdfium_image.h"

namespace {

// An image object over one of the document's image streams; the stream
// stays the document's, the object only reads and re-encodes it in place.
IPdfImageXObject* WrapImage(CEngineDocument* document, CPdfiumStream* image) {
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  if (!pdf || !image) return nullptr;
  // The platform image is a fresh view of the stream for each call, so asking twice for the same
  // index gives two objects over one stream.
  return CreateImageXObjectRef(std::make_shared<CPdfiumImage>(pdf, image), nullptr, nullptr);
}

}  // namespace

IPdfImageXObject* CPdfImageResourceList::WrapAdded(CPdfiumStream* image) {
  // Null means that nothing was added. The last error is left as it is, so that a code set while
  // adding is not overwritten.
  if (!image) return nullptr;
  IPdfImageXObject* object = WrapImage(document_, image);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

uint32_t CPdfImageResourceList::GetCount() { return images_.GetCount(); }

IPdfImageXObject* CPdfImageResourceList::GetImage(int32_t index) {
  CPdfiumStream* image = images_.GetImage(index);
  // A null stream gives null without an attempt to wrap it.
  return image ? WrapImage(document_, image) : nullptr;
}

bool CPdfImageResourceList::RemoveImage(int32_t index) { return images_.RemoveImage(index); }

IPdfImageXObject* CPdfImageResourceList::AddImage(int32_t format, int32_t kind, IPdfStream* data, int64_t width,
                                                  int64_t height) {
  return WrapAdded(images_.AddImage(format, kind, data, width, height));
}

IPdfImageXObject* CPdfImageResourceList::AddJpegImage(IPdfStream* data) {
  return WrapAdded(images_.AddJpegImage(data));
}

IPdfImageXObject* CPdfImageResourceList::AddJpxImage(IPdfStream* data) {
  return WrapAdded(images_.AddJpxImage(data));
}

IPdfImageXObject* CPdfImageResourceList::AddRawImage(IPdfStream* data, bool wordOrder, int64_t stride, int32_t kind,
                                                     int64_t width, int64_t height, int32_t bits) {
  return WrapAdded(images_.AddRawImage(data, wordOrder, stride, kind, width, height, bits));
}

IPdfImageXObject* CPdfImageResourceList::AddBilevelImage(IPdfStream* data, bool wordOrder, int64_t stride,
                                                         int64_t width, int64_t height, bool invert, bool mask) {
  return WrapAdded(images_.AddBilevelImage(data, wordOrder, stride, width, height, invert, mask));
}
