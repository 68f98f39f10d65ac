#include "tests/support/mutation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "tests/support/test_paths.h"

namespace vantrel::testing {

std::vector<Mutant> MakeMutants(const std::vector<uint8_t>& original, uint32_t seed, int flips,
                                int truncations) {
  std::vector<Mutant> mutants;
  if (original.empty()) return mutants;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<size_t> position(0, original.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> count(1, 4);
  for (int i = 0; i < flips; ++i) {
    Mutant m;
    m.bytes = original;
    m.description = "flip at";
    for (int n = count(rng); n > 0; --n) {
      size_t at = position(rng);
      m.bytes[at] = static_cast<uint8_t>(byte(rng));
      m.description += " " + std::to_string(at);
    }
    mutants.push_back(std::move(m));
  }
  for (int i = 0; i < truncations; ++i) {
    size_t length = position(rng);
    Mutant m;
    m.bytes.assign(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length));
    m.description = "truncate to " + std::to_string(length);
    mutants.push_back(std::move(m));
  }
  return mutants;
}

const std::vector<std::string>& MutationCorpus() {
  static const std::vector<std::string> files = {"rl-text-lists.pdf", "qpdf-objstm.pdf", "tex-article.pdf",
                                                 "rl-images.pdf", "enc-aes-128.pdf"};
  return files;
}

void MutantCounts(int defaultFlips, int defaultTruncations, int* flips, int* truncations) {
  *flips = defaultFlips;
  *truncations = defaultTruncations;
  if (const char* env = std::getenv("VANTREL_MUTANTS")) {
    char* end = nullptr;
    long f = std::strtol(env, &end, 10);
    if (end && *end == ',') {
      *flips = static_cast<int>(f);
      *truncations = static_cast<int>(std::strtol(end + 1, nullptr, 10));
    }
  }
}

void ForEachCorpusMutant(int defaultFlips, int defaultTruncations,
                         const std::function<void(const std::string& file, const Mutant&)>& check) {
  int flips = 0;
  int truncations = 0;
  MutantCounts(defaultFlips, defaultTruncations, &flips, &truncations);
  uint32_t seed = 1;
  for (const std::string& name : MutationCorpus()) {
    std::vector<uint8_t> original = ReadFileBytes(CorpusPath(name));
    EXPECT_FALSE(original.empty()) << "corpus file missing: " << name;
    for (const Mutant& m : MakeMutants(original, seed++, flips, truncations)) check(name, m);
  }
}

}  // namespace vantrel::testing
