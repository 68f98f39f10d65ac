#include "platform/pdf/render/pdfium_shared_glyphs.h"

#include <cairo.h>

#include <cstring>
#include <functional>

#include "platform/pdf/render/glyph_key_hash.h"
#include "platform/pdf/render/render_limits.h"

size_t CPdfiumSharedGlyphs::MaskBytes(cairo_surface_t* mask) {
  if (!mask) return 64;
  return static_cast<size_t>(cairo_image_surface_get_stride(mask)) *
             static_cast<size_t>(cairo_image_surface_get_height(mask)) +
         64;
}

size_t CPdfiumSharedGlyphs::KeyHash::operator()(const Key& key) const {
  return MixGlyphKey(std::hash<uint64_t>()((uint64_t{key.font} << 32) | key.program), key.code, key.a, key.b, key.c,
                     key.d, key.subX, key.subY);
}

CPdfiumSharedGlyphs::~CPdfiumSharedGlyphs() {
  for (Shard& shard : shards_)
    for (auto& [key, kept] : shard.masks)
      if (kept.mask.mask) cairo_surface_destroy(kept.mask.mask);
}

CPdfiumSharedGlyphs::Shard& CPdfiumSharedGlyphs::ShardOf(const Key& key) const {
  // The hash's high bits pick the shard; the maps index by all of them.
  const uint64_t hash = KeyHash()(key);
  return shards_[static_cast<size_t>((hash * 0x9E3779B97F4A7C15ull) >> 32) % kShards];
}

bool CPdfiumSharedGlyphs::Find(const Key& key, const CPdfiumByteString& baseName, Mask* out) const {
  Shard& shard = ShardOf(key);
  std::lock_guard<std::mutex> guard(shard.lock);
  auto found = shard.masks.find(key);
  if (found == shard.masks.end() || found->second.baseName != baseName) return false;
  *out = found->second.mask;
  if (out->mask) cairo_surface_reference(out->mask);
  return true;
}

void CPdfiumSharedGlyphs::Keep(const Key& key, const CPdfiumByteString& baseName, const Mask& mask) {
  const size_t bytes = MaskBytes(mask.mask);
  Shard& shard = ShardOf(key);
  std::lock_guard<std::mutex> guard(shard.lock);
  if (shard.masks.count(key)) return;
  // The bytes are reserved first, so that shards keeping masks at once
  // stay within the bound together.
  size_t kept = bytes_.load(std::memory_order_relaxed);
  do {
    if (kept + bytes > pdfium_render_limits::kMaxSharedGlyphBytes) return;
  } while (!bytes_.compare_exchange_weak(kept, kept + bytes, std::memory_order_relaxed));
  try {
    shard.masks.emplace(key, Kept{mask, baseName});
  } catch (...) {
    bytes_.fetch_sub(bytes, std::memory_order_relaxed);
    throw;
  }
  if (mask.mask) cairo_surface_reference(mask.mask);
}

size_t CPdfiumSharedGlyphs::GetSize() const { return bytes_.load(std::memory_order_relaxed); }
