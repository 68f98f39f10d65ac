/*
 * Presents a shading pattern to the host: its dictionary entries, its colour space and its object
 * as bytes. Most reads go to the pattern or to the dictionary under its object, while
 * LoadFromBuffer checks new bytes first, then rewrites that object in place and reloads the
 * pattern. The wrapper shares ownership of the pattern with those who obtained it through
 * GetEngineShading.
 */
#include "hostapi/pageobjects/pdf_shading.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/base/pdf_buffer.h"
#include "pdf/model/object_cloner.h"
#include "pdf/model/page_content_ref.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/pageobjects/pdf_color_space.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"

namespace {

// The shading's dictionary: the object itself, or a stream's dictionary.
const CPdfiumDictionary* DictOf(const CPdfiumShadingPattern* shading) {
  const CPdfiumObject* object = shading ? shading->GetShadingObject() : nullptr;
  return object ? object->GetDict() : nullptr;
}

}  // namespace

IPdfShading* CreateShadingObject(std::shared_ptr<CPdfiumShadingPattern> shading) {
  // Keeps null out of the wrapper, whose methods use the pattern without testing it.
  if (!shading) return nullptr;
  auto* made = new (std::nothrow) CPdfShading(std::move(shading));
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

// Asks for the wrapper rather than the raw pattern, because only the wrapper's shared pointer can
// give the caller a share in ownership.
std::shared_ptr<CPdfiumShadingPattern> GetEngineShading(IPdfUnknown* shading) {
  void* out = nullptr;
  if (!shading || !shading->QueryInterface(kShadingSelfId, &out) || !out) return nullptr;
  return static_cast<CPdfShading*>(out)->GetShading();
}

bool CPdfShading::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (id == kShadingObjectId) {
    // A bare pointer without ownership: it must not be used once the pattern is released.
    if (out) *out = shading_.get();
    return true;
  }
  if (id == kShadingSelfId) {
    if (out) *out = this;
    return true;
  }
  return false;
}

uint32_t CPdfShading::GetObjectNumber() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumObject* object = shading_->GetShadingObject();
  return object ? object->GetObjNum() : 0;
}

// The object read must load as a shading of the same form (dictionary or
// stream) before it replaces the shading's object in place; the object
// keeps its number, so every user of the number draws the new shading.
bool CPdfShading::LoadFromBuffer(IPdfBuffer* buffer) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumObject* target = shading_->GetShadingObject();
  CPdfiumDocument* document = shading_->GetDocument();
  const uint8_t* data = buffer ? buffer->GetData() : nullptr;
  const int32_t size = buffer ? buffer->GetSize() : 0;
  PdfObjectPtr read;
  // The order of the tests matters: the vector is built only after the data pointer and size have
  // passed, and the type tests need an object that was read. A stream is not accepted for a
  // dictionary, nor the reverse, since the target is filled in place and cannot change its kind.
  if (!target || !document || !data || size <= 0 ||
      !CObjectCloner::LoadFromBuffer(&read, document, std::vector<uint8_t>(data, data + size), kArchiveCloneOptions) ||
      !read || read->IsStream() != target->IsStream() || (!read->IsStream() && !read->IsDictionary())) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return false;
  }
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document);
  // A trial load whose result is dropped. It runs before the target is touched, so bytes that make
  // no shading leave the document's object as it was. The identity matrix will do, because only
  // success counts here.
  if (!CPdfiumShadingPattern::Load(document, read.get(), true, CPdfiumMatrix(), cache)) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return false;
  }
  if (target->IsStream()) {
    ReplaceStreamContent(target->AsStream(), *read->AsStream());
  } else {
    CPdfiumDictionary* dict = target->AsDictionary();
    dict->Clear();
    const CPdfiumDictionary* source = read->AsDictionary();
    for (size_t i = 0; i < source->GetCount(); ++i) {
      // Cloned because `read` still owns its values and releases them when this method ends.
      dict->SetFor(source->GetKeyAt(i).AsView(), source->GetValueAt(i)->Clone());
    }
  }
  // Now loads from the target, the object that stays in the document, and carries over the matrix
  // of the old pattern, which the new bytes do not supply.
  if (auto reloaded = CPdfiumShadingPattern::Load(document, target, true, shading_->GetPatternMatrix(), cache)) {
    shading_ = std::move(reloaded);
  }
  return true;
}

IPdfBuffer* CPdfShading::SaveToBuffer() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto bytes = std::make_unique<std::vector<uint8_t>>();
  // Uses the same clone options as LoadFromBuffer, so both sides agree on the format. An empty
  // result counts as failure.
  if (!CObjectCloner(shading_->GetShadingObject()).SaveToBuffer(bytes.get(), kArchiveCloneOptions) ||
      bytes->empty()) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // The vector leaves the unique pointer here, so the buffer is responsible for it from now on.
  return NewBuffer(bytes.release(), true);
}

int32_t CPdfShading::GetShadingType() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return static_cast<int32_t>(shading_->GetShadingType());
}

IPdfColorSpace* CPdfShading::GetColorSpace() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // A view: the pattern keeps the space.
  auto* space = const_cast<CPdfiumColorSpace*>(shading_->GetColorSpace());
  // A shared pointer with an empty owner points to the space without counting or deleting it. The
  // result must therefore not be used after the pattern is gone.
  return CreateColorSpaceObject(std::shared_ptr<CPdfiumColorSpace>(std::shared_ptr<CPdfiumColorSpace>(), space));
}

// The return value tells whether a background entry exists, not whether a colour was computed: if
// the colour space or the numbers do not yield one, the result is true and `argb` is left
// untouched. Callers should set it beforehand.
bool CPdfShading::GetBackground(uint32_t* argb) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumDictionary* dict = DictOf(shading_.get());
  const CPdfiumArray* background = dict ? dict->GetArrayFor("Background") : nullptr;
  if (!background) return false;
  const CPdfiumColorSpace* space = shading_->GetColorSpace();
  // Guards the reads below, one number per component. Surplus numbers are ignored.
  if (!space || background->GetCount() < space->CountComponents()) return true;
  std::vector<float> values(space->CountComponents());
  for (size_t i = 0; i < values.size(); ++i) values[i] = background->GetNumberAt(i);
  float rgb[3];
  if (!ColorSpaceToRgb(*space, values.data(), rgb)) return true;
  // Clamping comes before the conversion, as a negative float has no valid unsigned value.
  // Fractions are cut off, so 0.5 gives 127; red 1, green 0.5 and blue 0 pack to 0xFFFF7F00.
  auto byte = [](float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); };
  if (argb) *argb = 0xFF000000u + byte(rgb[0]) * 65536u + byte(rgb[1]) * 256u + byte(rgb[2]);
  return true;
}

PdfRect CPdfShading::GetBBox() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumDictionary* dict = DictOf(shading_.get());
  if (!dict || !dict->GetArrayFor("BBox")) return PdfRect{};
  // The stored box is in the shading's own coordinates. With a matrix that doubles both axes, a
  // box from 0, 0 to 10, 20 comes back as 0, 0 to 20, 40.
  return CastToPublicRect(shading_->GetPatternMatrix().TransformRect(dict->GetRectFor("BBox")));
}

bool CPdfShading::IsAntiAlias() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumDictionary* dict = DictOf(shading_.get());
  return dict && dict->GetBooleanFor("AntiAlias", false);
}
