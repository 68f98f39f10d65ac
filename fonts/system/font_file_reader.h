#pragma once

// CFontFileReader: the naming-table records and the character coverage of
// one face of a font file, read through the face's CFontFileEntry. The
// records are read once when the reader is made; the coverage on first
// request.

#include <memory>

#include "fonts/system/font_file_entry.h"
#include "fonts/system/font_name_table.h"

class CFontFileReader final : public CFontNameTable {
 public:
  // A reader over the entry (may be empty: the reader then has no records
  // and no runs); reads the naming table at once.
  static std::shared_ptr<CFontFileReader> Create(std::shared_ptr<CFontFileEntry> entry);

  // The runs of consecutive code points of the face's Unicode character
  // map, at most 65535 to a run; one run {0, 0} for a face mapping none;
  // empty when the face does not open (tried again on the next call).
  std::vector<uint64_t> GetCharacterRuns() override;

  // The entry's face (an FT_Face); null without an entry or when the file
  // does not open.
  FT_FaceRec_* GetFaceHandle();

  const std::shared_ptr<CFontFileEntry>& GetEntry() const { return entry_; }

 private:
  explicit CFontFileReader(std::shared_ptr<CFontFileEntry> entry) : entry_(std::move(entry)) {}

  // Reads the records of name ids 1, 2, 4, 6, 16, 17, 20, 21 and 22 of
  // platforms 0 to 3.
  void LoadNameRecords();

  std::shared_ptr<CFontFileEntry> entry_;
  bool runsComputed_ = false;
};

// The text of a naming-table record's bytes: UTF-16 big-endian for
// platforms 0 and 3 (surrogate pairs combined, a lone surrogate becomes
// U+FFFD, an odd last byte is dropped), one character per byte for
// platforms 1 and 2.
std::wstring DecodeNameRecordText(uint16_t platformId, const uint8_t* bytes, size_t length);
