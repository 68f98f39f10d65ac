/*
 * Turns the in-memory font model into CFF bytes in several passes over shared layout fields. DICTs
 * exist twice in the model: as editable dictEntries and as the INDEX items that get written, so
 * every edit of entries has to be followed by RebuildIndexData. Serialize reserves room for
 * offsets, rebuilds, measures sections, sums the sizes into offsets, patches them in, rebuilds
 * again and only then writes. The size helpers and the writers come in pairs that must agree byte
 * for byte, since a mismatch would shift every later section away from its recorded offset.
 */
#include "fonts/cff/cff_font_serializer.h"

#include <algorithm>
#include <new>

#include "fonts/cff/cff_log.h"
#include "fonts/cff/cff_numbers.h"

namespace cff {
namespace {

// Must equal the length of what EncodeDictInteger32 returns, because SetDictOffset cuts this many
// bytes and puts that encoding in their place.
constexpr size_t kPlaceholder = 5;

// The smallest offSize that holds every offset of `index`.
uint8_t NeededOffSize(const CffIndex& index) {
  // INDEX offsets count from 1, so the last one is the data size plus 1: 254 bytes of data end at
  // 255 and fit one byte, while 255 bytes end at 256 and need two.
  uint64_t last = 1;
  for (const std::vector<uint8_t>& item : index.items) last += item.size();
  if (last <= 0xFF) return 1;
  if (last <= 0xFFFF) return 2;
  if (last <= 0xFFFFFF) return 3;
  return 4;
}

// The 3 is the two-byte count and the offSize byte, and there is one more offset than items. Two
// items of 10 and 20 bytes with offSize 1 take 3 + 3 + 30 = 36 bytes. An empty INDEX is its count
// alone.
uint64_t IndexSize(const CffIndex& index) {
  if (index.items.empty()) return 2;
  uint64_t data = 0;
  for (const std::vector<uint8_t>& item : index.items) data += item.size();
  return static_cast<uint64_t>(index.offSize) * (index.items.size() + 1) + 3 + data;
}

// Expects offSize to be wide enough already, which ComputeSectionSizes sees to; a narrower one
// would cut off the high bytes of the offsets. Items of 10 and 20 bytes give the offsets 1, 11 and
// 31, each item ending where the next begins.
void WriteIndex(const CffIndex& index, std::vector<uint8_t>& out) {
  const uint16_t count = static_cast<uint16_t>(index.items.size());
  out.push_back(static_cast<uint8_t>(count >> 8));
  out.push_back(static_cast<uint8_t>(count));
  if (count == 0) return;
  out.push_back(index.offSize);
  uint32_t offset = 1;
  auto put = [&](uint32_t value) {
    // Big-endian: the highest of the offSize bytes goes out first.
    for (int i = index.offSize - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  put(offset);
  for (const std::vector<uint8_t>& item : index.items) {
    offset += static_cast<uint32_t>(item.size());
    put(offset);
  }
  for (const std::vector<uint8_t>& item : index.items) out.insert(out.end(), item.begin(), item.end());
}

// One format byte plus the records: a SID takes 2 bytes, a format 1 range 3 and a format 2 range
// 4, so four format 1 ranges make 13. Another format counts as 0, in step with WriteCharset, which
// writes nothing for it.
uint64_t CharsetSize(const CffCharset& charset) {
  switch (charset.format) {
    case 0:
      return 1 + 2 * static_cast<uint64_t>(charset.format0.sids.size());
    case 1:
      return 1 + 3 * static_cast<uint64_t>(charset.format1.ranges.size());
    case 2:
      return 1 + 4 * static_cast<uint64_t>(charset.format2.ranges.size());
    default:
      return 0;
  }
}

void WriteCharset(const CffCharset& charset, std::vector<uint8_t>& out) {
  auto put16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
  };
  switch (charset.format) {
    case 0:
      out.push_back(0);
      for (uint16_t sid : charset.format0.sids) put16(sid);
      break;
    case 1:
      out.push_back(1);
      for (const CharsetRange1& range : charset.format1.ranges) {
        put16(range.first);
        out.push_back(range.nLeft);
      }
      break;
    case 2:
      out.push_back(2);
      for (const CharsetRange2& range : charset.format2.ranges) {
        put16(range.first);
        // Format 2 differs from format 1 only in this count, which is two bytes instead of one.
        put16(range.nLeft);
      }
      break;
    default:
      break;
  }
}

uint64_t FdSelectSize(const CffFdSelect& fdSelect) {
  // The 5 is the format byte, the two-byte range count and the two-byte sentinel; two ranges make
  // 11 bytes.
  if (fdSelect.format == 3) return 5 + 3 * static_cast<uint64_t>(fdSelect.format3.ranges.size());
  if (fdSelect.format == 0) return 1 + static_cast<uint64_t>(fdSelect.format0.fds.size());
  return 0;
}

void WriteFdSelect(const CffFdSelect& fdSelect, std::vector<uint8_t>& out) {
  if (fdSelect.format == 3) {
    const uint16_t n = static_cast<uint16_t>(fdSelect.format3.ranges.size());
    out.push_back(3);
    out.push_back(static_cast<uint8_t>(n >> 8));
    out.push_back(static_cast<uint8_t>(n));
    for (const FdSelectRange3& range : fdSelect.format3.ranges) {
      out.push_back(static_cast<uint8_t>(range.first >> 8));
      out.push_back(static_cast<uint8_t>(range.first));
      out.push_back(range.fd);
    }
    // The sentinel closes the last range, as a range has no length of its own and runs up to the
    // next first glyph.
    out.push_back(static_cast<uint8_t>(fdSelect.format3.sentinel >> 8));
    out.push_back(static_cast<uint8_t>(fdSelect.format3.sentinel));
  } else if (fdSelect.format == 0) {
    out.push_back(0);
    out.insert(out.end(), fdSelect.format0.fds.begin(), fdSelect.format0.fds.end());
  }
}

// The length of the operand that starts an entry (0 when it starts with
// no operand).
size_t FirstOperandLength(const CffDictEntry& entry) {
  if (entry.OperandLength() == 0) return 0;
  const uint8_t b0 = entry.bytes[0];
  if (b0 >= 32 && b0 <= 246) return 1;
  if (b0 >= 247 && b0 <= 254) return 2;
  if (b0 == 28) return 3;
  if (b0 == 29) return 5;
  if (b0 == 30) {
    uint8_t n = 1;
    // A real ends at a terminating nibble, so it has to be scanned. The end passed is that of the
    // operands, which keeps the scan out of the operator bytes.
    ParseDictNumber(entry.bytes.data(), entry.bytes.data() + entry.OperandLength(), &n);
    return n;
  }
  return 0;
}

// The entry as `keep` leading operand bytes, a zero placeholder and its
// operator.
void Placeholder(CffDictEntry& entry, size_t keep) {
  std::vector<uint8_t> bytes(entry.bytes.begin(), entry.bytes.begin() + std::min(keep, entry.OperandLength()));
  bytes.insert(bytes.end(), kPlaceholder, 0);
  bytes.insert(bytes.end(), entry.bytes.end() - entry.operatorLength, entry.bytes.end());
  entry.bytes = std::move(bytes);
}

}  // namespace

// The font is borrowed: the serializer changes it but never deletes it, so it must outlive the
// serializer's use of it.
CCffFontSerializer::CCffFontSerializer(CCffFont* font) : font_(font) {}

CCffFontSerializer::CCffFontSerializer(const std::string& path, CCffFont* font) : font_(font), path_(path) {}

// Asks the values recorded while DICTs were tokenized, not the current entries, so it answers for
// the font as a whole rather than for one DICT.
bool CCffFontSerializer::HasEntry(const char* name) const { return font_->dictValues.count(name) != 0; }

// Offsets get a fixed width before anything is measured; otherwise writing a larger offset would
// lengthen the DICT and move the very sections it points at. The operator names must be in the
// font's code maps, since at() throws for a missing one.
void CCffFontSerializer::MarkOffsetPlaceholders(CffDictEntries& entries) const {
  const uint8_t charset = font_->operatorCodes.at("charset");
  const uint8_t charStrings = font_->operatorCodes.at("CharStrings");
  const uint8_t privateCode = font_->operatorCodes.at("Private");
  const uint8_t fdSelect = font_->escapeOperatorCodes.at("FDSelect");
  const uint8_t fdArray = font_->escapeOperatorCodes.at("FDArray");
  for (CffDictEntry& entry : entries) {
    // Placeholder copies the operator from the tail of the entry, so an entry shorter than its
    // operator is left alone.
    if (entry.bytes.size() < entry.operatorLength) continue;
    const uint8_t code = entry.Code();
    if (!entry.IsEscaped() && (code == charset || code == charStrings)) {
      Placeholder(entry, 0);
    } else if (!entry.IsEscaped() && code == privateCode) {
      // Private has two operands, size and offset, and only the second depends on the layout. The
      // other operators handled here have a lone offset, so nothing of theirs is kept.
      Placeholder(entry, FirstOperandLength(entry));
    } else if (entry.IsEscaped() && (code == fdSelect || code == fdArray)) {
      Placeholder(entry, 0);
    }
  }
}

void CCffFontSerializer::MarkPrivatePlaceholders(CffDictEntries& entries) const {
  const uint8_t privateCode = font_->operatorCodes.at("Private");
  for (CffDictEntry& entry : entries) {
    if (entry.bytes.size() >= entry.operatorLength && !entry.IsEscaped() && entry.Code() == privateCode) {
      Placeholder(entry, FirstOperandLength(entry));
    }
  }
}

// Joins the entries of each DICT back into its INDEX item. Items without a matching entry list
// keep their bytes.
void CCffFontSerializer::RebuildIndexData(CffIndex& index) const {
  for (size_t i = 0; i < index.items.size() && i < index.dictEntries.size(); ++i) {
    std::vector<uint8_t> item;
    for (const CffDictEntry& entry : index.dictEntries[i]) item.insert(item.end(), entry.bytes.begin(), entry.bytes.end());
    index.items[i] = std::move(item);
  }
  index.count = static_cast<uint16_t>(index.items.size());
}

// Settles each offSize first, because the INDEX sizes depend on it. The slots of sectionSizes
// follow the order in which WriteSections emits the sections, so a change to one needs the same
// change in the other.
void CCffFontSerializer::ComputeSectionSizes() {
  CCffFont& font = *font_;
  CffIndex* indexes[] = {&font.nameIndex, &font.topDictIndex, &font.stringIndex, &font.globalSubrIndex,
                         &font.charStringsIndex, &font.fdArrayIndex};
  for (CffIndex* index : indexes) {
    index->count = static_cast<uint16_t>(index->items.size());
    const uint8_t needed = NeededOffSize(*index);
    // A width that is larger than needed is kept, up to 4. An INDEX with 300 bytes of data and
    // offSize 1 goes to 2, while one with offSize 3 stays at 3.
    if (index->offSize < needed || index->offSize > 4) index->offSize = needed;
  }
  for (auto& [privateIndex, index] : font.localSubrs) {
    if (!index) continue;
    index->count = static_cast<uint16_t>(index->items.size());
    const uint8_t needed = NeededOffSize(*index);
    if (index->offSize < needed || index->offSize > 4) index->offSize = needed;
  }
  font.sectionSizes[0] = 4;
  font.sectionSizes[1] = IndexSize(font.nameIndex);
  font.sectionSizes[2] = IndexSize(font.topDictIndex);
  font.sectionSizes[3] = IndexSize(font.stringIndex);
  font.sectionSizes[4] = IndexSize(font.globalSubrIndex);
  font.sectionSizes[5] = CharsetSize(font.charset);
  // An absent section counts as 0 bytes, so the next section starts at the same offset.
  font.sectionSizes[6] = HasEntry("FDSelect") ? FdSelectSize(font.fdSelect) : 0;
  font.sectionSizes[7] = IndexSize(font.charStringsIndex);
  font.sectionSizes[8] = HasEntry("FDArray") ? IndexSize(font.fdArrayIndex) : 0;
  font.privateDictSizes.clear();
  for (const std::vector<uint8_t>& dict : font.privateDicts) font.privateDictSizes.push_back(dict.size());
  font.localSubrsSizes.clear();
  for (const auto& [privateIndex, index] : font.localSubrs) {
    // A null INDEX is written as an empty one, which is the two bytes of a zero count.
    font.localSubrsSizes.emplace_back(privateIndex, index ? IndexSize(*index) : 2);
  }
}

// A running sum: sizes 4, 20 and 40 put the first four sections at 0, 4, 24 and 64. The Private
// DICTs follow section 8, and the Local Subrs follow them in the order of localSubrsSizes. Needs
// the results of ComputeSectionSizes.
void CCffFontSerializer::ComputeSectionOffsets() {
  CCffFont& font = *font_;
  font.sectionOffsets[0] = 0;
  for (int k = 1; k < 9; ++k) font.sectionOffsets[k] = font.sectionOffsets[k - 1] + font.sectionSizes[k - 1];
  uint64_t at = font.sectionOffsets[8] + font.sectionSizes[8];
  font.privateDictOffsets.clear();
  for (uint64_t size : font.privateDictSizes) {
    font.privateDictOffsets.push_back(at);
    at += size;
  }
  font.localSubrsOffsets.clear();
  for (const auto& [privateIndex, size] : font.localSubrsSizes) {
    font.localSubrsOffsets.push_back(at);
    at += size;
  }
}

// Works on an entry that already ends in a placeholder and its operator. For 1000, {189, 0, 0, 0,
// 0, 0, 18} becomes {189, 29, 0, 0, 3, 232, 18}: same length, leading operand intact. False means
// the operator is not in the entries, which then stay unchanged.
bool CCffFontSerializer::SetDictOffset(const std::string& name, uint64_t value, CffDictEntries& entries) {
  const uint64_t at = font_->FindOperatorEntry(name, entries);
  if (at == CCffFont::kNoEntry) return false;
  CffDictEntry& entry = entries[at];
  const size_t operatorLength = entry.operatorLength;
  // Copied out first, since the resize below cuts the operator off together with the placeholder.
  const std::vector<uint8_t> op(entry.bytes.end() - operatorLength, entry.bytes.end());
  const size_t drop = std::min(entry.bytes.size(), kPlaceholder + operatorLength);
  entry.bytes.resize(entry.bytes.size() - drop);
  std::vector<uint8_t> number = EncodeDictInteger32(static_cast<uint32_t>(value));
  entry.bytes.insert(entry.bytes.end(), number.begin(), number.end());
  entry.bytes.insert(entry.bytes.end(), op.begin(), op.end());
  return true;
}

// Relies on placeholders being in place and offsets computed. Only the first Top DICT is patched,
// and an operator it lacks is simply passed over, as SetDictOffset's result is not needed.
void CCffFontSerializer::PatchOffsets() {
  CCffFont& font = *font_;
  if (font.topDictIndex.dictEntries.empty()) return;
  CffDictEntries& top = font.topDictIndex.dictEntries[0];
  SetDictOffset("charset", font.sectionOffsets[5], top);
  SetDictOffset("CharStrings", font.sectionOffsets[7], top);
  if (HasEntry("FDSelect")) SetDictOffset("FDSelect", font.sectionOffsets[6], top);
  if (HasEntry("FDArray")) {
    SetDictOffset("FDArray", font.sectionOffsets[8], top);
    for (size_t i = 0; i < font.fdArrayIndex.dictEntries.size(); ++i) {
      // Font DICTs may share or reorder Private DICTs, so the mapping is looked up; past its end,
      // font DICT i is paired with Private DICT i. A negative or too large index leaves the entry
      // as it is.
      const int64_t privateIndex = i < font.fdPrivateIndexes.size() ? font.fdPrivateIndexes[i] : static_cast<int64_t>(i);
      if (privateIndex >= 0 && static_cast<uint64_t>(privateIndex) < font.privateDictOffsets.size()) {
        SetDictOffset("Private", font.privateDictOffsets[privateIndex], font.fdArrayIndex.dictEntries[i]);
      }
    }
  }
  // A font that is not CID-keyed has its Private operator in the Top DICT itself. A negative
  // topPrivateIndex falls back to the first Private DICT.
  if (!font.IsCidKeyed()) {
    const int64_t privateIndex = font.topPrivateIndex >= 0 ? font.topPrivateIndex : 0;
    if (static_cast<uint64_t>(privateIndex) < font.privateDictOffsets.size()) {
      SetDictOffset("Private", font.privateDictOffsets[privateIndex], top);
    }
  }
}

// Writes whatever the INDEX items hold and does not look at dictEntries, so edits must have been
// rebuilt into the items before.
std::vector<uint8_t> CCffFontSerializer::WriteSections(bool withFdSelect, bool withFdArray) const {
  const CCffFont& font = *font_;
  std::vector<uint8_t> out;
  out.push_back(font.header.major);
  out.push_back(font.header.minor);
  out.push_back(font.header.hdrSize);
  out.push_back(font.header.offSize);
  WriteIndex(font.nameIndex, out);
  WriteIndex(font.topDictIndex, out);
  WriteIndex(font.stringIndex, out);
  WriteIndex(font.globalSubrIndex, out);
  WriteCharset(font.charset, out);
  if (withFdSelect) WriteFdSelect(font.fdSelect, out);
  WriteIndex(font.charStringsIndex, out);
  if (withFdArray) WriteIndex(font.fdArrayIndex, out);
  for (const std::vector<uint8_t>& dict : font.privateDicts) out.insert(out.end(), dict.begin(), dict.end());
  for (const auto& [privateIndex, index] : font.localSubrs) {
    if (index) {
      WriteIndex(*index, out);
    } else {
      out.insert(out.end(), {0, 0});
    }
  }
  return out;
}

int CCffFontSerializer::Serialize() {
  if (!font_) return -1;
  CCffFont& font = *font_;
  if (!font.topDictIndex.dictEntries.empty()) MarkOffsetPlaceholders(font.topDictIndex.dictEntries[0]);
  const bool fdArray = HasEntry("FDArray");
  if (fdArray) {
    for (CffDictEntries& entries : font.fdArrayIndex.dictEntries) MarkPrivatePlaceholders(entries);
  }
  // The items must already contain the placeholders when they are measured, or the sizes would be
  // those of the old operand encodings.
  RebuildIndexData(font.topDictIndex);
  if (fdArray) RebuildIndexData(font.fdArrayIndex);
  ComputeSectionSizes();
  ComputeSectionOffsets();
  PatchOffsets();
  // The patch changed only the entries; without this second rebuild the zeros would be written
  // instead of the offsets.
  RebuildIndexData(font.topDictIndex);
  if (fdArray) RebuildIndexData(font.fdArrayIndex);
  // The Top DICT and font DICTs kept their lengths; the sizes still hold.
  try {
    data_ = WriteSections(HasEntry("FDSelect"), fdArray);
  } catch (const std::bad_alloc&) {
    // Drops the bytes of an earlier run, so GetData does not offer them as the result of the
    // failed one.
    data_.clear();
    return -1;
  }
  return 0;
}

// The file is opened, and thereby truncated, before the model is touched. A failing Serialize
// therefore leaves an empty file behind.
int CCffFontSerializer::SerializeToFile() {
  FILE* file = std::fopen(path_.c_str(), "wb");
  if (!file) {
    LogCffMessage("The file '" + path_ + "' was not opened\n");
    return -1;
  }
  LogCffMessage("The file '" + path_ + "' was opened\n");
  const int result = Serialize();
  if (result == 0 && !data_.empty() && std::fwrite(data_.data(), 1, data_.size(), file) != data_.size()) {
    std::fclose(file);
    return -1;
  }
  // Buffered bytes may reach the disk only at the close, so a failed close counts as a failed
  // write.
  return std::fclose(file) == 0 ? result : -1;
}

int CCffFontSerializer::DumpToFile() {
  FILE* file = OpenOutputFile(path_);
  if (!file || !font_) {
    if (file) std::fclose(file);
    return -1;
  }
  // Even a dump updates the INDEX counts, offSizes and layout fields of the model; WriteIndex
  // needs the widened offSize.
  ComputeSectionSizes();
  ComputeSectionOffsets();
  // Goes by the FDSelect format instead of the recorded operators, and always includes the FDArray
  // INDEX, which takes two bytes when empty.
  const std::vector<uint8_t> bytes = WriteSections(font_->fdSelect.format == 0 || font_->fdSelect.format == 3, true);
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written ? 0 : -1;
}

FILE* CCffFontSerializer::OpenOutputFile(const std::string& path) {
  if (path.empty()) return nullptr;
  FILE* file = std::fopen(path.c_str(), "wb");
  LogCffMessage("The file '" + path + (file ? "' was opened\n" : "' was not opened\n"));
  return file;
}

}  // namespace cff
