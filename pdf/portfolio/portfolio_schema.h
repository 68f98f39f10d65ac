#pragma once

// CPortfolioSchema: the parsed form of a collection's Schema (its columns,
// by order number) and Sort dictionaries, and its View. It never writes to
// the document. Also FormatPdfDate, the date text stamped on portfolio
// folders and files.

#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumDictionary;
class CPortfolioFile;
class CPortfolioFolder;

// Field subtype codes (from the field's Subtype text) and value types.
enum PortfolioFieldSubtype : int32_t {
  kPortfolioFieldOther = 0,
  kPortfolioFieldFileName = 1,      // "F"
  kPortfolioFieldDescription = 2,   // "Desc"
  kPortfolioFieldModDate = 3,       // "ModDate"
  kPortfolioFieldCreationDate = 4,  // "CreationDate"
  kPortfolioFieldSize = 5,          // "Size"
  kPortfolioFieldCompressedSize = 6,  // "CompressedSize"
  kPortfolioFieldText = 7,          // "S"
  kPortfolioFieldDate = 8,          // "D"
  kPortfolioFieldNumber = 9,        // "N"
};
enum PortfolioValueType : int32_t {
  kPortfolioValueNone = 0,
  kPortfolioValueInteger = 1,
  kPortfolioValueDecimal = 2,
  kPortfolioValueText = 4,
  kPortfolioValueDate = 5,
};

// The subtype code of a Subtype text (exact comparison), and the value
// type of a code.
int32_t PortfolioFieldSubtypeOf(const CPdfiumByteString& subtype);
int32_t PortfolioValueTypeOf(int32_t subtypeCode);

// One column of the schema.
struct CPortfolioField {
  int32_t order = 0;
  int32_t subtype = kPortfolioFieldOther;
  bool visible = true;
  bool editable = false;
  CPdfiumByteString key;
  CPdfiumByteString subtypeText;
  CPdfiumWideString name;
};

class CPortfolioSchema {
 public:
  // Parses the collection's Schema, then its Sort (nothing for null).
  explicit CPortfolioSchema(CPdfiumDictionary* collection);

  // Parses Schema and Sort again into the existing state: records already
  // present keep their order numbers, and a chosen sort field stays unless
  // S names another.
  void Reload();

  CPdfiumDictionary* GetCollection() const { return collection_; }

  // By order number; a missing record gives false, 0 or empty.
  bool IsFieldVisible(int32_t order) const;
  bool IsFieldEditable(int32_t order) const;
  int32_t GetFieldSubtype(int32_t order) const;
  int32_t GetFieldType(int32_t order) const;
  CPdfiumByteString GetFieldKey(int32_t order) const;
  CPdfiumWideString GetFieldName(int32_t order) const;
  // 0 without records, else the highest order number plus 1.
  int32_t GetFieldCount() const;
  int32_t GetVisibleFieldCount() const;
  // The order number of the sort column, -1 for none.
  int32_t GetSortField() const { return sortField_; }
  bool IsSortDescending() const { return descending_; }
  // The keys of the fields whose subtype code c has bit (1 << c) in `mask`,
  // in order-number order.
  std::vector<CPdfiumByteString> GetFieldKeysOfSubtypes(uint32_t mask) const;
  // View: 0 details ("D"), 2 hidden ("H"), 1 tile (anything else, none).
  int32_t GetView() const;
  // The file the collection's D names (its name-tree key), looked up in
  // the tree under `root`; null when D is absent or names no file.
  CPortfolioFile* GetInitialDocument(const CPortfolioFolder* root) const;

 private:
  void ParseSchema();
  void ParseSort();

  CPdfiumDictionary* collection_;
  std::map<int32_t, CPortfolioField> fields_;
  int32_t sortField_ = -1;
  bool descending_ = false;
};

// "D:YYYYMMDDHHmmSS" with the local time of `time`, then the sign of the
// offset from UTC ("+", "-", or "Z" at UTC) and its hours and minutes as
// HH'mm'.
CPdfiumByteString FormatPdfDate(time_t time);
CPdfiumByteString FormatCurrentPdfDate();
