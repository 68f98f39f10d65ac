/*
 * Runs the digest on nettle's md4_ctx, which Md4Init builds by placement new inside the caller's
 * opaque state bytes, so it must come first; the asserts keep that context within the buffer's
 * size and alignment.
 */
#include "writers/office97/officeart/md4.h"

#include <nettle/md4.h>

#include <new>

namespace officeart {

namespace {
static_assert(sizeof(md4_ctx) <= sizeof(Md4Context::state));
static_assert(alignof(md4_ctx) <= alignof(Md4Context));

md4_ctx* Nettle(Md4Context& context) { return std::launder(reinterpret_cast<md4_ctx*>(context.state)); }
}  // namespace

void Md4Init(Md4Context& context) { md4_init(new (context.state) md4_ctx); }

void Md4Update(Md4Context& context, const void* data, uint64_t length) {
  md4_update(Nettle(context), static_cast<size_t>(length), static_cast<const uint8_t*>(data));
}

void Md4Final(Md4Context& context, uint8_t digest[16]) { md4_digest(Nettle(context), MD4_DIGEST_SIZE, digest); }

}  // namespace officeart
