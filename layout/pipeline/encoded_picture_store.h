#pragma once

// CEncodedPictureStore: the JPEG encodings of the pictures cut from page
// images, kept under a SHA-256 digest of their pixels, so that a picture
// whose pixels, size and resolution equal those of one encoded before (a
// logo or a background on every page) takes those bytes instead of being
// encoded again. Only the digests and the encodings are kept, not the
// pixels, and an encoding only once its pixels come a second time (the
// first time only the key is noted). Pictures of 24 bits without alpha and of at most
// kMaxStoredPicturePixelBytes pixel bytes are kept, within
// kMaxEncodedPictureStoreBytes of encodings in all, the oldest let go
// first. Safe on several threads.

#include <array>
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
  // the same pixels and settings was kept, else encoded here (and kept
  // when it was seen before);
  // false when the encoder fails.
  bool EncodeJpeg(const image::PixelImage& picture, std::vector<uint8_t>* bytes);

  // Bytes of the encodings kept, and pictures kept.
  size_t GetSize() const;
  size_t GetCount() const;
  // Lets go of every picture kept.
  void Clear();

 private:
  struct Entry {
    std::array<uint8_t, 32> digest{};
    int width = 0;
    int height = 0;
    int xDpi = 0;
    int yDpi = 0;
    int quality = 0;
    int order = 0;
    std::vector<uint8_t> encoded;

    bool SameKey(const Entry& other) const {
      return digest == other.digest && width == other.width && height == other.height && xDpi == other.xDpi &&
             yDpi == other.yDpi && quality == other.quality && order == other.order;
    }
  };

  // The entry's key fields and the digest of the packed rows of
  // `picture`; false when such a picture is not kept.
  static bool Describe(const image::PixelImage& picture, Entry* entry);

  // Keys of pictures encoded once and not kept, the oldest let go first.
  static constexpr size_t kSeenPictureKeys = 256;

  mutable std::mutex lock_;
  std::deque<Entry> entries_;
  std::deque<Entry> seen_;  // without encodings
  size_t bytes_ = 0;
};
