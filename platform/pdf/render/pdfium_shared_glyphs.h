#pragma once

// CPdfiumSharedGlyphs: the glyph masks of the copies of one file (the
// documents loaded from one open seed, each laid out on a thread of its
// own), so that a glyph rasterised by one copy's glyph cache is not
// rasterised again by the others. A font is known by the object number of
// its dictionary, with the object number of its program and its base name
// (the same object of the same file makes the same font in every copy);
// fonts of direct dictionaries are not shared. Masks stay until the store
// goes, within kMaxSharedGlyphBytes; a mask is never changed once kept, so
// the caches blend from it on any thread. Safe on several threads: the
// masks are spread over kShards maps by their key's hash, each with a lock
// of its own, so copies drawing on several threads at once seldom wait on
// each other.

#include <cstddef>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/render/cairo_types.h"

class CPdfiumSharedGlyphs {
 public:
  struct Key {
    uint32_t font = 0;     // the object number of the font's dictionary
    uint32_t program = 0;  // the object number of its program; 0 for none
    uint32_t code = 0;
    float a = 0, b = 0, c = 0, d = 0;
    uint8_t subX = 0, subY = 0;
    bool operator==(const Key& other) const = default;
  };
  // A glyph's mask (null for a glyph with no ink) and its position
  // relative to the whole-pixel origin.
  struct Mask {
    cairo_surface_t* mask = nullptr;
    int left = 0;
    int top = 0;
  };

  CPdfiumSharedGlyphs() = default;
  ~CPdfiumSharedGlyphs();
  CPdfiumSharedGlyphs(const CPdfiumSharedGlyphs&) = delete;
  CPdfiumSharedGlyphs& operator=(const CPdfiumSharedGlyphs&) = delete;

  // The mask kept for `key` of a font named `baseName`, with a reference
  // of the caller's own on it; false when none is kept (or it was kept for
  // a font of another name).
  bool Find(const Key& key, const CPdfiumByteString& baseName, Mask* out) const;
  // Keeps `mask` (a reference of the store's own) for `key`, unless one is
  // kept already or the store is full.
  void Keep(const Key& key, const CPdfiumByteString& baseName, const Mask& mask);

  // Bytes of masks kept.
  size_t GetSize() const;

  // The bytes a mask counts for in a glyph store: its pixels and a fixed
  // share for its record (that share alone for a glyph with no ink). The
  // document's glyph cache counts its masks the same way.
  static size_t MaskBytes(cairo_surface_t* mask);

 private:
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Kept {
    Mask mask;
    CPdfiumByteString baseName;
  };

  // One map of masks and the lock that guards it.
  struct Shard {
    mutable std::mutex lock;
    std::unordered_map<Key, Kept, KeyHash> masks;
  };
  static constexpr size_t kShards = 32;

  Shard& ShardOf(const Key& key) const;

  mutable std::array<Shard, kShards> shards_;
  // Bytes of all shards' masks, reserved before a mask is kept.
  std::atomic<size_t> bytes_{0};
};
