#pragma once

// CXlsxFontTable: the fonts of a workbook's number cells. A number cell's
// single run gives a font record; equal records share one entry, and the
// n-th entry is font n of the style sheet (font 0 is the default font).
// Each workbook has a table of its own, so a workbook lists only the fonts
// its own cells use.

#include <cstdint>
#include <string>
#include <vector>

struct CXlsxFontRecord {
  uint8_t bold = 0;
  uint8_t italic = 0;
  // 12 no underline, anything else a single one.
  uint32_t underline = 12;
  float size = 0.0f;
  // Written unchanged as the colour's "rgb"; may be empty.
  std::string color;
  std::wstring name;
};

class CXlsxFontTable {
 public:
  // The id of an equal record (bold, italic, underline, exact size,
  // colour, name), else of the record appended: position + 1.
  uint64_t FindOrAdd(const CXlsxFontRecord& record);
  const std::vector<CXlsxFontRecord>& Records() const { return records_; }

 private:
  std::vector<CXlsxFontRecord> records_;
};
