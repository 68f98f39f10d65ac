#pragma once

// The field items of header/footer date and page lists and the Bates
// numbering description, with their comparisons and lookups.

#include <cstdint>
#include <string>
#include <vector>

// One item of a date or page field list: a literal text (kind 0) or a named
// field (kind 1: "Year", "Month", "Day", "PageIndex", "Offset",
// "PageTotalNum") with its value text.
struct CFieldItem {
  uint32_t kind = 0;
  std::wstring text;
  std::string value;

  bool operator==(const CFieldItem& other) const = default;
};

using CFieldItemList = std::vector<CFieldItem>;

struct CBatesNumbering {
  uint32_t ndigits = 0;
  uint32_t start = 0;
  std::wstring suffix;
  std::wstring prefix;
  bool everypage = false;
  bool increment = false;
  bool decrement = false;

  bool operator==(const CBatesNumbering& other) const = default;
};

CFieldItem MakeFieldItem(uint32_t kind, const std::wstring& name, const std::string& value);
bool FieldItemsEqual(const CFieldItem& a, const CFieldItem& b);
bool FieldItemsDiffer(const CFieldItem& a, const CFieldItem& b);
bool FieldItemListsEqual(const CFieldItemList& a, const CFieldItemList& b);
bool FieldItemListsDiffer(const CFieldItemList& a, const CFieldItemList& b);

// The value of the last item named `name`, whatever its kind; empty when
// none is.
std::string FindFieldValues(const CFieldItemList& items, const std::wstring& name);

CBatesNumbering MakeBatesNumbering(uint32_t ndigits, uint32_t start, const std::wstring& suffix,
                                   const std::wstring& prefix, bool everypage, bool increment,
                                   bool decrement);
bool BatesNumberingsEqual(const CBatesNumbering& a, const CBatesNumbering& b);
bool BatesNumberingsDiffer(const CBatesNumbering& a, const CBatesNumbering& b);

// Reads a leading decimal integer as a text stream does: blanks skipped, an
// optional sign, digits up to the first other character; 0 when there is no
// number, the nearest 32-bit limit when it is out of range.
int32_t ParseFieldNumber(const std::string& text);
