#pragma once

#include <cstddef>
#include <cstdint>

#include "pdf/writer/aes_source.h"

// Decrypts the AES form of stream data: reads the 16-byte initialisation
// vector, then decrypts block by block and drops the padding of the last
// block. Data of nothing, or of just the vector, decrypt to nothing. A
// vector cut short, data after the vector that are not whole blocks, and a
// last byte that is not a pad length of 1 to 16 are errors of the source,
// not an early end.
class CAesDecryptSource final : public CAesSource {
 public:
  explicit CAesDecryptSource(DataSourceHandle upstream);

  int64_t Fill(uint8_t* buffer, size_t count) override;

 private:
  PdfiumAesBlock m_iv{};
  size_t m_ivTaken = 0;
  bool m_done = false;
};

// Empty for an empty upstream, no key, or a key the cipher refuses (other
// than 16 or 32 bytes).
DataSourceHandle MakeAesDecryptSource(const DataSourceHandle& upstream, const uint8_t* key, size_t keyLength);
// The same into an existing handle; true when it now holds a source.
bool MakeAesDecryptSource(DataSourceHandle& out, const DataSourceHandle& upstream, const uint8_t* key,
                          size_t keyLength);
