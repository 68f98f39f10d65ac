#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Incremental SHA-2 (FIPS 180-4) with a 32-, 48- or 64-byte digest:
// SHA-256, SHA-384 or SHA-512.
template <size_t DigestSize>
class CPdfiumSha2 {
  static_assert(DigestSize == 32 || DigestSize == 48 || DigestSize == 64, "SHA-256, SHA-384 or SHA-512");

 public:
  using Digest = std::array<uint8_t, DigestSize>;

  CPdfiumSha2();
  ~CPdfiumSha2();
  CPdfiumSha2(const CPdfiumSha2&) = delete;
  CPdfiumSha2& operator=(const CPdfiumSha2&) = delete;

  // Adds size bytes to the message.
  void Update(const void* data, size_t size);

  // Returns the digest of everything added and starts a new message.
  Digest Finish();

 private:
  alignas(8) unsigned char m_context[256];
};

using CPdfiumSha256 = CPdfiumSha2<32>;
using CPdfiumSha384 = CPdfiumSha2<48>;
using CPdfiumSha512 = CPdfiumSha2<64>;

extern template class CPdfiumSha2<32>;
extern template class CPdfiumSha2<48>;
extern template class CPdfiumSha2<64>;

// Digests of one buffer.
CPdfiumSha256::Digest PdfiumSha256(const void* data, size_t size);
CPdfiumSha384::Digest PdfiumSha384(const void* data, size_t size);
CPdfiumSha512::Digest PdfiumSha512(const void* data, size_t size);
