#pragma once

// CFaceStreamReader: random-access reads of the font file behind a
// FreeType face, through the face's own stream (memory or file). The
// stream's position is put back when the reader goes, so FreeType finds
// its stream as it left it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pdf/font/pdfium_freetype_types.h"

class CFaceStreamReader {
 public:
  explicit CFaceStreamReader(FT_Face face);
  ~CFaceStreamReader();
  CFaceStreamReader(const CFaceStreamReader&) = delete;
  CFaceStreamReader& operator=(const CFaceStreamReader&) = delete;

  // True when the face has a stream to read.
  bool IsValid() const { return valid_; }
  // The file's size in bytes.
  uint64_t Size() const { return size_; }
  // The face's index in its collection (0 for a single font).
  uint32_t FaceIndex() const { return faceIndex_; }
  // Reads exactly `size` bytes at `offset`; false for a read past the end
  // or a short read.
  bool ReadAt(uint64_t offset, size_t size, uint8_t* out) const;
  // The same into a vector (resized to `size`).
  bool ReadAt(uint64_t offset, size_t size, std::vector<uint8_t>* out) const;

 private:
  void* stream_ = nullptr;
  uint64_t size_ = 0;
  unsigned long savedPosition_ = 0;
  uint32_t faceIndex_ = 0;
  bool valid_ = false;
  mutable bool moved_ = false;
};
