#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vantrel::testing {

// One damaged copy of a file: its bytes and how it was made, for messages.
struct Mutant {
  std::vector<uint8_t> bytes;
  std::string description;  // e.g. "flip 3 bytes at 1200,88,40961" or "truncate to 3001"
};

// Seeded mutants of `original`: `flips` copies with one to four random bytes
// replaced, then `truncations` copies cut at random lengths. The same seed
// always gives the same mutants, so a failure can be replayed.
std::vector<Mutant> MakeMutants(const std::vector<uint8_t>& original, uint32_t seed, int flips,
                                int truncations);

// The mutant counts to use: VANTREL_MUTANTS ("flips,truncations") when
// set, else the defaults.
void MutantCounts(int defaultFlips, int defaultTruncations, int* flips, int* truncations);

// The five corpus files the mutation tests damage: a plain text file, one
// with object streams, a font-heavy one, one with images and an encrypted
// one (password "user").
const std::vector<std::string>& MutationCorpus();

// Runs `check` on every mutant of every file of MutationCorpus(); `check`
// asserts whatever bounds the work on a damaged file (a hang is left to the
// test runner's timeout). Counts come from VANTREL_MUTANTS when set
// ("flips,truncations"), else the given defaults, so sanitizer runs can ask
// for the full 200/50.
void ForEachCorpusMutant(int defaultFlips, int defaultTruncations,
                         const std::function<void(const std::string& file, const Mutant&)>& check);

}  // namespace vantrel::testing
