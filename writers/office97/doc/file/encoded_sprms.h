#pragma once

// CEncodedSprms: the sprm objects whose operands were asked for while FKP
// pages are written, by address, and the bytes whole lists were encoded
// into, by the objects they hold. Such an object's kept raw sprm (which
// GetOperand left as it returned it) can be read again instead of being
// copied once more, and a list holding the same objects in the same order
// as one kept gives the kept bytes, as long as no value was set in place
// since: whoever sets one clears the set. The objects must stay alive
// while they are in it. It stops taking objects when full (1024 objects,
// 16 KB) and lists past 2048 (at most 255 bytes each); an object or list
// not taken is encoded again, which gives the same bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

class CEncodedSprms {
 public:
  bool Contains(const CSprm* object) const;
  void Add(const CSprm* object);
  // The code and operand bytes of every sprm of a kept list holding the
  // objects of `list` in order, and their count; nullptr when none is kept.
  const uint8_t* FindList(const SprmList& list, size_t& count) const;
  void AddList(const SprmList& list, const uint8_t* bytes, size_t count);
  void Clear();

 private:
  static constexpr size_t kFirstSlots = 256;
  static constexpr size_t kMaxSlots = 2048;

  static constexpr size_t kListSlots = 4096;
  static constexpr size_t kMaxLists = kListSlots / 2;

  // One kept list: its objects and bytes at their places in the arenas.
  struct ListEntry {
    uint64_t hash = 0;
    uint32_t firstObject = 0;
    uint32_t objectCount = 0;
    uint32_t firstByte = 0;
    uint32_t byteCount = 0;
    bool used = false;
  };

  size_t SlotOf(const CSprm* object) const;
  void Grow();
  static uint64_t HashObjects(const SprmList& list);
  // The slot of the kept list holding `list`'s objects, or the empty slot
  // where it would go.
  size_t ListSlotOf(const SprmList& list, uint64_t hash) const;

  // Open addressing by address, at most half full.
  std::vector<const CSprm*> slots_;
  size_t count_ = 0;
  // Open addressing by the hash of the objects' addresses.
  std::vector<ListEntry> lists_;
  size_t listCount_ = 0;
  std::vector<const CSprm*> listObjects_;
  std::vector<uint8_t> listBytes_;
  // The list FindList looked for last and its hash (a list changed since
  // only misses: entries are checked object by object).
  mutable const SprmList* lastList_ = nullptr;
  mutable uint64_t lastHash_ = 0;
};

}  // namespace doc97
