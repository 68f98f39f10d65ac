/*
 * Reads and writes length-prefixed records on a seekable stream. For a read, the header's start
 * offset is carried from ReadHeader to either RejectHeader, which can rewind to it, or FinishRead,
 * which measures the body from it. For a write, BeginWrite puts out a provisional header that
 * FinishWrite overwrites once the body's size is known. The string and opaque body functions run
 * between these steps, so while reading they still see the length stored in the file.
 */
#include "writers/office97/officeart/record_framework.h"

#include <new>

namespace ppt97 {

int64_t BytesLeft(IBinaryStream& stream) {
  const int64_t left = stream.GetSize() - stream.Tell();
  return left > 0 ? left : 0;
}

void RequireBytes(IBinaryStream& stream, int64_t count) {
  if (count > BytesLeft(stream)) throw CFormatError(stream.Tell());
}

// The check comes before the allocation, so a corrupt length fails with CFormatError instead of
// reserving a huge buffer.
std::vector<uint8_t> ReadBytes(IBinaryStream& stream, int64_t count) {
  if (count < 1) return {};
  RequireBytes(stream, count);
  std::vector<uint8_t> bytes(static_cast<size_t>(count), 0);
  stream.Read(bytes.data(), count);
  return bytes;
}

OfficeArtRecordHeader PeekRecordHeader(IBinaryStream& stream) {
  OfficeArtRecordHeader header;
  const int64_t position = stream.Tell();
  stream.Read(&header, sizeof(header));
  stream.Seek(position, kBinarySeekStart);
  return header;
}

uint16_t PeekRecordType(IBinaryStream& stream) { return PeekRecordHeader(stream).recType; }

namespace detail {

int64_t ReadHeader(IBinaryStream& stream, OfficeArtRecordHeader& header) {
  const int64_t start = stream.Tell();
  // A header cut short by the end of the stream reads its missing bytes as
  // zero, so it never passes for the record that was read into before.
  OfficeArtRecordHeader read;
  stream.Read(&read, sizeof(read));
  header = read;
  return start;
}

// In the strict case the exception carries the header's own offset, and header keeps what was
// read.
void RejectHeader(IBinaryStream& stream, OfficeArtRecordHeader& header, int64_t start, bool strict) {
  if (strict) throw CFormatError(start);
  header = OfficeArtRecordHeader{};
  stream.Seek(start, kBinarySeekStart);
}

// Replaces the stored length by the bytes consumed: a header at 100 and a stream now at 120 give
// 120 - 100 - 8 = 12.
void FinishRead(IBinaryStream& stream, OfficeArtRecordHeader& header, int64_t start) {
  SetRecordLength(header, static_cast<uint32_t>(stream.Tell() - start - 8));
}

// Whatever recLen holds here is provisional; the returned offset, just after the header, is what
// FinishWrite needs.
int64_t BeginWrite(IBinaryStream& stream, const OfficeArtRecordHeader& header) {
  stream.Write(&header, sizeof(header));
  return stream.Tell();
}

// The body must leave the stream at its end, since that position gives the length. With bodyStart
// 108 and end 120, recLen 12 is written at offset 100 and the stream returns to 120, so a record
// nested in another is counted in full by the outer one.
void FinishWrite(IBinaryStream& stream, OfficeArtRecordHeader& header, int64_t bodyStart) {
  const int64_t end = stream.Tell();
  SetRecordLength(header, static_cast<uint32_t>(end - bodyStart));
  stream.Seek(bodyStart - 8, kBinarySeekStart);
  stream.Write(&header, sizeof(header));
  stream.Seek(end, kBinarySeekStart);
}

}  // namespace detail

// Header and body are read before the type is tested, so a lenient mismatch has to clear the body
// bytes of the foreign record too.
void ReadFixedAtom(const Stream& stream, void* block, uint16_t type, uint32_t bodySize, bool strict) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  s.Read(block, 8 + static_cast<int64_t>(bodySize));
  if (static_cast<OfficeArtRecordHeader*>(block)->recType == type) return;
  if (strict) throw CFormatError(start);
  std::memset(block, 0, 8 + static_cast<size_t>(bodySize));
  s.Seek(start, kBinarySeekStart);
}

void WriteFixedAtom(const Stream& stream, void* block, uint16_t type, uint32_t bodySize) {
  if (!stream) return;
  auto* header = static_cast<OfficeArtRecordHeader*>(block);
  if (header->recType != type) return;
  SetRecordLength(*header, bodySize);
  stream->Write(block, 8 + static_cast<int64_t>(bodySize));
}

void ReadItemsWithin(const Stream& stream, int32_t length, const std::function<void()>& item) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  int64_t start = 0;
  // Declared outside the try so that the handlers can report it; while an item runs it holds the
  // offset where that item began.
  int64_t position = 0;
  try {
    start = s.Tell();
    position = start;
    if (length == 0) return;
    if (length < 0) throw CFormatError(start);
    while (position - start < length) {
      item();
      const int64_t next = s.Tell();
      // An item that consumed nothing would be called again at the same
      // place for ever.
      if (next <= position) throw CFormatError(position);
      position = next;
    }
  } catch (const std::bad_alloc&) {
    // Has to come before the std::exception handler, which would otherwise turn memory exhaustion
    // into a format error.
    throw;
  } catch (const CFormatError& error) {
    // Keeps the offset at which the item failed rather than the item's start.
    throw CFormatError(error.GetOffset());
  } catch (const std::exception&) {
    throw CFormatError(position);
  }
  // Catches an item that overshoots: with length 20 and items of 8 and 16 bytes the loop ends at
  // 24, which is not 20.
  if (position - start != length) throw CFormatError(position);
}

// The result is built aside and moved in last, so text is unchanged when too few bytes are left; a
// count of 0 or less empties it.
void ReadAnsiString(std::string& text, const Stream& stream, int32_t count) {
  if (!stream) return;
  std::string result;
  if (count > 0) {
    RequireBytes(*stream, count);
    result.resize(static_cast<size_t>(count));
    stream->Read(result.data(), count);
  }
  text = std::move(result);
}

// Units are read as 16-bit values and then widened, because wchar_t is 4 bytes on some platforms.
// The byte count is doubled in 64 bits, as a large count would overflow 32. Surrogate pairs stay
// two elements.
void ReadUtf16String(std::wstring& text, const Stream& stream, int32_t count) {
  if (!stream) return;
  std::wstring result;
  if (count > 0) {
    RequireBytes(*stream, 2 * static_cast<int64_t>(count));
    std::vector<uint16_t> units(static_cast<size_t>(count), 0);
    stream->Read(units.data(), 2 * static_cast<int64_t>(count));
    result.assign(units.begin(), units.end());
  }
  text = std::move(result);
}

void WriteAnsiString(const std::string& text, const Stream& stream) {
  if (!stream || text.empty()) return;
  stream->Write(text.data(), static_cast<int64_t>(text.size()));
}

void WriteUtf16String(const std::wstring& text, const Stream& stream) {
  if (!stream || text.empty()) return;
  std::vector<uint16_t> units(text.size());
  for (size_t i = 0; i < text.size(); ++i) units[i] = static_cast<uint16_t>(text[i]);
  stream->Write(units.data(), 2 * static_cast<int64_t>(units.size()));
}

// The range test must match the one in ToUtf16Units; values above 0x10FFFF count as one unit in
// both.
size_t CountUtf16Units(const std::wstring& text) {
  size_t count = 0;
  for (wchar_t c : text) {
    const auto value = static_cast<uint32_t>(c);
    count += (value > 0xFFFF && value <= 0x10FFFF) ? 2 : 1;
  }
  return count;
}

std::vector<uint16_t> ToUtf16Units(const std::wstring& text) {
  std::vector<uint16_t> units;
  units.reserve(CountUtf16Units(text));
  for (wchar_t c : text) {
    const auto value = static_cast<uint32_t>(c);
    if (value > 0xFFFF && value <= 0x10FFFF) {
      // U+1F600 gives offset 0xF600, hence 0xD800 | 0x3D = 0xD83D and 0xDC00 | 0x200 = 0xDE00.
      const uint32_t offset = value - 0x10000;
      units.push_back(static_cast<uint16_t>(0xD800 | (offset >> 10)));
      units.push_back(static_cast<uint16_t>(0xDC00 | (offset & 0x3FF)));
    } else {
      units.push_back(static_cast<uint16_t>(value));
    }
  }
  return units;
}

std::wstring ReadXsz(const Stream& stream) {
  std::wstring text;
  if (!stream) return text;
  for (;;) {
    uint8_t unit[2] = {0, 0};
    // A single byte left at the end of the stream is no full unit, so it ends the string and is
    // dropped.
    if (stream->Read(unit, 2) < 2) break;
    const auto value = static_cast<uint16_t>(unit[0] | (unit[1] << 8));
    if (value == 0) break;
    text.push_back(static_cast<wchar_t>(value));
  }
  return text;
}

// Halving recLen also keeps the cast from going negative: 0xFFFFFFFF becomes 0x7FFFFFFF, which the
// length check then compares with the bytes left.
void ReadCString(CString& record, const Stream& stream, bool strict) {
  ReadRecord(stream, record.header, kRecTypeCString,
             [&] { ReadUtf16String(record.text, stream, static_cast<int32_t>(record.header.recLen / 2)); },
             strict);
}

void WriteCString(CString& record, const Stream& stream) {
  WriteRecord(stream, record.header, kRecTypeCString, [&] { WriteUtf16String(record.text, stream); });
}

// Needs rh already read, as recLen sizes the body; a length beyond the end of the stream throws
// CFormatError and leaves data as it was.
void ReadOpaqueRecordBody(CRawRecord& record, const Stream& stream) {
  if (!stream) return;
  record.data = ReadBytes(*stream, static_cast<int32_t>(record.rh.recLen));
}

void WriteOpaqueRecordBody(CRawRecord& record, const Stream& stream) {
  if (!stream || record.data.empty()) return;
  stream->Write(record.data.data(), static_cast<int64_t>(record.data.size()));
}

}  // namespace ppt97

namespace officeart {

void ReadRawRecord(CRawRecord& record, const Stream& stream, uint16_t type, bool strict) {
  ppt97::ReadRecord(stream, record.rh, type, [&] { ppt97::ReadOpaqueRecordBody(record, stream); },
                    strict);
}

// The caller's type must equal the one in rh or nothing is written; an edited data vector needs no
// change to recLen, which is patched afterwards.
void WriteRawRecord(CRawRecord& record, const Stream& stream, uint16_t type) {
  ppt97::WriteRecord(stream, record.rh, type, [&] { ppt97::WriteOpaqueRecordBody(record, stream); });
}

}  // namespace officeart
