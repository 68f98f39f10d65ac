#pragma once

// The MD4 message digest that names stored pictures: the picture store
// entry's rgbUid and the JPEG BLIP's rgbUid1 are the digest of the
// picture's bytes. Md4Init, any number of Md4Update calls, then Md4Final.

#include <cstddef>
#include <cstdint>

namespace officeart {

// The running state; its layout belongs to md4.cpp.
struct Md4Context {
  alignas(8) unsigned char state[128];
};

void Md4Init(Md4Context& context);
void Md4Update(Md4Context& context, const void* data, uint64_t length);
// Writes the 16-byte digest. The context is not used again.
void Md4Final(Md4Context& context, uint8_t digest[16]);

}  // namespace officeart
