/*
 * Moves records between a presentation stream and memory without interpreting their contents. The
 * blob functions differ only in the recType they pass to two shared helpers, which join the
 * framework's header handling to its opaque body functions. The slide sync container reads and
 * writes its parts one by one, in a fixed order.
 */
#include "writers/office97/officeart/opaque_records.h"

namespace ppt97 {

namespace {
// A record of another type zeroes rh but leaves data as it was; the zeroed recType is what then
// keeps WriteBlob from writing that data.
void ReadBlob(OpaqueRecord& record, const Stream& stream, uint16_t type) {
  ReadRecord(stream, record.rh, type, [&] { ReadOpaqueRecordBody(record, stream); }, false);
}
void WriteBlob(OpaqueRecord& record, const Stream& stream, uint16_t type) {
  WriteRecord(stream, record.rh, type, [&] { WriteOpaqueRecordBody(record, stream); });
}
}  // namespace

void ReadFontEmbedDataBlob(OpaqueRecord& record, const Stream& stream) {
  ReadBlob(record, stream, kRecTypeFontEmbedDataBlob);
}
void WriteFontEmbedDataBlob(OpaqueRecord& record, const Stream& stream) {
  WriteBlob(record, stream, kRecTypeFontEmbedDataBlob);
}
void ReadSoundDataBlob(OpaqueRecord& record, const Stream& stream) { ReadBlob(record, stream, kRecTypeSoundDataBlob); }
void WriteSoundDataBlob(OpaqueRecord& record, const Stream& stream) {
  WriteBlob(record, stream, kRecTypeSoundDataBlob);
}
void ReadRoundTripCustomTableStyles12Atom(OpaqueRecord& record, const Stream& stream) {
  ReadBlob(record, stream, kRecTypeRoundTripCustomTableStyles12Atom);
}
void WriteRoundTripCustomTableStyles12Atom(OpaqueRecord& record, const Stream& stream) {
  WriteBlob(record, stream, kRecTypeRoundTripCustomTableStyles12Atom);
}
void ReadRoundTripOArtTextStyles12Atom(OpaqueRecord& record, const Stream& stream) {
  ReadBlob(record, stream, kRecTypeRoundTripOArtTextStyles12Atom);
}
void WriteRoundTripOArtTextStyles12Atom(OpaqueRecord& record, const Stream& stream) {
  WriteBlob(record, stream, kRecTypeRoundTripOArtTextStyles12Atom);
}

// Only the trailing atom may be missing: once the container's own type matches, another record in
// place of either string throws CFormatError.
void ReadRoundTripSlideSyncInfo12(RoundTripSlideSyncInfo12& record, const Stream& stream) {
  ReadRecord(stream, record.rh, kRecTypeRoundTripSlideSyncInfo12, [&] {
    ReadCString(record.firstString, stream, true);
    ReadCString(record.secondString, stream, true);
    ReadFixedAtom(stream, record.slideSyncInfoAtom, kRecTypeRoundTripSlideSyncInfoAtom12, false);
  }, false);
}

// The length comes from what the body writes: strings of 3 and 5 characters and a present atom
// give (8 + 6) + (8 + 10) + (8 + 32) = 72.
void WriteRoundTripSlideSyncInfo12(RoundTripSlideSyncInfo12& record, const Stream& stream) {
  WriteRecord(stream, record.rh, kRecTypeRoundTripSlideSyncInfo12, [&] {
    WriteCString(record.firstString, stream);
    WriteCString(record.secondString, stream);
    WriteFixedAtom(stream, record.slideSyncInfoAtom, kRecTypeRoundTripSlideSyncInfoAtom12);
  });
}

}  // namespace ppt97
