#include "platform/pdf/security/sha2.h"

#include <nettle/sha2.h>

#include "platform/pdf/security/secure_memory.h"

namespace {

static_assert(sizeof(sha256_ctx) <= 256 && sizeof(sha512_ctx) <= 256, "SHA-2 context storage too small");

template <size_t N>
struct Nettle;

template <>
struct Nettle<32> {
  using Ctx = sha256_ctx;
  static void Init(Ctx* c) { sha256_init(c); }
  static void Update(Ctx* c, size_t n, const uint8_t* d) { sha256_update(c, n, d); }
  static void Digest(Ctx* c, size_t n, uint8_t* d) { sha256_digest(c, n, d); }
};

template <>
struct Nettle<48> {
  using Ctx = sha512_ctx;
  static void Init(Ctx* c) { sha384_init(c); }
  static void Update(Ctx* c, size_t n, const uint8_t* d) { sha384_update(c, n, d); }
  static void Digest(Ctx* c, size_t n, uint8_t* d) { sha384_digest(c, n, d); }
};

template <>
struct Nettle<64> {
  using Ctx = sha512_ctx;
  static void Init(Ctx* c) { sha512_init(c); }
  static void Update(Ctx* c, size_t n, const uint8_t* d) { sha512_update(c, n, d); }
  static void Digest(Ctx* c, size_t n, uint8_t* d) { sha512_digest(c, n, d); }
};

template <size_t N>
typename Nettle<N>::Ctx* Context(unsigned char* storage) {
  return reinterpret_cast<typename Nettle<N>::Ctx*>(storage);
}

template <class Hash>
typename Hash::Digest HashOnce(const void* data, size_t size) {
  Hash hash;
  hash.Update(data, size);
  return hash.Finish();
}

}  // namespace

template <size_t N>
CPdfiumSha2<N>::CPdfiumSha2() {
  Nettle<N>::Init(Context<N>(m_context));
}

template <size_t N>
CPdfiumSha2<N>::~CPdfiumSha2() {
  PdfiumSecureZero(m_context, sizeof m_context);
}

template <size_t N>
void CPdfiumSha2<N>::Update(const void* data, size_t size) {
  if (size > 0) Nettle<N>::Update(Context<N>(m_context), size, static_cast<const uint8_t*>(data));
}

template <size_t N>
typename CPdfiumSha2<N>::Digest CPdfiumSha2<N>::Finish() {
  Digest digest;
  Nettle<N>::Digest(Context<N>(m_context), digest.size(), digest.data());  // also resets the context
  return digest;
}

template class CPdfiumSha2<32>;
template class CPdfiumSha2<48>;
template class CPdfiumSha2<64>;

CPdfiumSha256::Digest PdfiumSha256(const void* data, size_t size) { return HashOnce<CPdfiumSha256>(data, size); }
CPdfiumSha384::Digest PdfiumSha384(const void* data, size_t size) { return HashOnce<CPdfiumSha384>(data, size); }
CPdfiumSha512::Digest PdfiumSha512(const void* data, size_t size) { return HashOnce<CPdfiumSha512>(data, size); }
