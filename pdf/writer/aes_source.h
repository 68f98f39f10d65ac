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
  // Copies to `out` up to `room` of the processed bytes of m_block not yet
  // handed out; answers the count.
  size_t TakeBlockBytes(uint8_t* out, size_t room);
  // Runs the cipher over m_block in place; all its 16 bytes are then
  // waiting to be handed out.
  void ProcessBlock();

  CPdfiumAes m_aes;
  PdfiumAesBlock m_block{};
  size_t m_blockRead = 0;  // processed bytes of m_block already handed out
  size_t m_blockEnd = 0;   // processed bytes in m_block

 private:
  CPdfiumAes::Direction m_direction;
};
