#pragma once

// CffDictTable: a parsed DICT in value form: one entry per operator, in
// the order the operators first appear, each with its decoded integer
// operands and the operand bytes as stored. A later occurrence of an
// operator replaces the operands of the earlier one in place. Writers put
// an entry back with its stored bytes while its operands are unchanged, so
// real numbers and the operands of unknown operators survive a rebuild.

#include <cstdint>
#include <string>
#include <vector>

namespace cff {

struct CffDictTableEntry {
  std::string name;                   // empty for a reserved or unknown operator
  std::vector<uint8_t> op;            // the operator: {code} or {12, code}
  std::vector<int32_t> operands;      // decoded (a real reads as 99999)
  std::vector<uint8_t> operandBytes;  // the operands as stored
  bool stored = true;                 // operandBytes still describe operands
};

class CffDictTable {
 public:
  void Clear() { entries_.clear(); }
  bool IsEmpty() const { return entries_.empty(); }
  const std::vector<CffDictTableEntry>& Entries() const { return entries_; }

  // The entry of a named operator; null when absent (the first entry of
  // an unknown operator for the empty name).
  const CffDictTableEntry* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  // The operands of a named operator; null when absent.
  const std::vector<int32_t>* Values(const std::string& name) const;

  // Records one occurrence as parsed: a new entry, or the operands of the
  // earlier occurrence of the same operator replaced.
  void Record(const std::string& name, const std::vector<uint8_t>& op, std::vector<int32_t> operands,
              std::vector<uint8_t> operandBytes);
  // Sets a named operator's operands (to be written in the shortest
  // integer form), appending the entry when absent.
  void Set(const std::string& name, const std::vector<uint8_t>& op, std::vector<int32_t> operands);
  // Removes a named operator; false when absent.
  bool Remove(const std::string& name);

  // The bytes of one entry: its operands (as stored, or encoded) and its
  // operator.
  static std::vector<uint8_t> EntryBytes(const CffDictTableEntry& entry);

 private:
  std::vector<CffDictTableEntry> entries_;
};

}  // namespace cff
