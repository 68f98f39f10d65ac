/*
 * Steps a 64-bit xorshift state and hands out 31 bits of it per call.
 */
#include "writers/web/rtf/rtf_random.h"

#include <chrono>

#include "platform/sysbase/random_bytes.h"

CRtfRandom::CRtfRandom() { Reseed(); }

void CRtfRandom::Reseed() {
  uint64_t seed = 0;
  if (!sysbase::FillRandomBytes(&seed, sizeof(seed)))
    seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // A zero state would stay zero through every shift and xor, giving only zeros.
  state_ = seed ? seed : 1;
}

uint32_t CRtfRandom::Next() {
  // xorshift64*
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<uint32_t>((state_ * 2685821657736338717ull) >> 33);
}
