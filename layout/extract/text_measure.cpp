#include "layout/extract/text_measure.h"

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "layout/extract/text_char_classes.h"
#include "layout/model/text_word.h"
#include "platform/sysbase/utf_codec.h"
#include "platform/sysfonts/font_catalog.h"
#include "platform/sysfonts/font_lookup.h"
#include "platform/sysfonts/measure_line.h"

namespace {

// Fewer than this share of a comma fits nothing.
constexpr float kMinFit = 0.5f;

// The fonts measured last on this thread, by name and size, with the
// catalogue they were found in (and its generation, which a lookup compares
// without taking the catalogue's lock): measuring goes word by word, mostly
// in a few fonts, and a font looked up again in the same catalogue is the
// same font. A changed catalogue finds its fonts anew. Each thread keeps
// its own, so that threads laying out pages side by side neither wait for
// one lock nor push one another's fonts out.
struct MeasuredFont {
  std::wstring name;
  float size = 0;
  uint64_t generation = 0;
  std::shared_ptr<const sysfonts::FontCatalog> catalog;
  std::shared_ptr<sysfonts::Font> font;
};

constexpr size_t kMeasuredFontCount = 8;

std::shared_ptr<sysfonts::Font> FontForMeasure(const std::wstring& fontName, float size) {
  thread_local std::vector<MeasuredFont> recent;
  const uint64_t generation = sysfonts::FontCatalog::Generation();
  for (const MeasuredFont& entry : recent) {
    if (entry.generation == generation && entry.size == size && entry.name == fontName) return entry.font;
  }
  std::shared_ptr<const sysfonts::FontCatalog> catalog = sysfonts::FontCatalog::Current();
  // A name that is no valid UTF-32 names no font.
  std::string name;
  if (!sysbase::Utf32ToUtf8(fontName.data(), fontName.size(), &name)) return nullptr;
  std::shared_ptr<sysfonts::Font> font = sysfonts::FontByName(name, size, sysfonts::Fallback::Default);
  std::erase_if(recent, [generation](const MeasuredFont& entry) { return entry.generation != generation; });
  if (recent.size() >= kMeasuredFontCount) recent.erase(recent.begin());
  recent.push_back(MeasuredFont{fontName, size, generation, std::move(catalog), font});
  return font;
}

}  // namespace

TextExtent MeasureTextBounds(const std::wstring& fontName, const std::wstring& text, float size) {
  TextExtent extent;
  if (text.empty()) return extent;
  std::shared_ptr<sysfonts::Font> font = FontForMeasure(fontName, size);
  if (!font) return extent;
  const sysfonts::LineMetrics line = sysfonts::MeasureLine(*font, text);
  extent.width = static_cast<float>(line.width);
  extent.height = static_cast<float>(line.Height());
  return extent;
}

float MeasureTextWidth(bool bold, bool italic, const wchar_t* fontName, const std::wstring& text, float size) {
  std::wstring name = fontName ? fontName : L"";
  if (bold) name += L" bold";
  if (italic) name += L" italic";
  return MeasureTextBounds(name, text, size).width;
}

float SnapToHalfPoint(float size) {
  double d = 2.0 * static_cast<double>(size);
  d = d > 0 ? d + 0.5 : d - 0.5;
  if (!(std::fabs(d) < static_cast<double>(std::numeric_limits<int32_t>::max()))) return size;
  return static_cast<float>(std::trunc(d) / 2.0);
}

namespace {

// Widths measured before, by text, font, style and snapped size, for the
// catalogue they were measured in (told by its generation, so that a
// lookup takes no catalogue lock): the writers measure word by word, and
// a document repeats its words. A changed catalogue, or a full shard,
// starts that shard afresh.
struct WidthKey {
  std::wstring text;
  // Into the shard's `fontNames`: a document measures its words in a few
  // fonts, whose names are kept once rather than in every entry.
  std::wstring_view fontName;
  bool bold = false;
  bool italic = false;
  float size = 0;
};

// A key to look up without copying its strings.
struct WidthKeyView {
  std::wstring_view text;
  std::wstring_view fontName;
  bool bold = false;
  bool italic = false;
  float size = 0;
};

WidthKeyView ViewOf(const WidthKey& key) { return {key.text, key.fontName, key.bold, key.italic, key.size}; }

struct WidthKeyHash {
  using is_transparent = void;
  size_t operator()(const WidthKeyView& key) const {
    size_t h = std::hash<std::wstring_view>()(key.text);
    h = h * 31 + std::hash<std::wstring_view>()(key.fontName);
    h = h * 31 + std::hash<float>()(key.size);
    return h * 4 + (key.bold ? 2 : 0) + (key.italic ? 1 : 0);
  }
  size_t operator()(const WidthKey& key) const { return (*this)(ViewOf(key)); }
};

struct WidthKeyEqual {
  using is_transparent = void;
  bool operator()(const WidthKeyView& a, const WidthKeyView& b) const {
    return a.text == b.text && a.fontName == b.fontName && a.bold == b.bold && a.italic == b.italic &&
           a.size == b.size;
  }
  bool operator()(const WidthKey& a, const WidthKeyView& b) const { return (*this)(ViewOf(a), b); }
  bool operator()(const WidthKeyView& a, const WidthKey& b) const { return (*this)(a, ViewOf(b)); }
  bool operator()(const WidthKey& a, const WidthKey& b) const { return (*this)(ViewOf(a), ViewOf(b)); }
};

// The table is cut by key into shards with a lock each, so that threads
// measuring side by side seldom wait for one another: eight layout lanes
// measuring every word of their pages met on one of 16 shards often enough
// to sleep on its lock.
constexpr size_t kWidthShardCount = 64;
// Widths a shard keeps before it starts afresh: 8,192 in all, so that a
// long document's conversion does not grow on them.
constexpr size_t kWidthsPerShard = 128;

struct WidthShard {
  std::mutex lock;
  uint64_t generation = 0;
  std::unordered_map<WidthKey, float, WidthKeyHash, WidthKeyEqual> widths;
  // The font names the keys view, cleared with them (the set's strings
  // stay where they are while it lives).
  std::unordered_set<std::wstring> fontNames;
};

struct MeasuredWidths {
  std::array<WidthShard, kWidthShardCount> shards;
};

WidthShard& ShardFor(const WidthKeyView& key) {
  static MeasuredWidths widths;
  // The map's buckets use the hash's low bits; the shard takes others.
  return widths.shards[(WidthKeyHash()(key) >> 8) % kWidthShardCount];
}

}  // namespace

float GetTextWidth(const std::wstring& text, const std::wstring& fontName, bool bold, bool italic, float size) {
  // Nothing to measure needs no font (nor the catalogue).
  if (text.empty()) return 0.0f;
  const WidthKeyView view{text, fontName, bold, italic, SnapToHalfPoint(size)};
  const uint64_t generation = sysfonts::FontCatalog::Generation();
  WidthShard& known = ShardFor(view);
  {
    std::lock_guard<std::mutex> guard(known.lock);
    if (known.generation == generation) {
      auto found = known.widths.find(view);
      if (found != known.widths.end()) return found->second;
    }
  }
  std::wstring changed = text;
  ReplaceAllOccurrences(&changed, L".", L",");
  const float width = MeasureTextWidth(bold, italic, fontName.c_str(), changed, view.size);
  std::lock_guard<std::mutex> guard(known.lock);
  // A width measured while the catalogue was replaced is not kept for the
  // new one.
  if (generation < known.generation) return width;
  if (known.generation != generation || known.widths.size() >= kWidthsPerShard) {
    known.widths.clear();
    known.fontNames.clear();
    known.generation = generation;
  }
  const std::wstring& name = *known.fontNames.insert(fontName).first;
  known.widths.emplace(WidthKey{text, name, bold, italic, view.size}, width);
  return width;
}

float NarrowerPrint(const CTextWord& word, float extent) {
  // A combining mark (a wide accent drawn over its letters) has no room of
  // its own to keep.
  if (!(extent > 0.0f) || word.text.size() != 1 || IsCombiningMark(static_cast<uint32_t>(word.text[0]))) return 0.0f;
  const float printed = GetTextWidth(word.text, word.fontName, (word.styleBits & kTextStyleBold) != 0,
                                     (word.styleBits & kTextStyleItalic) != 0, word.fontSize);
  const float missing = extent - printed;
  if (!(printed < kNarrowPrintShare * extent) || !(missing > kNarrowPrintSize * word.fontSize)) return 0.0f;
  return missing;
}

int32_t CountCharFits(const CTextWord* word, float available) {
  if (!word) return 0;
  const float w = MeasureTextWidth(false, false, word->fontName.c_str(), L",", SnapToHalfPoint(word->fontSize));
  if (!(w > 0)) return available > 0 ? 1 : 0;
  if (!(available > kMinFit * w)) return 0;
  const double count = std::trunc(static_cast<double>(available) / w);
  if (count >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return count < 1 ? 1 : static_cast<int32_t>(count);
}

int32_t ReplaceAllOccurrences(std::wstring* text, const std::wstring& find, const std::wstring& replacement) {
  if (!text || find.empty()) return 0;
  const bool reenters = replacement.find(find) != std::wstring::npos;
  int32_t count = 0;
  size_t from = 0;
  for (size_t at = text->find(find, from); at != std::wstring::npos; at = text->find(find, from)) {
    text->replace(at, find.size(), replacement);
    if (count < std::numeric_limits<int32_t>::max()) ++count;
    from = reenters ? at + replacement.size() : 0;
  }
  return count;
}
