/*
 * Reads and writes an inline picture record whose raw PICF steers the rest: its mm tells whether a
 * name part is present, and its lcb where the store blocks end. Writing also updates the record in
 * memory, including the name, its count, mm and lcb.
 */
#include "writers/office97/doc/tables/picf_and_office_art_data.h"

#include "writers/office97/officeart/dgg_container.h"
#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

void PicfAndOfficeArtData::SetMm(uint16_t mm) {
  picf[6] = static_cast<uint8_t>(mm);
  picf[7] = static_cast<uint8_t>(mm >> 8);
}

uint32_t PicfAndOfficeArtData::GetLcb() const {
  return static_cast<uint32_t>(picf[0] | picf[1] << 8 | picf[2] << 16) | static_cast<uint32_t>(picf[3]) << 24;
}

void ReadPicfAndOfficeArtData(PicfAndOfficeArtData& record, const Stream& stream) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  ppt97::RequireBytes(s, 68);
  s.Read(record.picf.data(), 68);
  if (record.GetMm() == kPicfMmShapeFile) {
    record.cchPicName = ReadU8(s);
    if (record.cchPicName != 0) ppt97::ReadAnsiString(record.picName, stream, record.cchPicName);
  }
  officeart::ReadSpContainerRecord(record.shape, stream);
  // The end is counted from the PICF's first byte. With start 100 and lcb 500 it is 600, and a
  // block is tried only while 8 bytes, the size of a record header, still fit: at 592 but not at
  // 593.
  const int64_t end = start + record.GetLcb();
  while (s.Tell() + 8 <= end) {
    auto block = officeart::ReadBStoreFileBlock(stream);
    if (!block) break;
    record.fileBlocks.push_back(block);
  }
}

void WritePicfAndOfficeArtData(PicfAndOfficeArtData& record, const Stream& stream) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  // The name's length must fit the single count byte.
  if (record.picName.size() > 0xFF) record.picName.resize(0xFF);
  if (!record.picName.empty()) record.SetMm(kPicfMmShapeFile);
  record.cchPicName = static_cast<uint8_t>(record.picName.size());
  const int64_t start = s.Tell();
  s.Write(record.picf.data(), 68);
  // With mm already 0x66 and no name, a zero count byte is still written, because the reader
  // expects one for that mm.
  if (record.GetMm() == kPicfMmShapeFile) {
    WriteU8(s, record.cchPicName);
    if (!record.picName.empty()) s.Write(record.picName.data(), static_cast<int64_t>(record.picName.size()));
  }
  officeart::WriteSpContainerRecord(record.shape, stream);
  for (const auto& block : record.fileBlocks) officeart::WriteBStoreFileBlock(stream, block);
  // The length is known only now, and it includes the store blocks, which the reader finds through
  // it.
  const uint32_t lcb = static_cast<uint32_t>(s.Tell() - start);
  for (int i = 0; i < 4; ++i) record.picf[i] = static_cast<uint8_t>(lcb >> (8 * i));
  PatchAt(s, start, lcb, 4);
}

}  // namespace doc97
