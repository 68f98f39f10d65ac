/*
 * Puts API image objects over the streams kept in images_. Counting, lookup and removal go
 * straight to that list by index. The adding operations share one path: CanWrap checks that a
 * maker is wired, images_ adds the stream, and WrapAdded builds the object over it.
 */
#include "pdf/api/pdf_image_resource_list.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/api/resource_object_wiring.h"

// Must be asked before images_ is changed; otherwise an image could be added with no way to return
// an object for it. WrapAdded also relies on it, since it calls the maker untested.
bool CPdfImageResourceList::CanWrap() const {
  if (GetResourceObjectWiring().createImageXObject) return true;
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return false;
}

// A null `image` means nothing was added, and the last error is left as it stands. The final true,
// against false in GetImage, lets the maker tell a new image from a listed one.
IPdfImageXObject* CPdfImageResourceList::WrapAdded(CPdfiumStream* image) {
  if (!image) return nullptr;
  IPdfImageXObject* object = GetResourceObjectWiring().createImageXObject(document_, image, true);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

uint32_t CPdfImageResourceList::GetCount() { return images_.GetCount(); }

IPdfImageXObject* CPdfImageResourceList::GetImage(int32_t index) {
  auto make = GetResourceObjectWiring().createImageXObject;
  CPdfiumStream* image = make ? images_.GetImage(index) : nullptr;
  return image ? make(document_, image, false) : nullptr;
}

bool CPdfImageResourceList::RemoveImage(int32_t index) { return images_.RemoveImage(index); }

IPdfImageXObject* CPdfImageResourceList::AddImage(int32_t format, int32_t kind, IPdfStream* data, int64_t width,
                                                  int64_t height) {
  // The add call runs only when CanWrap agrees, so a refusal leaves the list untouched.
  return CanWrap() ? WrapAdded(images_.AddImage(format, kind, data, width, height)) : nullptr;
}

IPdfImageXObject* CPdfImageResourceList::AddJpegImage(IPdfStream* data) {
  return CanWrap() ? WrapAdded(images_.AddJpegImage(data)) : nullptr;
}

IPdfImageXObject* CPdfImageResourceList::AddJpxImage(IPdfStream* data) {
  return CanWrap() ? WrapAdded(images_.AddJpxImage(data)) : nullptr;
}

IPdfImageXObject* CPdfImageResourceList::AddRawImage(IPdfStream* data, bool wordOrder, int64_t stride, int32_t kind,
                                                     int64_t width, int64_t height, int32_t bits) {
  return CanWrap() ? WrapAdded(images_.AddRawImage(data, wordOrder, stride, kind, width, height, bits)) : nullptr;
}

IPdfImageXObject* CPdfImageResourceList::AddBilevelImage(IPdfStream* data, bool wordOrder, int64_t stride,
                                                         int64_t width, int64_t height, bool invert, bool mask) {
  return CanWrap() ? WrapAdded(images_.AddBilevelImage(data, wordOrder, stride, width, height, invert, mask))
                   : nullptr;
}
