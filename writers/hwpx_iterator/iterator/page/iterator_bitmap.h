#pragma once

// CIteratorBitmap: a picture item holding a whole BMP file in memory (a
// 14-byte file header, the 40-byte information header, pixel rows). Header
// fields are read only when the bytes hold them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "writers/hwpx_iterator/iterator/page/iterator_element.h"

namespace hwpx_iterator {

inline constexpr size_t kBmpFileHeaderSize = 14;
inline constexpr size_t kBmpMinimumSize = 59;

class CIteratorBitmap : public CIteratorElement {
 public:
  // 59 bytes: the two headers of an empty 24-bit picture and five zeros.
  CIteratorBitmap();
  uint32_t GetKind() const override { return kPageItemBitmap; }
  std::shared_ptr<CIteratorElement> Clone() const override;

  // The information header's width and height; 0 when the bytes are too
  // short to hold them.
  uint32_t GetWidth() const;
  uint32_t GetHeight() const;
  // The bytes after the file header, to the end; both outputs are the end
  // when there is no byte after the file header.
  const uint8_t* GetData(const uint8_t** first, const uint8_t** end) const;
  // Fewer than 59 bytes, or no width or height.
  bool IsEmpty() const;
  // Writes the bytes to `path` (a new temporary file when empty), unless
  // they were already saved there; answers the file's path in `saved`.
  bool SaveToFile(std::wstring* saved, const std::wstring& path);

  std::vector<uint8_t> bytes;
  std::wstring savedPath;

 protected:
  CIteratorBitmap(const CIteratorBitmap&) = default;
};

}  // namespace hwpx_iterator
