#include "platform/pdf/font/pdfium_to_unicode_map.h"

#include <algorithm>

#include "platform/pdf/font/font_limits.h"
#include "platform/pdf/font/pdfium_cmap_program_reader.h"
#include "platform/pdf/font/pdfium_glyph_list.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalar(uint64_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

// UTF-16BE target bytes as text; a lone surrogate becomes U+FFFD and a
// single trailing byte counts as a code unit of its own.
std::u32string DecodeTarget(const std::string& bytes) {
  size_t length = std::min(bytes.size(), pdfium_font_limits::kMaxToUnicodeTargetBytes);
  std::vector<uint32_t> units;
  for (size_t i = 0; i < length; i += 2) {
    uint32_t unit = static_cast<uint8_t>(bytes[i]);
    if (i + 1 < length) unit = (unit << 8) | static_cast<uint8_t>(bytes[i + 1]);
    units.push_back(unit);
  }
  std::u32string text;
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      text.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      text.push_back(unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
  }
  return text;
}

bool IsAsciiLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A target of two or more units that are all ASCII letters with their two
// bytes swapped (0x6600 0x6900 for "fi"), as some producers write their
// ligatures, is read as those letters. A single unit, or a target with any
// other unit, is kept: U+6600 alone or beside U+4E00 is real CJK text.
void UnswapLigatureLetters(std::u32string& text) {
  if (text.size() < 2) return;
  for (char32_t unit : text) {
    if ((unit & 0xFF) != 0 || unit > 0xFFFF || !IsAsciiLetter(unit >> 8)) return;
  }
  for (char32_t& unit : text) unit >>= 8;
}

// The target of a single code: the UTF-16BE text with swapped ligature
// letters set right.
std::u32string DecodeCodeTarget(const std::string& bytes) {
  std::u32string text = DecodeTarget(bytes);
  UnswapLigatureLetters(text);
  return text;
}

// The last code of a range, cut to the range limit.
uint32_t RangeEnd(PdfiumCMapCode low, PdfiumCMapCode high) {
  uint64_t limit = uint64_t{low.value} + pdfium_font_limits::kMaxCMapRangeSpan - 1;
  return static_cast<uint32_t>(std::min<uint64_t>(high.value, limit));
}

}  // namespace

class CPdfiumToUnicodeParser : public IPdfiumCMapVisitor {
 public:
  explicit CPdfiumToUnicodeParser(CPdfiumToUnicodeMap* map) : map_(map) {}

  void OnBfRange(PdfiumCMapCode low, PdfiumCMapCode high, const std::string& target, bool isName) override {
    if (high.value < low.value) return;
    uint32_t end = RangeEnd(low, high);
    std::u32string text;
    if (isName) {
      text = CPdfiumGlyphList::UnicodeFromName(target);
    } else {
      text = end == low.value ? DecodeCodeTarget(target) : DecodeTarget(target);
    }
    if (text.empty()) return;
    map_->AddMapping(low.value, end, std::move(text));
  }

  void OnBfRangeArray(PdfiumCMapCode low, PdfiumCMapCode high,
                      const std::vector<std::string>& targets) override {
    if (high.value < low.value) return;
    uint64_t count = std::min<uint64_t>(uint64_t{RangeEnd(low, high)} - low.value + 1, targets.size());
    for (uint64_t i = 0; i < count; ++i) {
      std::u32string text = DecodeCodeTarget(targets[i]);
      if (text.empty()) continue;
      uint32_t code = low.value + static_cast<uint32_t>(i);
      if (!map_->AddMapping(code, code, std::move(text))) return;
    }
  }

 private:
  CPdfiumToUnicodeMap* map_;
};

CPdfiumToUnicodeMap::CPdfiumToUnicodeMap(std::span<const uint8_t> program) {
  CPdfiumToUnicodeParser parser(this);
  CPdfiumCMapProgramReader::Read(program, parser);
  ranges_.Finish();
}

bool CPdfiumToUnicodeMap::AddMapping(uint32_t low, uint32_t high, std::u32string text) {
  if (!ranges_.Add(low, high, static_cast<uint32_t>(targets_.size()))) return false;
  targets_.push_back(std::move(text));
  return true;
}

std::u32string CPdfiumToUnicodeMap::Lookup(uint32_t code) const {
  const PdfiumCodeRange* range = ranges_.Find(code);
  if (!range) return {};
  std::u32string text = targets_[range->value];
  uint64_t last = uint64_t{text.back()} + (code - range->origin);
  if (!IsScalar(last)) return {};
  text.back() = static_cast<char32_t>(last);
  return text;
}

std::optional<uint32_t> CPdfiumToUnicodeMap::ReverseLookup(char32_t unicode) const {
  for (const PdfiumCodeRange& range : ranges_.ranges()) {
    const std::u32string& text = targets_[range.value];
    if (text.size() != 1) continue;
    uint64_t first = uint64_t{text[0]} + (range.low - range.origin);
    if (unicode < first || unicode - first > range.high - range.low) continue;
    return range.low + static_cast<uint32_t>(unicode - first);
  }
  return std::nullopt;
}
