/*
 * Loads a font through one routine, Load, whatever the input: the buffer form parses in place, the
 * file forms first gather the bytes in data_. Load walks the leading structures in file order,
 * then follows the offsets found in the DICTs, and ReadPrivateDicts handles the Private DICTs and
 * their Local Subrs. DICT operands reach the later steps through the font's dictValues, which
 * ParseDict fills. Results are appended to the font, so the target should be a freshly constructed
 * one.
 */
#include "fonts/cff/cff_file_reader.h"

#include "fonts/cff/cff_log.h"
#include "fonts/cff/limits.h"

namespace cff {

CCffFileReader::CCffFileReader(FILE* stream, uint32_t length, CCffFont* font)
    : stream_(stream), length_(length), font_(font) {
  if (stream_) {
    const long at = std::ftell(stream_);
    start_ = at > 0 ? at : 0;
  }
}

CCffFileReader::CCffFileReader(CCffFont* font, const CffMemorySource& source) : source_(source), font_(font) {}

CCffFileReader::CCffFileReader(const std::string& path, CCffFont* font) : font_(font), path_(path) {}

CCffFileReader::~CCffFileReader() { Close(); }

void CCffFileReader::Close() {
  if (stream_) {
    std::fclose(stream_);
    // Lets the destructor call Close again after an explicit call without closing the stream
    // twice.
    stream_ = nullptr;
  }
  path_.clear();
  path_.shrink_to_fit();
}

int CCffFileReader::ParseFromBuffer() {
  if (!source_.cffData || !font_) return -1;
  return Load(source_.cffData, source_.cffLength);
}

bool CCffFileReader::ReadStream(FILE* stream) {
  data_.clear();
  uint8_t block[64 * 1024];
  for (;;) {
    const size_t n = std::fread(block, 1, sizeof block, stream);
    if (n == 0) break;
    // Tested before the block is appended, so data_ cannot grow past the limit; Load repeats the
    // test for memory input.
    if (data_.size() + n > cff_limits::kMaxFontDataSize) return false;
    data_.insert(data_.end(), block, block + n);
  }
  return true;
}

int CCffFileReader::ParseFromFile() {
  if (!stream_ || !font_) {
    LogCffMessage("The FILE stream is broken\n");
    return -1;
  }
  if (!ReadStream(stream_)) return -1;
  const int result = Load(data_.data(), data_.size());
  data_.clear();
  return result;
}

int CCffFileReader::ParseFromPath() {
  if (!font_) return -1;
  FILE* file = std::fopen(path_.c_str(), "rb");
  if (!file) {
    LogCffMessage("The file '" + path_ + "' was not opened\n");
    return -1;
  }
  LogCffMessage("The file '" + path_ + "' was opened\n");
  const bool read = ReadStream(file);
  std::fclose(file);
  if (!read) return -1;
  const int result = Load(data_.data(), data_.size());
  data_.clear();
  if (result == 0) LogContents();
  return result;
}

void CCffFileReader::LogContents() {
  const CffFdSelect& fdSelect = font_->fdSelect;
  std::string text;
  if (fdSelect.format == 3) {
    text = "FDSelect format 3 : \n";
    for (const FdSelectRange3& range : fdSelect.format3.ranges) {
      text += std::to_string(range.first) + "\t" + std::to_string(range.fd) + "\n";
    }
  } else if (fdSelect.format == 0) {
    text = "FDSelect format 0 : \n";
    for (uint8_t fd : fdSelect.format0.fds) text += std::to_string(fd) + " ";
    text += "\n";
  } else {
    // Reached for format 10 (no FDSelect was read) and 255 (unsupported).
    text = "There are no FDSelect message!\n";
  }
  for (const std::vector<uint8_t>& item : font_->stringIndex.items) {
    text.append(item.begin(), item.end());
    text += "\n";
  }
  LogCffMessage(text);
}

// Leaves *value untouched on failure, which Load relies on for its charset default. Occurrences
// are kept in parse order, so an operator of the Top DICT comes before the same one from a font
// DICT or Private DICT.
bool CCffFileReader::FirstOperand(const std::string& name, int64_t* value) const {
  auto it = font_->dictValues.find(name);
  if (it == font_->dictValues.end() || it->second.empty() || it->second.front().empty()) return false;
  *value = it->second.front().front();
  return true;
}

int CCffFileReader::Load(const uint8_t* data, size_t size) {
  if (!data || size > cff_limits::kMaxFontDataSize) return -1;
  copied_ = 0;
  // Twice the data plus 1 MiB: for a font of 100000 bytes, ReadPrivateDicts fails the load once
  // its total passes 1248576.
  copyBudget_ = 2 * static_cast<uint64_t>(size) + (1u << 20);
  CffCursor cursor(data, size);
  CCffFont& font = *font_;

  font.headerPosition = 0;
  uint8_t header[4];
  if (ReadHeader(header, cursor) != 0) return -1;
  font.header = {header[0], header[1], header[2], header[3]};
  // Only CFF version 1 is read (CFF2 is another format).
  if (font.header.major != 1) return -1;

  font.nameIndex.position = 4;
  if (!cursor.Seek(4) || ReadIndex(font.nameIndex, cursor) != 0) return -1;

  // No offset leads here: the Name, Top DICT, String and Global Subr INDEXes lie back to back, and
  // each ReadIndex leaves the cursor at the start of the next, so the order of these reads is
  // fixed.
  font.topDictIndex.position = static_cast<int64_t>(cursor.Position());
  if (ReadIndex(font.topDictIndex, cursor) != 0 || font.topDictIndex.count == 0) return -1;
  for (const std::vector<uint8_t>& item : font.topDictIndex.items) {
    // Added before parsing, so that dictEntries[i] belongs to items[i].
    font.topDictIndex.dictEntries.emplace_back();
    if (item.size() > cff_limits::kMaxDictSize || !ParseDict(item, font.topDictIndex.dictEntries.back())) return -1;
  }
  // ReadPrivateDicts adds one privateDicts item per recorded occurrence, in the same order, so the
  // current count is the index that the next Private DICT will get.
  auto privateCount = [&]() -> size_t {
    auto it = font.dictValues.find("Private");
    return it == font.dictValues.end() ? 0 : it->second.size();
  };
  font.topPrivateIndex = privateCount() > 0 ? 0 : -1;
  // Called for its side effect: the answer is cached now that the Top DICT items are in place. A
  // call before they were read would have fixed it as false.
  font.IsCidKeyed();

  font.stringIndex.position = static_cast<int64_t>(cursor.Position());
  if (ReadIndex(font.stringIndex, cursor) != 0) return -1;
  font.globalSubrIndex.position = static_cast<int64_t>(cursor.Position());
  if (ReadIndex(font.globalSubrIndex, cursor) != 0) return -1;

  int64_t offset = 0;
  if (!FirstOperand("CharStrings", &offset)) return -1;
  font.charStringsIndex.position = offset;
  if (!cursor.Seek(offset) || ReadIndex(font.charStringsIndex, cursor) != 0) return -1;
  // CharStrings comes before FDSelect and charset because their readers need the glyph count,
  // which neither structure stores.
  const uint64_t glyphCount = font.charStringsIndex.count;
  if (glyphCount == 0) return -1;

  if (FirstOperand("FDSelect", &offset)) {
    font.fdSelectPosition = offset;
    if (!cursor.Seek(offset) || ReadFdSelect(font.fdSelect, cursor, glyphCount) != 0) return -1;
  }

  if (FirstOperand("FDArray", &offset)) {
    font.fdArrayIndex.position = offset;
    if (!cursor.Seek(offset) || ReadIndex(font.fdArrayIndex, cursor) != 0) return -1;
    for (const std::vector<uint8_t>& item : font.fdArrayIndex.items) {
      font.fdArrayIndex.dictEntries.emplace_back();
      const size_t before = privateCount();
      if (item.size() > cff_limits::kMaxDictSize || !ParseDict(item, font.fdArrayIndex.dictEntries.back())) return -1;
      // With no Private in the Top DICT and three font DICTs of which the second has none, the
      // list becomes 0, -1, 1. An empty Private counts as none, since ParseDict drops it.
      font.fdPrivateIndexes.push_back(privateCount() > before ? static_cast<int32_t>(before) : -1);
    }
  }

  if (privateCount() > 0 && ReadPrivateDicts(cursor) != 0) return -1;

  // Without a charset operator this stays 0, which selects the predefined charset below.
  offset = 0;
  FirstOperand("charset", &offset);
  font.charsetPosition = offset;
  if (offset == 0) {
    // The predefined ISOAdobe charset: glyph k has SID k.
    font.charset.format = 0;
    // Glyph 0 is left out, as in a stored format 0 charset. The INDEX count is 16 bits wide, so
    // the cast loses nothing.
    for (uint64_t glyph = 1; glyph < glyphCount; ++glyph) {
      font.charset.format0.sids.push_back(static_cast<uint16_t>(glyph));
    }
  } else if (offset <= 2) {
    return -1;  // the Expert charsets are not supported
  } else if (!cursor.Seek(offset) || ReadCharset(font.charset, cursor, glyphCount) != 0) {
    return -1;
  }

  if (FirstOperand("Encoding", &offset)) {
    font.encodingPosition = offset;
    // The predefined encodings (0, 1) are not stored; nothing reads the
    // Encoding, so one that cannot be read is only recorded as such.
    if (offset > 1 && (!cursor.Seek(offset) || ReadEncoding(font.encoding, cursor) != 0)) {
      font.encoding.format = 255;
    }
  }
  return 0;
}

// Works in two passes: the first copies and parses each Private DICT and notes its offset, the
// second reads the Local Subrs INDEXes. The offsets are needed in between because a Subrs operand
// is relative to its own DICT.
int CCffFileReader::ReadPrivateDicts(CffCursor& cursor) {
  CCffFont& font = *font_;
  // A copy: the Private DICTs' own entries must not add occurrences to
  // the list being walked.
  const std::vector<std::vector<int32_t>> occurrences = font.dictValues["Private"];
  std::vector<CffDictEntries> privateEntries(occurrences.size());
  std::vector<int64_t> privateOffsets;
  for (size_t k = 0; k < occurrences.size(); ++k) {
    const std::vector<int32_t>& operands = occurrences[k];
    if (operands.size() < 2) return -1;
    const int64_t size = operands[0];
    const int64_t offset = operands[1];
    if (size < 0 || static_cast<uint64_t>(size) > cff_limits::kMaxDictSize) return -1;
    if (!cursor.Seek(offset) || !cursor.Has(static_cast<size_t>(size))) return -1;
    // Charged before the copy is made, so many operators that point at one block run into the
    // budget instead of multiplying the memory used.
    copied_ += static_cast<uint64_t>(size);
    if (copied_ > copyBudget_) return -1;
    std::vector<uint8_t> bytes(cursor.Here(), cursor.Here() + size);
    privateOffsets.push_back(offset);
    font.privateDicts.push_back(bytes);
    if (!ParseDict(bytes, privateEntries[k])) return -1;
  }
  CollectLocalSubrOffsets(privateEntries, privateOffsets);
  for (const auto& [privateIndex, position] : font.localSubrsPositions) {
    auto index = std::make_shared<CffIndex>();
    index->position = position;
    const size_t before = cursor.Position();
    if (!cursor.Seek(position) || ReadIndex(*index, cursor) != 0) return -1;
    // ReadIndex stops just past the INDEX, so the difference is its full stored size.
    copied_ += cursor.Position() - static_cast<size_t>(position);
    if (copied_ > copyBudget_) return -1;
    cursor.Seek(static_cast<int64_t>(before));
    font.localSubrs.emplace_back(privateIndex, std::move(index));
  }
  return 0;
}

void CCffFileReader::CollectLocalSubrOffsets(const std::vector<CffDictEntries>& privateEntries,
                                             const std::vector<int64_t>& privateOffsets) {
  for (size_t k = 0; k < privateEntries.size() && k < privateOffsets.size(); ++k) {
    const uint64_t at = font_->FindOperatorEntry("Subrs", privateEntries[k]);
    if (at == CCffFont::kNoEntry) continue;
    const CffDictEntry& entry = privateEntries[k][at];
    // A Subrs operator without an operand gives no position, so this DICT is treated as having no
    // Local Subrs.
    if (entry.OperandLength() == 0) continue;
    uint8_t n = 1;
    const int32_t subrs = ParseDictNumber(entry.bytes.data(), entry.bytes.data() + entry.OperandLength(), &n);
    // A Private DICT at 1200 whose Subrs operand is 40 has its INDEX at 1240. The sum is taken in
    // 64 bits so that it cannot wrap; ReadPrivateDicts has Seek check it. k keeps the INDEX tied
    // to its DICT, as some DICTs are skipped.
    font_->localSubrsPositions.emplace_back(k, static_cast<int64_t>(subrs) + privateOffsets[k]);
  }
}

}  // namespace cff
