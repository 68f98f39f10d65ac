// The CID-keyed subset writer on a made font of 601 glyphs: a format-2
// charset of ranges (1, 99) and (500, 499), a format-3 FDSelect of ranges
// (0, FD 0) and (50, FD 1) with sentinel 601, FD 0's Private DICT with
// Subrs. The kept CIDs (bounded by the charset), glyphs, charset, FDSelect
// and Private sizes.

#include <gtest/gtest.h>

#include <algorithm>

#include "fonts/cff/cff_font.h"
#include "fonts/cff/cff_font_serializer.h"
#include "fonts/cff/cff_subset_writer.h"
#include "tests/fonts/cff/cff_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
// A five-byte DICT integer.
void Int(Bytes& out, int32_t v) {
  out.push_back(29);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
}
// An INDEX with two-byte offsets.
Bytes Index(const std::vector<Bytes>& items) {
  Bytes out;
  Put16(out, static_cast<uint32_t>(items.size()));
  if (items.empty()) return out;
  out.push_back(2);
  uint32_t offset = 1;
  Put16(out, offset);
  for (const Bytes& item : items) Put16(out, offset += static_cast<uint32_t>(item.size()));
  for (const Bytes& item : items) out.insert(out.end(), item.begin(), item.end());
  return out;
}

// Private DICT entries of 42 bytes (seven five-byte operands and their
// operators), and FD 0's with a Subrs entry after them.
Bytes PrivateEntries() {
  Bytes dict;
  for (uint8_t op : {20, 21, 10, 11, 6, 7, 8}) {
    Int(dict, op);
    dict.push_back(op);
  }
  return dict;
}

Bytes MadeCidFont() {
  const Bytes name = {'T', 'e', 's', 't'};
  const Bytes strings = Index({{'A', 'd', 'o', 'b', 'e'}, {'I', 'd', 'e', 'n', 't', 'i', 't', 'y'}});
  const Bytes globalSubrs = Index({});
  Bytes charset = {2};
  Put16(charset, 1);
  Put16(charset, 99);
  Put16(charset, 500);
  Put16(charset, 499);
  Bytes fdSelect = {3};
  Put16(fdSelect, 2);
  Put16(fdSelect, 0);
  fdSelect.push_back(0);
  Put16(fdSelect, 50);
  fdSelect.push_back(1);
  Put16(fdSelect, 601);
  std::vector<Bytes> glyphs;
  for (int g = 0; g < 601; ++g) {
    glyphs.push_back({28, static_cast<uint8_t>(g >> 8), static_cast<uint8_t>(g), 139, 21, 14});  // g 0 rmoveto endchar
  }
  const Bytes charStrings = Index(glyphs);
  Bytes private0 = PrivateEntries();
  Int(private0, 48);  // Subrs right after this DICT
  private0.push_back(19);
  const Bytes private1 = PrivateEntries();
  const Bytes localSubrs = Index({{139, 11}});

  // The Top DICT has a fixed size (five-byte operands), so the offsets can
  // be laid out before it is written.
  const size_t topSize = 17 + 7 + 6 + 6 + 7 + 7;
  const size_t nameSize = Index({name}).size();
  const size_t topIndexSize = 2 + 1 + 4 + topSize;
  const size_t charsetAt = 4 + nameSize + topIndexSize + strings.size() + globalSubrs.size();
  const size_t fdSelectAt = charsetAt + charset.size();
  const size_t charStringsAt = fdSelectAt + fdSelect.size();
  const size_t fdArrayAt = charStringsAt + charStrings.size();
  const size_t fdArraySize = 2 + 1 + 3 + 2 * 11;  // one-byte offsets
  const size_t private0At = fdArrayAt + fdArraySize;
  const size_t private1At = private0At + private0.size() + localSubrs.size();

  Bytes top;
  Int(top, 391);
  Int(top, 392);
  Int(top, 0);
  top.insert(top.end(), {12, 30});  // ROS
  Int(top, 601);
  top.insert(top.end(), {12, 34});  // CIDCount
  Int(top, static_cast<int32_t>(charsetAt));
  top.push_back(15);
  Int(top, static_cast<int32_t>(charStringsAt));
  top.push_back(17);
  Int(top, static_cast<int32_t>(fdSelectAt));
  top.insert(top.end(), {12, 37});
  Int(top, static_cast<int32_t>(fdArrayAt));
  top.insert(top.end(), {12, 36});
  std::vector<Bytes> fontDicts(2);
  Int(fontDicts[0], static_cast<int32_t>(private0.size()));
  Int(fontDicts[0], static_cast<int32_t>(private0At));
  fontDicts[0].push_back(18);
  Int(fontDicts[1], static_cast<int32_t>(private1.size()));
  Int(fontDicts[1], static_cast<int32_t>(private1At));
  fontDicts[1].push_back(18);
  const Bytes fdArray = {0, 2, 1, 1, 12, 23};

  Bytes font = {1, 0, 4, 2};
  const Bytes nameIndex = Index({name});
  font.insert(font.end(), nameIndex.begin(), nameIndex.end());
  font.insert(font.end(), {0, 1, 2, 0, 1, 0, static_cast<uint8_t>(1 + topSize)});  // count 1, offSize 2
  font.insert(font.end(), top.begin(), top.end());
  for (const Bytes* part : std::initializer_list<const Bytes*>{&strings, &globalSubrs, &charset, &fdSelect, &charStrings, &fdArray, &fontDicts[0],
                            &fontDicts[1], &private0, &localSubrs, &private1}) {
    font.insert(font.end(), part->begin(), part->end());
  }
  return font;
}

bool Contains(const Bytes& bytes, const Bytes& run) {
  return std::search(bytes.begin(), bytes.end(), run.begin(), run.end()) != bytes.end();
}

TEST(CffCidSubset, KeptCidsGlyphsCharsetAndFdSelectAgree) {
  const Bytes made = MadeCidFont();
  std::unique_ptr<cff::CCffFont> source = cfftest::ParseCff(made);
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(source->IsCidKeyed());
  ASSERT_EQ(source->charStringsIndex.count, 601);
  EXPECT_EQ(source->GlyphCid(7), 7u);
  EXPECT_EQ(source->GlyphCid(103), 502u);

  cff::CCffSubsetWriter writer(source.get());
  // CID 700 is above the last glyph index but the charset gives it glyph
  // 301, so it stays; CID 1500 is in no range; CID 0 and the repeat go.
  std::vector<uint16_t> cids = {502, 7, 700, 1500, 0, 7};
  ASSERT_EQ(writer.WriteCidSubset(cids, "ABCDEF+Test"), 0);
  EXPECT_EQ(cids, (std::vector<uint16_t>{7, 502, 700}));
  cff::CCffFontSerializer serializer(writer.GetResult());
  ASSERT_EQ(serializer.Serialize(), 0);
  const Bytes bytes = serializer.TakeData();
  std::unique_ptr<cff::CCffFont> subset = cfftest::ParseCff(bytes);
  ASSERT_NE(subset, nullptr);
  EXPECT_EQ(subset->charStringsIndex.count, 4);
  EXPECT_EQ(subset->GlyphCid(1), 7u);
  EXPECT_EQ(subset->GlyphCid(2), 502u);
  EXPECT_EQ(subset->GlyphCid(3), 700u);
  EXPECT_EQ(subset->charStringsIndex.items[1], source->charStringsIndex.items[7]);
  EXPECT_EQ(subset->charStringsIndex.items[2], source->charStringsIndex.items[103]);
  EXPECT_EQ(subset->charStringsIndex.items[3], source->charStringsIndex.items[301]);
  ASSERT_EQ(subset->fdSelect.format, 0);
  EXPECT_EQ(subset->fdSelect.format0.fds, (Bytes{0, 0, 1, 1}));
  // FD 0's Private DICT lost Subrs: 42 bytes, announced in three bytes.
  EXPECT_TRUE(Contains(subset->fdArrayIndex.items[0], {28, 0, 42})) << ::testing::PrintToString(subset->fdArrayIndex.items[0]);
  EXPECT_TRUE(subset->localSubrs.empty() || std::all_of(subset->localSubrs.begin(), subset->localSubrs.end(),
                                                        [](const auto& entry) { return !entry.second || entry.second->count == 0; }));
  // The rebuilt Top DICT starts with ROS.
  const std::string top = subset->DictToText(subset->topDictIndex.items[0]);
  EXPECT_EQ(top.rfind("391 392 0 ROS ", 0), 0u) << top;
  EXPECT_EQ(top.find("Private"), std::string::npos) << top;
}

TEST(CffCidSubset, OnlyGlyphZeroLeavesOneGlyphAndOneFdByte) {
  std::unique_ptr<cff::CCffFont> source = cfftest::ParseCff(MadeCidFont());
  ASSERT_NE(source, nullptr);
  cff::CCffSubsetWriter writer(source.get());
  std::vector<uint16_t> cids = {0, 1000};
  ASSERT_EQ(writer.WriteCidSubset(cids, "ABCDEF+Test"), 0);
  EXPECT_TRUE(cids.empty());
  cff::CCffFontSerializer serializer(writer.GetResult());
  ASSERT_EQ(serializer.Serialize(), 0);
  std::unique_ptr<cff::CCffFont> subset = cfftest::ParseCff(serializer.TakeData());
  ASSERT_NE(subset, nullptr);
  EXPECT_EQ(subset->charStringsIndex.count, 1);
  EXPECT_EQ(subset->fdSelect.format0.fds, (Bytes{0}));
}

}  // namespace
