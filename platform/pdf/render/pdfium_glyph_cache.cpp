#include "platform/pdf/render/pdfium_glyph_cache.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/render/cairo_path.h"
#include "platform/pdf/render/pdfium_shared_glyphs.h"
#include "platform/pdf/render/glyph_key_hash.h"
#include "platform/pdf/render/render_limits.h"

namespace {

constexpr int kSubpixelSteps = 4;

// Private-data key of a document's glyph cache.
constexpr uint32_t kGlyphCacheKey = 0x474C5946;  // "GLYF"

void DestroyGlyphCache(void* record) { delete static_cast<CPdfiumGlyphCache*>(record); }

// Scales the four 8-bit channels of a word by k / 256, two at a time.
inline uint32_t ScaleWord(uint32_t v, uint32_t k) {
  const uint32_t rb = ((v & 0x00FF00FFu) * k >> 8) & 0x00FF00FFu;
  const uint32_t ag = (((v >> 8) & 0x00FF00FFu) * k) & 0xFF00FF00u;
  return rb | ag;
}

// One pixel of a mask row blended into `dst`, source over: coverage
// 0..255 as 0..256 scales the premultiplied colour, whose alpha scales
// what was there.
inline uint32_t BlendPixel(uint32_t dst, uint32_t color, uint32_t cover) {
  const uint32_t k = cover + (cover >> 7);
  const uint32_t source = ScaleWord(color, k);
  return source + ScaleWord(dst, 256 - (source >> 24));
}

#if defined(__SSE2__)
// BlendPixel for four pixels at a time, each channel in a 16-bit lane:
// the products stay below 65,536 and each channel's sum below 256 (the
// colour is premultiplied), so the bytes are the ones BlendPixel makes.
inline void BlendRow(uint32_t* dst, const uint8_t* m, int count, uint32_t color) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i colors = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
  const __m128i full = _mm_set1_epi16(256);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    uint32_t covers;
    std::memcpy(&covers, m + i, sizeof covers);
    if (covers == 0) continue;
    __m128i k = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(covers)), zero);
    k = _mm_add_epi16(k, _mm_srli_epi16(k, 7));
    const __m128i pairs = _mm_unpacklo_epi16(k, k);
    const __m128i kLow = _mm_unpacklo_epi32(pairs, pairs);
    const __m128i kHigh = _mm_unpackhi_epi32(pairs, pairs);
    auto* at = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i sourceLow = _mm_srli_epi16(_mm_mullo_epi16(colors, kLow), 8);
    const __m128i sourceHigh = _mm_srli_epi16(_mm_mullo_epi16(colors, kHigh), 8);
    const __m128i keepLow = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sourceLow, 0xFF), 0xFF));
    const __m128i keepHigh = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sourceHigh, 0xFF), 0xFF));
    const __m128i low = _mm_add_epi16(sourceLow, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepLow), 8));
    const __m128i high =
        _mm_add_epi16(sourceHigh, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepHigh), 8));
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
  for (; i < count; ++i) {
    if (m[i] != 0) dst[i] = BlendPixel(dst[i], color, m[i]);
  }
}
#else
inline void BlendRow(uint32_t* dst, const uint8_t* m, int count, uint32_t color) {
  const uint32_t alpha = color >> 24;
  for (int i = 0; i < count; ++i) {
    const uint32_t cover = m[i];
    if (cover == 0) continue;
    dst[i] = cover == 255 && alpha == 255 ? color : BlendPixel(dst[i], color, cover);
  }
}
#endif

// Blends an A8 mask at (x, y) into 32-bit premultiplied pixels with a
// premultiplied colour, source over, within the clip rectangles.
void BlitMask(const CPdfiumGlyphCache::DirectTarget& target, const uint8_t* bits, int w, int h, int maskStride, int x,
              int y) {
  const uint32_t color = target.premultiplied;
  for (const CPdfiumIntRect& clip : target.clips) {
    const int x0 = std::max(x, clip.left), x1 = std::min(x + w, clip.right);
    const int y0 = std::max(y, clip.bottom), y1 = std::min(y + h, clip.top);
    if (x1 <= x0) continue;
    for (int row = y0; row < y1; ++row) {
      const uint8_t* m = bits + static_cast<size_t>(row - y) * maskStride + (x0 - x);
      auto* dst = reinterpret_cast<uint32_t*>(target.data + static_cast<size_t>(row) * target.stride) + x0;
      // The next glyphs of a line land to the right of this one: the row's
      // memory a cache line further on is asked for now, so that it is
      // there when they are blended.
      __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(dst + (x1 - x0)) + 64), 1);
      BlendRow(dst, m, x1 - x0, color);
    }
  }
}

// Whether a w x h mask at (x, y) meets one of the target's clips, where
// BlitMask would blend some of its pixels.
bool MeetsAClip(const CPdfiumGlyphCache::DirectTarget& target, int x, int y, int w, int h) {
  for (const CPdfiumIntRect& clip : target.clips) {
    if (std::max(x, clip.left) < std::min(x + w, clip.right) && std::max(y, clip.bottom) < std::min(y + h, clip.top))
      return true;
  }
  return false;
}

}  // namespace

size_t CPdfiumGlyphCache::KeyHash::operator()(const Key& key) const {
  return MixGlyphKey(std::hash<const void*>()(key.font), key.code, key.a, key.b, key.c, key.d, key.subX,
                     key.subY);
}

CPdfiumGlyphCache::CPdfiumGlyphCache() = default;

CPdfiumGlyphCache::~CPdfiumGlyphCache() { Clear(); }

CPdfiumGlyphCache* CPdfiumGlyphCache::ForDocument(CPdfiumDocument* document) {
  if (!document) return nullptr;
  auto* cache = static_cast<CPdfiumGlyphCache*>(document->GetPrivateData(kGlyphCacheKey));
  if (!cache) {
    cache = new CPdfiumGlyphCache();
    // Copies of one file share their masks through the seed they were
    // loaded from.
    const CPdfiumParser* parser = document->GetParser();
    if (const CPdfiumOpenSeed* seed = parser ? parser->GetSeed() : nullptr) {
      cache->SetShared(std::static_pointer_cast<CPdfiumSharedGlyphs>(
          seed->GetShared(kGlyphCacheKey, [] { return std::make_shared<CPdfiumSharedGlyphs>(); })));
    }
    document->SetPrivateData(kGlyphCacheKey, cache, DestroyGlyphCache);
  }
  return cache;
}

void CPdfiumGlyphCache::ForgetRecent() {
  for (Recent& slot : recent_) slot.entry = nullptr;
}

void CPdfiumGlyphCache::Clear() {
  ForgetRecent();
  for (auto& [key, entry] : entries_)
    if (entry.mask) cairo_surface_destroy(entry.mask);
  entries_.clear();
  boxes_.clear();
  fonts_.clear();
  bytes_ = 0;
}

void CPdfiumGlyphCache::DropFont(const void* key) {
  ForgetRecent();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->first.font == key) {
      if (it->second.mask) {
        bytes_ -= std::min(bytes_, CPdfiumSharedGlyphs::MaskBytes(it->second.mask));
        cairo_surface_destroy(it->second.mask);
      }
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  const size_t dropped = std::erase_if(boxes_, [key](const auto& kept) { return kept.first.font == key; });
  bytes_ -= std::min(bytes_, dropped * kBoxBytes);
}

const void* CPdfiumGlyphCache::FontKey(CPdfiumFont* font) {
  const void* key = font->GetFontDict() ? static_cast<const void*>(font->GetFontDict()) : font;
  auto found = fonts_.find(key);
  if (found != fonts_.end() && found->second.font == font) return key;
  FontRecord record{font, font->GetFontFileStream(), font->GetBaseFontName()};
  if (found != fonts_.end()) {
    // The same dictionary loaded again keeps its glyphs; a dictionary that
    // now makes another font loses them.
    if (found->second.program != record.program || found->second.baseName != record.baseName) DropFont(key);
    found->second = record;
    return key;
  }
  fonts_.emplace(key, record);
  return key;
}

const CPdfiumGlyphCache::Entry* CPdfiumGlyphCache::Lookup(const Key& key, CPdfiumFont* font,
                                                          const DirectTarget* direct, int x, int y) {
  const size_t hash = KeyHash()(key);
  if (recent_.empty()) recent_.resize(kRecentSlots);
  Recent& slot = recent_[hash % kRecentSlots];
  if (slot.entry && slot.key == key) return slot.entry;
  auto found = entries_.find(key);
  if (found != entries_.end()) {
    slot.key = key;
    slot.entry = &found->second;
    return slot.entry;
  }
  static const Entry kNotDrawn;
  if (direct) {
    auto box = boxes_.find(key);
    if (box != boxes_.end() &&
        !MeetsAClip(*direct, x + box->second.left, y + box->second.top, box->second.width, box->second.height))
      return &kNotDrawn;
  }
  Entry entry;
  // The mask another copy of the file made, else this cache's own, which
  // the copies then share.
  CPdfiumSharedGlyphs::Key sharedKey;
  const bool shareable = shared_ && SharedKeyOf(key, font, &sharedKey);
  CPdfiumSharedGlyphs::Mask kept;
  if (shareable && shared_->Find(sharedKey, font->GetBaseFontName(), &kept)) {
    entry.mask = kept.mask;
    entry.left = kept.left;
    entry.top = kept.top;
    if (entry.mask) bytes_ += CPdfiumSharedGlyphs::MaskBytes(entry.mask);
    return Remember(key, hash, entry);
  }
  const CPdfiumGlyphOutline* outline = font->LoadGlyphOutline(key.code);
  if (outline && !outline->IsEmpty()) {
    const PdfiumDeviceMatrix m(key.a, key.b, key.c, key.d, static_cast<double>(key.subX) / kSubpixelSteps,
                               static_cast<double>(key.subY) / kSubpixelSteps);
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& p : outline->GetPoints()) {
      double x, y;
      m.Map(p.x, p.y, &x, &y);
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return nullptr;
    const double left = std::floor(minX) - 1, top = std::floor(minY) - 1;
    const double width = std::ceil(maxX) + 1 - left, height = std::ceil(maxY) + 1 - top;
    if (width > pdfium_render_limits::kMaxCachedGlyphSide || height > pdfium_render_limits::kMaxCachedGlyphSide) {
      return nullptr;
    }
    if (direct && !MeetsAClip(*direct, x + static_cast<int>(left), y + static_cast<int>(top), static_cast<int>(width),
                              static_cast<int>(height))) {
      if (boxes_.emplace(key, Box{static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                                  static_cast<int>(height)})
              .second)
        bytes_ += kBoxBytes;
      // Boxes count against the cache's cap as masks do.
      if (bytes_ > pdfium_render_limits::kMaxGlyphCacheBytes) Clear();
      return &kNotDrawn;
    }
    cairo_surface_t* mask =
        cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(mask);
    cairo_translate(cr, -left, -top);
    if (PdfiumCairoAppendGlyph(cr, outline->GetPoints(), m)) {
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      cairo_fill(cr);
    }
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (!ok) {
      cairo_surface_destroy(mask);
      return nullptr;
    }
    cairo_surface_flush(mask);
    entry.mask = mask;
    entry.left = static_cast<int>(left);
    entry.top = static_cast<int>(top);
    bytes_ += CPdfiumSharedGlyphs::MaskBytes(mask);
  }
  if (shareable) shared_->Keep(sharedKey, font->GetBaseFontName(), {entry.mask, entry.left, entry.top});
  return Remember(key, hash, entry);
}

bool CPdfiumGlyphCache::SharedKeyOf(const Key& key, CPdfiumFont* font, CPdfiumSharedGlyphs::Key* out) {
  const CPdfiumDictionary* dict = font->GetFontDict();
  if (!dict || dict->GetObjNum() == 0 || key.font != dict) return false;
  const CPdfiumStream* program = font->GetFontFileStream();
  out->font = dict->GetObjNum();
  out->program = program ? program->GetObjNum() : 0;
  // A program without a number of its own is not known across copies.
  if (program && out->program == 0) return false;
  out->code = key.code;
  out->a = key.a;
  out->b = key.b;
  out->c = key.c;
  out->d = key.d;
  out->subX = key.subX;
  out->subY = key.subY;
  return true;
}

const CPdfiumGlyphCache::Entry* CPdfiumGlyphCache::Remember(const Key& key, size_t hash, Entry entry) {
  if (bytes_ > pdfium_render_limits::kMaxGlyphCacheBytes) {
    if (entry.mask) cairo_surface_destroy(entry.mask);
    Clear();
    return nullptr;
  }
  if (entry.mask) {
    entry.bits = cairo_image_surface_get_data(entry.mask);
    entry.width = cairo_image_surface_get_width(entry.mask);
    entry.height = cairo_image_surface_get_height(entry.mask);
    entry.stride = cairo_image_surface_get_stride(entry.mask);
  }
  const Entry* made = &entries_.emplace(key, entry).first->second;
  // Clear above may have emptied the slots; this one names the new entry.
  Recent& madeSlot = recent_[hash % kRecentSlots];
  madeSlot.key = key;
  madeSlot.entry = made;
  return made;
}

bool CPdfiumGlyphCache::Draw(cairo_t* cr, std::span<const PdfiumDeviceGlyph> glyphs, CPdfiumFont* font,
                             const CPdfiumMatrix& textToDevice, float fontSize, const DirectTarget* direct) {
  const float a = textToDevice.a * fontSize, b = textToDevice.b * fontSize;
  const float c = textToDevice.c * fontSize, d = textToDevice.d * fontSize;
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d)) return true;
  bool pendingOutlines = false;
  const void* fontKey = FontKey(font);
  // Quarter pixels along the baseline's axis; the other axis is whole.
  const bool upright = std::fabs(a) >= std::fabs(b);
  // cairo's y axis points down while glyph outlines point up: the text
  // matrix already carries the flip, so glyph space maps as given.
  for (const PdfiumDeviceGlyph& glyph : glyphs) {
    const double ox = glyph.origin.x, oy = glyph.origin.y;
    if (!std::isfinite(ox) || !std::isfinite(oy)) continue;
    if (std::fabs(ox) > pdfium_render_limits::kMaxDeviceCoordinate ||
        std::fabs(oy) > pdfium_render_limits::kMaxDeviceCoordinate) {
      continue;
    }
    const double ix = std::floor(upright ? ox : ox + 0.5), iy = std::floor(upright ? oy + 0.5 : oy);
    auto step = [](double fraction) {
      return static_cast<uint8_t>(std::clamp(static_cast<int>(fraction * kSubpixelSteps), 0, kSubpixelSteps - 1));
    };
    Key key{fontKey, glyph.charCode, a, b, c, d, upright ? step(ox - ix) : uint8_t{0},
            upright ? uint8_t{0} : step(oy - iy)};
    const Entry* entry = Lookup(key, font, direct, static_cast<int>(ix), static_cast<int>(iy));
    if (entry) {
      if (!entry->mask) continue;
      if (direct)
        BlitMask(*direct, entry->bits, entry->width, entry->height, entry->stride, static_cast<int>(ix) + entry->left,
                 static_cast<int>(iy) + entry->top);
      else
        cairo_mask_surface(cr, entry->mask, ix + entry->left, iy + entry->top);
      continue;
    }
    // Too large to cache: add the outline to one fill at the end.
    const CPdfiumGlyphOutline* outline = font->LoadGlyphOutline(glyph.charCode);
    if (!outline || outline->IsEmpty()) continue;
    if (!pendingOutlines) cairo_new_path(cr);
    pendingOutlines |= PdfiumCairoAppendGlyph(cr, outline->GetPoints(), PdfiumDeviceMatrix(a, b, c, d, ox, oy));
  }
  if (pendingOutlines) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
  }
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}
