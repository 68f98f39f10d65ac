#include "layout/pipeline/encoded_picture_store.h"

#include <cstring>
#include <utility>

#include "layout/pipeline/limits.h"
#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"

namespace {

// FNV-1a over 8-byte words, then the tail: a quick check before the bytes
// are compared.
uint64_t HashBytes(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 1469598103934665603ull;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof(word));
    hash = (hash ^ word) * 1099511628211ull;
  }
  for (; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

}  // namespace

CEncodedPictureStore& CEncodedPictureStore::Get() {
  static CEncodedPictureStore store;
  return store;
}

bool CEncodedPictureStore::Describe(const image::PixelImage& picture, Entry* entry) {
  if (!picture.IsValid() || picture.Bpp() != 24 || picture.AlphaIsValid()) return false;
  const size_t rowBytes = static_cast<size_t>(picture.Width()) * 3;
  const size_t total = rowBytes * static_cast<size_t>(picture.Height());
  if (total > kMaxStoredPicturePixelBytes) return false;
  entry->width = picture.Width();
  entry->height = picture.Height();
  entry->xDpi = picture.XDpi();
  entry->yDpi = picture.YDpi();
  entry->quality = picture.JpegQuality();
  entry->order = static_cast<int>(picture.Order());
  entry->pixels.resize(total);
  for (int y = 0; y < picture.Height(); ++y)
    std::memcpy(entry->pixels.data() + static_cast<size_t>(y) * rowBytes, picture.Row(y), rowBytes);
  entry->hash = HashBytes(entry->pixels);
  return true;
}

bool CEncodedPictureStore::EncodeJpeg(const image::PixelImage& picture, std::vector<uint8_t>* bytes) {
  Entry probe;
  const bool keepable = Describe(picture, &probe);
  auto same = [&probe](const Entry& kept) {
    return kept.hash == probe.hash && kept.width == probe.width && kept.height == probe.height &&
           kept.xDpi == probe.xDpi && kept.yDpi == probe.yDpi && kept.quality == probe.quality &&
           kept.order == probe.order && kept.pixels == probe.pixels;
  };
  if (keepable) {
    std::lock_guard<std::mutex> guard(lock_);
    for (const Entry& kept : entries_) {
      if (same(kept)) {
        *bytes = kept.encoded;
        return true;
      }
    }
  }
  if (image::Encode(picture, image::ImageFormat::kJpeg, bytes) != image::Status::kOk) return false;
  if (!keepable) return true;
  probe.encoded = *bytes;
  const size_t size = probe.pixels.size() + probe.encoded.size();
  if (size > kMaxEncodedPictureStoreBytes) return true;
  std::lock_guard<std::mutex> guard(lock_);
  for (const Entry& kept : entries_) {
    if (same(kept)) return true;
  }
  while (!entries_.empty() && bytes_ + size > kMaxEncodedPictureStoreBytes) {
    bytes_ -= entries_.front().pixels.size() + entries_.front().encoded.size();
    entries_.pop_front();
  }
  bytes_ += size;
  entries_.push_back(std::move(probe));
  return true;
}

size_t CEncodedPictureStore::GetSize() const {
  std::lock_guard<std::mutex> guard(lock_);
  return bytes_;
}

size_t CEncodedPictureStore::GetCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_.size();
}

void CEncodedPictureStore::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  entries_.clear();
  bytes_ = 0;
}
