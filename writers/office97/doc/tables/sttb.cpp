/*
 * Holds the parts of the string-table codec that do not depend on the element type, and the codecs
 * for the four element kinds. ReadSttb reads the header, then for each element the count prefix,
 * the body through the codec and any extra data. Read codecs therefore start after the prefix,
 * while write codecs put it out themselves. The header state passed to every codec carries the
 * table's mode, extended or plain, which decides the width and the unit of the prefix.
 */
#include "writers/office97/doc/tables/sttb.h"

#include <cstring>
#include <memory>

#include "api/utf8_conversion.h"
#include "writers/office97/officeart/format_error.h"
#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

namespace {

// A stream that forwards to a borrowed one, so that the record readers
// that take a shared handle can run on the codec's stream.
class BorrowedStream final : public IBinaryStream {
 public:
  explicit BorrowedStream(IBinaryStream& inner) : inner_(inner) {}
  uint32_t GetKind() override { return inner_.GetKind(); }
  bool IsOpen() override { return inner_.IsOpen(); }
  // Does nothing on purpose: the handle is temporary, and the inner stream belongs to the caller,
  // who goes on using it.
  void Destroy() override {}
  bool IsEnd() override { return inner_.IsEnd(); }
  int64_t GetSize() override { return inner_.GetSize(); }
  int64_t Read(void* buffer, int64_t count) override { return inner_.Read(buffer, count); }
  int64_t Seek(int64_t offset, int32_t origin) override { return inner_.Seek(offset, origin); }
  int64_t Write(const void* buffer, int64_t count) override { return inner_.Write(buffer, count); }
  int64_t Tell() override { return inner_.Tell(); }
  bool Flush() override { return inner_.Flush(); }

 private:
  // Held by reference, so the wrapper must not outlive the stream it forwards to.
  IBinaryStream& inner_;
};

Stream Borrow(IBinaryStream& stream) { return std::make_shared<BorrowedStream>(stream); }

// The longest prefix of `utf8` of at most `limit` bytes that ends on a
// character boundary.
size_t Utf8Cut(const std::string& utf8, size_t limit) {
  if (utf8.size() <= limit) return utf8.size();
  // Steps back while the first dropped byte is a continuation byte. If a two-byte character fills
  // bytes 254 and 255 and the limit is 255, the cut moves to 254 and the character is dropped
  // whole.
  size_t cut = limit;
  while (cut > 0 && (static_cast<uint8_t>(utf8[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

// The body's length is known only once it is written, so a placeholder byte goes first and is
// patched afterwards. The field is one byte wide, which limits a body to 255 bytes.
void WriteBodyWithCountByte(IBinaryStream& stream, CSttbState& table,
                            const std::function<void(const Stream&)>& body) {
  const int64_t start = stream.Tell();
  WriteU8(stream, static_cast<uint8_t>(table.header.cchLast));
  body(Borrow(stream));
  const int64_t count = stream.Tell() - start - 1;
  table.header.cchLast = static_cast<uint16_t>(count);
  PatchAt(stream, start, static_cast<uint32_t>(count), 1);
}

}  // namespace

namespace detail {

void ReadSttbHeader(CSttbState& table, IBinaryStream& s) {
  const int64_t start = s.Tell();
  table.header.fExtend = ReadU16(s);
  // A plain table has no marker: its first word is already the count, so it is read a second time.
  // The bytes 03 00 00 00 give a count of 3 and cbExtra 0, and fExtend keeps the 3. Code must
  // therefore test fExtend against kSttbExtended, not against 0.
  if (table.header.fExtend < kSttbExtended) s.Seek(start, kBinarySeekStart);
  const uint16_t count = ReadU16(s);
  if (count == 0xFFFF) {
    // Goes back to just after the marker, because the 0xFFFF is itself the low half of the 32-bit
    // count: FF FF 01 00 is 0x1FFFF.
    s.Seek(start + 2, kBinarySeekStart);
    table.header.cData = ReadU32(s);
  } else {
    table.header.cData = count;
  }
  table.header.cbExtra = ReadU16(s);
  // Every element takes at least its count prefix and its extra data.
  const uint64_t each = (table.header.fExtend == kSttbExtended ? 2u : 1u) + table.header.cbExtra;
  // A count with its top bit set is negative here and passes, as ReadSttb treats it as an empty
  // table. Otherwise 10 extended elements with cbExtra 2 need at least 10 * 4 = 40 bytes.
  if (static_cast<int32_t>(table.header.cData) > 0 &&
      static_cast<uint64_t>(table.header.cData) * each > static_cast<uint64_t>(ppt97::BytesLeft(s)))
    throw ppt97::CFormatError(s.Tell());
}

// Gives bytes, while cchLast keeps the count as stored: a prefix of 5 means 10 bytes in an
// extended table and 5 in a plain one.
uint32_t ReadSttbElementLength(CSttbState& table, IBinaryStream& s) {
  if (table.header.fExtend < kSttbExtended) {
    table.header.cchLast = ReadU8(s);
    return table.header.cchLast;
  }
  table.header.cchLast = ReadU16(s);
  return 2u * table.header.cchLast;
}

std::vector<uint8_t> ReadSttbExtra(CSttbState& table, IBinaryStream& s) {
  return ppt97::ReadBytes(s, table.header.cbExtra);
}

// The count comes from the elements, but cbExtra is written as stored. Each element thus needs an
// extraData entry of exactly cbExtra bytes, or the reader loses its place.
void WriteSttbHeader(CSttbState& table, IBinaryStream& s, size_t count) {
  table.header.cData = static_cast<uint32_t>(count);
  if (table.header.fExtend == kSttbExtended) {
    WriteU16(s, kSttbExtended);
    // A count of 65535 needs the wide form, since the reader takes a 16-bit 0xFFFF as the sign of
    // a 32-bit count.
    if ((table.header.cData & 0xFFFF) == 0xFFFF)
      WriteU32(s, table.header.cData);
    else
      WriteU16(s, static_cast<uint16_t>(table.header.cData));
  } else {
    WriteU16(s, static_cast<uint16_t>(table.header.cData));
  }
  WriteU16(s, table.header.cbExtra);
}

}  // namespace detail

std::wstring ReadSttbString(IBinaryStream& s, uint32_t length, CSttbState& table) {
  // WriteSttbString goes by this flag, WriteSttbHeader by fExtend. Code that builds an extended
  // table itself must set both.
  table.extended = table.header.fExtend == kSttbExtended;
  std::vector<uint8_t> bytes = ppt97::ReadBytes(s, length);
  std::wstring text;
  if (table.extended) {
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      text.push_back(static_cast<wchar_t>(bytes[i] | bytes[i + 1] << 8));
  } else if (!bytes.empty()) {
    Utf8ToWide(reinterpret_cast<const char*>(bytes.data()), bytes.size(), &text);
  }
  return text;
}

void WriteSttbString(IBinaryStream& s, const std::wstring& text, CSttbState& table) {
  if (table.extended) {
    std::vector<uint16_t> units = ppt97::ToUtf16Units(text);
    if (units.size() > 0xFFFF) {
      size_t cut = 0xFFFF;
      // Keep a surrogate pair whole.
      if (units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF) --cut;
      units.resize(cut);
    }
    WriteU16(s, static_cast<uint16_t>(units.size()));
    for (uint16_t unit : units) WriteU16(s, unit);
    table.header.cchLast = static_cast<uint16_t>(units.size());
    return;
  }
  std::string utf8;
  if (!text.empty()) WideToUtf8(text.data(), text.size(), &utf8);
  // The prefix is a single byte, so 255 bytes is the most a plain string can hold.
  utf8.resize(Utf8Cut(utf8, 0xFF));
  WriteU8(s, static_cast<uint8_t>(utf8.size()));
  if (!utf8.empty()) s.Write(utf8.data(), static_cast<int64_t>(utf8.size()));
  table.header.cchLast = static_cast<uint16_t>(utf8.size());
}

CFfn ReadSttbFfn(IBinaryStream& s, uint32_t length, CSttbState&) {
  CFfn ffn;
  if (length != 0) ReadFfn(ffn, Borrow(s), length);
  return ffn;
}

void WriteSttbFfn(IBinaryStream& s, const CFfn& ffn, CSttbState& table) {
  WriteBodyWithCountByte(s, table, [&](const Stream& borrowed) { WriteFfn(ffn, borrowed); });
}

// A record shorter than 12 bytes is filled up with zeros: a length of 8 leaves bytes 8 to 11 at 0.
FactoidInfo ReadFactoidInfo(IBinaryStream& s, uint32_t length, CSttbState&) {
  FactoidInfo record{};
  if (length > record.size()) throw ppt97::CFormatError(s.Tell());
  std::vector<uint8_t> bytes = ppt97::ReadBytes(s, length);
  if (!bytes.empty()) std::memcpy(record.data(), bytes.data(), bytes.size());
  return record;
}

void WriteFactoidInfo(IBinaryStream& s, const FactoidInfo& record, CSttbState& table) {
  if (table.header.fExtend == kSttbExtended) {
    // The same 12 bytes are counted as 6 units here, which ReadSttbElementLength doubles back to
    // 12.
    WriteU16(s, 6);
    table.header.cchLast = 6;
  } else {
    WriteU8(s, 12);
    table.header.cchLast = 12;
  }
  s.Write(record.data(), static_cast<int64_t>(record.size()));
}

CSdtBookmark ReadSttbBkmkSdt(IBinaryStream& s, uint32_t length, CSttbState&) {
  CSdtBookmark record;
  if (length != 0) ReadSdtBookmark(record, Borrow(s));
  return record;
}

void WriteSttbBkmkSdt(IBinaryStream& s, const CSdtBookmark& record, CSttbState& table) {
  // The writer gets a copy, so the element in the table cannot change during the call.
  CSdtBookmark copy = record;
  WriteBodyWithCountByte(s, table, [&](const Stream& borrowed) { WriteSdtBookmark(copy, borrowed); });
}

}  // namespace doc97
