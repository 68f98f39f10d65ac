#pragma once

// CPdfiumSharedFontPrograms: the decoded embedded font programs that the
// copies of one file share through their seed (CPdfiumOpenSeed::GetShared),
// by the object number of the program's stream, so that the document on
// every lane of a conversion does not inflate the same programs again.
// Each copy still opens a FreeType face of its own over the shared bytes,
// which FreeType only reads. At most kMaxSharedFontProgramBytes are kept;
// beyond that a copy decodes the program for itself. Safe on several
// threads: a program two copies decode at once is kept once, the first
// stored.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class CPdfiumSharedFontPrograms {
 public:
  using Program = std::shared_ptr<const std::vector<uint8_t>>;
  // The key the store is kept under on the seed.
  static constexpr uint32_t kSeedKey = 0x46505247;  // "FPRG"

  // The program of stream `objNum`: the one kept, else what `decode` gives
  // (kept when it is not null and fits). `decode` runs without the lock.
  Program Get(uint32_t objNum, const std::function<Program()>& decode);
  // Bytes kept.
  size_t Bytes() const;

 private:
  mutable std::mutex lock_;
  std::unordered_map<uint32_t, Program> programs_;
  size_t bytes_ = 0;
};
