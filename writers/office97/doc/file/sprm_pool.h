#pragma once

// CSprmPool: one shared object per sprm class and value for the runs of a
// document, so that runs with the same properties hold the same objects
// instead of a fresh one each. Only for sprms that nobody changes once they
// are in a list (a picture's location, set at save, never comes from here).
// A class keeps at most kMaxPerCode values; past that, Get gives a fresh
// object that is not kept. The value last asked for is tried first.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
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
    auto& held = byCode_[SprmClass::kCode];
    for (size_t k = 0; k < held.size(); ++k) {
      const CSprm& entry = *held[k];
      if (typeid(entry) != typeid(SprmClass) || !(static_cast<const SprmClass&>(entry).value == wanted.value)) continue;
      if (k > 0) std::swap(held[k], held[0]);
      return held[0];
    }
    auto fresh = std::make_shared<SprmClass>();
    fresh->value = wanted.value;
    if (held.size() < kMaxPerCode) {
      held.push_back(fresh);
      std::swap(held.back(), held.front());
    }
    return fresh;
  }

 private:
  std::unordered_map<uint16_t, std::vector<std::shared_ptr<CSprm>>> byCode_;
};

}  // namespace doc97
