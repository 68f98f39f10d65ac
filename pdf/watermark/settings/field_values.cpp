/*
 * Builds, compares and searches the value types that describe header/footer fields and Bates
 * numbering. Equality goes member by member, so lists must agree in length and order, and the
 * value texts "1" and "01" differ.
 */
#include "pdf/watermark/settings/field_values.h"

#include <limits>
#include <locale>
#include <sstream>

CFieldItem MakeFieldItem(uint32_t kind, const std::wstring& name, const std::string& value) {
  return CFieldItem{kind, name, value};
}

bool FieldItemsEqual(const CFieldItem& a, const CFieldItem& b) { return a == b; }
bool FieldItemsDiffer(const CFieldItem& a, const CFieldItem& b) { return !(a == b); }
bool FieldItemListsEqual(const CFieldItemList& a, const CFieldItemList& b) { return a == b; }
bool FieldItemListsDiffer(const CFieldItemList& a, const CFieldItemList& b) { return !(a == b); }

std::string FindFieldValues(const CFieldItemList& items, const std::wstring& name) {
  std::string found;
  for (const CFieldItem& item : items) {
    // The scan runs on after a match so that a later one overwrites it: two Year items valued 1
    // and 2 give 2.
    if (item.text == name) found = item.value;
  }
  return found;
}

CBatesNumbering MakeBatesNumbering(uint32_t ndigits, uint32_t start, const std::wstring& suffix,
                                   const std::wstring& prefix, bool everypage, bool increment,
                                   bool decrement) {
  return CBatesNumbering{ndigits, start, suffix, prefix, everypage, increment, decrement};
}

bool BatesNumberingsEqual(const CBatesNumbering& a, const CBatesNumbering& b) { return a == b; }
bool BatesNumberingsDiffer(const CBatesNumbering& a, const CBatesNumbering& b) { return !(a == b); }

int32_t ParseFieldNumber(const std::string& text) {
  std::istringstream stream(text);
  // Keeps the global locale's digit grouping out: "1,234" gives 1 here, while a locale that groups
  // by commas would accept all of it.
  stream.imbue(std::locale::classic());
  int32_t number = 0;
  stream >> number;
  // A failed extraction stores 0, or the limit on overflow, as the stream
  // rules say.
  return number;
}
