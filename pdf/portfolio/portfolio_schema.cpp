/*
 * Turns a collection's Schema and Sort dictionaries into a map of columns keyed by order number,
 * plus one sort column and direction. Schema has to be parsed before Sort, because the sort key is
 * resolved against the columns already in the map. The getters then answer from that map, while
 * the view and the initial document are read from the collection at each call. Date formatting for
 * portfolio entries stands apart and shares no state with the schema.
 */
#include "pdf/portfolio/portfolio_schema.h"

#include <cstdlib>

#include "pdf/portfolio/portfolio_file.h"
#include "pdf/portfolio/portfolio_folder.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

struct SubtypeRow {
  const char* text;
  int32_t code;
};

// The codes double as bit positions in GetFieldKeysOfSubtypes, so a new one has to stay below 32
// to be selectable there.
constexpr SubtypeRow kSubtypes[] = {
    {"F", kPortfolioFieldFileName},   {"Desc", kPortfolioFieldDescription},
    {"ModDate", kPortfolioFieldModDate}, {"CreationDate", kPortfolioFieldCreationDate},
    {"Size", kPortfolioFieldSize},    {"CompressedSize", kPortfolioFieldCompressedSize},
    {"S", kPortfolioFieldText},       {"D", kPortfolioFieldDate},
    {"N", kPortfolioFieldNumber},
};

CPdfiumByteString TextOf(const CPdfiumObject* object) { return object ? object->GetString() : CPdfiumByteString(); }

}  // namespace

int32_t PortfolioFieldSubtypeOf(const CPdfiumByteString& subtype) {
  for (const SubtypeRow& row : kSubtypes) {
    if (subtype == row.text) return row.code;
  }
  return kPortfolioFieldOther;
}

// Both size subtypes and N share the integer type; no subtype maps to kPortfolioValueDecimal.
int32_t PortfolioValueTypeOf(int32_t subtypeCode) {
  switch (subtypeCode) {
    case kPortfolioFieldFileName:
    case kPortfolioFieldDescription:
    case kPortfolioFieldText:
      return kPortfolioValueText;
    case kPortfolioFieldModDate:
    case kPortfolioFieldCreationDate:
    case kPortfolioFieldDate:
      return kPortfolioValueDate;
    case kPortfolioFieldSize:
    case kPortfolioFieldCompressedSize:
    case kPortfolioFieldNumber:
      return kPortfolioValueInteger;
    default:
      return kPortfolioValueNone;
  }
}

CPortfolioSchema::CPortfolioSchema(CPdfiumDictionary* collection) : collection_(collection) {
  if (collection_) Reload();
}

void CPortfolioSchema::Reload() {
  ParseSchema();
  ParseSort();
}

void CPortfolioSchema::ParseSchema() {
  const CPdfiumDictionary* schema = collection_ ? collection_->GetDictFor("Schema") : nullptr;
  if (!schema) return;
  for (size_t i = 0; i < schema->GetCount(); ++i) {
    const CPdfiumByteString& key = schema->GetKeyAt(i);
    const CPdfiumDictionary* entry = schema->GetDictFor(key.AsView());
    // A Schema value that is not a dictionary is no column and is passed over.
    if (!entry) continue;
    CPortfolioField field;
    field.key = key;
    field.name = entry->GetUnicodeTextFor("N");
    field.subtypeText = TextOf(entry->GetDirectObjectFor("Subtype"));
    field.order = entry->GetIntegerFor("O");
    // The defaults differ: a column is visible unless V reads exactly false, and editable only if
    // E reads exactly true. With both absent it is shown and read-only.
    field.visible = TextOf(entry->GetDirectObjectFor("V")) != "false";
    field.editable = TextOf(entry->GetDirectObjectFor("E")) == "true";
    field.subtype = PortfolioFieldSubtypeOf(field.subtypeText);
    // The first field of an order number wins.
    fields_.emplace(field.order, std::move(field));
  }
}

// Without a Sort dictionary this returns before the fallback, so the sort field stays -1 even if a
// file name column exists.
void CPortfolioSchema::ParseSort() {
  const CPdfiumDictionary* sort = collection_ ? collection_->GetDictFor("Sort") : nullptr;
  if (!sort) return;
  CPdfiumByteString sortKey;
  if (const CPdfiumObject* s = sort->GetDirectObjectFor("S")) {
    if (s->IsName()) {
      sortKey = s->GetString();
    } else if (const CPdfiumArray* array = s->AsArray()) {
      // Only the first key of an array is used; further sort keys are ignored.
      if (!array->IsEmpty()) sortKey = TextOf(array->GetDirectObjectAt(0));
    }
  }
  if (!sortKey.IsEmpty()) {
    for (const auto& [order, field] : fields_) {
      if (field.key == sortKey) {
        sortField_ = order;
        break;
      }
    }
  }
  // Reached with no choice when S is absent or names no known column. The file name column with
  // the lowest order number then takes over. A choice kept from an earlier parse skips this.
  if (sortField_ < 0) {
    for (const auto& [order, field] : fields_) {
      if (field.subtype == kPortfolioFieldFileName) {
        sortField_ = order;
        break;
      }
    }
  }
  // A may be an array parallel to S, so again its first element counts. When A is absent, the
  // direction keeps its previous value.
  const CPdfiumObject* ascending = sort->GetDirectObjectFor("A");
  if (const CPdfiumArray* array = ascending ? ascending->AsArray() : nullptr) {
    ascending = array->GetDirectObjectAt(0);
  }
  if (ascending) {
    const CPdfiumByteString text = ascending->GetString();
    // A boolean is compared by its text and anything else by its integer value, so both false and
    // 0 mean descending.
    descending_ = ascending->IsBoolean() ? text == "false" : ascending->GetInteger() == 0;
  }
}

bool CPortfolioSchema::IsFieldVisible(int32_t order) const {
  const auto it = fields_.find(order);
  return it != fields_.end() && it->second.visible;
}

bool CPortfolioSchema::IsFieldEditable(int32_t order) const {
  const auto it = fields_.find(order);
  return it != fields_.end() && it->second.editable;
}

int32_t CPortfolioSchema::GetFieldSubtype(int32_t order) const {
  const auto it = fields_.find(order);
  return it == fields_.end() ? 0 : it->second.subtype;
}

int32_t CPortfolioSchema::GetFieldType(int32_t order) const { return PortfolioValueTypeOf(GetFieldSubtype(order)); }

CPdfiumByteString CPortfolioSchema::GetFieldKey(int32_t order) const {
  const auto it = fields_.find(order);
  return it == fields_.end() ? CPdfiumByteString() : it->second.key;
}

CPdfiumWideString CPortfolioSchema::GetFieldName(int32_t order) const {
  const auto it = fields_.find(order);
  return it == fields_.end() ? CPdfiumWideString() : it->second.name;
}

int32_t CPortfolioSchema::GetFieldCount() const {
  if (fields_.empty()) return 0;
  const int32_t highest = fields_.rbegin()->first;
  // This is a bound for looping over order numbers, not a count of records: orders 0, 2 and 5 give
  // 6. The INT32_MAX test keeps the addition from overflowing.
  return highest < 0 ? 0 : highest + (highest < INT32_MAX ? 1 : 0);
}

int32_t CPortfolioSchema::GetVisibleFieldCount() const {
  int32_t count = 0;
  for (const auto& entry : fields_) count += entry.second.visible ? 1 : 0;
  return count;
}

std::vector<CPdfiumByteString> CPortfolioSchema::GetFieldKeysOfSubtypes(uint32_t mask) const {
  std::vector<CPdfiumByteString> keys;
  for (const auto& [order, field] : fields_) {
    // The range test comes first because shifting by a negative amount or by 32 and more is
    // undefined. A mask of 640 (128 + 512) selects codes 7 and 9, the text and number columns.
    if (field.subtype >= 0 && field.subtype < 32 && (mask & (1u << field.subtype))) keys.push_back(field.key);
  }
  return keys;
}

int32_t CPortfolioSchema::GetView() const {
  const CPdfiumByteString view = collection_ ? collection_->GetNameFor("View") : CPdfiumByteString();
  if (view == "D") return 0;
  if (view == "H") return 2;
  return 1;
}

CPortfolioFile* CPortfolioSchema::GetInitialDocument(const CPortfolioFolder* root) const {
  if (!collection_ || !root || !collection_->KeyExist("D")) return nullptr;
  return root->FindFileByKey(collection_->GetUnicodeTextFor("D"));
}

CPdfiumByteString FormatPdfDate(time_t time) {
  struct tm utc = {};
  struct tm local = {};
  if (!gmtime_r(&time, &utc) || !localtime_r(&time, &local)) return CPdfiumByteString();
  // mktime normalizes the structure it is given, so it works on copies and the fields printed
  // below stay as localtime_r set them.
  struct tm utcAsLocal = utc;
  struct tm localCopy = local;
  const time_t u = mktime(&utcAsLocal);
  const time_t l = mktime(&localCopy);
  const long long difference = static_cast<long long>(l) - static_cast<long long>(u);
  // The size is split without its sign, which is chosen separately: a difference of -12600 seconds
  // gives 210 minutes, then 3 hours and 30 minutes, printed as -03'30'. A difference of zero
  // prints Z00'00'.
  const long long minutes = (difference < 0 ? -difference : difference) / 60;
  const long long hours = minutes / 60;
  const long long rest = minutes - hours * 60;
  const char sign = l > u ? '+' : (l < u ? '-' : 'Z');
  return CPdfiumByteString::Format("D:%04d%02d%02d%02d%02d%02d%c%02lld'%02lld'", local.tm_year + 1900,
                                   local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, sign,
                                   hours, rest);
}

CPdfiumByteString FormatCurrentPdfDate() { return FormatPdfDate(::time(nullptr)); }
