/*
 * EncodeJpeg keys a picture with Describe, looks for a kept encoding and otherwise encodes it,
 * then decides whether to keep the result. A key waits in seen_ after its first encoding and moves
 * to entries_ with its bytes after the second. One mutex guards both queues and bytes_, which
 * equals the sum of the encoding sizes in entries_.
 */
#include "layout/pipeline/encoded_picture_store.h"

#include <algorithm>

#include <utility>

#include "layout/pipeline/limits.h"
#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"
#include "platform/pdf/security/sha2.h"

CEncodedPictureStore& CEncodedPictureStore::Get() {
  static CEncodedPictureStore store;
  return store;
}

bool CEncodedPictureStore::Describe(const image::PixelImage& picture, Entry* entry) {
  if (!picture.IsValid() || picture.Bpp() != 24 || picture.AlphaIsValid()) return false;
  const size_t rowBytes = static_cast<size_t>(picture.Width()) * 3;
  const size_t total = rowBytes * static_cast<size_t>(picture.Height());
  // At a limit of 1048576 bytes, 600 x 500 pixels (900000 bytes) pass and 700 x 500 (1050000) do
  // not.
  if (total > kMaxStoredPicturePixelBytes) return false;
  entry->width = picture.Width();
  entry->height = picture.Height();
  entry->xDpi = picture.XDpi();
  entry->yDpi = picture.YDpi();
  entry->quality = picture.JpegQuality();
  entry->order = static_cast<int>(picture.Order());
  CPdfiumSha256 digest;
  // Only the pixel bytes of each row are hashed, so row padding cannot make equal pictures differ.
  for (int y = 0; y < picture.Height(); ++y) digest.Update(picture.Row(y), rowBytes);
  entry->digest = digest.Finish();
  return true;
}

bool CEncodedPictureStore::EncodeJpeg(const image::PixelImage& picture, std::vector<uint8_t>* bytes) {
  Entry probe;
  const bool keepable = Describe(picture, &probe);
  auto same = [&probe](const Entry& kept) { return kept.SameKey(probe); };
  if (keepable) {
    std::lock_guard<std::mutex> guard(lock_);
    for (const Entry& kept : entries_) {
      if (same(kept)) {
        *bytes = kept.encoded;
        return true;
      }
    }
  }
  // Encoding runs without the lock so that other threads need not wait for it.
  if (image::Encode(picture, image::ImageFormat::kJpeg, bytes) != image::Status::kOk) return false;
  if (!keepable) return true;
  const size_t size = bytes->size();
  if (size > kMaxEncodedPictureStoreBytes) return true;
  std::lock_guard<std::mutex> guard(lock_);
  // Another thread may have kept the same picture while the lock was free; a second copy would
  // count its bytes twice.
  for (const Entry& kept : entries_) {
    if (same(kept)) return true;
  }
  // Most pictures of a document come once: only a picture seen before
  // has its encoding kept, the first sight leaves its key alone.
  auto seen = std::find_if(seen_.begin(), seen_.end(), same);
  if (seen == seen_.end()) {
    if (seen_.size() >= kSeenPictureKeys) seen_.pop_front();
    seen_.push_back(probe);
    return true;
  }
  seen_.erase(seen);
  probe.encoded = *bytes;
  // Room is made from the front, in order of insertion; a hit does not move an entry back. With
  // 2000000 bytes held, a new 150000 passes the limit of 2097152, so the front entry goes. The
  // size check above ensures that an emptied queue has room.
  while (!entries_.empty() && bytes_ + size > kMaxEncodedPictureStoreBytes) {
    bytes_ -= entries_.front().encoded.size();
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
  seen_.clear();
  bytes_ = 0;
}
