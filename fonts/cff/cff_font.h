#pragma once

// CCffFont: one Compact Font Format font in memory, in two forms at once:
// the structures as they were read (INDEX items, raw DICT entries, the
// charset, Encoding and FDSelect records, the bytes of every Private DICT)
// and, for the DICTs, the decoded integer operands keyed by operator name.
// The reader fills it, the subset writers build a reduced one, and the
// serializer lays a font out and writes its bytes. It holds no pointer to
// the data it was read from.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fonts/cff/cff_dict_table.h"
#include "fonts/cff/cff_numbers.h"

namespace cff {

struct CffHeader {
  uint8_t major = 0;
  uint8_t minor = 0;
  uint8_t hdrSize = 0;
  uint8_t offSize = 0;
};

// One entry of a DICT: its operands as stored followed by its operator,
// and how many of the last bytes are the operator (1, or 2 for an escaped
// one), so that an operand ending in the byte 12 is never taken for an
// escape.
struct CffDictEntry {
  std::vector<uint8_t> bytes;
  uint8_t operatorLength = 1;

  bool IsEscaped() const { return operatorLength == 2; }
  // The operator's code: the byte after the escape, or the one byte.
  uint8_t Code() const { return bytes.empty() ? 0 : bytes.back(); }
  // The operand bytes (everything before the operator).
  size_t OperandLength() const { return bytes.size() >= operatorLength ? bytes.size() - operatorLength : 0; }
};
using CffDictEntries = std::vector<CffDictEntry>;

struct CffIndex {
  uint16_t count = 0;
  uint8_t offSize = 0;
  std::vector<uint32_t> offsets;
  std::vector<std::vector<uint8_t>> items;
  int64_t position = 0;
  std::vector<CffDictEntries> dictEntries;
};

struct FdSelectRange3 {
  uint16_t first = 0;
  uint8_t fd = 0;
};

struct CffFdSelect {
  uint8_t format = 10;  // 10 not read; 0, 3; 255 unsupported
  struct {
    uint8_t format = 0;
    std::vector<uint8_t> fds;
  } format0;
  struct {
    uint8_t format = 3;
    uint16_t nRanges = 0;
    std::vector<FdSelectRange3> ranges;
    uint16_t sentinel = 0;
  } format3;
};

struct CharsetRange1 {
  uint16_t first = 0;
  uint8_t nLeft = 0;
};
struct CharsetRange2 {
  uint16_t first = 0;
  uint16_t nLeft = 0;
};

struct CffCharset {
  uint8_t format = 10;  // 10 not read; 0, 1, 2; 255 unsupported
  struct {
    uint8_t format = 0;
    std::vector<uint16_t> sids;
  } format0;
  struct {
    uint8_t format = 1;
    std::vector<CharsetRange1> ranges;
  } format1;
  struct {
    uint8_t format = 2;
    std::vector<CharsetRange2> ranges;
  } format2;
};

struct EncodingRange1 {
  uint8_t first = 0;
  uint8_t nLeft = 0;
};

struct CffEncoding {
  uint8_t format = 0;  // 0, 1; 255 unsupported
  struct {
    uint8_t nCodes = 0;
    std::vector<uint8_t> codes;
  } format0;
  struct {
    uint8_t nRanges = 0;
    std::vector<EncodingRange1> ranges;
  } format1;
};

class CCffFont {
 public:
  // No entry: the result of FindOperatorEntry when nothing matches.
  static constexpr uint64_t kNoEntry = ~uint64_t{0};

  CCffFont();
  // A deep copy of the font as read; the output layout and the name
  // cache start empty, and the copy shares no Local Subrs INDEX.
  CCffFont(const CCffFont& other);
  CCffFont& operator=(const CCffFont&) = delete;
  ~CCffFont();

  // The first name of the Name INDEX (cached); empty without one.
  std::string GetFontName();
  // Whether the first Top DICT holds "ROS" (computed once; false for a
  // font without Top DICT).
  bool IsCidKeyed();

  // The CID of a glyph through the charset (glyph 0 is CID 0); 0 when the
  // charset does not reach the glyph.
  uint32_t GlyphCid(uint32_t glyph) const;
  // The glyph of a CID through the charset; -1 when no glyph below the
  // CharStrings count has it.
  int64_t CidGlyph(uint32_t cid) const;

  // --- DICTs ---
  // Cuts `length` bytes into entries (appended to `entries`) and files
  // their operands in dictValues; operands after the last operator are
  // dropped. Bytes past the end read as zero. `verbose` logs the tokens.
  void TokenizeDict(const uint8_t* bytes, int32_t length, CffDictEntries& entries, uint32_t verbose);
  void TokenizeDictFromBytes(const std::vector<uint8_t>& bytes, CffDictEntries& entries);
  // Clears `table` and fills it with the DICT's operators; returns 0.
  int ParseDictTable(CffDictTable& table, const uint8_t* bytes, int32_t length);
  int ParseDictTableFromBytes(CffDictTable& table, const std::vector<uint8_t>& bytes);
  // The index of the first entry whose operator is the named one;
  // kNoEntry when none or for a name in neither code table.
  uint64_t FindOperatorEntry(const std::string& name, const CffDictEntries& entries);
  // {code}, {12, code}, or empty for a name in neither code table.
  std::vector<uint8_t> OperatorBytes(const std::string& name) const;
  // Appends the named entry of the table; -1 when the table lacks it.
  int WriteDictEntry(const CffDictTable& table, const std::string& name, std::vector<uint8_t>& out) const;
  // Replaces `out` with all entries of the table, "version" (or "ROS")
  // first and the others in table order; returns 0.
  int WriteDictTable(const CffDictTable& table, std::vector<uint8_t>& out) const;
  int WriteCidDictTable(const CffDictTable& table, std::vector<uint8_t>& out) const;
  // The DICT as text: operand values and operator names, each followed
  // by one blank.
  std::string DictToText(const uint8_t* bytes, int32_t length);
  std::string DictToText(const std::vector<uint8_t>& bytes);

  // The name of a one-byte or escaped operator, with insertion: an
  // unknown code gets a row with the empty name.
  const std::string& OperatorName(uint8_t code);
  const std::string& EscapeOperatorName(uint8_t code);

  // Walks `length` bytes of a DICT: `onOperand` (position, value, length)
  // for each operand, `onOperator` (operator bytes, name) for each
  // operator; other bytes are skipped. An escape as the last byte reads
  // its second byte as zero.
  template <typename Operand, typename Operator>
  void WalkDict(const uint8_t* bytes, int32_t length, Operand onOperand, Operator onOperator);

  // --- The font as read (names as in Technical Note 5176) ---
  std::map<std::string, std::vector<std::vector<int32_t>>> dictValues;
  std::map<uint8_t, std::string> operatorNames;
  std::map<uint8_t, std::string> escapeOperatorNames;
  std::map<std::string, uint8_t> operatorCodes;
  std::map<std::string, uint8_t> escapeOperatorCodes;
  CffHeader header;
  int64_t headerPosition = 0;
  CffIndex nameIndex;
  CffIndex topDictIndex;
  CffIndex stringIndex;
  CffIndex globalSubrIndex;
  CffIndex charStringsIndex;
  CffIndex fdArrayIndex;
  CffFdSelect fdSelect;
  int64_t fdSelectPosition = 0;
  CffCharset charset;
  int64_t charsetPosition = 0;
  CffEncoding encoding;
  int64_t encodingPosition = 0;
  std::vector<std::vector<uint8_t>> privateDicts;
  // The Private DICT (index into privateDicts) of the Top DICT and of each
  // font DICT; -1 where there is none.
  int32_t topPrivateIndex = -1;
  std::vector<int32_t> fdPrivateIndexes;
  std::vector<std::pair<uint64_t, int64_t>> localSubrsPositions;
  std::vector<std::pair<uint64_t, uint64_t>> localSubrsSizes;
  std::vector<std::pair<uint64_t, std::shared_ptr<CffIndex>>> localSubrs;

  // --- Output layout, filled by the serializer ---
  uint64_t sectionSizes[9] = {};
  std::vector<uint64_t> privateDictSizes;
  uint64_t sectionOffsets[9] = {};
  std::vector<uint64_t> privateDictOffsets;
  std::vector<uint64_t> localSubrsOffsets;

  std::string fontName;
  uint8_t cidKeyed = 0;
  uint8_t cidKeyedKnown = 0;

 private:
  void InitOperatorNames();
};

template <typename Operand, typename Operator>
void CCffFont::WalkDict(const uint8_t* bytes, int32_t length, Operand onOperand, Operator onOperator) {
  if (!bytes || length <= 0) return;
  const uint8_t* end = bytes + length;
  int32_t i = 0;
  while (i < length) {
    const uint8_t b = bytes[i];
    const int kind = ClassifyDictByte(b);
    if (kind == 0) {
      if (b == 12) {
        const uint8_t second = i + 1 < length ? bytes[i + 1] : 0;
        onOperator(std::vector<uint8_t>{12, second}, EscapeOperatorName(second));
        i += 2;
      } else {
        onOperator(std::vector<uint8_t>{b}, OperatorName(b));
        i += 1;
      }
    } else if (kind == 1) {
      uint8_t n = 1;
      const int32_t value = ParseDictNumber(bytes + i, end, &n);
      onOperand(bytes + i, value, n);
      i += n;
    } else {
      i += 1;
    }
  }
}

}  // namespace cff
