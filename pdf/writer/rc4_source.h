#pragma once

#include <cstddef>
#include <cstdint>

#include "pdf/writer/filter_source.h"
#include "platform/pdf/security/rc4.h"

// RC4 over the upstream's bytes as they arrive; the key stream advances by
// the bytes delivered, so the same source encrypts and decrypts.
class CRc4Source final : public CFilterSource {
 public:
  explicit CRc4Source(DataSourceHandle upstream);

  // Starts the key stream; false for a key the cipher refuses.
  bool Init(const uint8_t* key, size_t keyLength);

  int64_t Fill(uint8_t* buffer, size_t count) override;

 private:
  CPdfiumRc4 m_rc4;
};

// Empty for an empty upstream, no key, a key length of 0 or one the cipher
// refuses (above 256 bytes).
DataSourceHandle MakeRc4Source(const DataSourceHandle& upstream, const uint8_t* key, size_t keyLength);
// The same into an existing handle; true when it now holds a source.
bool MakeRc4Source(DataSourceHandle& out, const DataSourceHandle& upstream, const uint8_t* key, size_t keyLength);
