#pragma once

// The recovery mutation set: damaged copies of a PDF file made with a
// fixed seed, of four kinds, as damage meets real files: bytes changed
// outside stream data (the file's structure), the last tenth cut off,
// a run of the cross-reference region zeroed, and bytes changed anywhere.
// Plain C++ without the test framework, so that the recovery benchmark
// makes the very same mutants as the test and reads them the same way.

#include <cstdint>
#include <string>
#include <vector>

namespace recoverytest {

enum class MutationKind {
  kFlipOutsideStreams,  // one to four bytes outside stream data
  kTruncateLastTenth,   // cut at a length within the last tenth
  kZeroCrossReference,  // a run of the last cross-reference section zeroed
  kFlipAnywhere,        // one to four bytes anywhere
};

const char* MutationKindName(MutationKind kind);

struct RecoveryMutant {
  MutationKind kind;
  std::string description;  // what was done, for messages
  std::vector<uint8_t> bytes;
};

// `perKind` mutants of each kind of `original`, the same for the same
// seed on every machine (the generator's raw output only, no library
// distributions).
std::vector<RecoveryMutant> MakeRecoveryMutants(const std::vector<uint8_t>& original, uint32_t seed, int perKind);

// The byte ranges of stream data in a file, [begin, end) pairs, found by
// the keywords as written.
std::vector<std::pair<size_t, size_t>> StreamDataRanges(const std::vector<uint8_t>& file);

// Stands for a page whose dictionary this library could not give.
inline constexpr uint32_t kNoPageDictionary = 0xFFFFFFFF;

// The object numbers of the pages this library opens in `bytes` (0 for a
// page stored directly in its parent, kNoPageDictionary for one without a
// dictionary); empty when the file does not open.
std::vector<uint32_t> OpenedPageNumbers(const std::vector<uint8_t>& bytes, const std::string& password);

}  // namespace recoverytest
