/*
 * Reads and writes the document-wide drawing group with its identifier clusters, picture store,
 * property tables and colour lists. ReadDggContainer and WriteDggContainer call the child
 * functions in the same order, which is the file layout. The store holds picture entries and bare
 * pictures behind one base class, and ReadBStoreFileBlock picks between them by the type it peeks.
 * The cluster and block counts steer the reading and are set anew from the vectors when a drawing
 * group is written.
 */
#include "writers/office97/officeart/dgg_container.h"

#include "writers/office97/officeart/limits.h"

namespace officeart {

void CFbse::Read(const Stream& stream) {
  ReadOfficeArtContainer(stream, header, kRecTypeFbse, [&] {
    IBinaryStream& s = *stream;
    // The fixed fields take 36 bytes in the file. They are read one by one because the object also
    // has a vtable pointer and padding, so its memory layout is not that of the file.
    s.Read(&btWin32, 1);
    s.Read(&btMacOS, 1);
    s.Read(rgbUid, 16);
    s.Read(&tag, 2);
    s.Read(&size, 4);
    s.Read(&cRef, 4);
    s.Read(&foDelay, 4);
    s.Read(&unused1, 1);
    s.Read(&cbName, 1);
    s.Read(&unused2, 1);
    s.Read(&unused3, 1);
    if (cbName != 0) {
      const std::vector<uint8_t> bytes = ppt97::ReadBytes(s, cbName);
      std::wstring name;
      // Two bytes make a character, low byte first, and an odd last byte makes one alone. A cbName
      // of 5 gives 3 characters; Write turns them into 6 bytes, sees that 6 is 5 + 1 and drops the
      // last, so the same 5 bytes come back.
      for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        name.push_back(static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8)));
      if (bytes.size() % 2) name.push_back(static_cast<wchar_t>(bytes.back()));
      nameData = std::move(name);
    }
    ReadBlip(stream, embeddedBlip);
  }, true);
}

void CFbse::Write(const Stream& stream) {
  WriteOfficeArtContainer(stream, header, kRecTypeFbse, [&] {
    IBinaryStream& s = *stream;
    s.Write(&btWin32, 1);
    s.Write(&btMacOS, 1);
    s.Write(rgbUid, 16);
    s.Write(&tag, 2);
    s.Write(&size, 4);
    s.Write(&cRef, 4);
    s.Write(&foDelay, 4);
    s.Write(&unused1, 1);
    s.Write(&cbName, 1);
    s.Write(&unused2, 1);
    s.Write(&unused3, 1);
    std::vector<uint8_t> bytes;
    for (wchar_t c : nameData) {
      bytes.push_back(static_cast<uint8_t>(c));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    // A name read from an odd cbName goes back with its single last byte.
    if (cbName % 2 && bytes.size() == static_cast<size_t>(cbName) + 1) bytes.pop_back();
    if (!bytes.empty()) s.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    if (embeddedBlip) embeddedBlip->Write(stream);
  });
}

// Has to count what Write puts out, including the dropped byte: 8 for the header, 36 for the fixed
// fields, then name and picture. With a cbName of 5, 3 characters and no picture that is 49.
uint64_t CFbse::GetRecordSize() const {
  uint64_t name = 2 * nameData.size();
  if (cbName % 2 && name == static_cast<uint64_t>(cbName) + 1) --name;
  return 8 + 36 + name + (embeddedBlip ? embeddedBlip->GetRecordSize() : 0);
}

void ReadFdgg(CFdggData& record, const Stream& stream) {
  ReadOfficeArtContainer(stream, record.header, kRecTypeFdgg, [&] {
    IBinaryStream& s = *stream;
    s.Read(&record.spidMax, 4);
    s.Read(&record.cidcl, 4);
    s.Read(&record.cspSaved, 4);
    s.Read(&record.cdgSaved, 4);
    // cidcl is one more than the number of clusters, so 3 means 2 clusters, or 16 bytes. A cidcl
    // of 0 wraps to the largest uint32_t, which the cast turns into -1, and no cluster is read.
    const int64_t n = static_cast<int32_t>(record.cidcl - 1);
    std::vector<OfficeArtIDCL> clusters;
    if (n > 0) {
      ppt97::RequireBytes(s, 8 * n);
      clusters.resize(static_cast<size_t>(n));
      s.Read(clusters.data(), 8 * n);
    }
    record.rgidcl = std::move(clusters);
  }, true);
}

void WriteFdgg(CFdggData& record, const Stream& stream) {
  WriteOfficeArtContainer(stream, record.header, kRecTypeFdgg, [&] {
    IBinaryStream& s = *stream;
    // An empty list is stored as 1, which reads back as no clusters.
    record.cidcl = static_cast<uint32_t>(record.rgidcl.size() + 1);
    s.Write(&record.spidMax, 4);
    s.Write(&record.cidcl, 4);
    s.Write(&record.cspSaved, 4);
    s.Write(&record.cdgSaved, 4);
    if (!record.rgidcl.empty()) s.Write(record.rgidcl.data(), 8 * static_cast<int64_t>(record.rgidcl.size()));
  });
}

std::shared_ptr<CBStoreFileBlock> ReadBStoreFileBlock(const Stream& stream) {
  if (!stream) return nullptr;
  const uint16_t type = ppt97::PeekRecordType(*stream);
  if (type == kRecTypeFbse) {
    auto fbse = std::make_shared<CFbse>();
    fbse->Read(stream);
    return fbse;
  }
  if (IsBlipType(type)) {
    std::shared_ptr<CBStoreFileBlock> blip;
    ReadBlip(stream, blip);
    return blip;
  }
  return nullptr;
}

void WriteBStoreFileBlock(const Stream& stream, const std::shared_ptr<CBStoreFileBlock>& block) {
  if (stream && block) block->Write(stream);
}

bool AddBStoreFileBlock(CBStoreContainerData& store, std::shared_ptr<CBStoreFileBlock> block) {
  if (store.fileBlocks.size() >= ppt97::kMaxBStoreFileBlocks) return false;
  store.fileBlocks.push_back(std::move(block));
  return true;
}

void ReadBStoreContainer(CBStoreContainerData& record, const Stream& stream) {
  ReadOfficeArtContainer(stream, record.header, kRecTypeBStoreContainer, [&] {
    IBinaryStream& s = *stream;
    // The loop compares this count with the size of the vector. The vector is not cleared first,
    // so blocks already in the record would count as well and it must come in empty.
    const size_t count = ppt97::GetRecordInstance(record.header);
    while (IsBStoreFileBlockType(ppt97::PeekRecordType(s))) {
      const int64_t before = s.Tell();
      // More blocks than the count says fail at the first one too many.
      if (record.fileBlocks.size() >= count) throw CFormatError(before);
      record.fileBlocks.push_back(ReadBStoreFileBlock(stream));
      if (s.Tell() == before) throw CFormatError(before);
    }
    if (record.fileBlocks.size() != count) throw CFormatError(s.Tell());
  }, false);
}

void WriteBStoreContainer(CBStoreContainerData& record, const Stream& stream) {
  WriteOfficeArtContainer(stream, record.header, kRecTypeBStoreContainer, [&] {
    WriteRecordList(stream, record.fileBlocks, WriteBStoreFileBlock);
  });
}

namespace {
void ReadColorList(CColorListRecord& record, const Stream& stream, uint16_t type) {
  ReadOfficeArtContainer(stream, record.header, type, [&] {
    // The count comes from the body length here, not from the instance: a recLen of 16 gives 4
    // colours.
    const int64_t n = record.header.recLen / 4;
    ppt97::RequireBytes(*stream, 4 * n);
    std::vector<uint32_t> colors(static_cast<size_t>(n), 0);
    if (n) stream->Read(colors.data(), 4 * n);
    record.colors = std::move(colors);
  }, false);
}
void WriteColorList(CColorListRecord& record, const Stream& stream, uint16_t type) {
  WriteOfficeArtContainer(stream, record.header, type, [&] {
    if (!record.colors.empty()) stream->Write(record.colors.data(), 4 * static_cast<int64_t>(record.colors.size()));
  });
}
}  // namespace

void ReadColorMruContainer(CColorListRecord& record, const Stream& stream) {
  ReadColorList(record, stream, kRecTypeColorMru);
}
void WriteColorMruContainer(CColorListRecord& record, const Stream& stream) {
  WriteColorList(record, stream, kRecTypeColorMru);
}
void ReadSplitMenuColorContainer(CColorListRecord& record, const Stream& stream) {
  ReadColorList(record, stream, kRecTypeSplitMenuColors);
}
void WriteSplitMenuColorContainer(CColorListRecord& record, const Stream& stream) {
  WriteColorList(record, stream, kRecTypeSplitMenuColors);
}

// The FDGG has to be present, while a missing picture store or colour list is passed over because
// those reads are lenient.
void ReadDggContainer(CDggContainerData& record, const Stream& stream) {
  ReadOfficeArtContainer(stream, record.header, kRecTypeDggContainer, [&] {
    ReadFdgg(record.drawingGroup, stream);
    ReadBStoreContainer(record.blipStore, stream);
    ReadFopt(record.drawingPrimaryOptions, stream);
    ReadTertiaryFopt(record.drawingTertiaryOptions, stream);
    ReadColorMruContainer(record.colorMRU, stream);
    ReadSplitMenuColorContainer(record.splitColors, stream);
  }, true);
}

void WriteDggContainer(CDggContainerData& record, const Stream& stream) {
  // A store with another recType counts as absent and is not written, so its size does not matter
  // then.
  if (record.blipStore.header.recType == kRecTypeBStoreContainer &&
      record.blipStore.fileBlocks.size() > ppt97::kMaxBStoreFileBlocks)
    throw CFormatError();
  WriteOfficeArtContainer(stream, record.header, kRecTypeDggContainer, [&] {
    WriteFdgg(record.drawingGroup, stream);
    // WriteBStoreContainer leaves the instance alone, and ReadBStoreContainer throws when it
    // differs from the number of blocks. Code that writes a store without this function must set
    // it too.
    ppt97::SetRecordInstance(record.blipStore.header, static_cast<uint32_t>(record.blipStore.fileBlocks.size()));
    WriteBStoreContainer(record.blipStore, stream);
    SetFoptInstanceToCount(record.drawingPrimaryOptions);
    WriteFopt(record.drawingPrimaryOptions, stream);
    SetFoptInstanceToCount(record.drawingTertiaryOptions);
    WriteTertiaryFopt(record.drawingTertiaryOptions, stream);
    WriteColorMruContainer(record.colorMRU, stream);
    WriteSplitMenuColorContainer(record.splitColors, stream);
  });
}

}  // namespace officeart
