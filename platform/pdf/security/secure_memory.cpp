#include "platform/pdf/security/secure_memory.h"

#include <string.h>

void PdfiumSecureZero(void* data, size_t size) {
  if (data != nullptr && size > 0) explicit_bzero(data, size);
}

CPdfiumSecretBytes& CPdfiumSecretBytes::operator=(const CPdfiumSecretBytes& other) {
  if (this != &other) Assign(other.m_bytes);
  return *this;
}

void CPdfiumSecretBytes::Assign(std::span<const uint8_t> bytes) {
  // The new bytes may lie inside the old ones; copy before wiping.
  std::vector<uint8_t> copy(bytes.begin(), bytes.end());
  Clear();
  m_bytes.swap(copy);
}

void CPdfiumSecretBytes::Clear() {
  // Wipe the whole capacity: earlier, longer contents may linger past size().
  m_bytes.resize(m_bytes.capacity());
  PdfiumSecureZero(m_bytes.data(), m_bytes.size());
  m_bytes.clear();
}
