/*
 * Handles the text styling record in two phases, because its body stores no number of runs and can
 * be split only once the text length is known. Writing works in either state, from the bytes or
 * from the runs. ParseStyleTextRuns therefore leaves a record with one of the two filled, not
 * both.
 */
#include "writers/office97/officeart/style_text_prop.h"

#include "api/byte_vector_stream.h"
#include "writers/office97/officeart/text_records.h"

namespace ppt97 {

void InitStyleTextPropAtom(StyleTextPropAtom& record) {
  SetRecordHeader(record.rh, 0, 0, kRecTypeStyleTextPropAtom, 0);
}
void InitTextPFRun(TextPFRun& run) { run = TextPFRun{}; }
void InitTextCFRun(TextCFRun& run) { run = TextCFRun{}; }

void ReadStyleTextPropAtom(StyleTextPropAtom& record, const Stream& stream) {
  ReadRecord(stream, record.rh, kRecTypeStyleTextPropAtom, [&] {
    record.rawBody = ReadBytes(*stream, static_cast<int32_t>(record.rh.recLen));
  }, true);
}

void WriteStyleTextPropAtom(StyleTextPropAtom& record, const Stream& stream) {
  WriteRecord(stream, record.rh, kRecTypeStyleTextPropAtom, [&] {
    // Any run at all takes precedence over the raw bytes, so adding a run to an unparsed record
    // drops its old body on writing.
    if (!record.rawBody.empty() && record.rgTextPFRun.empty() && record.rgTextCFRun.empty()) {
      stream->Write(record.rawBody.data(), static_cast<int64_t>(record.rawBody.size()));
      return;
    }
    for (const auto& run : record.rgTextPFRun) WriteTextPFRun(run, stream);
    for (const auto& run : record.rgTextCFRun) WriteTextCFRun(run, stream);
  });
}

void ReadTextPFRun(TextPFRun& run, const Stream& stream) {
  if (!stream) return;
  stream->Read(&run.count, 4);
  stream->Read(&run.indentLevel, 2);
  ReadTextPFException(run.pf, stream);
}

void ReadTextCFRun(TextCFRun& run, const Stream& stream) {
  if (!stream) return;
  stream->Read(&run.count, 4);
  ReadTextCFException(run.cf, stream);
}

void WriteTextPFRun(const TextPFRun& run, const Stream& stream) {
  if (!stream) return;
  stream->Write(&run.count, 4);
  stream->Write(&run.indentLevel, 2);
  WriteTextPFException(run.pf, stream);
}

void WriteTextCFRun(const TextCFRun& run, const Stream& stream) {
  if (!stream) return;
  stream->Write(&run.count, 4);
  WriteTextCFException(run.cf, stream);
}

// The casts rely on each record starting with its header and on recType matching the object's real
// type.
void ResolveStyleTextProp(const std::vector<std::shared_ptr<OfficeArtRecordHeader>>& records) {
  int64_t characters = 0;
  StyleTextPropAtom* atom = nullptr;
  for (const auto& record : records) {
    if (!record) continue;
    switch (record->recType) {
      case kRecTypeTextCharsAtom:
        // The runs cover one position more than the text: 5 units give 6, and an empty text gives
        // 1.
        characters = static_cast<int64_t>(
            CountUtf16Units(reinterpret_cast<const TextCharsAtom*>(record.get())->textChars)) + 1;
        break;
      case kRecTypeTextBytesAtom:
        characters = static_cast<int64_t>(reinterpret_cast<const TextBytesAtom*>(record.get())->textBytes.size()) + 1;
        break;
      case kRecTypeStyleTextPropAtom:
        atom = reinterpret_cast<StyleTextPropAtom*>(record.get());
        break;
      default:
        break;
    }
  }
  // Parsing waits until the loop ends, so the text record may stand before or after the style
  // record. With no text record the length stays 0 and no run is read.
  if (atom) ParseStyleTextRuns(*atom, static_cast<int32_t>(characters));
}

void ParseStyleTextRuns(StyleTextPropAtom& atom, int32_t characters) {
  auto copy = std::make_shared<CByteVectorStream>(atom.rawBody);
  const Stream stream = copy;
  bool parsed = true;
  if (characters >= 1) {
    try {
      int32_t sum = 0;
      // With 6 characters, runs counting 4 and 2 bring the sum to 4, then 6, and the character
      // runs start at the next byte. The unsigned addition keeps a huge count from overflowing a
      // signed sum.
      do {
        if (copy->IsEnd()) {
          parsed = false;
          break;
        }
        TextPFRun run;
        ReadTextPFRun(run, stream);
        atom.rgTextPFRun.push_back(std::move(run));
        sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + atom.rgTextPFRun.back().count);
      } while (sum < characters);
      sum = 0;
      while (parsed) {
        if (copy->IsEnd()) {
          parsed = false;
          break;
        }
        TextCFRun run;
        ReadTextCFRun(run, stream);
        atom.rgTextCFRun.push_back(std::move(run));
        sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + atom.rgTextCFRun.back().count);
        if (sum >= characters) break;
      }
    } catch (const CFormatError&) {
      // Tab stops or smart tags that run past the body: the body stays raw.
      parsed = false;
    }
  }
  // Bytes left over mean the split was wrong, so the raw body is kept.
  if (parsed && copy->IsEnd()) {
    atom.rawBody.clear();
    return;
  }
  // Partly read runs must go, or the writer would prefer them to the raw body.
  atom.rgTextPFRun.clear();
  atom.rgTextCFRun.clear();
}

}  // namespace ppt97
