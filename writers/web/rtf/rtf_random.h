#pragma once

// The private random sequence of one RTF output, from which its shapes draw
// their ids: seeded once from the kernel's random source, never touching
// the C library's process-wide generator.

#include <cstdint>

class CRtfRandom {
 public:
  // Seeds from the kernel (from the clock when the kernel has none).
  CRtfRandom();
  // A fixed seed, for tests.
  explicit CRtfRandom(uint64_t seed) : state_(seed ? seed : 1) {}

  void Reseed();
  // The next value, 0 to 2^31 - 1.
  uint32_t Next();

 private:
  uint64_t state_;
};
