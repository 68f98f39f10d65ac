#pragma once

// Streaming ciphers of encrypted PDF streams as stream filters, so they
// chain with the decoders and encoders of platform/pdf/codec: data arrive
// in pieces of any size and the transformed bytes are appended to the
// caller's buffer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/pdf/codec/stream_filter_base.h"
#include "platform/pdf/security/aes.h"
#include "platform/pdf/security/rc4.h"

// RC4 over the whole stream; encryption and decryption are the same.
class CPdfiumRc4Filter final : public CPdfiumStreamFilterBase {
 public:
  // A key of 1 to 256 bytes; with any other key the filter stops at once
  // with kDamaged and produces nothing.
  explicit CPdfiumRc4Filter(std::span<const uint8_t> key);

  void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) override;
  void FilterFinish(std::vector<uint8_t>& out) override;

 private:
  CPdfiumRc4 m_rc4;
};

// Decrypts the AES form of a stream: a 16-byte IV, then CBC blocks whose
// last one carries PKCS#7 padding. The last block is held back until
// FilterFinish so that its padding can be removed. A key that is not 16 or
// 32 bytes stops the filter with kDamaged before any output; data that end
// inside a block (truncated) stop it with kDamaged, keeping what decrypted
// before; a bad padding byte keeps the last block whole and notes kDamaged.
// A stream of nothing, or of just the IV, decrypts to nothing.
class CPdfiumAesDecryptFilter final : public CPdfiumStreamFilterBase {
 public:
  explicit CPdfiumAesDecryptFilter(std::span<const uint8_t> key);
  ~CPdfiumAesDecryptFilter() override;

  void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) override;
  void FilterFinish(std::vector<uint8_t>& out) override;

 private:
  CPdfiumAes m_aes;
  bool m_haveIv = false;
  PdfiumAesBlock m_pending{};  // bytes of the block being collected
  size_t m_pendingSize = 0;
  PdfiumAesBlock m_last{};  // the last whole decrypted block, not yet emitted
  bool m_haveLast = false;
};

// Encrypts a stream into the AES form: the IV first, then the CBC blocks of
// the data with PKCS#7 padding (a whole block of padding when the data fill
// whole blocks, nothing included). A key that is not 16 or 32 bytes stops
// the filter with kDamaged before any output.
class CPdfiumAesEncryptFilter final : public CPdfiumStreamFilterBase {
 public:
  CPdfiumAesEncryptFilter(std::span<const uint8_t> key, const PdfiumAesBlock& iv);
  ~CPdfiumAesEncryptFilter() override;

  void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) override;
  void FilterFinish(std::vector<uint8_t>& out) override;

 private:
  // Emits the IV once, before the first block.
  void EmitIv(std::vector<uint8_t>& out);

  CPdfiumAes m_aes;
  PdfiumAesBlock m_iv;
  bool m_ivSent = false;
  PdfiumAesBlock m_pending{};
  size_t m_pendingSize = 0;
};
