/*
 * Keeps a DICT as an ordered list of entries that is edited by operator and turned back into bytes
 * one entry at a time. Record and Set match on the operator bytes, while Find, Values and Remove
 * go by name, so unknown operators, which share the empty name, stay apart when recorded. The
 * stored flag links both ends: Record sets it, Set clears it, and EntryBytes chooses its source of
 * operand bytes by it.
 */
#include "fonts/cff/cff_dict_table.h"

#include <algorithm>

#include "fonts/cff/cff_numbers.h"

namespace cff {

const CffDictTableEntry* CffDictTable::Find(const std::string& name) const {
  for (const CffDictTableEntry& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// The result points into entries_, so use it before the next Record, Set, Remove or Clear.
const std::vector<int32_t>* CffDictTable::Values(const std::string& name) const {
  const CffDictTableEntry* entry = Find(name);
  return entry ? &entry->operands : nullptr;
}

void CffDictTable::Record(const std::string& name, const std::vector<uint8_t>& op, std::vector<int32_t> operands,
                          std::vector<uint8_t> operandBytes) {
  for (CffDictTableEntry& entry : entries_) {
    if (entry.op == op) {
      entry.operands = std::move(operands);
      entry.operandBytes = std::move(operandBytes);
      entry.stored = true;
      return;
    }
  }
  entries_.push_back({name, op, std::move(operands), std::move(operandBytes), true});
}

void CffDictTable::Set(const std::string& name, const std::vector<uint8_t>& op, std::vector<int32_t> operands) {
  for (CffDictTableEntry& entry : entries_) {
    if (entry.op == op) {
      entry.operands = std::move(operands);
      entry.operandBytes.clear();
      // From here on EntryBytes encodes operands; were this left true, it would write the operator
      // with no operands at all.
      entry.stored = false;
      return;
    }
  }
  entries_.push_back({name, op, std::move(operands), {}, false});
}

bool CffDictTable::Remove(const std::string& name) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const CffDictTableEntry& entry) { return entry.name == name; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

std::vector<uint8_t> CffDictTable::EntryBytes(const CffDictTableEntry& entry) {
  std::vector<uint8_t> bytes;
  if (entry.stored) {
    bytes = entry.operandBytes;
  } else {
    for (int32_t value : entry.operands) {
      std::vector<uint8_t> encoded = EncodeDictInteger(value);
      bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
  }
  bytes.insert(bytes.end(), entry.op.begin(), entry.op.end());
  return bytes;
}

}  // namespace cff
