/*
 * Reads and writes the client data of a shape: a run of optional PowerPoint atoms and containers
 * in a fixed order, then whatever is left of the record. The leftover goes into a list of opaque
 * records or, when it is too short for a record header, into raw bytes. The writer visits the
 * children in the reader's order, so a child added to one must be added to the other at the same
 * place. The recolor atom has its own pair of functions because its length depends on two counts
 * inside it.
 */
#include "writers/office97/officeart/client_data.h"

namespace ppt97 {

bool IsClientDataType(uint16_t type) { return type == kRecTypeClientData; }

bool IsShapeClientRoundtripType(uint16_t type) {
  return type == 0x041F || type == 0x0420 || type == 0x0426 || type == 0x0BDD || type == 0x1388;
}

void InitClientData(OfficeArtClientData& clientData) {
  SetRecordHeader(clientData.rh, 15, 0, kRecTypeClientData, 0);
}

void ReadRecolorInfoAtom(RecolorInfoAtom& atom, const Stream& stream) {
  ReadRecord(stream, atom.fixed.rh, kRecTypeRecolorInfoAtom, [&] {
    IBinaryStream& s = *stream;
    // The body starts 8 bytes after the record, so this is the record's own position, which the
    // format error reports.
    const int64_t start = s.Tell() - 8;
    // Goes back over the header so that the packed 20-byte fixed part, which begins with that
    // header, can be read in one piece.
    s.Seek(-8, kBinarySeekCurrent);
    s.Read(&atom.fixed, sizeof(atom.fixed));
    const int64_t n = static_cast<int64_t>(atom.fixed.firstCount) + atom.fixed.secondCount;
    // 12 is the fixed part without its header. Counts of 2 and 1 give n = 3 and need 12 + 132 =
    // 144 bytes; with recLen 150 the last 6 become `trailing`.
    if (12 + 44 * n > static_cast<int64_t>(atom.fixed.rh.recLen)) throw CFormatError(start);
    // Comes before the vector is sized, since two 16-bit counts can ask for up to 131070 entries,
    // over 5 MB.
    RequireBytes(s, 44 * n);
    std::vector<std::array<uint8_t, 44>> entries(static_cast<size_t>(n));
    if (n) s.Read(entries.data(), 44 * n);
    atom.entries = std::move(entries);
    const int64_t t = static_cast<int32_t>(atom.fixed.rh.recLen - 44 * n - 12);
    atom.trailing = ReadBytes(s, t);
  }, false);
}

void WriteRecolorInfoAtom(RecolorInfoAtom& atom, const Stream& stream) {
  WriteRecord(stream, atom.fixed.rh, kRecTypeRecolorInfoAtom, [&] {
    IBinaryStream& s = *stream;
    // The fixed part includes the header, so it is written from the record's start, over the 8
    // header bytes before the body.
    s.Seek(-8, kBinarySeekCurrent);
    s.Write(&atom.fixed, sizeof(atom.fixed));
    if (!atom.entries.empty()) s.Write(atom.entries.data(), 44 * static_cast<int64_t>(atom.entries.size()));
    if (!atom.trailing.empty()) s.Write(atom.trailing.data(), static_cast<int64_t>(atom.trailing.size()));
  });
}

void ReadClientData(OfficeArtClientData& clientData, const Stream& stream) {
  ReadRecordMatching(stream, clientData.rh, IsClientDataType, [&] {
    IBinaryStream& s = *stream;
    const int64_t bodyStart = s.Tell();
    ReadFixedAtom(stream, clientData.shapeFlagsAtom, kRecTypeShapeAtom, false);
    ReadFixedAtom(stream, clientData.shapeFlags10Atom, kRecTypeShapeFlags10Atom, false);
    ReadFixedAtom(stream, clientData.exObjRefAtom, kRecTypeExternalObjectRefAtom, false);
    ReadAnimationInfoContainer(clientData.animationInfo, stream);
    // Both containers go through the same reader, so only the order of these two calls tells the
    // mouse-click one from the mouse-over one.
    ReadInteractiveInfoContainer(clientData.mouseClickInteractiveInfo, stream);
    ReadInteractiveInfoContainer(clientData.mouseOverInteractiveInfo, stream);
    ReadFixedAtom(stream, clientData.placeholderAtom, kRecTypePlaceholderAtom, false);
    ReadRecolorInfoAtom(clientData.recolorInfoAtom, stream);
    // What the children above left of the body. With recLen 4 and nothing consumed, remaining is 4
    // and the bytes go to trailingBytes.
    const auto remaining = static_cast<int32_t>(clientData.rh.recLen - static_cast<uint32_t>(s.Tell() - bodyStart));
    // 8 bytes are the least a record header needs. A negative value, from children that ran past
    // recLen, is kept away from ReadBytes, where it would serve as a length.
    if (remaining >= 8 || remaining < 0) {
      ReadItemsWithin(stream, remaining, [&] {
        OpaqueRecord record;
        ReadRecordMatching(stream, record.rh, IsShapeClientRoundtripType,
                           [&] { ReadOpaqueRecordBody(record, stream); }, true);
        clientData.rgShapeClientRoundtripData.push_back(std::move(record));
      });
    } else {
      clientData.trailingBytes = ReadBytes(s, remaining);
    }
  }, false);
}

void WriteClientData(OfficeArtClientData& clientData, const Stream& stream) {
  WriteRecord(stream, clientData.rh, kRecTypeClientData, [&] {
    WriteFixedAtom(stream, clientData.shapeFlagsAtom, kRecTypeShapeAtom);
    WriteFixedAtom(stream, clientData.shapeFlags10Atom, kRecTypeShapeFlags10Atom);
    WriteFixedAtom(stream, clientData.exObjRefAtom, kRecTypeExternalObjectRefAtom);
    WriteAnimationInfoContainer(clientData.animationInfo, stream);
    WriteInteractiveInfoContainer(clientData.mouseClickInteractiveInfo, stream);
    WriteInteractiveInfoContainer(clientData.mouseOverInteractiveInfo, stream);
    WriteFixedAtom(stream, clientData.placeholderAtom, kRecTypePlaceholderAtom);
    WriteRecolorInfoAtom(clientData.recolorInfoAtom, stream);
    // One read fills either the list or the trailing bytes. If both are set, the records win and
    // the trailing bytes are not written.
    if (clientData.rgShapeClientRoundtripData.empty()) {
      if (!clientData.trailingBytes.empty())
        stream->Write(clientData.trailingBytes.data(), static_cast<int64_t>(clientData.trailingBytes.size()));
      return;
    }
    for (auto& record : clientData.rgShapeClientRoundtripData)
      WriteRecordMatching(stream, record.rh, IsShapeClientRoundtripType,
                          [&] { WriteOpaqueRecordBody(record, stream); });
  });
}

}  // namespace ppt97
