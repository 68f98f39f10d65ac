// The DICT operations of CCffFont: tokenizing into entries and values,
// value tables, operator lookups and DICT writing.

#include <cstdio>

#include "fonts/cff/cff_font.h"
#include "fonts/cff/cff_log.h"
#include "fonts/cff/cff_numbers.h"

namespace cff {

const std::string& CCffFont::OperatorName(uint8_t code) { return operatorNames[code]; }

const std::string& CCffFont::EscapeOperatorName(uint8_t code) { return escapeOperatorNames[code]; }

// Each operator closes an entry: the operand bytes gathered since the previous operator, copied as
// they stand, with the operator bytes behind them. Entries are appended, so a caller wanting a
// fresh list passes an empty one. The decoded operands also go into the font-wide dictValues under
// the operator's name, which is where the serializer looks to see whether an operator occurs.
// Operands that no operator follows never become an entry.
void CCffFont::TokenizeDict(const uint8_t* bytes, int32_t length, CffDictEntries& entries, uint32_t verbose) {
  std::vector<uint8_t> current;
  std::vector<int32_t> operands;
  std::string text;
  WalkDict(
      bytes, length,
      [&](const uint8_t* at, int32_t value, uint8_t n) {
        current.insert(current.end(), at, at + n);
        operands.push_back(value);
        if (verbose) text += std::to_string(value) + " ";
      },
      [&](const std::vector<uint8_t>& op, const std::string& name) {
        current.insert(current.end(), op.begin(), op.end());
        entries.push_back({std::move(current), static_cast<uint8_t>(op.size())});
        // A moved-from vector has no specified content, so it is cleared before the next entry
        // gathers bytes; the operands below need the same.
        current.clear();
        dictValues[name].push_back(std::move(operands));
        operands.clear();
        if (verbose) text += name + " ";
      });
  if (verbose) LogCffMessage(text + "\n");
}

void CCffFont::TokenizeDictFromBytes(const std::vector<uint8_t>& bytes, CffDictEntries& entries) {
  TokenizeDict(bytes.data(), static_cast<int32_t>(bytes.size()), entries, 0);
}

// Unlike TokenizeDict, this leaves dictValues alone and fills only the table, which it empties
// first. Record gets both the decoded values and the raw operand bytes.
int CCffFont::ParseDictTable(CffDictTable& table, const uint8_t* bytes, int32_t length) {
  table.Clear();
  std::vector<int32_t> operands;
  std::vector<uint8_t> operandBytes;
  WalkDict(
      bytes, length,
      [&](const uint8_t* at, int32_t value, uint8_t n) {
        operands.push_back(value);
        operandBytes.insert(operandBytes.end(), at, at + n);
      },
      [&](const std::vector<uint8_t>& op, const std::string& name) {
        table.Record(name, op, std::move(operands), std::move(operandBytes));
        operands.clear();
        operandBytes.clear();
      });
  return 0;
}

int CCffFont::ParseDictTableFromBytes(CffDictTable& table, const std::vector<uint8_t>& bytes) {
  return ParseDictTable(table, bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Resolves the name to a code, trying one-byte operators before escaped ones, and returns the
// position of the first entry with it. An unknown name and an absent operator both give kNoEntry.
uint64_t CCffFont::FindOperatorEntry(const std::string& name, const CffDictEntries& entries) {
  bool escaped = false;
  uint8_t code = 0;
  if (auto it = operatorCodes.find(name); it != operatorCodes.end()) {
    code = it->second;
  } else if (auto et = escapeOperatorCodes.find(name); et != escapeOperatorCodes.end()) {
    code = et->second;
    escaped = true;
  } else {
    return kNoEntry;
  }
  for (uint64_t i = 0; i < entries.size(); ++i) {
    // The escape flag must match too, because the two code spaces overlap: CharStrings is 17 while
    // LanguageGroup is 12 17.
    if (!entries[i].bytes.empty() && entries[i].IsEscaped() == escaped && entries[i].Code() == code) return i;
  }
  return kNoEntry;
}

std::vector<uint8_t> CCffFont::OperatorBytes(const std::string& name) const {
  if (auto it = operatorCodes.find(name); it != operatorCodes.end()) return {it->second};
  // 12 is the escape byte that introduces a two-byte operator, so FDSelect gives {12, 37}.
  if (auto et = escapeOperatorCodes.find(name); et != escapeOperatorCodes.end()) return {12, et->second};
  return {};
}

// Appends to what `out` already holds, and leaves it untouched when the table has no such entry.
int CCffFont::WriteDictEntry(const CffDictTable& table, const std::string& name, std::vector<uint8_t>& out) const {
  const CffDictTableEntry* entry = table.Find(name);
  if (!entry) return -1;
  std::vector<uint8_t> bytes = CffDictTable::EntryBytes(*entry);
  out.insert(out.end(), bytes.begin(), bytes.end());
  return 0;
}

namespace {

// All entries, `first` in front.
void WriteTableWithFirst(const CffDictTable& table, const std::string& first, std::vector<uint8_t>& out) {
  out.clear();
  if (const CffDictTableEntry* lead = table.Find(first)) {
    std::vector<uint8_t> bytes = CffDictTable::EntryBytes(*lead);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  for (const CffDictTableEntry& entry : table.Entries()) {
    // The lead entry is already written, so it is passed over here. Nameless entries are kept and
    // written in their stored place.
    if (!entry.name.empty() && entry.name == first) continue;
    std::vector<uint8_t> bytes = CffDictTable::EntryBytes(entry);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
}

}  // namespace

int CCffFont::WriteDictTable(const CffDictTable& table, std::vector<uint8_t>& out) const {
  WriteTableWithFirst(table, "version", out);
  return 0;
}

int CCffFont::WriteCidDictTable(const CffDictTable& table, std::vector<uint8_t>& out) const {
  // CFF requires ROS to be the first operator of a CID-keyed Top DICT.
  WriteTableWithFirst(table, "ROS", out);
  return 0;
}

std::string CCffFont::DictToText(const uint8_t* bytes, int32_t length) {
  std::string text;
  WalkDict(
      bytes, length,
      [&](const uint8_t*, int32_t value, uint8_t) {
        // The longest value, -2147483648, takes 11 characters and the terminator, so 16 are
        // enough.
        char number[16];
        std::snprintf(number, sizeof number, "%d", value);
        text += number;
        text += ' ';
      },
      [&](const std::vector<uint8_t>&, const std::string& name) { text += name + " "; });
  return text;
}

std::string CCffFont::DictToText(const std::vector<uint8_t>& bytes) {
  return DictToText(bytes.data(), static_cast<int32_t>(bytes.size()));
}

}  // namespace cff
