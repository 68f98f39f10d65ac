/*
 * Reads and writes picture blocks, held as a header and raw bytes except for JPEG, whose
 * identifiers, tag and image data become fields. ReadBlip looks at the next record's type, creates
 * the matching class and lets its virtual Read take the record; WriteBlip relies on the same
 * dispatch. The instance in a JPEG block's header decides how many 16-byte identifiers stand
 * before the tag.
 */
#include "writers/office97/officeart/blip.h"

namespace officeart {

namespace {
bool HasOneIdentifierOnRead(uint16_t instance) { return instance == 0x46A || instance == 0x6E2; }
bool HasTwoIdentifiersOnWrite(uint16_t instance) { return instance == 0x46B || instance == 0x6E3; }
}  // namespace

bool IsBlipType(uint16_t type) { return type >= kRecTypeBlipFirst && type <= kRecTypeBlipLast; }
bool IsBStoreFileBlockType(uint16_t type) { return type == kRecTypeFbse || IsBlipType(type); }

void CBStoreFileBlock::Read(const Stream& stream) {
  ReadOfficeArtContainer(stream, header, IsBStoreFileBlockType, [&] {
    content = ppt97::ReadBytes(*stream, static_cast<int32_t>(header.recLen));
  }, true);
}

void CBStoreFileBlock::Write(const Stream& stream) {
  WriteOfficeArtContainer(stream, header, IsBStoreFileBlockType, [&] {
    if (!content.empty()) stream->Write(content.data(), static_cast<int64_t>(content.size()));
  });
}

uint64_t CBStoreFileBlock::GetRecordSize() const { return 8 + content.size(); }

void CBlipJpeg::Read(const Stream& stream) {
  ReadOfficeArtContainer(stream, header, kRecTypeBlipJpeg, [&] {
    IBinaryStream& s = *stream;
    s.Read(rgbUid1, 16);
    int64_t n;
    if (HasOneIdentifierOnRead(ppt97::GetRecordInstance(header))) {
      s.Read(&tag, 1);
      // 17 is one 16-byte identifier plus the tag byte; with two identifiers it is 33. A recLen of
      // 117 under instance 0x46A thus leaves 100 bytes of image data.
      n = static_cast<int32_t>(header.recLen - 17);
    } else {
      s.Read(rgbUid2, 16);
      s.Read(&tag, 1);
      n = static_cast<int32_t>(header.recLen - 33);
    }
    // A recLen with no room for image data makes n zero or negative, and `data` then keeps what it
    // held.
    if (n >= 1) data = ppt97::ReadBytes(s, n);
  }, true);
}

void CBlipJpeg::Write(const Stream& stream) {
  WriteOfficeArtContainer(stream, header, kRecTypeBlipJpeg, [&] {
    IBinaryStream& s = *stream;
    s.Write(rgbUid1, 16);
    if (HasTwoIdentifiersOnWrite(ppt97::GetRecordInstance(header))) s.Write(rgbUid2, 16);
    s.Write(&tag, 1);
    if (!data.empty()) s.Write(data.data(), static_cast<int64_t>(data.size()));
  });
}

uint64_t CBlipJpeg::GetRecordSize() const {
  return 8 + (HasTwoIdentifiersOnWrite(ppt97::GetRecordInstance(header)) ? 33 : 17) + data.size();
}

void ReadBlip(const Stream& stream, std::shared_ptr<CBStoreFileBlock>& blip) {
  if (!stream) return;
  const uint16_t type = ppt97::PeekRecordType(*stream);
  if (!IsBlipType(type)) return;
  std::shared_ptr<CBStoreFileBlock> block;
  if (type == kRecTypeBlipJpeg)
    block = std::make_shared<CBlipJpeg>();
  else
    block = std::make_shared<CBlip>();
  // Set before the read, so if Read throws, `blip` already holds the new block, filled only as far
  // as the read got.
  blip = block;
  block->Read(stream);
}

void WriteBlip(const Stream& stream, const std::shared_ptr<CBStoreFileBlock>& blip) {
  if (stream && blip) blip->Write(stream);
}

uint64_t GetBlipSize(const CBlipJpeg& jpeg) {
  return jpeg.data.size() + (HasOneIdentifierOnRead(ppt97::GetRecordInstance(jpeg.header)) ? 25 : 41);
}

}  // namespace officeart
