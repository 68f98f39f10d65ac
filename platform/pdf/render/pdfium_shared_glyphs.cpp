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
  for (auto& [key, kept] : masks_)
    if (kept.mask.mask) cairo_surface_destroy(kept.mask.mask);
}

bool CPdfiumSharedGlyphs::Find(const Key& key, const CPdfiumByteString& baseName, Mask* out) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = masks_.find(key);
  if (found == masks_.end() || found->second.baseName != baseName) return false;
  *out = found->second.mask;
  if (out->mask) cairo_surface_reference(out->mask);
  return true;
}

void CPdfiumSharedGlyphs::Keep(const Key& key, const CPdfiumByteString& baseName, const Mask& mask) {
  const size_t bytes = MaskBytes(mask.mask);
  std::lock_guard<std::mutex> guard(lock_);
  if (bytes_ + bytes > pdfium_render_limits::kMaxSharedGlyphBytes) return;
  auto [at, made] = masks_.try_emplace(key, Kept{mask, baseName});
  if (!made) return;
  if (mask.mask) cairo_surface_reference(mask.mask);
  bytes_ += bytes;
}

size_t CPdfiumSharedGlyphs::GetSize() const {
  std::lock_guard<std::mutex> guard(lock_);
  return bytes_;
}
