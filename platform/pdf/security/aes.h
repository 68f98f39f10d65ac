#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t kPdfiumAesBlockSize = 16;

using PdfiumAesBlock = std::array<uint8_t, kPdfiumAesBlockSize>;

// AES-128 or AES-256 (FIPS 197) in one direction, for single blocks (ECB)
// and for CBC with a settable initialisation vector that chains across calls.
class CPdfiumAes {
 public:
  enum class Direction { kEncrypt, kDecrypt };

  CPdfiumAes() = default;
  ~CPdfiumAes();
  CPdfiumAes(const CPdfiumAes&) = delete;
  CPdfiumAes& operator=(const CPdfiumAes&) = delete;

  // Sets a 16- or 32-byte key for one direction and a zero initialisation
  // vector. False for any other key size; the cipher is then not ready.
  bool SetKey(const uint8_t* key, size_t size, Direction direction);

  // True once a key is set.
  bool IsReady() const { return m_keySize != 0; }

  // The direction of the key set.
  Direction GetDirection() const { return m_direction; }

  // Replaces the CBC chaining value with 16 bytes.
  void SetIV(const uint8_t* iv);

  // Transforms one 16-byte block in the key's direction, without chaining.
  // False when no key is set. in and out may be the same buffer.
  bool ProcessBlock(const uint8_t* in, uint8_t* out) const;

  // CBC over size bytes (a whole number of blocks) in the key's direction,
  // continuing from the current chaining value. False, with out untouched,
  // when no key is set or size is not a multiple of 16. in and out may be
  // the same buffer.
  bool ProcessCbc(const uint8_t* in, uint8_t* out, size_t size);

 private:
  alignas(16) unsigned char m_context[256];
  PdfiumAesBlock m_iv{};
  size_t m_keySize = 0;
  Direction m_direction = Direction::kEncrypt;
};
