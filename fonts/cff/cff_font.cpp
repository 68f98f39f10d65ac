/*
 * Supplies the names and codes of DICT operators, copies a font, and answers questions from its
 * loaded structures: its name, whether it is CID-keyed, and how glyphs and CIDs map through the
 * charset. The constructor builds the lookup maps for both directions from two tables. The name
 * and the CID answer are kept once found, so ask for them after the Name and Top DICT INDEXes are
 * filled. GlyphCid and CidGlyph walk the same charset records in opposite directions and change
 * nothing.
 */
#include "fonts/cff/cff_font.h"

namespace cff {
namespace {

// The position is the operator's code, so no entry can be moved or left out: "Subrs" must stay at
// 19.
constexpr const char* kOneByteOperators[] = {
    "version",     "Notice",   "FullName", "FamilyName",  "Weight",  "FontBBox",      "BlueValues",   "OtherBlues",
    "FamilyBlues", "FamilyOtherBlues", "StdHW", "StdVW", "escape", "UniqueID", "XUID", "charset", "Encoding",
    "CharStrings", "Private",  "Subrs",    "defaultWidthX", "nominalWidthX"};

// Indexed by the byte after the escape 12. Empty strings hold the places of codes without a name,
// which keeps "ROS" at 30.
constexpr const char* kEscapedOperators[] = {
    "Copyright",     "isFixedPitch",      "ItalicAngle",  "UnderlinePosition", "UnderlineThickness",
    "PaintType",     "CharstringType",    "FontMatrix",   "StrokeWidth",       "BlueScale",
    "BlueShift",     "BlueFuzz",          "StemSnapH",    "StemSnapV",         "ForceBold",
    "",              "",                  "LanguageGroup", "ExpansionFactor",  "initialRandomSeed",
    "SyntheticBase", "PostScript",        "BaseFontName", "BaseFontBlend",     "",
    "",              "",                  "",             "",                  "",
    "ROS",           "CIDFontVersion",    "CIDFontRevision", "CIDFontType",    "CIDCount",
    "UIDBase",       "FDArray",           "FDSelect",     "FontName"};

}  // namespace

CCffFont::CCffFont() { InitOperatorNames(); }

CCffFont::CCffFont(const CCffFont& other)
    : dictValues(other.dictValues),
      operatorNames(other.operatorNames),
      escapeOperatorNames(other.escapeOperatorNames),
      operatorCodes(other.operatorCodes),
      escapeOperatorCodes(other.escapeOperatorCodes),
      header(other.header),
      headerPosition(other.headerPosition),
      nameIndex(other.nameIndex),
      topDictIndex(other.topDictIndex),
      stringIndex(other.stringIndex),
      globalSubrIndex(other.globalSubrIndex),
      charStringsIndex(other.charStringsIndex),
      fdArrayIndex(other.fdArrayIndex),
      fdSelect(other.fdSelect),
      fdSelectPosition(other.fdSelectPosition),
      charset(other.charset),
      charsetPosition(other.charsetPosition),
      encoding(other.encoding),
      encodingPosition(other.encodingPosition),
      privateDicts(other.privateDicts),
      topPrivateIndex(other.topPrivateIndex),
      fdPrivateIndexes(other.fdPrivateIndexes),
      localSubrsPositions(other.localSubrsPositions),
      cidKeyed(other.cidKeyed),
      cidKeyedKnown(other.cidKeyedKnown) {
  // Copying the vector itself would copy only the pointers, and a change to an INDEX through one
  // font would show in the other.
  for (const auto& [privateIndex, index] : other.localSubrs) {
    localSubrs.emplace_back(privateIndex, index ? std::make_shared<CffIndex>(*index) : nullptr);
  }
}

CCffFont::~CCffFont() = default;

void CCffFont::InitOperatorNames() {
  for (uint8_t code = 0; code < std::size(kOneByteOperators); ++code) {
    operatorNames[code] = kOneByteOperators[code];
    operatorCodes[kOneByteOperators[code]] = code;
  }
  for (uint8_t code = 0; code < std::size(kEscapedOperators); ++code) {
    escapeOperatorNames[code] = kEscapedOperators[code];
    // Nameless codes stay out of the reverse map, so a lookup of the empty name does not yield one
    // of them.
    if (*kEscapedOperators[code]) escapeOperatorCodes[kEscapedOperators[code]] = code;
  }
}

std::string CCffFont::GetFontName() {
  if (fontName.empty() && !nameIndex.items.empty()) {
    fontName.assign(nameIndex.items[0].begin(), nameIndex.items[0].end());
  }
  return fontName;
}

bool CCffFont::IsCidKeyed() {
  if (!cidKeyedKnown) {
    cidKeyed = 0;
    if (!topDictIndex.items.empty()) {
      CffDictTable table;
      ParseDictTableFromBytes(table, topDictIndex.items[0]);
      cidKeyed = table.Has("ROS") ? 1 : 0;
    }
    // Set even when there was no Top DICT, so that a false answer is final too.
    cidKeyedKnown = 1;
  }
  return cidKeyed != 0;
}

uint32_t CCffFont::GlyphCid(uint32_t glyph) const {
  if (glyph == 0) return 0;
  switch (charset.format) {
    case 0:
      return glyph - 1 < charset.format0.sids.size() ? charset.format0.sids[glyph - 1] : 0;
    case 1:
    case 2: {
      // base is the first glyph of the current range. Ranges with first 100, nLeft 4 and first
      // 300, nLeft 9 cover glyphs 1 to 5 and 6 to 15, so glyph 8 gives 300 + 2 = 302.
      uint64_t base = 1;
      auto walk = [&](const auto& ranges) -> uint32_t {
        for (const auto& range : ranges) {
          if (glyph >= base && glyph <= base + range.nLeft) return range.first + static_cast<uint32_t>(glyph - base);
          base += static_cast<uint64_t>(range.nLeft) + 1;
        }
        return 0;
      };
      const uint32_t cid = charset.format == 1 ? walk(charset.format1.ranges) : walk(charset.format2.ranges);
      // A range that starts near 65535 can run past 16 bits; such a result reads as 0.
      return cid <= 0xFFFF ? cid : 0;
    }
    default:
      return 0;
  }
}

int64_t CCffFont::CidGlyph(uint32_t cid) const {
  const uint64_t glyphs = charStringsIndex.count;
  if (cid == 0) return glyphs > 0 ? 0 : -1;
  switch (charset.format) {
    case 0:
      for (size_t i = 0; i < charset.format0.sids.size(); ++i) {
        if (charset.format0.sids[i] == cid) return i + 1 < glyphs ? static_cast<int64_t>(i + 1) : -1;
      }
      return -1;
    case 1:
    case 2: {
      // base counts the glyphs of the earlier ranges, without glyph 0, hence the + 1 below. With
      // ranges at 100 (nLeft 4) and 300 (nLeft 9), CID 302 gives 5 + 2 + 1 = 8, the reverse of
      // GlyphCid.
      uint64_t base = 0;
      auto walk = [&](const auto& ranges) -> int64_t {
        for (const auto& range : ranges) {
          if (cid >= range.first && cid <= static_cast<uint32_t>(range.first) + range.nLeft) {
            const uint64_t glyph = base + (cid - range.first) + 1;
            // The last range may reach past the glyph count; a CID found there has no glyph, and
            // the walk ends in -1.
            if (glyph < glyphs) return static_cast<int64_t>(glyph);
          }
          base += static_cast<uint64_t>(range.nLeft) + 1;
        }
        return -1;
      };
      return charset.format == 1 ? walk(charset.format1.ranges) : walk(charset.format2.ranges);
    }
    default:
      return -1;
  }
}

}  // namespace cff
