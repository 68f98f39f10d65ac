/*
 * Moves four kinds of string records between a stream and their structs, with one reader and one
 * writer for each. The readers take the length recorded for the block, leave the record untouched
 * when it is 0, and mostly measure what they consumed against it through one shared check. Nested
 * string tables go through ReadSttb and WriteSttb, which find their own end from their counts. The
 * writers return no length and patch none, so a caller that needs one has to measure the stream
 * position around the call.
 */
#include "writers/office97/doc/tables/string_structures.h"

#include "writers/office97/officeart/format_error.h"
#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

namespace {

void RequireLength(IBinaryStream& s, int64_t start, uint32_t lcb) {
  if (s.Tell() - start != static_cast<int64_t>(lcb)) throw ppt97::CFormatError(s.Tell());
}

// The prefix counts 16-bit units, so a count of 5 takes 10 bytes, low byte first. Surrogate halves
// are stored as separate characters.
std::wstring ReadCountedUnits(IBinaryStream& s) {
  const uint16_t count = ReadU16(s);
  std::vector<uint8_t> bytes = ppt97::ReadBytes(s, 2 * static_cast<int64_t>(count));
  std::wstring text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) text.push_back(static_cast<wchar_t>(bytes[i] | bytes[i + 1] << 8));
  return text;
}

// The count is taken after the cut to 65535 units, so that prefix and body agree.
void WriteCountedUnits(IBinaryStream& s, const std::wstring& text) {
  std::vector<uint16_t> units = ppt97::ToUtf16Units(text);
  if (units.size() > 0xFFFF) units.resize(0xFFFF);
  WriteU16(s, static_cast<uint16_t>(units.size()));
  for (uint16_t unit : units) WriteU16(s, unit);
}

}  // namespace

void ReadPrDrvr(CPrDrvr& record, const Stream& stream, uint32_t lcb) {
  if (!stream || lcb == 0) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  // The four strings share one budget of lcb bytes. With lcb 7, "ab", "c" and two empty strings
  // take 3 + 2 + 1 + 1 bytes. Once the budget is used up, the remaining strings come out empty.
  for (std::string& text : record.strings) {
    text.clear();
    uint8_t byte = 0;
    while (s.Tell() - start < static_cast<int64_t>(lcb) && s.Read(&byte, 1) == 1 && byte != 0)
      text.push_back(static_cast<char>(byte));
  }
  RequireLength(s, start, lcb);
}

void WritePrDrvr(CPrDrvr& record, const Stream& stream) {
  if (!stream) return;
  for (const std::string& text : record.strings) {
    if (!text.empty()) stream->Write(text.data(), static_cast<int64_t>(text.size()));
    WriteU8(*stream, 0);
  }
}

void ReadRmdThreading(CRmdThreading& record, const Stream& stream, uint32_t lcb) {
  if (!stream || lcb == 0) return;
  // Each table reads its own header; the length only says there is one.
  for (CSttbStrings& table : record.tables) ReadSttb(table, stream, lcb);
}

void WriteRmdThreading(CRmdThreading& record, const Stream& stream) {
  for (CSttbStrings& table : record.tables) WriteSttb(table, stream);
}

void ReadXsdr(CXsdr& record, const Stream& stream) {
  if (!stream) return;
  record.first = ReadCountedUnits(*stream);
  record.second = ReadCountedUnits(*stream);
  // The 1 is no real length: ReadSttb only tests it for 0, and a schema reference stores no length
  // for its tables.
  ReadSttb(record.table1, stream, 1);
  ReadSttb(record.table2, stream, 1);
}

void WriteXsdr(CXsdr& record, const Stream& stream) {
  if (!stream) return;
  WriteCountedUnits(*stream, record.first);
  WriteCountedUnits(*stream, record.second);
  WriteSttb(record.table1, stream);
  WriteSttb(record.table2, stream);
}

void ReadHplxsdr(CHplxsdr& record, const Stream& stream, uint32_t lcb) {
  if (!stream || lcb == 0) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  // The smallest record is 2 + 2 + 4 + 4 = 12 bytes, so a count of 3 needs at least 36 bytes left.
  // Checking this first keeps a bad count from sizing the vector.
  const uint32_t n = ReadU32(s);
  // Each record takes at least its two length prefixes and two table headers.
  if (static_cast<uint64_t>(n) * 12 > static_cast<uint64_t>(ppt97::BytesLeft(s))) throw ppt97::CFormatError(s.Tell());
  // Fresh records matter here, because ReadSttb appends to the elements a table already has.
  record.records.assign(n, CXsdr{});
  for (CXsdr& xsdr : record.records) ReadXsdr(xsdr, stream);
  RequireLength(s, start, lcb);
}

void WriteHplxsdr(CHplxsdr& record, const Stream& stream) {
  if (!stream) return;
  WriteU32(*stream, static_cast<uint32_t>(record.records.size()));
  for (CXsdr& xsdr : record.records) WriteXsdr(xsdr, stream);
}

void ReadSttbfBkmkProt(CSttbfBkmkProt& record, const Stream& stream, uint32_t lcb) {
  if (!stream || lcb == 0) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  ReadSttb(record.table, stream, lcb);
  s.Read(record.trailing.data(), 8);
  // The trailing 8 bytes count towards lcb, so the check has to follow them.
  RequireLength(s, start, lcb);
}

void WriteSttbfBkmkProt(CSttbfBkmkProt& record, const Stream& stream) {
  if (!stream) return;
  WriteSttb(record.table, stream);
  stream->Write(record.trailing.data(), 8);
}

}  // namespace doc97
