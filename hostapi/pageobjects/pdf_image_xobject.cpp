/*
 * Gives callers access to an image XObject: its properties, pixels, masks, metadata and edits.
 * CreateImageXObjectRef wraps a shared engine image together with the form and page resources,
 * which are kept so that a colour space given by name can be resolved later. Properties are read
 * from the image's dictionary on request, while erasing, cropping and removing metadata load the
 * image into a CImageEditContext made for the one call. Masks come back as objects of this same
 * type and carry the same resources along.
 */
#include "hostapi/pageobjects/pdf_image_xobject.h"

#include <memory>
#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/memory_stream.h"
#include "hostapi/base/pdf_array.h"
#include "hostapi/base/pdf_bitmap_object.h"
#include "hostapi/base/pdf_buffer.h"
#include "pdf/model/image_content_ref.h"
#include "hostapi/pageobjects/image_edit_context.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/pageobjects/pdf_color_space.h"
#include "hostapi/base/fail.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_loader.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

namespace {

// The colour space an image names: the document's for its ColorSpace
// entry; a name that is no device space is looked up in the resources
// (inline images name resources).
std::shared_ptr<CPdfiumColorSpace> ImageColorSpace(const CPdfiumImage& image, const CPdfiumDictionary* formResources,
                                                   const CPdfiumDictionary* pageResources) {
  const CPdfiumDictionary* dict = image.GetDict();
  const CPdfiumObject* entry = dict ? dict->GetDirectObjectFor("ColorSpace") : nullptr;
  if (!entry) return nullptr;
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(image.GetDocument());
  if (!cache) return nullptr;
  // A name such as DeviceRGB is settled by the stock lookup. Another name, say CS0, is looked up
  // in the form's resources and then in the page's, and the first entry found decides, even when
  // no colour space can be made from it.
  if (entry->IsName()) {
    if (auto stock = CPdfiumColorSpace::GetStockCSByName(entry->GetString().AsView(), true)) return stock;
    for (const CPdfiumDictionary* resources : {formResources, pageResources}) {
      const CPdfiumDictionary* spaces = resources ? resources->GetDictFor("ColorSpace") : nullptr;
      const CPdfiumObject* named = spaces ? spaces->GetDirectObjectFor(entry->GetString().AsView()) : nullptr;
      if (named) return cache->GetColorSpace(named);
    }
    return nullptr;
  }
  // An entry that is not a name describes the colour space itself and needs no resources.
  return cache->GetColorSpace(entry);
}

}  // namespace

IPdfImageXObject* CreateImageXObjectRef(std::shared_ptr<CPdfiumImage> image, CPdfiumDictionary* formResources,
                                        CPdfiumDictionary* pageResources) {
  if (!image) return nullptr;
  auto* made = new (std::nothrow) CPdfImageXObject(std::move(image), formResources, pageResources);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

std::shared_ptr<CPdfiumImage> GetEngineImageXObject(IPdfUnknown* image) {
  void* out = nullptr;
  // Asks for the library object rather than the engine image, because only the object can give out
  // the shared pointer; a bare image pointer could not share ownership.
  if (!image || !image->QueryInterface(kImageXObjectSelfId, &out) || !out) return nullptr;
  return static_cast<CPdfImageXObject*>(out)->GetImage();
}

bool CPdfImageXObject::QueryInterface(const PdfInterfaceId& id, void** out) {
  // Two ids lead to two different pointers: this one to the engine image, the other to this
  // object. A caller must cast the result to the type that goes with the id it asked for.
  if (id == kImageXObjectId) {
    if (out) *out = image_.get();
    return true;
  }
  if (id == kImageXObjectSelfId) {
    if (out) *out = this;
    return true;
  }
  return false;
}

uint32_t CPdfImageXObject::GetObjectNumber() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return image_->GetObjNum();
}

bool CPdfImageXObject::LoadFromBuffer(IPdfBuffer* buffer) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const uint8_t* data = buffer ? buffer->GetData() : nullptr;
  const int32_t size = buffer ? buffer->GetSize() : 0;
  // The tests run from left to right, so the import sees only a non-null pointer and a positive
  // size. A null buffer, an empty one and a failed import all give the same error.
  if (!data || size <= 0 || !CImageContentRef(image_.get()).ImportArchive(data, static_cast<uint32_t>(size))) {
    return Fail(PdfErrorCode::kLoadFailed, false);
  }
  return true;
}

IPdfBuffer* CPdfImageXObject::SaveToBuffer() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::unique_ptr<std::vector<uint8_t>> bytes = CImageContentRef(image_.get()).ExportArchive();
  if (!bytes) return Fail<IPdfBuffer*>(PdfErrorCode::kOutOfMemory, nullptr);
  return NewBuffer(bytes.release(), true);
}

uint32_t CPdfImageXObject::GetCompressionKind() { return ImageCompressionKind(image_->GetDict(), image_->IsInline()); }

IPdfStream* CPdfImageXObject::GetStream() {
  CPdfiumStream* stream = image_->GetStream();
  // An image without a stream gives an empty stream object rather than null, so the caller can
  // read it and get no bytes.
  if (!stream) return new (std::nothrow) CMemoryStream(std::vector<uint8_t>());
  return NewMemoryStream(stream);
}

int32_t CPdfImageXObject::GetWidth() { return static_cast<int32_t>(image_->GetPixelWidth()); }

int32_t CPdfImageXObject::GetHeight() { return static_cast<int32_t>(image_->GetPixelHeight()); }

IPdfColorSpace* CPdfImageXObject::GetColorSpace() {
  std::shared_ptr<CPdfiumColorSpace> space = ImageColorSpace(*image_, formResources_, pageResources_);
  return space ? CreateColorSpaceObject(std::move(space)) : nullptr;
}

int32_t CPdfImageXObject::GetBitsPerComponent() {
  const CPdfiumDictionary* dict = image_->GetDict();
  // Zero stands for a missing dictionary.
  return dict ? dict->GetIntegerFor("BitsPerComponent") : 0;
}

IPdfBitmapObject* CPdfImageXObject::GetBitmap() {
  CPdfiumStream* stream = image_->GetStream();
  if (!stream) return nullptr;
  CPdfiumImageLoadOptions options;
  options.colorSpaces = CPdfiumPageDataCache::Get(image_->GetDocument());
  // The colour space is resolved here because the loader is given only the stream, while a name
  // may need the form's or page's resources.
  options.colorSpace = ImageColorSpace(*image_, formResources_, pageResources_);
  CPdfiumImageLoader loader;
  if (loader.Load(stream, options) != PdfiumImageLoadStatus::kDone) return nullptr;
  std::unique_ptr<CPdfiumBitmap> bitmap = loader.DetachBitmap();
  if (!bitmap) return nullptr;
  // The mask is applied to the clone, and the clone is what the caller receives; the loaded bitmap
  // is freed on return.
  std::unique_ptr<CPdfiumBitmap> copy = bitmap->Clone();
  if (!copy) return Fail<IPdfBitmapObject*>(PdfErrorCode::kOutOfMemory, nullptr);
  if (std::unique_ptr<CPdfiumBitmap> mask = loader.DetachMask()) {
    // The alpha mask has to be 8 bits per pixel. If the conversion fails the mask is dropped and
    // the bitmap is returned without it.
    if (mask->GetFormat() == pdfium_bitmap_format::k8bppMask ||
        mask->ConvertFormat(pdfium_bitmap_format::k8bppMask)) {
      copy->SetAlphaMask(mask.get());
    }
  }
  return NewPdfBitmapObject(copy.release(), true);
}

IPdfImageXObject* CPdfImageXObject::GetMaskFor(const char* key) {
  const CPdfiumDictionary* dict = image_->GetDict();
  // Null has two meanings, told apart by the last error: success when the image has no stream
  // under this key, kLoadFailed when the dictionary is missing or the mask can't be made into an
  // image.
  if (!dict) return Fail<IPdfImageXObject*>(PdfErrorCode::kLoadFailed, nullptr);
  CPdfiumStream* stream = dict->GetStreamFor(key);
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!stream) return nullptr;
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(image_->GetDocument());
  std::shared_ptr<CPdfiumImage> mask = cache ? cache->GetImage(stream) : nullptr;
  if (!mask) return Fail<IPdfImageXObject*>(PdfErrorCode::kLoadFailed, nullptr);
  return CreateImageXObjectRef(std::move(mask), formResources_, pageResources_);
}

bool CPdfImageXObject::SetMaskFor(const char* key, IPdfImageXObject* mask) {
  std::shared_ptr<CPdfiumImage> other = GetEngineImageXObject(mask);
  // The mask is stored as a reference to an object number, so an inline image, which is not an
  // object of its own, can't serve as one.
  if (!other || other->IsInline()) return Fail(PdfErrorCode::kInvalidArgument, false);
  if (image_->IsInline()) return Fail(PdfErrorCode::kInvalidOperation, false);
  CPdfiumDictionary* dict = image_->GetDict();
  CPdfiumDocument* document = image_->GetDocument();
  // Object number 0 means the mask is not an indirect object, so there would be nothing to refer
  // to.
  if (!dict || !other->GetStream() || !other->GetObjNum() || !document) {
    return Fail(PdfErrorCode::kLoadFailed, false);
  }
  // An image is never its own mask: the reference would make the image
  // decode itself without end.
  if (other->GetStream() == image_->GetStream()) return Fail(PdfErrorCode::kInvalidArgument, false);
  // Stores a reference and not the stream: for a mask that is object 12 the entry reads 12 0 R. An
  // earlier entry under the key is replaced.
  dict->SetNewFor<CPdfiumReference>(key, document, other->GetObjNum());
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

// In PDF a Mask entry may also be an array of colour ranges; that is no stream, so GetMaskFor
// returns null with success for it.
IPdfImageXObject* CPdfImageXObject::GetMask() { return GetMaskFor("Mask"); }

bool CPdfImageXObject::SetMask(IPdfImageXObject* mask) { return SetMaskFor("Mask", mask); }

IPdfImageXObject* CPdfImageXObject::GetSoftMask() { return GetMaskFor("SMask"); }

bool CPdfImageXObject::SetSoftMask(IPdfImageXObject* mask) { return SetMaskFor("SMask", mask); }

bool CPdfImageXObject::IsImageMask() {
  const CPdfiumDictionary* dict = image_->GetDict();
  return dict && dict->GetBooleanFor("ImageMask", false);
}

bool CPdfImageXObject::IsInline() { return image_->IsInline(); }

bool CPdfImageXObject::EraseRect(const PdfRect& rect, IPdfColor* color) {
  PdfRef<IPdfColorSpace> space(GetColorSpace());
  CImageEditContext context;
  // The steps depend on each other: nothing is erased unless the image loads, and nothing is
  // written back unless the erase succeeds.
  return context.Load(image_, space.Get(), CImageEditContext::kKindImage) && context.EraseRect(rect, color) &&
         context.WriteBack();
}

IPdfStream* CPdfImageXObject::GetMetadata() {
  const CPdfiumDictionary* dict = image_->GetDict();
  const CPdfiumStream* metadata = dict ? dict->GetStreamFor("Metadata") : nullptr;
  // As in GetStream, absent data gives an empty stream object and not null.
  if (!metadata) return new (std::nothrow) CMemoryStream(std::vector<uint8_t>());
  return NewMemoryStream(metadata);
}

bool CPdfImageXObject::RemoveMetadata() {
  CPdfiumDictionary* dict = image_->GetDict();
  // With no metadata the work is already done, so the image is not loaded and rewritten for
  // nothing.
  if (!dict || !dict->KeyExist("Metadata")) return true;
  dict->RemoveFor("Metadata");
  PdfRef<IPdfColorSpace> space(GetColorSpace());
  CImageEditContext context;
  // The entry was removed above, so the result is true even when the image can't be loaded; the
  // write-back is then skipped.
  if (context.Load(image_, space.Get(), CImageEditContext::kKindImage)) context.WriteBack();
  return true;
}

IPdfImageXObject* CPdfImageXObject::CropImage(const PdfRect& rect) {
  PdfRef<IPdfColorSpace> space(GetColorSpace());
  CImageEditContext context;
  if (!context.Load(image_, space.Get(), CImageEditContext::kKindImage)) return nullptr;
  // The cropped image comes back as a separate object, and nothing is written back to this one. It
  // keeps the same resources, so named colour spaces still resolve.
  std::shared_ptr<CPdfiumImage> cropped = context.Crop(rect);
  return cropped ? CreateImageXObjectRef(std::move(cropped), formResources_, pageResources_) : nullptr;
}

bool CPdfImageXObject::SetImageMask(bool mask) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumDictionary* dict = image_->GetDict();
  if (!dict) return true;
  if (mask) {
    dict->SetNewFor<CPdfiumBoolean>("ImageMask", true);
  } else {
    // Removing the entry is enough to clear the flag, because IsImageMask reads a missing entry as
    // false.
    dict->RemoveFor("ImageMask");
  }
  // The image is given its own stream again after the dictionary has changed, so the order
  // matters: done earlier, it would still meet the old entry.
  if (image_->GetStream()) image_->SetStream(image_->GetStream());
  return true;
}

IPdfArray* CPdfImageXObject::GetDecode() {
  CPdfiumDictionary* dict = image_->GetDict();
  CPdfiumArray* decode = dict ? dict->GetArrayFor("Decode") : nullptr;
  // The array stays part of the image's dictionary, hence false here, where GetBitmap and
  // SaveToBuffer pass true with what they release.
  return decode ? NewArrayObject(decode, false) : nullptr;
}
