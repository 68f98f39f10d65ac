#pragma once

// The crypt filter methods of the standard security handler and the slot
// that holds one filter's method and key length.

#include <cstdint>

// How strings or streams of one crypt filter are encrypted.
enum class CryptMethod : uint32_t {
  kIdentity = 0,  // not encrypted (also CFM None)
  kRC4 = 1,       // CFM V2
  kAESV2 = 2,     // AES-128 in CBC mode
  kAESV3 = 3,     // AES-256 in CBC mode
};

// One crypt filter as the handler uses it: its method and its key length
// in bits.
struct CryptFilterSlot {
  CryptMethod method = CryptMethod::kIdentity;
  uint32_t keyLength = 0;
};
