/*
 * Remembers single sprm objects and the encoded bytes of whole lists in two open-addressed tables.
 * Both match by object address, not by content, and own nothing, so entries mean something only
 * while the objects live unchanged; Clear drops them. An AddList after FindList on the same list
 * reuses its hash.
 */
#include "writers/office97/doc/file/encoded_sprms.h"

#include <cstdint>
#include <utility>

namespace doc97 {

size_t CEncodedSprms::SlotOf(const CSprm* object) const {
  const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object));
  // The mask needs a power-of-two slot count, which the doubling in Grow preserves.
  return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

bool CEncodedSprms::Contains(const CSprm* object) const {
  if (!object || slots_.empty()) return false;
  // The probe ends because Add leaves at least half the slots empty.
  for (size_t k = SlotOf(object);; k = (k + 1) & (slots_.size() - 1)) {
    if (slots_[k] == object) return true;
    if (!slots_[k]) return false;
  }
}

void CEncodedSprms::Add(const CSprm* object) {
  if (!object) return;
  if (slots_.empty()) slots_.assign(kFirstSlots, nullptr);
  // With 8 slots, the fifth object gives 10 > 8 and doubles the table. At kMaxSlots a new object
  // is dropped, and Contains answers false for it.
  if (2 * (count_ + 1) > slots_.size()) {
    if (slots_.size() >= kMaxSlots) return;
    Grow();
  }
  size_t k = SlotOf(object);
  while (slots_[k] && slots_[k] != object) k = (k + 1) & (slots_.size() - 1);
  if (slots_[k]) return;
  slots_[k] = object;
  ++count_;
}

void CEncodedSprms::Grow() {
  std::vector<const CSprm*> old = std::move(slots_);
  slots_.assign(old.size() * 2, nullptr);
  for (const CSprm* object : old) {
    if (!object) continue;
    size_t k = SlotOf(object);
    while (slots_[k]) k = (k + 1) & (slots_.size() - 1);
    slots_[k] = object;
  }
}

uint64_t CEncodedSprms::HashObjects(const SprmList& list) {
  uint64_t hash = 0xCBF29CE484222325ull ^ list.size();
  for (const auto& sprm : list) {
    hash = (hash ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(sprm.get()))) * 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 31;
  }
  return hash;
}

// Returns the slot holding the same objects in the same order, or else the first free one. A free
// slot must remain, so kMaxLists has to stay below kListSlots.
size_t CEncodedSprms::ListSlotOf(const SprmList& list, uint64_t hash) const {
  for (size_t k = static_cast<size_t>(hash >> 20) & (kListSlots - 1);; k = (k + 1) & (kListSlots - 1)) {
    const ListEntry& entry = lists_[k];
    if (!entry.used) return k;
    if (entry.hash != hash || entry.objectCount != list.size()) continue;
    const CSprm* const* objects = listObjects_.data() + entry.firstObject;
    size_t i = 0;
    while (i < list.size() && objects[i] == list[i].get()) ++i;
    if (i == list.size()) return k;
  }
}

const uint8_t* CEncodedSprms::FindList(const SprmList& list, size_t& count) const {
  if (list.empty() || listCount_ == 0) return nullptr;
  lastList_ = &list;
  lastHash_ = HashObjects(list);
  const ListEntry& entry = lists_[ListSlotOf(list, lastHash_)];
  if (!entry.used) return nullptr;
  count = entry.byteCount;
  // Points into listBytes_, so a later AddList or Clear may invalidate it.
  return listBytes_.data() + entry.firstByte;
}

void CEncodedSprms::AddList(const SprmList& list, const uint8_t* bytes, size_t count) {
  if (list.empty() || count > 0xFF || listCount_ >= kMaxLists) return;
  if (lists_.empty()) {
    lists_.resize(kListSlots);
    listObjects_.reserve(8 * kMaxLists);
    listBytes_.reserve(32 * kMaxLists);
  }
  // The kept hash is right only if the list was not edited since FindList.
  const uint64_t hash = &list == lastList_ ? lastHash_ : HashObjects(list);
  ListEntry& entry = lists_[ListSlotOf(list, hash)];
  if (entry.used) return;
  entry = {hash, static_cast<uint32_t>(listObjects_.size()), static_cast<uint32_t>(list.size()),
           static_cast<uint32_t>(listBytes_.size()), static_cast<uint32_t>(count), true};
  for (const auto& sprm : list) listObjects_.push_back(sprm.get());
  listBytes_.insert(listBytes_.end(), bytes, bytes + count);
  ++listCount_;
}

void CEncodedSprms::Clear() {
  lastList_ = nullptr;
  slots_.clear();
  count_ = 0;
  lists_.clear();
  listCount_ = 0;
  listObjects_.clear();
  listBytes_.clear();
}

}  // namespace doc97
