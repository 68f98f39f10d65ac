#pragma once

// CIteratorPictureFile: a picture item holding the bytes of a picture file.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/hwpx_tinyxml/iterator/page/iterator_element.h"

namespace hwpx_tinyxml {

class CIteratorPictureFile : public CIteratorElement {
 public:
  CIteratorPictureFile() = default;
  uint32_t GetKind() const override { return kPageItemPictureFile; }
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
};

}  // namespace hwpx_tinyxml
