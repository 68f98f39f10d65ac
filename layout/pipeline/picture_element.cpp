/*
 * Wraps a picture whose work is done by callables supplied at construction: encoding, cutting and
 * colour probing are forwarded to them, with a fixed answer when one is empty. EncodeAhead can
 * park one encoded copy in memory. The next WriteImage of the same type uses that copy up, and
 * later writes run the encoder again.
 */
#include "layout/pipeline/picture_element.h"

#include <utility>

#include "layout/model/image_memory_stream.h"

CPictureElement::CPictureElement(const CPdfiumRect& area, int64_t pixelWidth, int64_t pixelHeight,
                                 std::shared_ptr<const void> image, Encoder encoder, Cutter cutter, ColorProbe probe)
    : CPageElement(LayoutItemKind::kGraphic),
      pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      image_(std::move(image)),
      encoder_(std::move(encoder)),
      cutter_(std::move(cutter)),
      probe_(std::move(probe)) {
  rect = area;
}

CPictureElement::~CPictureElement() = default;

// Without the clamp a negative size such as -1 would become a huge unsigned number.
uint64_t CPictureElement::GetWidth() const { return pixelWidth_ > 0 ? static_cast<uint64_t>(pixelWidth_) : 0; }

uint64_t CPictureElement::GetHeight() const { return pixelHeight_ > 0 ? static_cast<uint64_t>(pixelHeight_) : 0; }

bool CPictureElement::WriteImage(IImageOutputStream* stream, PageImageType type) const {
  if (hasEncoded_ && encodedType_ == type && stream) {
    // The bytes leave the element before the write, so a failed write loses them too and a retry
    // goes through the encoder.
    std::vector<uint8_t> bytes = std::exchange(encoded_, {});
    hasEncoded_ = false;
    return stream->Write(bytes.data(), bytes.size()) == bytes.size() && stream->Flush();
  }
  return encoder_ && stream && encoder_(stream, type);
}

bool CPictureElement::EncodeAhead(PageImageType type) {
  // An older copy goes first, so a failed encoding cannot leave earlier bytes for WriteImage to
  // pick up.
  hasEncoded_ = false;
  encoded_.clear();
  if (!encoder_) return false;
  CImageMemoryStream memory;
  if (!encoder_(&memory, type)) return false;
  encoded_ = memory.TakeBytes();
  encodedType_ = type;
  hasEncoded_ = true;
  return true;
}

std::shared_ptr<CPageElement> CPictureElement::MakeRasterCopy(const CPdfiumRect& area, const CLayoutPage* page) const {
  return cutter_ ? cutter_(area, page) : nullptr;
}

bool CPictureElement::GetDominantColor(const CPdfiumRect& area, const CLayoutPage* page, uint32_t* argb) const {
  return probe_ ? probe_(area, page, argb) : true;
}
