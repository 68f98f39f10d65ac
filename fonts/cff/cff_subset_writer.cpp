#include "fonts/cff/cff_subset_writer.h"

#include <algorithm>

#include "fonts/cff/cff_charstring.h"
#include "fonts/cff/cff_numbers.h"
#include "fonts/cff/limits.h"

namespace cff {
namespace {

constexpr uint8_t kEndchar = 14;
constexpr uint32_t kFirstCustomSid = 391;
constexpr uint32_t kMaxSid = 0xFFFF;

std::vector<uint8_t> Concat(const CffDictEntries& entries) {
  std::vector<uint8_t> bytes;
  for (const CffDictEntry& entry : entries) bytes.insert(bytes.end(), entry.bytes.begin(), entry.bytes.end());
  return bytes;
}

// Makes `entries` the font's only Top DICT.
void SetTopDict(CCffFont& font, CffDictEntries entries) {
  font.topDictIndex.items = {Concat(entries)};
  font.topDictIndex.dictEntries = {std::move(entries)};
  font.topDictIndex.count = 1;
}

// The Name INDEX as the one name.
void SetName(CCffFont& font, const std::string& name) {
  font.nameIndex.items = {std::vector<uint8_t>(name.begin(), name.end())};
  font.nameIndex.offsets = {1, static_cast<uint32_t>(name.size() + 1)};
  font.nameIndex.count = 1;
  if (font.nameIndex.offSize == 0) font.nameIndex.offSize = 1;
  font.fontName.clear();
}

// Appends "/FSType 8 def" to the String INDEX and answers its SID; 0 when
// the String INDEX is full.
uint32_t AddFsTypeString(CCffFont& font) {
  const uint32_t sid = kFirstCustomSid + static_cast<uint32_t>(font.stringIndex.items.size());
  if (sid > kMaxSid) return 0;
  font.stringIndex.items.emplace_back(kFsTypeString, kFsTypeString + sizeof kFsTypeString - 1);
  font.stringIndex.count = static_cast<uint16_t>(font.stringIndex.items.size());
  if (font.stringIndex.offSize == 0) font.stringIndex.offSize = 1;
  return sid;
}

// A Private entry with its size operand set to `size` (three bytes while
// it fits a 16-bit number) and the rest kept.
CffDictEntry WithPrivateSize(const CffDictEntry& entry, size_t size) {
  uint8_t first = 0;
  size_t skip = 0;
  if (entry.OperandLength() > 0) {
    ParseDictNumber(entry.bytes.data(), entry.bytes.data() + entry.OperandLength(), &first);
    skip = first;
  }
  std::vector<uint8_t> bytes =
      size <= 32767 ? std::vector<uint8_t>{28, static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size & 0xFF)}
                    : EncodeDictInteger32(static_cast<uint32_t>(size));
  bytes.insert(bytes.end(), entry.bytes.begin() + static_cast<std::ptrdiff_t>(skip), entry.bytes.end());
  return {std::move(bytes), entry.operatorLength};
}

// The flattened charstring of source glyph `glyph`, or a lone endchar
// when it cannot be flattened; false when the subset's budget is spent.
bool FlattenGlyph(const CCffFont& source, uint32_t glyph, const CffIndex* localSubrs, size_t* budget,
                  std::vector<uint8_t>* out) {
  uint64_t operandCount = 0;
  uint64_t stemCount = 0;
  uint8_t lastOperator[2] = {0, 0};
  *out = FlattenCharstring(source.charStringsIndex.items[glyph], localSubrs, source.globalSubrIndex, operandCount,
                           stemCount, lastOperator);
  if (out->empty()) *out = {kEndchar};
  if (out->size() > *budget) return false;
  *budget -= out->size();
  return true;
}

// The local subroutines belonging to Private DICT `privateIndex`.
const CffIndex* LocalSubrsOf(const std::vector<std::shared_ptr<CffIndex>>& table, int64_t privateIndex) {
  if (privateIndex < 0 || static_cast<uint64_t>(privateIndex) >= table.size()) return nullptr;
  return table[static_cast<size_t>(privateIndex)].get();
}

void SortUnique(std::vector<uint16_t>& list) {
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  if (!list.empty() && list.front() == 0) list.erase(list.begin());
}

}  // namespace

void CopyFontForSubset(CCffFont& destination, const CCffFont& source, bool sourceIsCid) {
  destination.dictValues = source.dictValues;
  destination.operatorNames = source.operatorNames;
  destination.escapeOperatorNames = source.escapeOperatorNames;
  destination.operatorCodes = source.operatorCodes;
  destination.escapeOperatorCodes = source.escapeOperatorCodes;
  destination.header = source.header;
  destination.headerPosition = source.headerPosition;
  destination.nameIndex = source.nameIndex;
  destination.topDictIndex = source.topDictIndex;
  destination.stringIndex = source.stringIndex;
  destination.fdArrayIndex = source.fdArrayIndex;
  if (!sourceIsCid) {
    destination.charset = source.charset;
    destination.charsetPosition = source.charsetPosition;
  }
  destination.encoding = source.encoding;
  destination.encodingPosition = source.encodingPosition;
  destination.privateDicts = source.privateDicts;
  destination.topPrivateIndex = source.topPrivateIndex;
  destination.fdPrivateIndexes = source.fdPrivateIndexes;
  destination.cidKeyed = source.cidKeyed;
  destination.cidKeyedKnown = source.cidKeyedKnown;
}

std::vector<uint8_t> RemoveDictOperator(const std::vector<uint8_t>& dict, const std::vector<uint8_t>& op) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> pending;
  const uint8_t* end = dict.data() + dict.size();
  size_t i = 0;
  while (i < dict.size()) {
    const uint8_t b = dict[i];
    const int kind = ClassifyDictByte(b);
    if (kind == 1) {
      uint8_t n = 1;
      ParseDictNumber(dict.data() + i, end, &n);
      pending.insert(pending.end(), dict.begin() + static_cast<std::ptrdiff_t>(i),
                     dict.begin() + static_cast<std::ptrdiff_t>(i + n));
      i += n;
    } else if (kind == 0) {
      std::vector<uint8_t> current{b};
      if (b == 12) current.push_back(i + 1 < dict.size() ? dict[i + 1] : 0);
      const bool same = op.size() == 2 ? current == op : (!op.empty() && current.size() == 1 && current[0] == op[0]);
      if (!same) {
        out.insert(out.end(), pending.begin(), pending.end());
        out.insert(out.end(), current.begin(), current.end());
      }
      pending.clear();
      i += current.size();
    } else {
      ++i;
    }
  }
  return out;
}

uint8_t FdOfGlyph(const std::vector<FdSelectRange3>& ranges, uint16_t sentinel, uint32_t glyph) {
  for (size_t i = 0; i < ranges.size(); ++i) {
    const uint32_t next = i + 1 < ranges.size() ? ranges[i + 1].first : sentinel;
    if (glyph >= ranges[i].first && glyph < next) return ranges[i].fd;
  }
  return 255;
}

std::vector<std::shared_ptr<CffIndex>> BuildLocalSubrTable(const CCffFont& source) {
  std::vector<std::shared_ptr<CffIndex>> table(source.privateDicts.size());
  for (const auto& [privateIndex, index] : source.localSubrs) {
    if (privateIndex < table.size() && !table[privateIndex]) table[privateIndex] = index;
  }
  return table;
}

CCffSubsetWriter::CCffSubsetWriter(CCffFont* source) : source_(source) {}

CCffSubsetWriter::~CCffSubsetWriter() = default;

int CCffSubsetWriter::WriteNameKeyedSubset(std::vector<uint16_t>& glyphs, const std::string& subsetName) {
  result_.reset();
  if (!source_ || source_->charStringsIndex.items.empty() || source_->topDictIndex.dictEntries.empty()) return -1;
  const CCffFont& source = *source_;
  auto result = std::make_unique<CCffFont>();
  CopyFontForSubset(*result, source, source_->IsCidKeyed());

  SortUnique(glyphs);
  const size_t glyphCount = source.charStringsIndex.items.size();
  glyphs.erase(std::remove_if(glyphs.begin(), glyphs.end(), [&](uint16_t g) { return g >= glyphCount; }),
               glyphs.end());

  // The only Private DICT kept is the Top DICT's, without Subrs.
  CffDictEntries top = source.topDictIndex.dictEntries[0];
  const std::vector<std::shared_ptr<CffIndex>> subrTable = BuildLocalSubrTable(source);
  const CffIndex* localSubrs = LocalSubrsOf(subrTable, source.topPrivateIndex);
  result->privateDicts.clear();
  result->fdPrivateIndexes.clear();
  result->topPrivateIndex = -1;
  const uint64_t privateAt = result->FindOperatorEntry("Private", top);
  if (privateAt != CCffFont::kNoEntry && source.topPrivateIndex >= 0 &&
      static_cast<size_t>(source.topPrivateIndex) < source.privateDicts.size()) {
    result->privateDicts.push_back(RemoveDictOperator(source.privateDicts[source.topPrivateIndex], {19}));
    result->topPrivateIndex = 0;
    top[privateAt] = WithPrivateSize(top[privateAt], result->privateDicts[0].size());
  } else if (privateAt != CCffFont::kNoEntry) {
    top.erase(top.begin() + static_cast<std::ptrdiff_t>(privateAt));
  }
  // The subset writes no Encoding: a stored one leaves the Top DICT (the
  // predefined ones stay).
  const uint64_t encodingAt = result->FindOperatorEntry("Encoding", top);
  if (encodingAt != CCffFont::kNoEntry) {
    uint8_t n = 1;
    const CffDictEntry& entry = top[encodingAt];
    const int32_t offset =
        entry.OperandLength() ? ParseDictNumber(entry.bytes.data(), entry.bytes.data() + entry.OperandLength(), &n) : 0;
    if (offset > 1) top.erase(top.begin() + static_cast<std::ptrdiff_t>(encodingAt));
  }
  if (result->FindOperatorEntry("PostScript", top) == CCffFont::kNoEntry) {
    if (const uint32_t sid = AddFsTypeString(*result)) {
      std::vector<uint8_t> bytes = EncodeDictInteger(static_cast<int32_t>(sid));
      bytes.insert(bytes.end(), {12, 21});
      top.push_back({std::move(bytes), 2});
    }
  }
  SetTopDict(*result, std::move(top));

  size_t budget = cff_limits::kMaxFlatSubsetBytes;
  result->charStringsIndex.items.assign(glyphCount, std::vector<uint8_t>{kEndchar});
  for (uint32_t g = 0; g < glyphCount; ++g) {
    if (g != 0 && !std::binary_search(glyphs.begin(), glyphs.end(), static_cast<uint16_t>(g))) continue;
    if (!FlattenGlyph(source, g, localSubrs, &budget, &result->charStringsIndex.items[g])) return -1;
  }
  result->charStringsIndex.count = static_cast<uint16_t>(glyphCount);
  result->charStringsIndex.offSize = 4;
  result->globalSubrIndex = CffIndex();

  SetName(*result, subsetName);
  subsetName_ = subsetName;
  result_ = std::move(result);
  return 0;
}

int CCffSubsetWriter::WriteCidSubset(std::vector<uint16_t>& glyphs, const std::string& subsetName) {
  result_.reset();
  if (!source_ || source_->charStringsIndex.items.empty() || source_->topDictIndex.items.empty() ||
      source_->fdArrayIndex.items.empty() || !source_->IsCidKeyed()) {
    return -1;
  }
  const CCffFont& source = *source_;
  auto result = std::make_unique<CCffFont>();
  CopyFontForSubset(*result, source, true);

  // The kept CIDs: those the charset gives a glyph, in CID order.
  SortUnique(glyphs);
  std::vector<uint32_t> keptGlyphs;
  std::vector<uint16_t> keptCids;
  // A format-0 charset is turned around once rather than searched per CID.
  std::vector<int32_t> glyphOfCid;
  if (source.charset.format == 0 && glyphs.size() > 8) {
    glyphOfCid.assign(0x10000, -1);
    const std::vector<uint16_t>& sids = source.charset.format0.sids;
    for (size_t i = sids.size(); i-- > 0;) {
      if (i + 1 < source.charStringsIndex.items.size()) glyphOfCid[sids[i]] = static_cast<int32_t>(i + 1);
    }
  }
  for (uint16_t cid : glyphs) {
    const int64_t glyph = glyphOfCid.empty() ? source.CidGlyph(cid) : glyphOfCid[cid];
    if (glyph <= 0) continue;
    keptCids.push_back(cid);
    keptGlyphs.push_back(static_cast<uint32_t>(glyph));
  }
  glyphs = keptCids;

  // The Top DICT: ROS first, without the names and Private, with an
  // FDSelect (to be placed by the serializer) and "PostScript".
  CffDictTable table;
  result->ParseDictTableFromBytes(table, source.topDictIndex.items[0]);
  table.Remove("FullName");
  table.Remove("FamilyName");
  table.Remove("Private");
  if (!table.Has("FDSelect")) {
    table.Set("FDSelect", result->OperatorBytes("FDSelect"), {0});
    result->dictValues["FDSelect"] = {{0}};
  }
  if (!table.Has("PostScript")) {
    if (const uint32_t sid = AddFsTypeString(*result)) {
      table.Set("PostScript", result->OperatorBytes("PostScript"), {static_cast<int32_t>(sid)});
    }
  }
  CffDictEntries top;
  if (const CffDictTableEntry* ros = table.Find("ROS")) top.push_back({CffDictTable::EntryBytes(*ros), 2});
  for (const CffDictTableEntry& entry : table.Entries()) {
    if (entry.name == "ROS") continue;
    top.push_back({CffDictTable::EntryBytes(entry), static_cast<uint8_t>(entry.op.size())});
  }
  SetTopDict(*result, std::move(top));

  // Each glyph's font DICT: FD 0 where the FDSelect gives none, or one
  // past the FDArray.
  const size_t fdCount = source.fdArrayIndex.items.size();
  auto fdOf = [&](uint32_t glyph) -> uint8_t {
    uint32_t fd = 0;
    if (source.fdSelect.format == 0) {
      fd = glyph < source.fdSelect.format0.fds.size() ? source.fdSelect.format0.fds[glyph] : 0;
    } else if (source.fdSelect.format == 3) {
      fd = FdOfGlyph(source.fdSelect.format3.ranges, source.fdSelect.format3.sentinel, glyph);
    }
    return static_cast<uint8_t>(fd < fdCount ? fd : 0);
  };
  const std::vector<std::shared_ptr<CffIndex>> subrTable = BuildLocalSubrTable(source);
  auto subrsOf = [&](uint8_t fd) -> const CffIndex* {
    const int64_t privateIndex = fd < source.fdPrivateIndexes.size() ? source.fdPrivateIndexes[fd] : -1;
    return LocalSubrsOf(subrTable, privateIndex);
  };

  size_t budget = cff_limits::kMaxFlatSubsetBytes;
  std::vector<std::vector<uint8_t>> charStrings(keptGlyphs.size() + 1);
  std::vector<uint8_t> fds;
  fds.push_back(fdOf(0));
  if (!FlattenGlyph(source, 0, subrsOf(fds[0]), &budget, &charStrings[0])) return -1;
  for (size_t k = 0; k < keptGlyphs.size(); ++k) {
    const uint8_t fd = fdOf(keptGlyphs[k]);
    fds.push_back(fd);
    if (!FlattenGlyph(source, keptGlyphs[k], subrsOf(fd), &budget, &charStrings[k + 1])) return -1;
  }

  // Private DICTs without Subrs, their new sizes in the font DICTs.
  for (std::vector<uint8_t>& dict : result->privateDicts) dict = RemoveDictOperator(dict, {19});
  for (size_t i = 0; i < result->fdArrayIndex.dictEntries.size(); ++i) {
    CffDictEntries& entries = result->fdArrayIndex.dictEntries[i];
    const int64_t privateIndex = i < result->fdPrivateIndexes.size() ? result->fdPrivateIndexes[i] : -1;
    const uint64_t at = result->FindOperatorEntry("Private", entries);
    if (at == CCffFont::kNoEntry || privateIndex < 0 ||
        static_cast<size_t>(privateIndex) >= result->privateDicts.size()) {
      continue;
    }
    entries[at] = WithPrivateSize(entries[at], result->privateDicts[static_cast<size_t>(privateIndex)].size());
    result->fdArrayIndex.items[i] = Concat(entries);
  }

  result->globalSubrIndex = CffIndex();
  result->charset = CffCharset();
  result->charset.format = 0;
  result->charset.format0.sids = keptCids;
  result->charStringsIndex.items = std::move(charStrings);
  result->charStringsIndex.count = static_cast<uint16_t>(result->charStringsIndex.items.size());
  result->charStringsIndex.offSize = 4;
  result->fdSelect = CffFdSelect();
  result->fdSelect.format = 0;
  result->fdSelect.format0.fds = std::move(fds);

  SetName(*result, subsetName);
  subsetName_ = subsetName;
  result_ = std::move(result);
  return 0;
}

}  // namespace cff
