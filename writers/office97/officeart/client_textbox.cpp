/*
 * Reads a shape's text box into a list of text records and writes the list back. ReadTextRecord
 * peeks at each header and picks a reader by type; the result is held as a pointer to the record's
 * header, and WriteTextRecord uses the recType found there to get back to the full type. Bodies
 * too short for a record are kept as raw bytes. A new record type has to be added to the type
 * test, the read switch and the write path alike.
 */
#include "writers/office97/officeart/client_textbox.h"

namespace ppt97 {

bool IsClientTextboxType(uint16_t type) { return type == kRecTypeClientTextbox; }

// Seven types have a reader and writer of their own; the others are accepted when GetTextBlockSize
// knows a fixed size for them.
bool IsTextRecordType(uint16_t type) {
  switch (type) {
    case kRecTypeTextCharsAtom:
    case kRecTypeStyleTextPropAtom:
    case kRecTypeMasterTextPropAtom:
    case kRecTypeTextRulerAtom:
    case kRecTypeTextBytesAtom:
    case kRecTypeTextSpecialInfoAtom:
    case kRecTypeInteractiveInfo:
      return true;
    default:
      return GetTextBlockSize(type) != 0;
  }
}

void InitClientTextboxHeader(OfficeArtRecordHeader& header) {
  SetRecordHeader(header, 15, 0, kRecTypeClientTextbox, 0);
}

namespace {

// A fixed-size atom read as one block of its size; missing bytes stay zero.
template <typename Block>
TextRecordHolder ReadBlock(IBinaryStream& stream) {
  auto block = std::make_shared<Block>();
  *block = Block{};
  // The block includes the header, which was only peeked at, so the read starts at the record's
  // first byte. It takes the size of the struct, whatever recLen says.
  stream.Read(block.get(), sizeof(Block));
  return MakeTextRecord(block);
}

template <typename R, typename Reader>
TextRecordHolder ReadVariable(const Stream& stream, Reader&& reader) {
  // The record starts out empty and the given reader fills it, header included. If the reader
  // throws, the record is dropped and the caller gets no entry.
  auto record = std::make_shared<R>();
  reader(*record, stream);
  return MakeTextRecord(record);
}

}  // namespace

void ReadTextRecord(const Stream& stream, TextRecordHolder& holder) {
  if (!stream) return;
  // Peeking leaves the position at the header, because the reader chosen below reads it again as
  // part of its record.
  const OfficeArtRecordHeader header = PeekRecordHeader(*stream);
  if (!IsTextRecordType(header.recType)) throw CFormatError(stream->Tell());
  TextRecordHolder record;
  switch (header.recType) {
    case kRecTypeTextCharsAtom: record = ReadVariable<TextCharsAtom>(stream, ReadTextCharsAtom); break;
    case kRecTypeStyleTextPropAtom: record = ReadVariable<StyleTextPropAtom>(stream, ReadStyleTextPropAtom); break;
    case kRecTypeMasterTextPropAtom: record = ReadVariable<MasterTextPropAtom>(stream, ReadMasterTextPropAtom); break;
    case kRecTypeTextRulerAtom: record = ReadVariable<TextRulerAtom>(stream, ReadTextRulerAtom); break;
    case kRecTypeTextBytesAtom: record = ReadVariable<TextBytesAtom>(stream, ReadTextBytesAtom); break;
    case kRecTypeTextSpecialInfoAtom:
      record = ReadVariable<TextSpecialInfoAtom>(stream, ReadTextSpecialInfoAtom);
      break;
    case kRecTypeInteractiveInfo:
      record = ReadVariable<InteractiveInfoContainer>(stream, ReadInteractiveInfoContainer);
      break;
    default:
      // The fixed-size types. Each struct's size must equal what GetTextBlockSize gives for its
      // type, as WriteTextRecord writes that many bytes from it.
      switch (header.recType) {
        case kRecTypeOutlineTextRefAtom: record = ReadBlock<OutlineTextRefAtom>(*stream); break;
        case kRecTypeTextHeaderAtom: record = ReadBlock<TextHeaderAtom>(*stream); break;
        case kRecTypeTextBookmarkAtom: record = ReadBlock<TextBookmarkAtom>(*stream); break;
        case kRecTypeSlideNumberMCAtom: record = ReadBlock<SlideNumberMCAtom>(*stream); break;
        case kRecTypeTextInteractiveInfoAtom: record = ReadBlock<TextInteractiveInfoAtom>(*stream); break;
        case kRecTypeDateTimeMCAtom: record = ReadBlock<DateTimeMCAtom>(*stream); break;
        case kRecTypeGenericDateMCAtom: record = ReadBlock<GenericDateMCAtom>(*stream); break;
        case kRecTypeHeaderMCAtom: record = ReadBlock<HeaderMCAtom>(*stream); break;
        case kRecTypeFooterMCAtom: record = ReadBlock<FooterMCAtom>(*stream); break;
        case kRecTypeRTFDateTimeMCAtom: record = ReadBlock<RTFDateTimeMCAtom>(*stream); break;
        // Reached by a type that GetTextBlockSize accepts but that has no case here.
        default: throw CFormatError(stream->Tell());
      }
  }
  // Assigned last, so an exception above leaves the caller's entry as it was.
  holder = std::move(record);
}

void WriteTextRecord(const Stream& stream, const TextRecordHolder& record) {
  if (!stream || !record) return;
  // The casts below turn the header's address into the record's, which holds only while `rh` is
  // the first member of each record type. recType must also still be the type the record was
  // created with, or the cast picks the wrong struct.
  OfficeArtRecordHeader* header = record.get();
  switch (header->recType) {
    case kRecTypeTextCharsAtom: WriteTextCharsAtom(*reinterpret_cast<TextCharsAtom*>(header), stream); return;
    case kRecTypeStyleTextPropAtom:
      WriteStyleTextPropAtom(*reinterpret_cast<StyleTextPropAtom*>(header), stream);
      return;
    case kRecTypeMasterTextPropAtom:
      WriteMasterTextPropAtom(*reinterpret_cast<MasterTextPropAtom*>(header), stream);
      return;
    case kRecTypeTextRulerAtom: WriteTextRulerAtom(*reinterpret_cast<TextRulerAtom*>(header), stream); return;
    case kRecTypeTextBytesAtom: WriteTextBytesAtom(*reinterpret_cast<TextBytesAtom*>(header), stream); return;
    case kRecTypeTextSpecialInfoAtom:
      WriteTextSpecialInfoAtom(*reinterpret_cast<TextSpecialInfoAtom*>(header), stream);
      return;
    case kRecTypeInteractiveInfo:
      WriteInteractiveInfoContainer(*reinterpret_cast<InteractiveInfoContainer*>(header), stream);
      return;
    default:
      // A size of 0 means the type is unknown, and nothing is written for it.
      if (const uint32_t size = GetTextBlockSize(header->recType)) stream->Write(header, size);
  }
}

void ReadClientTextbox(OfficeArtClientTextbox& textbox, const Stream& stream) {
  ReadRecordMatching(stream, textbox.rh, IsClientTextboxType, [&] {
    // A record needs at least its 8-byte header, so 7 bytes or fewer cannot be a list. A recLen of
    // 4 goes to rawData, one of 8 is read as a record.
    if (textbox.rh.recLen > 7) {
      ReadItemsWithin(stream, static_cast<int32_t>(textbox.rh.recLen), [&] {
        TextRecordHolder holder;
        ReadTextRecord(stream, holder);
        // Entries are appended, so reading into a text box that already has records keeps the old
        // ones in front.
        textbox.records.push_back(std::move(holder));
      });
      // Works on the list as a whole and so has to wait until the last record is in.
      ResolveStyleTextProp(textbox.records);
    } else {
      textbox.rawData = ReadBytes(*stream, textbox.rh.recLen);
    }
  }, false);
}

void WriteClientTextbox(OfficeArtClientTextbox& textbox, const Stream& stream) {
  WriteRecordMatching(stream, textbox.rh, IsClientTextboxType, [&] {
    // A single read fills either the records or rawData. If both are set, both are written, with
    // the raw bytes after the last record.
    for (const auto& record : textbox.records) WriteTextRecord(stream, record);
    if (!textbox.rawData.empty()) stream->Write(textbox.rawData.data(), static_cast<int64_t>(textbox.rawData.size()));
  });
}

}  // namespace ppt97
