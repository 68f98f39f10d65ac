#pragma once

// CEncodedPictureStore: the JPEG encodings of the pictures cut from page
// images, kept with their pixels, so that a picture whose pixels, size and
// resolution equal those of one encoded before (a logo or a background on
// every page) takes those bytes instead of being encoded again. Pictures
// of 24 bits without alpha and of at most kMaxStoredPicturePixelBytes pixel
// bytes are kept, within kMaxEncodedPictureStoreBytes in all, the oldest
// let go first. Safe on several threads.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace image {
class PixelImage;
}

class CEncodedPictureStore {
 public:
  // The store of the process.
  static CEncodedPictureStore& Get();

  // The JPEG bytes `picture` encodes into, from the store when a picture of
  // the same pixels and settings was kept, else encoded here and kept;
  // false when the encoder fails.
  bool EncodeJpeg(const image::PixelImage& picture, std::vector<uint8_t>* bytes);

  // Bytes kept (pixels and encodings), and pictures kept.
  size_t GetSize() const;
  size_t GetCount() const;
  // Lets go of every picture kept.
  void Clear();

 private:
  struct Entry {
    uint64_t hash = 0;
    int width = 0;
    int height = 0;
    int xDpi = 0;
    int yDpi = 0;
    int quality = 0;
    int order = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> encoded;
  };

  // The entry's key fields and packed rows of `picture`; false when such a
  // picture is not kept.
  static bool Describe(const image::PixelImage& picture, Entry* entry);

  mutable std::mutex lock_;
  std::deque<Entry> entries_;
  size_t bytes_ = 0;
};
