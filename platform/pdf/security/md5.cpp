#include "platform/pdf/security/md5.h"

#include <nettle/md5.h>

#include "platform/pdf/security/secure_memory.h"

namespace {

static_assert(sizeof(md5_ctx) <= 128, "MD5 context storage too small");

md5_ctx* Context(unsigned char* storage) { return reinterpret_cast<md5_ctx*>(storage); }

}  // namespace

CPdfiumMd5::CPdfiumMd5() { md5_init(Context(m_context)); }

CPdfiumMd5::~CPdfiumMd5() { PdfiumSecureZero(m_context, sizeof m_context); }

void CPdfiumMd5::Update(const void* data, size_t size) {
  if (size > 0) md5_update(Context(m_context), size, static_cast<const uint8_t*>(data));
}

PdfiumMd5Digest CPdfiumMd5::Finish() {
  PdfiumMd5Digest digest;
  md5_digest(Context(m_context), digest.size(), digest.data());  // also resets the context
  return digest;
}

PdfiumMd5Digest PdfiumMd5(const void* data, size_t size) {
  CPdfiumMd5 md5;
  md5.Update(data, size);
  return md5.Finish();
}
