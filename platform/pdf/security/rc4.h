#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The RC4 stream cipher. Encryption and decryption are the same operation;
// the key stream continues across calls.
class CPdfiumRc4 {
 public:
  CPdfiumRc4() = default;
  ~CPdfiumRc4();
  CPdfiumRc4(const CPdfiumRc4&) = delete;
  CPdfiumRc4& operator=(const CPdfiumRc4&) = delete;

  // Starts a key stream from a key of 1 to 256 bytes. False for any other
  // length; the cipher is then not ready.
  bool SetKey(const uint8_t* key, size_t size);

  // True once a key is set.
  bool IsReady() const { return m_ready; }

  // XORs size bytes in place with the key stream. False (data unchanged)
  // when no key is set.
  bool Crypt(uint8_t* data, size_t size);

 private:
  alignas(8) unsigned char m_context[264];
  bool m_ready = false;
};

// RC4 of one buffer under a fresh key stream. False, with *out cleared, for
// a key of 0 or more than 256 bytes.
bool PdfiumRc4Crypt(const uint8_t* key, size_t keySize, const uint8_t* data, size_t size, std::vector<uint8_t>* out);
