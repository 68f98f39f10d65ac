#pragma once

// PicfAndOfficeArtData: the record of an inline picture in the Data
// stream: a 68-byte PICF kept raw (lcb at 0, mfpf.mm at 6), the picture
// name when mm is 0x66 (a count byte and up to 255 bytes), then the
// picture's shape container and the picture store blocks it uses (an
// FBSE with its BLIP), up to lcb.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "writers/office97/doc/tables/stream_io.h"
#include "writers/office97/officeart/blip.h"
#include "writers/office97/officeart/sp_container.h"

namespace doc97 {

inline constexpr uint16_t kPicfMmShapeFile = 0x66;

struct PicfAndOfficeArtData {
  std::array<uint8_t, 68> picf{};
  uint8_t cchPicName = 0;
  std::string picName;
  officeart::CSpContainerData shape;
  // The picture store blocks the shape uses, behind its container.
  std::vector<std::shared_ptr<officeart::CBStoreFileBlock>> fileBlocks;

  uint16_t GetMm() const { return static_cast<uint16_t>(picf[6] | picf[7] << 8); }
  void SetMm(uint16_t mm);
  uint32_t GetLcb() const;
};

void ReadPicfAndOfficeArtData(PicfAndOfficeArtData& record, const Stream& stream);
// A non-empty name sets mm to 0x66; a name over 255 bytes is cut to 255.
// lcb is set to the bytes written (PICF, name part and shape container).
void WritePicfAndOfficeArtData(PicfAndOfficeArtData& record, const Stream& stream);

}  // namespace doc97
