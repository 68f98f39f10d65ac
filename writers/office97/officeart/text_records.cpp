/*
 * Reads, writes and initialises the records that make up a block of text. Each reader and writer
 * gives the record framework a lambda for the body alone, and the readers take their sizes from
 * the recLen already loaded into the header. String and fixed-size run bodies get their item count
 * by dividing that length, while special info runs vary in size and are read until the length is
 * used up.
 */
#include "writers/office97/officeart/text_records.h"

namespace ppt97 {

void InitTextHeaderAtom(TextHeaderAtom& record) {
  SetRecordHeader(record.rh, 0, 0, kRecTypeTextHeaderAtom, 4);
  // Unrelated to the 4 above, which is the body length; this one is the initial text type.
  record.textType = 4;
}
void InitTextCharsAtom(TextCharsAtom& record) { SetRecordHeader(record.rh, 0, 0, kRecTypeTextCharsAtom, 0); }
void InitTextBytesAtom(TextBytesAtom& record) { SetRecordHeader(record.rh, 0, 0, kRecTypeTextBytesAtom, 0); }
void InitTextSpecialInfoAtom(TextSpecialInfoAtom& record) {
  SetRecordHeader(record.rh, 0, 0, kRecTypeTextSpecialInfoAtom, 0);
}
// Sets the type only; the other header fields keep their values.
void SetTextRulerAtomType(TextRulerAtom& record) { record.rh.recType = kRecTypeTextRulerAtom; }
// The remaining fields of si keep old values, but with an empty mask they are not written: the run
// comes out as 8 bytes, count and mask.
void InitTextSIRun(TextSIRun& run) {
  run.count = 0;
  run.si.masks = 0;
  InitSmartTags(run.si.smartTags);
}

void ReadTextCharsAtom(TextCharsAtom& record, const Stream& stream) {
  ReadRecord(stream, record.rh, kRecTypeTextCharsAtom, [&] {
    // The length is in bytes and the reader wants UTF-16 units, so 10 bytes give 5.
    ReadUtf16String(record.textChars, stream, static_cast<int32_t>(record.rh.recLen / 2));
  }, true);
}

void WriteTextCharsAtom(TextCharsAtom& record, const Stream& stream) {
  WriteRecord(stream, record.rh, kRecTypeTextCharsAtom, [&] {
    // The size is counted in units after conversion: a character outside the basic plane takes two
    // units, 4 bytes.
    const std::vector<uint16_t> units = ToUtf16Units(record.textChars);
    if (!units.empty()) stream->Write(units.data(), 2 * static_cast<int64_t>(units.size()));
  });
}

void ReadTextBytesAtom(TextBytesAtom& record, const Stream& stream) {
  ReadRecord(stream, record.rh, kRecTypeTextBytesAtom, [&] {
    ReadAnsiString(record.textBytes, stream, static_cast<int32_t>(record.rh.recLen));
  }, true);
}

void WriteTextBytesAtom(TextBytesAtom& record, const Stream& stream) {
  WriteRecord(stream, record.rh, kRecTypeTextBytesAtom, [&] { WriteAnsiString(record.textBytes, stream); });
}

void ReadMasterTextPropAtom(MasterTextPropAtom& record, const Stream& stream) {
  ReadRecord(stream, record.rh, kRecTypeMasterTextPropAtom, [&] {
    std::vector<MasterTextPropRun> runs;
    if (record.rh.recLen >= 6) {
      // Runs are copied straight into the array, so MasterTextPropRun has to be exactly 6 bytes. A
      // length of 20 gives 3 runs, or 18 bytes.
      const int64_t n = record.rh.recLen / 6;
      RequireBytes(*stream, 6 * n);
      runs.resize(static_cast<size_t>(n));
      stream->Read(runs.data(), 6 * n);
    }
    // Assigned even when the body is too short for one run, so old runs do not survive.
    record.rgMasterTextPropRun = std::move(runs);
  }, true);
}

void WriteMasterTextPropAtom(MasterTextPropAtom& record, const Stream& stream) {
  WriteRecord(stream, record.rh, kRecTypeMasterTextPropAtom, [&] {
    if (!record.rgMasterTextPropRun.empty())
      stream->Write(record.rgMasterTextPropRun.data(), 6 * static_cast<int64_t>(record.rgMasterTextPropRun.size()));
  });
}

void ReadTextSIRun(TextSIRun& run, const Stream& stream) {
  if (!stream) return;
  stream->Read(&run.count, 4);
  ReadTextSIException(run.si, stream);
}

void WriteTextSIRun(const TextSIRun& run, const Stream& stream) {
  if (!stream) return;
  stream->Write(&run.count, 4);
  WriteTextSIException(run.si, stream);
}

void ReadTextSpecialInfoAtom(TextSpecialInfoAtom& record, const Stream& stream) {
  ReadRecord(stream, record.rh, kRecTypeTextSpecialInfoAtom, [&] {
    ReadItemsWithin(stream, static_cast<int32_t>(record.rh.recLen), [&] {
      TextSIRun run;
      ReadTextSIRun(run, stream);
      // Runs are appended, not replaced, so the record should be empty before it is read.
      record.rgSIRun.push_back(std::move(run));
    });
  }, true);
}

void WriteTextSpecialInfoAtom(TextSpecialInfoAtom& record, const Stream& stream) {
  WriteRecord(stream, record.rh, kRecTypeTextSpecialInfoAtom, [&] {
    for (const auto& run : record.rgSIRun) WriteTextSIRun(run, stream);
  });
}

void ReadTextRulerAtom(TextRulerAtom& record, const Stream& stream) {
  ReadRecord(stream, record.rh, kRecTypeTextRulerAtom, [&] { ReadTextRuler(record.textRuler, stream); }, true);
}

void WriteTextRulerAtom(TextRulerAtom& record, const Stream& stream) {
  WriteRecord(stream, record.rh, kRecTypeTextRulerAtom, [&] { WriteTextRuler(record.textRuler, stream); });
}

// Gives the in-memory size of the fixed-size text records, with the header counted in, as rh is a
// member of the structure.
uint32_t GetTextBlockSize(uint16_t type) {
  switch (type) {
    case kRecTypeOutlineTextRefAtom: return sizeof(OutlineTextRefAtom);
    case kRecTypeTextHeaderAtom: return sizeof(TextHeaderAtom);
    case kRecTypeTextBookmarkAtom: return sizeof(TextBookmarkAtom);
    case kRecTypeSlideNumberMCAtom: return sizeof(SlideNumberMCAtom);
    case kRecTypeTextInteractiveInfoAtom: return sizeof(TextInteractiveInfoAtom);
    case kRecTypeDateTimeMCAtom: return sizeof(DateTimeMCAtom);
    case kRecTypeGenericDateMCAtom: return sizeof(GenericDateMCAtom);
    case kRecTypeHeaderMCAtom: return sizeof(HeaderMCAtom);
    case kRecTypeFooterMCAtom: return sizeof(FooterMCAtom);
    case kRecTypeRTFDateTimeMCAtom: return sizeof(RTFDateTimeMCAtom);
    // 0 means the type has no fixed size listed here, as with the character, byte and ruler
    // records, so callers must not take it as a length.
    default: return 0;
  }
}

}  // namespace ppt97
