/*
 * Open parses the source directory, AddGlyph builds a glyph list, and Write serialises a new
 * TrueType file from that list. The glyf table is written first because composites append their
 * components to the list, and cmap, hhea, hmtx, loca and maxp need its final length. Writers
 * append to output_ and leave results for later ones in members, such as glyph offsets,
 * glyfLength_ and longLoca_. The source is readable only while Open or Write runs, since reader_
 * points to a reader local to them. Write keeps the list, so glyphs can be added and the subset
 * written again with earlier indices unchanged.
 */
#include "fonts/embed/true_type_subsetter.h"

#include <algorithm>

#include "fonts/embed/face_stream_reader.h"
#include "fonts/embed/limits.h"
#include "platform/pdf/font/pdfium_font_file.h"

namespace {

// Packs the characters big-endian, as tags are stored in a font, so Tag("head") is 0x68656164 and
// compares directly with a Get32 result. The uint8_t casts keep a char above 0x7F from spreading
// its sign over the other bytes.
constexpr uint32_t Tag(const char (&text)[5]) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) | static_cast<uint8_t>(text[3]);
}

constexpr uint32_t kTtcf = Tag("ttcf");
constexpr uint32_t kHeadMagic = 0x5F0F3CF5;
// The 32-bit sum a finished font gives over all its bytes; Write chooses the adjustment in head to
// reach it.
constexpr uint32_t kChecksumMagic = 0xB1B0AFBA;
// Twice 0xFFFF, or 131070: a short loca entry has 16 bits and holds half the offset.
constexpr uint32_t kShortLocaReach = 0x1FFFE;

// The tables written, in writing order.
constexpr uint32_t kWriteOrder[] = {Tag("glyf"), Tag("cmap"), Tag("head"), Tag("hhea"), Tag("hmtx"),
                                    Tag("vhea"), Tag("vmtx"), Tag("loca"), Tag("maxp"), Tag("name"),
                                    Tag("OS/2"), Tag("post"), Tag("cvt "), Tag("fpgm"), Tag("prep")};

// The tables written whenever the source has them (hmtx also needs hhea).
constexpr uint32_t kCopiedWhenPresent[] = {Tag("glyf"), Tag("head"), Tag("hhea"), Tag("loca"), Tag("maxp"), Tag("name"),
                                           Tag("OS/2"), Tag("post"), Tag("cvt "), Tag("fpgm"), Tag("prep")};

uint32_t Get16(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 8) | p[1]; }
uint32_t Get32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
// Overwrites bytes in place and does not grow the vector, so the table must be copied, or the
// directory reserved, beforehand. Bits above the low 16 are dropped.
void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v >> 8);
  out[at + 1] = static_cast<uint8_t>(v);
}
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
void Append16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
void Append32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (24 - 8 * i)));
}

// The sum of big-endian 32-bit words of `size` bytes at `data`, the last
// word padded with zeros.
uint32_t Checksum(const uint8_t* data, size_t size) {
  // The sum wraps modulo 2^32. The five bytes 00 00 00 01 80 give 1 + 0x80000000 = 0x80000001.
  uint32_t sum = 0;
  size_t i = 0;
  for (; i + 4 <= size; i += 4) sum += Get32(data + i);
  if (i < size) {
    uint8_t last[4] = {0, 0, 0, 0};
    for (size_t k = 0; i + k < size; ++k) last[k] = data[i + k];
    sum += Get32(last);
  }
  return sum;
}

// Pads the whole output rather than one table. As tables start at multiples of four, offsets
// counted from a table's start become aligned as well.
void PadTo4(std::vector<uint8_t>& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

}  // namespace

CTrueTypeSubsetter::CTrueTypeSubsetter(CPdfiumFontFile* program) : program_(program) {}

CTrueTypeSubsetter::~CTrueTypeSubsetter() = default;

// Drops what a failed ReadDirectory left half filled. With sourceGlyphCount_ at 0, AddGlyph then
// answers 0 for any glyph, and the glyphCount_ of 0 set by Open makes Write return false.
void CTrueTypeSubsetter::Reset() {
  tables_.clear();
  tableCount_ = 0;
  sourceGlyphCount_ = 0;
  indexMap_.clear();
  loca_.clear();
  glyf_ = hhea_ = hmtx_ = vhea_ = vmtx_ = TableRecord();
  horizontalMetrics_ = verticalMetrics_ = 0;
  locaFormat_ = 0;
}

bool CTrueTypeSubsetter::ReadAt(uint64_t offset, size_t size, uint8_t* out) const {
  return reader_ && reader_->ReadAt(offset, size, out);
}

// Grows the output first and reads straight into the new bytes; a failed read shrinks it again, so
// no partial data stays behind.
bool CTrueTypeSubsetter::CopyFromSource(uint64_t offset, size_t size) {
  const size_t at = output_.size();
  output_.resize(at + size);
  if (ReadAt(offset, size, output_.data() + at)) return true;
  output_.resize(at);
  return false;
}

const CTrueTypeSubsetter::TableRecord* CTrueTypeSubsetter::FindTable(uint32_t tag) const {
  for (const TableRecord& table : tables_) {
    if (table.tag == tag) return &table;
  }
  return nullptr;
}

bool CTrueTypeSubsetter::Open() {
  glyphs_.clear();
  codes_.clear();
  glyphCount_ = 0;
  if (!program_ || !program_->GetFace()) return false;
  CFaceStreamReader reader(program_->GetFace());
  if (!reader.IsValid()) return false;
  reader_ = &reader;
  const bool read = ReadDirectory();
  // The reader is a local of this function, so the pointer must not outlive the call.
  reader_ = nullptr;
  if (!read) {
    Reset();
    return false;
  }
  metricSwitches_ = 1;
  // Keeps .notdef at index 0, which AddGlyph and indexMap_ also use to mean "no glyph". From here
  // on glyphs_ and codes_ grow in step, with glyphCount_ as their common size.
  glyphs_.push_back({0, 0});
  // The cmap builder takes 0xFFFF as "no character"; a 0 here would make it search the source map
  // for one.
  codes_.push_back(0xFFFF);
  glyphCount_ = 1;
  return true;
}

bool CTrueTypeSubsetter::ReadDirectory() {
  uint8_t word[4];
  if (!ReadAt(0, 4, word)) return false;
  uint64_t directory = 0;
  // A collection starts with a list of directory offsets, one per face, after a 12-byte header:
  // face 2 has its offset at byte 20. A plain font has its directory at byte 0.
  if (Get32(word) == kTtcf) {
    uint8_t count[4];
    if (!ReadAt(8, 4, count) || reader_->FaceIndex() >= Get32(count)) return false;
    if (!ReadAt(12 + 4 * static_cast<uint64_t>(reader_->FaceIndex()), 4, word)) return false;
    directory = Get32(word);
  }
  uint8_t header[12];
  if (!ReadAt(directory, sizeof header, header)) return false;
  tableCount_ = static_cast<uint16_t>(Get16(header + 4));
  // The count comes from the font, so it is bounded before it sizes the record buffer.
  if (tableCount_ == 0 || tableCount_ > fonts_embed_limits::kMaxTables) return false;
  std::vector<uint8_t> records(16 * static_cast<size_t>(tableCount_));
  if (!ReadAt(directory + 12, records.size(), records.data())) return false;
  bool head = false, maxp = false, loca = false;
  const TableRecord* locaRecord = nullptr;
  for (uint16_t i = 0; i < tableCount_; ++i) {
    const uint8_t* r = records.data() + 16 * i;
    tables_.push_back({Get32(r), Get32(r + 4), Get32(r + 8), Get32(r + 12)});
  }
  // Runs after tables_ is complete, because locaRecord points into the vector and a later
  // push_back could move its elements.
  for (const TableRecord& table : tables_) {
    // A table must lie inside the file.
    if (static_cast<uint64_t>(table.offset) + table.length > reader_->Size()) return false;
    uint8_t field[4];
    if (table.tag == Tag("glyf")) {
      glyf_ = table;
    } else if (table.tag == Tag("head")) {
      // The minimum of 54 bytes also guarantees that the fields WriteHead patches at 8 and 50
      // exist in the copy.
      if (table.length < 54 || !ReadAt(table.offset + 12, 4, field) || Get32(field) != kHeadMagic) return false;
      if (!ReadAt(table.offset + 50, 2, field)) return false;
      locaFormat_ = static_cast<uint16_t>(Get16(field));
      head = true;
    } else if (table.tag == Tag("hhea")) {
      hhea_ = table;
      // A shorter hhea is accepted and leaves the count of long metrics at 0.
      if (table.length >= 36 && ReadAt(table.offset + 34, 2, field)) horizontalMetrics_ = static_cast<uint16_t>(Get16(field));
    } else if (table.tag == Tag("hmtx")) {
      hmtx_ = table;
    } else if (table.tag == Tag("vhea")) {
      vhea_ = table;
      if (table.length >= 36 && ReadAt(table.offset + 34, 2, field)) verticalMetrics_ = static_cast<uint16_t>(Get16(field));
    } else if (table.tag == Tag("vmtx")) {
      vmtx_ = table;
    } else if (table.tag == Tag("maxp")) {
      if (table.length < 6 || !ReadAt(table.offset + 4, 2, field)) return false;
      sourceGlyphCount_ = static_cast<uint16_t>(Get16(field));
      maxp = true;
    } else if (table.tag == Tag("loca")) {
      locaRecord = &table;
      loca = true;
    }
  }
  if (!head || !maxp || !loca || glyf_.tag == 0) return false;
  // loca: one offset per glyph and one past the last; entries the table
  // lacks are read as the end of the last one given (empty glyphs).
  const uint32_t entrySize = locaFormat_ == 0 ? 2 : 4;
  // With 100 glyphs and a short loca of 150 bytes, 75 entries are read; entries 75 to 100 repeat
  // entry 74, so glyphs 74 to 99 come out empty.
  const uint32_t available = std::min<uint32_t>(locaRecord->length / entrySize, sourceGlyphCount_ + 1u);
  std::vector<uint8_t> bytes(static_cast<size_t>(available) * entrySize);
  if (!ReadAt(locaRecord->offset, bytes.size(), bytes.data())) return false;
  loca_.assign(sourceGlyphCount_ + 1u, 0);
  for (uint32_t i = 0; i <= sourceGlyphCount_; ++i) {
    if (i < available) {
      loca_[i] = entrySize == 2 ? Get16(bytes.data() + 2 * i) * 2 : Get32(bytes.data() + 4 * i);
    } else {
      loca_[i] = i > 0 ? loca_[i - 1] : 0;
    }
  }
  // Maps source glyphs to subset indices; 0 means not in the subset yet.
  indexMap_.assign(sourceGlyphCount_, 0);
  return true;
}

uint16_t CTrueTypeSubsetter::AddGlyph(uint32_t glyph, uint32_t code) {
  if (glyph == 0 || glyph >= sourceGlyphCount_) return 0;
  // A repeated glyph keeps its index and the character of its first use; the new code is not
  // stored.
  if (indexMap_[glyph] != 0) return indexMap_[glyph];
  // Indices fit 16 bits: the source has fewer than 65536 glyphs.
  const uint16_t index = static_cast<uint16_t>(glyphCount_);
  glyphs_.push_back({glyph, 0});
  codes_.push_back(code);
  indexMap_[glyph] = index;
  ++glyphCount_;
  return index;
}

void CTrueTypeSubsetter::GlyphRange(uint32_t glyph, uint32_t* start, uint32_t* length) const {
  *start = 0;
  *length = 0;
  if (glyph + 1 >= loca_.size()) return;
  const uint32_t begin = loca_[glyph];
  const uint32_t end = loca_[glyph + 1];
  // A reversed range, or one running past glyf, is treated as an empty glyph rather than an error.
  if (end <= begin || end > glyf_.length) return;
  *start = begin;
  *length = end - begin;
}

bool CTrueTypeSubsetter::Write(std::vector<uint8_t>* target) {
  if (!program_ || !program_->GetFace() || glyphCount_ == 0) return false;
  CFaceStreamReader reader(program_->GetFace());
  if (!reader.IsValid()) return false;
  reader_ = &reader;
  output_.clear();
  // Starts from the source's form. WriteGlyf can switch short to long, but a long source stays
  // long however small the subset is.
  longLoca_ = locaFormat_ != 0;

  // cmap always; hmtx only with hhea; the others as the source has them.
  uint32_t n = 1;
  // The directory stands before the tables, so their number must be known before any is written.
  for (uint32_t tag : kCopiedWhenPresent) {
    if (FindTable(tag)) ++n;
  }
  if (hhea_.tag != 0 && hmtx_.tag != 0) ++n;
  // Finds the largest power of two not above n for the directory's search fields. For n = 13,
  // power is 8 and selector 3, giving 128, 3 and 208 - 128 = 80.
  uint32_t power = 1;
  uint32_t selector = 0;
  while (power * 2 <= n) {
    power *= 2;
    ++selector;
  }
  Append32(output_, 0x00010000);
  Append16(output_, n);
  Append16(output_, 16 * power);
  Append16(output_, selector);
  Append16(output_, 16 * n - 16 * power);
  // Reserves the directory as zeros; its records are filled in once offsets, lengths and checksums
  // are known.
  output_.resize(12 + 16 * static_cast<size_t>(n), 0);

  std::vector<TableRecord> written;
  bool sound = true;
  for (uint32_t tag : kWriteOrder) {
    const size_t start = output_.size();
    const TableResult result = WriteTable(tag);
    if (result == TableResult::kFailed) {
      sound = false;
      break;
    }
    if (result == TableResult::kSkipped) continue;
    // Measured before padding, as the directory records a table's true length.
    const size_t length = output_.size() - start;
    written.push_back({tag, Checksum(output_.data() + start, length), static_cast<uint32_t>(start),
                       static_cast<uint32_t>(length)});
    PadTo4(output_);
  }
  reader_ = nullptr;
  // A table counted above but then skipped would leave an unused directory slot, so the two counts
  // must agree.
  if (!sound || written.size() != n) return false;
  // The directory lists the tables by tag, as readers that search it
  // expect; the tables themselves stay in writing order.
  std::sort(written.begin(), written.end(), [](const TableRecord& a, const TableRecord& b) { return a.tag < b.tag; });
  for (size_t k = 0; k < written.size(); ++k) {
    const size_t at = 12 + 16 * k;
    Put32(output_, at, written[k].tag);
    Put32(output_, at + 4, written[k].checksum);
    Put32(output_, at + 8, written[k].offset);
    Put32(output_, at + 12, written[k].length);
  }
  // Must be the last change to the output: the sum covers the directory and every table, with the
  // adjustment field itself still zero.
  Put32(output_, adjustmentPosition_, kChecksumMagic - Checksum(output_.data(), output_.size()));
  *target = std::move(output_);
  output_.clear();
  return true;
}

CTrueTypeSubsetter::TableResult CTrueTypeSubsetter::WriteTable(uint32_t tag) {
  // Handled ahead of the lookup below because cmap is built anew, even when the source has none.
  if (tag == Tag("cmap")) return WriteCmap() == 0 ? TableResult::kWritten : TableResult::kFailed;
  if (tag == Tag("glyf")) return WriteGlyf();
  if (tag == Tag("hmtx")) return WriteHmtx();
  if (tag == Tag("loca")) return WriteLoca();
  // Vertical metrics are never written.
  if (tag == Tag("vhea") || tag == Tag("vmtx")) return TableResult::kSkipped;
  const TableRecord* table = FindTable(tag);
  if (!table) return TableResult::kSkipped;
  if (tag == Tag("head")) return WriteHead(*table);
  if (tag == Tag("hhea")) return WriteHhea(*table);
  if (tag == Tag("maxp")) return WriteMaxp(*table);
  return CopyTable(*table);
}

CTrueTypeSubsetter::TableResult CTrueTypeSubsetter::CopyTable(const TableRecord& table) {
  return CopyFromSource(table.offset, table.length) ? TableResult::kWritten : TableResult::kFailed;
}

// Copies each listed glyph and renumbers the components of composites. A component not yet listed
// is appended, so the same loop reaches it later, nested composites included. One already listed
// gets its existing index, which ends the walk even if composites refer to each other.
CTrueTypeSubsetter::TableResult CTrueTypeSubsetter::WriteGlyf() {
  const size_t tableStart = output_.size();
  // Components add glyphs while the walk runs.
  for (uint32_t i = 0; i < glyphCount_; ++i) {
    // Indexes glyphs_ afresh each time, since AddGlyph may reallocate it. An empty glyph gets the
    // same offset as its successor, which is how loca expresses zero length.
    glyphs_[i].offset = static_cast<uint32_t>(output_.size() - tableStart);
    uint32_t start = 0;
    uint32_t length = 0;
    GlyphRange(glyphs_[i].source, &start, &length);
    if (length == 0) continue;
    const size_t glyphAt = output_.size();
    if (!CopyFromSource(static_cast<uint64_t>(glyf_.offset) + start, length)) return TableResult::kFailed;
    // A negative contour count marks a composite glyph.
    const int16_t contours = static_cast<int16_t>(Get16(output_.data() + glyphAt));
    if (length >= 10 && contours < 0) {
      // Component records: flags, glyph index, arguments, transform; the
      // walk stops at the glyph's end.
      size_t at = glyphAt + 10;
      const size_t end = glyphAt + length;
      for (;;) {
        if (at + 4 > end) break;
        const uint32_t flags = Get16(output_.data() + at);
        const uint32_t component = Get16(output_.data() + at + 2);
        uint16_t index = component < indexMap_.size() ? indexMap_[component] : 0;
        // Code 0 lets the cmap builder look up a character for the component. A component the
        // source lacks becomes index 0, .notdef.
        if (index == 0) index = AddGlyph(component, 0);
        Put16(output_, at + 2, index);
        // Steps over one record: 16-bit arguments take 4 bytes, 8-bit ones 2, then a single scale
        // 2, separate x and y scales 4, a full matrix 8. Flags 0x0029 advance by 4 + 4 + 2 = 10
        // bytes, and their 0x0020 bit announces another record.
        at += 4 + ((flags & 0x0001) ? 4 : 2);
        if (flags & 0x0008) {
          at += 2;
        } else if (flags & 0x0040) {
          at += 4;
        } else if (flags & 0x0080) {
          at += 8;
        }
        if (!(flags & 0x0020)) break;
      }
    }
    PadTo4(output_);
  }
  glyfLength_ = static_cast<uint32_t>(output_.size() - tableStart);
  // Offsets past the short form's reach need the long form.
  if (glyfLength_ > kShortLocaReach) longLoca_ = true;
  return TableResult::kWritten;
}

CTrueTypeSubsetter::TableResult CTrueTypeSubsetter::WriteHead(const TableRecord& head) {
  const size_t start = output_.size();
  if (!CopyFromSource(head.offset, head.length)) return TableResult::kFailed;
  // Remembered as a position in the whole output for Write's final step. The field is zeroed now
  // because both head's own checksum and the whole-font sum are taken with it at zero.
  adjustmentPosition_ = static_cast<uint32_t>(start + 8);
  Put32(output_, adjustmentPosition_, 0);
  // Relies on glyf being written already, as that settles longLoca_; WriteLoca uses the same flag.
  Put16(output_, start + 50, longLoca_ ? 1 : 0);
  return TableResult::kWritten;
}

CTrueTypeSubsetter::TableResult CTrueTypeSubsetter::WriteHhea(const TableRecord& hhea) {
  if (!(metricSwitches_ & 1)) return TableResult::kSkipped;
  const size_t start = output_.size();
  if (!CopyFromSource(hhea.offset, hhea.length)) return TableResult::kFailed;
  // WriteHmtx gives every subset glyph a full advance and bearing pair, so the count of long
  // metrics is the glyph count.
  if (hhea.length >= 36) Put16(output_, start + 34, glyphCount_);
  return TableResult::kWritten;
}

CTrueTypeSubsetter::TableResult CTrueTypeSubsetter::WriteHmtx() {
  if (!(metricSwitches_ & 1) || hhea_.tag == 0 || hmtx_.tag == 0) return TableResult::kSkipped;
  // Metric bytes the table does not hold read as zero.
  auto read = [&](uint64_t at, uint8_t* out) -> bool {
    out[0] = out[1] = 0;
    if (at + 2 > hmtx_.length) return true;
    return ReadAt(hmtx_.offset + at, 2, out);
  };
  const uint64_t longMetrics = horizontalMetrics_;
  for (uint32_t i = 0; i < glyphCount_; ++i) {
    const uint64_t g = glyphs_[i].source;
    uint8_t advance[2];
    uint8_t bearing[2];
    bool ok;
    // Glyphs from longMetrics on share the last advance and have only a bearing in the trailing
    // array. With 3 long metrics, glyph 5 takes its advance from byte 8 and its bearing from byte
    // 12 + 4 = 16.
    if (g < longMetrics) {
      ok = read(4 * g, advance) && read(4 * g + 2, bearing);
    } else {
      ok = (longMetrics == 0 || read(4 * longMetrics - 4, advance)) && read(4 * longMetrics + 2 * (g - longMetrics), bearing);
      if (longMetrics == 0) advance[0] = advance[1] = 0;
    }
    if (!ok) return TableResult::kFailed;
    output_.insert(output_.end(), {advance[0], advance[1], bearing[0], bearing[1]});
  }
  return TableResult::kWritten;
}

CTrueTypeSubsetter::TableResult CTrueTypeSubsetter::WriteLoca() {
  if (!FindTable(Tag("loca"))) return TableResult::kSkipped;
  // Writes one entry more than there are glyphs; the last is the end of glyf, from which the final
  // glyph's length follows.
  for (uint32_t i = 0; i <= glyphCount_; ++i) {
    const uint32_t offset = i < glyphCount_ ? glyphs_[i].offset : glyfLength_;
    if (longLoca_) {
      Append32(output_, offset);
    } else {
      // Halving loses nothing, because WriteGlyf pads glyphs to four bytes: offset 100 is stored
      // as 50.
      Append16(output_, offset / 2);
    }
  }
  return TableResult::kWritten;
}

CTrueTypeSubsetter::TableResult CTrueTypeSubsetter::WriteMaxp(const TableRecord& maxp) {
  const size_t start = output_.size();
  if (!CopyFromSource(maxp.offset, maxp.length)) return TableResult::kFailed;
  // ReadDirectory requires at least 6 bytes of maxp, so this field exists. The table's other
  // limits stay those of the source.
  Put16(output_, start + 4, glyphCount_);
  return TableResult::kWritten;
}
