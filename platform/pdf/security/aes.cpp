#include "platform/pdf/security/aes.h"

#include <nettle/aes.h>
#include <nettle/cbc.h>

#include "platform/pdf/security/secure_memory.h"

namespace {

static_assert(sizeof(aes256_ctx) <= 256 && sizeof(aes128_ctx) <= 256, "AES context storage too small");

void Encrypt128(const void* ctx, size_t size, uint8_t* dst, const uint8_t* src) {
  aes128_encrypt(static_cast<const aes128_ctx*>(ctx), size, dst, src);
}
void Decrypt128(const void* ctx, size_t size, uint8_t* dst, const uint8_t* src) {
  aes128_decrypt(static_cast<const aes128_ctx*>(ctx), size, dst, src);
}
void Encrypt256(const void* ctx, size_t size, uint8_t* dst, const uint8_t* src) {
  aes256_encrypt(static_cast<const aes256_ctx*>(ctx), size, dst, src);
}
void Decrypt256(const void* ctx, size_t size, uint8_t* dst, const uint8_t* src) {
  aes256_decrypt(static_cast<const aes256_ctx*>(ctx), size, dst, src);
}

nettle_cipher_func* CipherFunction(size_t keySize, CPdfiumAes::Direction direction) {
  const bool encrypt = direction == CPdfiumAes::Direction::kEncrypt;
  if (keySize == 16) return encrypt ? &Encrypt128 : &Decrypt128;
  return encrypt ? &Encrypt256 : &Decrypt256;
}

}  // namespace

CPdfiumAes::~CPdfiumAes() {
  PdfiumSecureZero(m_context, sizeof m_context);
  PdfiumSecureZero(m_iv.data(), m_iv.size());
}

bool CPdfiumAes::SetKey(const uint8_t* key, size_t size, Direction direction) {
  m_keySize = 0;
  m_iv.fill(0);
  if (key == nullptr || (size != 16 && size != 32)) return false;
  const bool encrypt = direction == Direction::kEncrypt;
  if (size == 16) {
    auto* ctx = reinterpret_cast<aes128_ctx*>(m_context);
    encrypt ? aes128_set_encrypt_key(ctx, key) : aes128_set_decrypt_key(ctx, key);
  } else {
    auto* ctx = reinterpret_cast<aes256_ctx*>(m_context);
    encrypt ? aes256_set_encrypt_key(ctx, key) : aes256_set_decrypt_key(ctx, key);
  }
  m_keySize = size;
  m_direction = direction;
  return true;
}

void CPdfiumAes::SetIV(const uint8_t* iv) {
  for (size_t i = 0; i < kPdfiumAesBlockSize; ++i) m_iv[i] = iv[i];
}

bool CPdfiumAes::ProcessBlock(const uint8_t* in, uint8_t* out) const {
  if (!IsReady()) return false;
  CipherFunction(m_keySize, m_direction)(m_context, kPdfiumAesBlockSize, out, in);
  return true;
}

bool CPdfiumAes::ProcessCbc(const uint8_t* in, uint8_t* out, size_t size) {
  if (!IsReady() || size % kPdfiumAesBlockSize != 0) return false;
  if (size == 0) return true;
  nettle_cipher_func* f = CipherFunction(m_keySize, m_direction);
  if (m_direction == Direction::kEncrypt) {
    cbc_encrypt(m_context, f, kPdfiumAesBlockSize, m_iv.data(), size, out, in);
  } else {
    cbc_decrypt(m_context, f, kPdfiumAesBlockSize, m_iv.data(), size, out, in);
  }
  return true;
}
