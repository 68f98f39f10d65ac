/*
 * Maintains owner lists as small sets searched linearly: one entry per table, each cell once in
 * its entry. AddLineOwner keeps that rule, merging goes through it, and the lookups rely on it.
 */
#include "layout/table/sheet/sheet_line.h"

#include <algorithm>

namespace {

bool HoldsValue(const std::vector<uint32_t>& values, uint32_t value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

void AddLineOwner(std::vector<CSheetLineOwner>& owners, uint32_t table, uint32_t cell) {
  for (CSheetLineOwner& owner : owners) {
    if (owner.tableIndex != table) continue;
    if (!HoldsValue(owner.cellIndices, cell)) owner.cellIndices.push_back(cell);
    // Stopping at the table's entry, even when the cell was already there, is what prevents a
    // second entry for the table.
    return;
  }
  owners.push_back({table, {cell}});
}

void MergeLineOwners(std::vector<CSheetLineOwner>& target, const std::vector<CSheetLineOwner>& source) {
  for (const CSheetLineOwner& owner : source) {
    // A source entry without cells adds nothing to the target, not even its table.
    for (uint32_t cell : owner.cellIndices) AddLineOwner(target, owner.tableIndex, cell);
  }
}

bool HasLineOwnerTable(const std::vector<CSheetLineOwner>& owners, uint32_t table) {
  return std::any_of(owners.begin(), owners.end(), [&](const CSheetLineOwner& o) { return o.tableIndex == table; });
}

bool HasLineOwner(const std::vector<CSheetLineOwner>& owners, uint32_t table, uint32_t cell) {
  for (const CSheetLineOwner& owner : owners) {
    // The first entry for the table decides; later entries are not searched.
    if (owner.tableIndex == table) return HoldsValue(owner.cellIndices, cell);
  }
  return false;
}

void AppendMissingValues(std::vector<uint32_t>& target, const std::vector<uint32_t>& source) {
  for (uint32_t value : source) {
    // The test runs against the growing target, so a value repeated in the source is appended
    // once.
    if (!HoldsValue(target, value)) target.push_back(value);
  }
}
