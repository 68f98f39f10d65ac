#pragma once

// CCffFileReader: loads one CFF font program into a CCffFont: from CFF
// data in memory (the "CFF " table of an OpenType font, the embedders'
// form), from a FILE stream positioned at the CFF data, or from the path
// of a bare CFF file (a diagnostic form that also logs what it read; both
// file forms serve tests). Every count, size and offset is checked against
// the data, DICTs are parsed whole, and a font that breaks the format
// fails the load with -1.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fonts/cff/cff_cursor.h"
#include "fonts/cff/cff_font.h"
#include "fonts/cff/open_type_cff_table.h"

namespace cff {

class CCffFileReader {
 public:
  // A reader of the stream from its current position (which is where the
  // CFF data begins); the reader owns the stream and closes it.
  CCffFileReader(FILE* stream, uint32_t length, CCffFont* font);
  // A reader of source.cffData (source.cffLength bytes).
  CCffFileReader(CCffFont* font, const CffMemorySource& source);
  // A reader of the file at `path`.
  CCffFileReader(const std::string& path, CCffFont* font);
  ~CCffFileReader();
  CCffFileReader(const CCffFileReader&) = delete;
  CCffFileReader& operator=(const CCffFileReader&) = delete;

  // Closes the stream (when there is one) and frees the path.
  void Close();

  // Each loads the whole font into the target font: 0 when it was read,
  // -1 without input (no cffData, no stream, a file that does not open)
  // or for data that breaks the format; the font then keeps what was read
  // before the fault and must not be used.
  int ParseFromBuffer();
  int ParseFromFile();
  // Also logs the FDSelect and the String INDEX.
  int ParseFromPath();

  // --- Structure readers, at the cursor's position ---
  // One INDEX; 0, or -1 when it does not fit the data.
  int ReadIndex(CffIndex& index, CffCursor& cursor);
  // Tokenizes a DICT into `entries` and the font's values; a "Private"
  // entry whose size is 0 is dropped. False for a "Private" entry with
  // fewer than two operands.
  bool ParseDict(const uint8_t* data, int32_t size, CffDictEntries& entries, bool verbose);
  bool ParseDict(const std::vector<uint8_t>& data, CffDictEntries& entries);
  // 0, or -1 when the structure does not fit the data; an unsupported
  // format is recorded as 255 (and for charsets and Encodings answered
  // with -1).
  int ReadFdSelect(CffFdSelect& fdSelect, CffCursor& cursor, uint64_t glyphCount);
  int ReadCharset(CffCharset& charset, CffCursor& cursor, uint64_t glyphCount);
  int ReadEncoding(CffEncoding& encoding, CffCursor& cursor);
  int ReadHeader(uint8_t header[4], CffCursor& cursor);
  // The Local Subrs positions of the Private DICTs, from their "Subrs"
  // entries and the DICTs' offsets.
  void CollectLocalSubrOffsets(const std::vector<CffDictEntries>& privateEntries,
                               const std::vector<int64_t>& privateOffsets);

 private:
  // The loading sequence over CFF data in memory.
  int Load(const uint8_t* data, size_t size);
  int ReadPrivateDicts(CffCursor& cursor);
  // The first operand of the first occurrence of an operator; false when
  // absent.
  bool FirstOperand(const std::string& name, int64_t* value) const;
  // Reads the stream from its position to the end into `data_`.
  bool ReadStream(FILE* stream);
  void LogContents();

  FILE* stream_ = nullptr;
  uint32_t length_ = 0;
  int64_t start_ = 0;
  CffMemorySource source_;
  CCffFont* font_;
  std::string path_;
  std::vector<uint8_t> data_;
  // Bytes of Private DICTs and Local Subrs copied so far, against a budget
  // tied to the data's size (damaged fonts can point many DICTs at one
  // large block).
  uint64_t copied_ = 0;
  uint64_t copyBudget_ = 0;
};

}  // namespace cff
