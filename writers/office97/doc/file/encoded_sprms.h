#pragma once

// CEncodedSprms: the sprm objects whose operands were asked for while CHPX
// pages are written, by address. Such an object's kept raw sprm (which
// GetOperand left as it returned it) can be read again instead of being
// copied once more, as long as no value was set in place since: whoever
// sets one clears the set. The objects must stay alive while they are in
// it. It stops taking objects when full (1024 objects, 16 KB); an object
// not taken is encoded again, which gives the same bytes.

#include <cstddef>
#include <vector>

#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

class CEncodedSprms {
 public:
  bool Contains(const CSprm* object) const;
  void Add(const CSprm* object);
  void Clear();

 private:
  static constexpr size_t kFirstSlots = 256;
  static constexpr size_t kMaxSlots = 2048;

  size_t SlotOf(const CSprm* object) const;
  void Grow();

  // Open addressing by address, at most half full.
  std::vector<const CSprm*> slots_;
  size_t count_ = 0;
};

}  // namespace doc97
