#pragma once

// CPdfiumSharedToUnicodeMaps: the parsed ToUnicode maps that the copies of
// one file share through their seed (CPdfiumOpenSeed::GetShared), by the
// object number of the map's stream, so that the document on every lane of
// a conversion does not parse the same maps again. A map never changes
// once parsed, so copies on several threads read one map. At most
// kMaxSharedToUnicodeMaps are kept; beyond that a copy parses the map for
// itself. A map two copies parse at once is kept once, the first stored.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

class CPdfiumToUnicodeMap;

class CPdfiumSharedToUnicodeMaps {
 public:
  using Map = std::shared_ptr<const CPdfiumToUnicodeMap>;
  // The key the store is kept under on the seed.
  static constexpr uint32_t kSeedKey = 0x54554E49;  // "TUNI"

  // The map of stream `objNum`: the one kept, else what `parse` gives
  // (kept when it is not null and the store is not full). `parse` runs
  // without the lock.
  Map Get(uint32_t objNum, const std::function<Map()>& parse);
  // Maps kept.
  size_t Count() const;

 private:
  mutable std::mutex lock_;
  std::unordered_map<uint32_t, Map> maps_;
};
