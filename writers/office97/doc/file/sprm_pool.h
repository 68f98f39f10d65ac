#pragma once

// CSprmPool: one shared object per sprm class and value for the runs of a
// document, so that runs with the same properties hold the same objects
// instead of a fresh one each. Only for sprms that nobody changes once they
// are in a list (a picture's location, set at save, never comes from here).
// A class keeps at most kMaxPerCode values; past that, Get gives a fresh
// object that is not kept. Each class has its own numbered place in the
// pool (numbered the first time any pool meets the class): values of up
// to 8 bytes without padding are found there by their bytes' hash, others
// by a walk over the class's values, the value last asked for first.
//
// The pool also keeps the run lists its changes made (ListStep): a change
// of a shared run list (a class given a value, or the modifiers a filter
// lets through) is made once and its result, a list that is never changed
// in place, is taken again by every run that makes the same change of the
// same list. The steps sit in a table of kListSteps places by their hash;
// a step takes the place of the one there before. A set of changes made
// together (ListSet: a run's properties applied at once) is kept the same
// way, by its list and the whole set.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <type_traits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

// Whether a sprm value is its own 64-bit key: its bytes, read whole.
template <typename Value>
inline constexpr bool kSprmValueIsKey = std::is_trivially_copyable_v<Value> &&
                                        std::has_unique_object_representations_v<Value> &&
                                        sizeof(Value) <= sizeof(uint64_t);

// That key of a value for which kSprmValueIsKey holds.
template <typename Value>
uint64_t SprmValueKey(const Value& value) {
  uint64_t key = 0;
  std::memcpy(&key, &value, sizeof(Value));
  return key;
}

class CSprmPool {
 public:
  static constexpr size_t kMaxPerCode = 64;
  // The most places of kept list changes: a pool starts with
  // kFirstListSteps and doubles them each time it kept twice as many
  // changes as it has places.
  static constexpr size_t kListSteps = 2048;
  static constexpr size_t kFirstListSteps = 64;

  // One kept change of a run list: `from` became `to` by the change
  // numbered `what` with `value`.
  struct ListStep {
    bool used = false;
    size_t what = 0;
    uint64_t value = 0;
    std::shared_ptr<SprmList> from;
    std::shared_ptr<SprmList> to;
    bool Is(const std::shared_ptr<SprmList>& list, size_t change, uint64_t key) const {
      return used && from == list && what == change && value == key;
    }
  };

  // The place of the change numbered `what` with `value` of `from`
  // (a step kept there may be another change).
  ListStep& StepPlace(const SprmList* from, size_t what, uint64_t value) {
    if (steps_.empty()) GrowSteps();
    uint64_t hash = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(from)) >> 4) ^
                    (static_cast<uint64_t>(what) << 44) ^ (value * 0x9E3779B97F4A7C15ull);
    hash *= 0xFF51AFD7ED558CCDull;
    return steps_[static_cast<size_t>(hash >> stepShift_)];
  }
  // The place where a change not found at StepPlace is to be kept: the
  // table first grows when it kept twice as many changes as it has places.
  ListStep& PlaceToKeep(const SprmList* from, size_t what, uint64_t value) {
    if (++stepsKept_ > 2 * steps_.size() && steps_.size() < kListSteps) GrowSteps();
    return StepPlace(from, what, value);
  }
  // Keeps at `step` that the change numbered `what` with `value` made `to` of `from`.
  static void Keep(ListStep& step, std::shared_ptr<SprmList> from, size_t what, uint64_t value,
                   std::shared_ptr<SprmList> to) {
    step.used = true;
    step.what = what;
    step.value = value;
    step.from = std::move(from);
    step.to = std::move(to);
  }

  // The most changes one kept set holds.
  static constexpr size_t kMaxSetChanges = 16;

  // One kept set of changes made together to a run list: `from` became
  // `to` by the `count` changes in `changes`, in that order (each a
  // caller's number of a change with its value).
  struct ListSet {
    bool used = false;
    size_t count = 0;
    std::array<uint64_t, kMaxSetChanges> changes{};
    std::shared_ptr<SprmList> from;
    std::shared_ptr<SprmList> to;
    bool Is(const std::shared_ptr<SprmList>& list, const uint64_t* made, size_t n) const {
      return used && from == list && count == n && std::equal(made, made + n, changes.begin());
    }
  };

  // The place of the set of `count` changes (at most kMaxSetChanges) of
  // `from` (a set kept there may be another one).
  ListSet& SetPlace(const SprmList* from, const uint64_t* changes, size_t count) {
    if (sets_.empty()) GrowSets();
    uint64_t hash = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(from)) >> 4) ^ count;
    for (size_t k = 0; k < count; ++k) hash = (hash ^ changes[k]) * 0x9E3779B97F4A7C15ull;
    hash *= 0xFF51AFD7ED558CCDull;
    return sets_[static_cast<size_t>(hash >> setShift_)];
  }
  // Keeps that the set made `to` of `from`, in the place SetPlace gives
  // (the table first grows when it kept twice as many sets as it has
  // places), and returns that place.
  ListSet& KeepSet(std::shared_ptr<SprmList> from, const uint64_t* changes, size_t count,
                   std::shared_ptr<SprmList> to) {
    if (++setsKept_ > 2 * sets_.size() && sets_.size() < kListSteps) GrowSets();
    ListSet& set = SetPlace(from.get(), changes, count);
    set.used = true;
    set.count = count;
    std::copy(changes, changes + count, set.changes.begin());
    set.from = std::move(from);
    set.to = std::move(to);
    return set;
  }

  // The list a new run's filter made last of another run's list.
  std::shared_ptr<SprmList>& LastFiltered() { return lastFiltered_; }

  // The number of the change "give the class a value" for the class.
  template <typename SprmClass>
  static size_t ChangeOf() {
    return PlaceOf<SprmClass>() + 1;
  }

  // An object of the class holding `wanted`'s value.
  template <typename SprmClass>
  std::shared_ptr<CSprm> Get(const SprmClass& wanted) {
    return GetValue<SprmClass>(wanted.value);
  }

  // An object of the class holding `value`.
  template <typename SprmClass>
  std::shared_ptr<CSprm> GetValue(const typename SprmClass::ValueType& value) {
    using Value = typename SprmClass::ValueType;
    const size_t place = PlaceOf<SprmClass>();
    if (place >= byClass_.size()) byClass_.resize(place + 1);
    ClassValues& values = byClass_[place];
    if constexpr (kSprmValueIsKey<Value>) {
      const uint64_t key = SprmValueKey(value);
      if (values.hashed.empty()) values.hashed.resize(kHashedPlaces);
      // At most kMaxPerCode of the places are taken, so a free one ends the probe.
      size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kHashedBits));
      for (;; at = (at + 1) % kHashedPlaces) {
        const HashedValue& kept = values.hashed[at];
        if (!kept.object) break;
        if (kept.key == key) return kept.object;
      }
      auto fresh = std::make_shared<SprmClass>();
      fresh->value = value;
      if (values.count < kMaxPerCode) {
        values.hashed[at] = {key, fresh};
        ++values.count;
      }
      return fresh;
    } else {
      auto& held = values.walked;
      for (size_t k = 0; k < held.size(); ++k) {
        if (!(static_cast<const SprmClass&>(*held[k]).value == value)) continue;
        if (k > 0) std::swap(held[k], held[0]);
        return held[0];
      }
      auto fresh = std::make_shared<SprmClass>();
      fresh->value = value;
      if (held.size() < kMaxPerCode) {
        held.push_back(fresh);
        std::swap(held.back(), held.front());
      }
      return fresh;
    }
  }

 private:
  static size_t NextPlace() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  template <typename SprmClass>
  static size_t PlaceOf() {
    static const size_t place = NextPlace();
    return place;
  }

  // Twice the most values a class keeps, so that a probe meets a free place.
  static constexpr unsigned kHashedBits = 7;
  static constexpr size_t kHashedPlaces = size_t{1} << kHashedBits;
  static_assert(kHashedPlaces >= 2 * kMaxPerCode);
  struct HashedValue {
    uint64_t key = 0;
    std::shared_ptr<CSprm> object;
  };
  // The kept objects of one class: by their value's bytes, or in a list.
  struct ClassValues {
    std::vector<HashedValue> hashed;
    size_t count = 0;
    std::vector<std::shared_ptr<CSprm>> walked;
  };
  // The kept objects of each class, by the class's place.
  std::vector<ClassValues> byClass_;
  // Twice the places of a hashed table (the kept entries are let go), its
  // hash shift for the new size and its kept count back to 0.
  template <typename Entry>
  static void Grow(std::vector<Entry>& table, unsigned& shift, size_t& kept) {
    const size_t places = table.empty() ? kFirstListSteps : 2 * table.size();
    table.clear();
    table.resize(places);
    shift = 64;
    for (size_t n = places; n > 1; n >>= 1) --shift;
    kept = 0;
  }
  // More places for the kept list changes, and for the kept sets.
  void GrowSteps() { Grow(steps_, stepShift_, stepsKept_); }
  void GrowSets() { Grow(sets_, setShift_, setsKept_); }

  std::shared_ptr<SprmList> lastFiltered_;
  // The kept sets of changes, by hash, as the steps below.
  std::vector<ListSet> sets_;
  size_t setsKept_ = 0;
  unsigned setShift_ = 64;
  // The kept list changes, by hash; the changes kept since the table grew.
  std::vector<ListStep> steps_;
  size_t stepsKept_ = 0;
  // 64 less the bits of a place's number.
  unsigned stepShift_ = 64;
};

}  // namespace doc97
