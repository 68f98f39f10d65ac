#include "writers/office97/doc/file/encoded_sprms.h"

#include <cstdint>
#include <utility>

namespace doc97 {

size_t CEncodedSprms::SlotOf(const CSprm* object) const {
  const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object));
  return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

bool CEncodedSprms::Contains(const CSprm* object) const {
  if (!object || slots_.empty()) return false;
  for (size_t k = SlotOf(object);; k = (k + 1) & (slots_.size() - 1)) {
    if (slots_[k] == object) return true;
    if (!slots_[k]) return false;
  }
}

void CEncodedSprms::Add(const CSprm* object) {
  if (!object) return;
  if (slots_.empty()) slots_.assign(kFirstSlots, nullptr);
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

void CEncodedSprms::Clear() {
  slots_.clear();
  count_ = 0;
}

}  // namespace doc97
