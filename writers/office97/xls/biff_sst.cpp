/*
 * Lays out the shared strings as record bodies of limited size and writes them as one SST record
 * followed by Continue records. Pieces does the cutting with a CPieceBuilder, whose last piece is
 * the open one; Write adds the headers. AddString feeds the table and keeps its counts.
 */
#include "writers/office97/xls/biff_sst.h"

#include <algorithm>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

namespace {

// Appends to a list owned by the caller. A reference from Current must not be kept across Next,
// which can move the pieces.
class CPieceBuilder {
 public:
  explicit CPieceBuilder(std::vector<std::vector<uint8_t>>& pieces) : pieces_(pieces) { pieces_.emplace_back(); }
  // Unsigned, so a piece must never grow past kMaxPiece or the result would wrap.
  size_t Room() const { return CBiffSst::kMaxPiece - pieces_.back().size(); }
  std::vector<uint8_t>& Current() { return pieces_.back(); }
  void Next(bool characters) {
    pieces_.emplace_back();
    // A Continue that resumes inside characters repeats the flag byte, here 0x01 for 16-bit
    // characters; one that starts with a header or runs has none.
    if (characters) pieces_.back().push_back(0x01);
  }

 private:
  std::vector<std::vector<uint8_t>>& pieces_;
};

}  // namespace

void CBiffSst::ParseFrom(const CBiffRecord& generic) {
  cstTotal = GetU32(generic.data, 0);
  cstUnique = GetU32(generic.data, 4);
  // A newly made table has no strings, so its counts restart at 0 and AddString counts from there.
  if (strings.empty()) cstTotal = cstUnique = 0;
}

std::vector<std::vector<uint8_t>> CBiffSst::Pieces() const {
  // A workbook without strings still has its SST (both counts 0): the
  // ExtSST after it and readers' checks expect one.
  std::vector<std::vector<uint8_t>> pieces;
  CPieceBuilder builder(pieces);
  PutU32(builder.Current(), cstTotal);
  PutU32(builder.Current(), cstUnique);
  for (const XLUnicodeRichExtendedString& string : strings) {
    std::vector<uint8_t> header;
    PutU16(header, string.cch);
    PutU8(header, string.flags);
    if (string.flags & kStringRichSt) PutU16(header, string.cRun);
    if (string.flags & kStringExtSt) PutU32(header, string.cbExtRst);
    // The header and the first character stay together.
    const size_t first = std::min<size_t>(string.rgb.size(), 2);
    if (builder.Room() < header.size() + first) builder.Next(false);
    PutBytes(builder.Current(), header);
    size_t done = 0;
    while (done < string.rgb.size()) {
      // Rounds the room down to even so no character is cut. A first string of 5000 characters
      // without runs has 8223 - 8 - 3 = 8212 bytes of room; the other 1788 follow the 0x01 of the
      // next piece.
      const size_t take = std::min(string.rgb.size() - done, builder.Room() & ~size_t{1});
      if (take == 0) {
        builder.Next(true);
        continue;
      }
      builder.Current().insert(builder.Current().end(), string.rgb.begin() + static_cast<long>(done),
                               string.rgb.begin() + static_cast<long>(done + take));
      done += take;
      if (done < string.rgb.size()) builder.Next(true);
    }
    std::vector<uint8_t> tail;
    if (string.flags & kStringRichSt) {
      tail = string.rgRun;
      // Makes the runs exactly as long as the cRun already written in the header says, 4 bytes a
      // run; otherwise the reader would look for the next string in the wrong place.
      tail.resize(4 * size_t{string.cRun}, 0);
    }
    if (string.flags & kStringExtSt) PutBytes(tail, string.extRst);
    done = 0;
    while (done < tail.size()) {
      // Whole groups of 4 keep runs unsplit: with 6 bytes left, one run is written and the next
      // starts a new piece. The extRst bytes are cut the same way.
      const size_t take = std::min(tail.size() - done, builder.Room() & ~size_t{3});
      if (take == 0) {
        builder.Next(false);
        continue;
      }
      builder.Current().insert(builder.Current().end(), tail.begin() + static_cast<long>(done),
                               tail.begin() + static_cast<long>(done + take));
      done += take;
    }
  }
  return pieces;
}

void CBiffSst::Write(IBinaryStream* stream) {
  if (!stream) return;
  const auto pieces = Pieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::vector<uint8_t>& piece = pieces[i];
    const uint16_t recordId = i == 0 ? kId : kContinueId;
    std::vector<uint8_t> bytes;
    bytes.reserve(piece.size() + 4);
    PutU16(bytes, recordId);
    PutU16(bytes, static_cast<uint32_t>(piece.size()));
    PutBytes(bytes, piece);
    stream->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  }
}

uint32_t CBiffSst::GetWrittenSize() const {
  // 12 is the 4-byte header plus the two 4-byte counts.
  size_t size = 12;
  for (const auto& string : strings) size += SerializedSize(string);
  return static_cast<uint32_t>(size);
}

uint32_t AddString(CBiffSst& sst, const XLUnicodeRichExtendedString& string) {
  ++sst.cstTotal;
  ++sst.cstUnique;
  sst.strings.push_back(string);
  return static_cast<uint32_t>(sst.strings.size() - 1);
}

}  // namespace xls97
