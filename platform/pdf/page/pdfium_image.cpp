#include "platform/pdf/page/pdfium_image.h"

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

uint32_t ReadDimension(const CPdfiumDictionary* dict, std::string_view key) {
  const float value = dict->GetNumberFor(key);
  if (!(value >= 1.0f) || value > static_cast<float>(pdfium_limits::kMaxImageDimension)) return 0;
  return static_cast<uint32_t>(value);
}

}  // namespace

CPdfiumImage::CPdfiumImage(CPdfiumDocument* document, CPdfiumStream* stream) : document_(document), stream_(stream) {
  ReadDict();
}

CPdfiumImage::CPdfiumImage(CPdfiumDocument* document, std::unique_ptr<CPdfiumStream> stream)
    : document_(document), owned_(std::move(stream)), stream_(owned_.get()) {
  ReadDict();
}

CPdfiumImage::~CPdfiumImage() = default;

CPdfiumDictionary* CPdfiumImage::GetDict() const { return stream_ ? stream_->GetDict() : nullptr; }

uint32_t CPdfiumImage::GetObjNum() const { return stream_ && !owned_ ? stream_->GetObjNum() : 0; }

CPdfiumDictionary* CPdfiumImage::GetOC() const { return stream_ ? stream_->GetDict()->GetDictFor("OC") : nullptr; }

void CPdfiumImage::SetStream(CPdfiumStream* stream) {
  // An inline image given its own stream again (after its data changed)
  // keeps owning it; any other stream ends the ownership.
  if (stream != owned_.get()) owned_.reset();
  stream_ = stream;
  ReadDict();
}

void CPdfiumImage::ReadDict() {
  const CPdfiumDictionary* dict = GetDict();
  if (!dict) return;
  width_ = ReadDimension(dict, "Width");
  height_ = ReadDimension(dict, "Height");
  mask_ = dict->GetBooleanFor("ImageMask");
  bitsPerComponent_ = mask_ ? 1 : dict->GetIntegerFor("BitsPerComponent");
  interpolate_ = dict->GetBooleanFor("Interpolate");
}
