#pragma once

// CSprmPool: one shared object per sprm class and value for the runs of a
// document, so that runs with the same properties hold the same objects
// instead of a fresh one each. Only for sprms that nobody changes once they
// are in a list (a picture's location, set at save, never comes from here).
// A class keeps at most kMaxPerCode values; past that, Get gives a fresh
// object that is not kept. The value last asked for is tried first.
// Each class has its own numbered place in the pool (numbered the first
// time any pool meets the class), so a lookup is an index and a walk over
// that class's values.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

class CSprmPool {
 public:
  static constexpr size_t kMaxPerCode = 64;

  // An object of the class holding `wanted`'s value.
  template <typename SprmClass>
  std::shared_ptr<CSprm> Get(const SprmClass& wanted) {
    return GetValue<SprmClass>(wanted.value);
  }

  // An object of the class holding `value`.
  template <typename SprmClass>
  std::shared_ptr<CSprm> GetValue(const typename SprmClass::ValueType& value) {
    const size_t place = PlaceOf<SprmClass>();
    if (place >= byClass_.size()) byClass_.resize(place + 1);
    auto& held = byClass_[place];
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

  // The kept objects of each class, by the class's place.
  std::vector<std::vector<std::shared_ptr<CSprm>>> byClass_;
};

}  // namespace doc97
