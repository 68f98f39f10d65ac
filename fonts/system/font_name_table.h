#pragma once

// CFontNameTable: the naming-table records of a font face by name id and
// its character coverage as runs of consecutive code points, with the
// choice of a record for a charset by the charset's preferred languages.
// CFontFileReader (font_file_reader.h) fills it from a font file.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One naming-table record.
struct CSfntNameRecord {
  uint16_t platformId = 0;
  uint16_t encodingId = 0;
  uint16_t languageId = 0;
  uint16_t nameId = 0;
  uint32_t reserved = 0;
  std::wstring text;
};

// A run of consecutive code points: the first in the low 32 bits, the
// count in bits 32 to 47.
inline uint64_t MakeCharacterRun(uint32_t start, uint32_t count) {
  return static_cast<uint64_t>(start) | (static_cast<uint64_t>(count & 0xFFFF) << 32);
}
inline uint32_t CharacterRunStart(uint64_t run) { return static_cast<uint32_t>(run); }
inline uint32_t CharacterRunCount(uint64_t run) { return static_cast<uint32_t>((run >> 32) & 0xFFFF); }

// The primary language numbers whose records a charset prefers, in order
// (17 Japanese, 18 Korean, 4 Chinese, 9 English, ...); empty for charsets
// without a preference.
const std::vector<uint16_t>& GetCharsetLanguages(uint32_t charset);

// The primary language number of a record: the low 10 bits of a Windows
// language id; a Macintosh language code through its Windows counterpart;
// 0 (none) for other platforms.
uint16_t PrimaryLanguageOf(const CSfntNameRecord& record);

class CFontNameTable {
 public:
  virtual ~CFontNameTable() = default;

  // The name of id 1, 6 or 4 that suits the charset (GetNameForCharset).
  std::wstring GetFamilyNameForCharset(uint32_t charset) const { return GetNameForCharset(1, charset); }
  std::wstring GetPostScriptNameForCharset(uint32_t charset) const { return GetNameForCharset(6, charset); }
  std::wstring GetFullNameForCharset(uint32_t charset) const { return GetNameForCharset(4, charset); }
  // The records of a name id in file order; empty when it has none.
  std::vector<CSfntNameRecord> GetNameRecords(uint16_t nameId) const;

  // The text of the first record of `nameId` whose language is the first
  // of the charset's preferred languages that any record has; empty when
  // none matches.
  std::wstring GetNameForCharset(uint16_t nameId, uint32_t charset) const;

  // The runs of code points the face maps, computed on first use.
  virtual std::vector<uint64_t> GetCharacterRuns() = 0;

 protected:
  void AddRecord(CSfntNameRecord record) { records_[record.nameId].push_back(std::move(record)); }

  std::map<uint16_t, std::vector<CSfntNameRecord>> records_;
  std::vector<uint64_t> runs_;
};
