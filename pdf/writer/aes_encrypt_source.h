#pragma once

#include <cstddef>
#include <cstdint>

#include "pdf/writer/aes_source.h"

// Produces the AES form of stream data: the 16-byte initialisation vector,
// then the CBC encryption of the data with PKCS #7 padding (a whole block
// of 0x10 bytes when the data fill whole blocks, nothing included).
class CAesEncryptSource final : public CAesSource {
 public:
  CAesEncryptSource(DataSourceHandle upstream, const PdfiumAesBlock& iv);

  int64_t Fill(uint8_t* buffer, size_t count) override;

 private:
  PdfiumAesBlock m_iv;
  size_t m_ivEmitted = 0;
  bool m_final = false;    // the padded last block has been produced
};

// An encryption source with 16 fresh random bytes as its vector; empty for
// an empty upstream, no key, a key the cipher refuses (other than 16 or 32
// bytes) or when no random bytes can be drawn.
DataSourceHandle MakeAesEncryptSource(const DataSourceHandle& upstream, const uint8_t* key, size_t keyLength);
// The same with the given 16-byte vector (empty when it is null).
DataSourceHandle MakeAesEncryptSource(const DataSourceHandle& upstream, const uint8_t* key, size_t keyLength,
                                      const uint8_t* iv);
// The same into an existing handle; true when it now holds a source.
bool MakeAesEncryptSource(DataSourceHandle& out, const DataSourceHandle& upstream, const uint8_t* key,
                          size_t keyLength);
bool MakeAesEncryptSource(DataSourceHandle& out, const DataSourceHandle& upstream, const uint8_t* key,
                          size_t keyLength, const uint8_t* iv);
