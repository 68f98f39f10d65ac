#pragma once

// CIteratorPictureFile: a picture item holding the bytes of a picture file.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/hwpx_iterator/iterator/page/iterator_element.h"

namespace hwpx_iterator {

class CIteratorPictureFile : public CIteratorElement {
 public:
  CIteratorPictureFile() = default;
  // A picture item of another picture kind (0x30000 to 0x30050) holding
  // the bytes of its file: 0x30020 PNG, 0x30040 GIF, 0x30050 TIFF.
  explicit CIteratorPictureFile(uint32_t kind) : kind_(kind) {}
  uint32_t GetKind() const override { return kind_; }
  std::shared_ptr<CIteratorElement> Clone() const override;

  uint32_t GetPixelWidth() const { return pixelWidth; }
  uint32_t GetPixelHeight() const { return pixelHeight; }
  // The first byte and the end of the picture bytes; answers the end.
  const uint8_t* GetData(const uint8_t** first, const uint8_t** end) const;

  uint32_t pixelWidth = 0;
  uint32_t pixelHeight = 0;
  std::vector<uint8_t> data;

 protected:
  CIteratorPictureFile(const CIteratorPictureFile&) = default;

 private:
  uint32_t kind_ = kPageItemPictureFile;
};

}  // namespace hwpx_iterator
