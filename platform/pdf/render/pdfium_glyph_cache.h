#pragma once

// CPdfiumGlyphCache: draws glyphs of a font's outlines for the cairo
// drivers. Glyphs of text size are rasterised once per font, code, size,
// orientation and quarter-pixel position along the baseline into small A8
// masks and painted through them; large glyphs are filled as outlines.
// A document keeps one cache for all its pages (fonts are known by their
// dictionaries, checked against the font's program and name, so a font
// loaded again reuses its glyphs); fonts without a document use a cache
// of the device. A cache is emptied when it grows past its byte cap. The
// caches of documents loaded from one open seed (copies of one file on
// several threads) take the masks the others made from the seed's
// CPdfiumSharedGlyphs before rasterising a glyph themselves, and put
// theirs there.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/render/cairo_types.h"
#include "platform/pdf/render/pdfium_device_driver.h"
#include "platform/pdf/render/pdfium_shared_glyphs.h"

class CPdfiumDocument;
class CPdfiumFont;
class CPdfiumStream;

class CPdfiumGlyphCache {
 public:
  CPdfiumGlyphCache();
  ~CPdfiumGlyphCache();
  // The cache of `document`, made on first use and destroyed with the
  // document; null for a null document.
  static CPdfiumGlyphCache* ForDocument(CPdfiumDocument* document);
  CPdfiumGlyphCache(const CPdfiumGlyphCache&) = delete;
  CPdfiumGlyphCache& operator=(const CPdfiumGlyphCache&) = delete;

  // Pixels that glyph masks may be blended into directly, bypassing cairo:
  // an image surface's native 32-bit words, the clip as rectangles (device
  // pixels; bottom is the first row) and the colour, premultiplied.
  struct DirectTarget {
    uint8_t* data = nullptr;
    int stride = 0;
    std::vector<CPdfiumIntRect> clips;
    uint32_t premultiplied = 0;
  };

  // Fills the glyphs with cr's current source and operator, in cr's user
  // space (device pixels). The em square of each glyph is mapped by
  // fontSize and the linear part of textToDevice, at the glyph's origin.
  // With `direct`, cached masks are blended straight into its pixels
  // (source over) and only larger glyphs go through cairo; a glyph whose
  // mask would lie wholly outside its clips is not rasterised, since none
  // of its pixels would be blended. The caller has flushed the surface and
  // marks it dirty afterwards. False when cairo fails.
  bool Draw(cairo_t* cr, std::span<const PdfiumDeviceGlyph> glyphs, CPdfiumFont* font,
            const CPdfiumMatrix& textToDevice, float fontSize, const DirectTarget* direct = nullptr);

  // Bytes of masks held.
  size_t GetSize() const { return bytes_; }
  // The store shared with the copies of the same file (null for none).
  void SetShared(std::shared_ptr<CPdfiumSharedGlyphs> shared) { shared_ = std::move(shared); }
  const std::shared_ptr<CPdfiumSharedGlyphs>& GetShared() const { return shared_; }

 private:
  struct Key {
    const void* font;  // the font's dictionary, or the font without one
    uint32_t code;
    float a, b, c, d;
    uint8_t subX, subY;
    bool operator==(const Key& other) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    cairo_surface_t* mask = nullptr;  // null for a glyph with no ink
    int left = 0;                     // mask position relative to the whole-pixel origin
    int top = 0;
    // The mask's pixels as cairo holds them (read once, for the blits).
    const uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
  };

  // What a font key stood for when its glyphs were made.
  struct FontRecord {
    const CPdfiumFont* font = nullptr;
    const CPdfiumStream* program = nullptr;
    CPdfiumByteString baseName;
  };

  // The key of a font, dropping its glyphs when the key now names another
  // font.
  const void* FontKey(CPdfiumFont* font);
  // The entry of a glyph at a quarter-pixel offset; null when the glyph is
  // too large to cache (it is filled as an outline instead). With `direct`,
  // a glyph not cached yet whose mask, placed at whole pixel (x, y), would
  // meet none of its clips gets an entry without a mask, made and kept by
  // no one.
  const Entry* Lookup(const Key& key, CPdfiumFont* font, const DirectTarget* direct, int x, int y);
  // Adds `entry` (its mask a reference of the cache's own, its pixels read
  // here) under `key`, of hash `hash`; null, and the cache emptied, when
  // the cache grew past its byte cap.
  const Entry* Remember(const Key& key, size_t hash, Entry entry);
  // The key of a glyph across the copies of the file; false for a font the
  // copies cannot know as the same (a direct dictionary, say).
  static bool SharedKeyOf(const Key& key, CPdfiumFont* font, CPdfiumSharedGlyphs::Key* out);
  void DropFont(const void* key);
  void Clear();

  // The recent glyphs by their hash, ahead of the map: a slot holds a key
  // and its entry in the map (whose entries stay where they are until
  // erased); emptied whenever entries are erased.
  struct Recent {
    Key key{};
    const Entry* entry = nullptr;
  };
  static constexpr size_t kRecentSlots = 512;
  void ForgetRecent();

  // Where the mask of a glyph left out of a direct draw would lie (relative
  // to the whole-pixel origin), so that its next draws outside the clips
  // skip it without loading its outline.
  struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
  };
  static constexpr size_t kBoxBytes = 64;

  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::unordered_map<Key, Box, KeyHash> boxes_;
  std::vector<Recent> recent_;
  std::unordered_map<const void*, FontRecord> fonts_;
  size_t bytes_ = 0;
  std::shared_ptr<CPdfiumSharedGlyphs> shared_;
};
