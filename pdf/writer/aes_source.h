#pragma once

#include <cstddef>
#include <cstdint>

#include "pdf/writer/filter_source.h"
#include "platform/pdf/security/aes.h"

// The base of the AES stream sources: the AES context in one direction
// (16-byte blocks, CBC), keyed from 16 or 32 bytes.
class CAesSource : public CFilterSource {
 public:
  CAesSource(DataSourceHandle upstream, CPdfiumAes::Direction direction);

  // Sets the key; false for a key length the cipher refuses.
  bool Init(const uint8_t* key, size_t keyLength);

 protected:
  // Reads up to one block from the upstream, repeating short reads, so that
  // only the end of the data gives fewer than 16 bytes. Negative when the
  // upstream failed.
  int64_t ReadBlock(uint8_t* block);

  CPdfiumAes m_aes;

 private:
  CPdfiumAes::Direction m_direction;
};
