#pragma once

// Picture store file blocks: the base of FBSEs and BLIPs, BLIPs of any type
// held opaquely, and the JPEG BLIP (0xF01D) read by its fields. Blocks are
// handled through shared pointers so that one list holds either kind.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/office97/officeart/record_framework.h"

namespace officeart {

inline constexpr uint16_t kRecTypeFbse = 0xF007;
inline constexpr uint16_t kRecTypeBlipFirst = 0xF018;
inline constexpr uint16_t kRecTypeBlipLast = 0xF117;
inline constexpr uint16_t kRecTypeBlipJpeg = 0xF01D;

// 0xF007 and the BLIP types 0xF018 to 0xF117.
bool IsBStoreFileBlockType(uint16_t type);
bool IsBlipType(uint16_t type);

class CBStoreFileBlock {
 public:
  virtual ~CBStoreFileBlock() = default;
  // The opaque forms: a strict read of an FBSE or BLIP type whose recLen
  // bytes become the content, and the content written back.
  virtual void Read(const Stream& stream);
  virtual void Write(const Stream& stream);
  // The bytes Write produces, header included.
  virtual uint64_t GetRecordSize() const;

  OfficeArtRecordHeader header;
  std::vector<uint8_t> content;
};

// A BLIP of any type but JPEG, held as header and content bytes.
class CBlip : public CBStoreFileBlock {};

// recInstance 0x46A and 0x6E2 carry one identifier, 0x46B and 0x6E3 two.
// The reader expects two identifiers for any other instance, the writer
// writes one.
class CBlipJpeg : public CBStoreFileBlock {
 public:
  void Read(const Stream& stream) override;
  void Write(const Stream& stream) override;
  uint64_t GetRecordSize() const override;

  uint8_t rgbUid1[16] = {};
  uint8_t rgbUid2[16] = {};
  uint8_t tag = 0;
  std::vector<uint8_t> data;
};

// Reads the BLIP at the position into `blip` (a new CBlipJpeg for 0xF01D, a
// CBlip for other BLIP types); at any other record nothing is read and
// `blip` keeps what it held.
void ReadBlip(const Stream& stream, std::shared_ptr<CBStoreFileBlock>& blip);
void WriteBlip(const Stream& stream, const std::shared_ptr<CBStoreFileBlock>& blip);
// The JPEG BLIP's record size with header: data + 25 for the one-identifier
// instances 0x46A and 0x6E2, data + 41 for every other.
uint64_t GetBlipSize(const CBlipJpeg& jpeg);

}  // namespace officeart
