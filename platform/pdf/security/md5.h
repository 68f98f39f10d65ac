#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t kPdfiumMd5DigestSize = 16;

using PdfiumMd5Digest = std::array<uint8_t, kPdfiumMd5DigestSize>;

// Incremental MD5 (RFC 1321).
class CPdfiumMd5 {
 public:
  CPdfiumMd5();
  ~CPdfiumMd5();
  CPdfiumMd5(const CPdfiumMd5&) = delete;
  CPdfiumMd5& operator=(const CPdfiumMd5&) = delete;

  // Adds size bytes to the message.
  void Update(const void* data, size_t size);

  // Returns the digest of everything added and starts a new message.
  PdfiumMd5Digest Finish();

 private:
  alignas(8) unsigned char m_context[128];
};

// MD5 of one buffer.
PdfiumMd5Digest PdfiumMd5(const void* data, size_t size);
