/*
 * Looks fonts up by a linear scan in order of first use; ids stay valid because records are only
 * appended, never moved or removed.
 */
#include "writers/xlsx/xlsx_font_table.h"

namespace {

bool SameFont(const CXlsxFontRecord& a, const CXlsxFontRecord& b) {
  return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.size == b.size &&
         a.color == b.color && a.name == b.name;
}

}  // namespace

uint64_t CXlsxFontTable::FindOrAdd(const CXlsxFontRecord& record) {
  for (size_t i = 0; i < records_.size(); ++i) {
    if (SameFont(records_[i], record)) return i + 1;
  }
  records_.push_back(record);
  return records_.size();
}
