#include "platform/pdf/security/rc4.h"

#include <nettle/arcfour.h>

#include "platform/pdf/security/secure_memory.h"

namespace {

static_assert(sizeof(arcfour_ctx) <= 264, "RC4 context storage too small");

arcfour_ctx* Context(unsigned char* storage) { return reinterpret_cast<arcfour_ctx*>(storage); }

}  // namespace

CPdfiumRc4::~CPdfiumRc4() { PdfiumSecureZero(m_context, sizeof m_context); }

bool CPdfiumRc4::SetKey(const uint8_t* key, size_t size) {
  m_ready = key != nullptr && size >= ARCFOUR_MIN_KEY_SIZE && size <= ARCFOUR_MAX_KEY_SIZE;
  if (m_ready) arcfour_set_key(Context(m_context), size, key);
  return m_ready;
}

bool CPdfiumRc4::Crypt(uint8_t* data, size_t size) {
  if (!m_ready) return false;
  if (size > 0) arcfour_crypt(Context(m_context), size, data, data);
  return true;
}

bool PdfiumRc4Crypt(const uint8_t* key, size_t keySize, const uint8_t* data, size_t size, std::vector<uint8_t>* out) {
  out->clear();
  CPdfiumRc4 rc4;
  if (!rc4.SetKey(key, keySize)) return false;
  out->assign(data, data + size);
  return rc4.Crypt(out->data(), out->size());
}
