// The font collection's lookup and the master text style's level rule.

#include "writers/office97/ppt/records/text_environment.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/writers/office97/officeart/record_bytes.h"

using namespace office97_test;
using namespace ppt97;

namespace {

FontCollectionEntry Font(const std::wstring& name, uint8_t charSet) {
  FontCollectionEntry entry;
  SetRecordHeader(entry.fontEntityAtom.rh, 0, 0, kRecTypeFontEntityAtom, 68);
  for (size_t i = 0; i < name.size() && i < 32; ++i) entry.fontEntityAtom.lfFaceName[i] = static_cast<uint16_t>(name[i]);
  entry.fontEntityAtom.lfCharSet = charSet;
  entry.fontEntityAtom.lfPitchAndFamily = 0x22;
  return entry;
}

std::wstring FaceName(const FontCollectionEntry& entry) {
  std::wstring name;
  for (uint16_t unit : entry.fontEntityAtom.lfFaceName) {
    if (!unit) break;
    name.push_back(unit);
  }
  return name;
}

}  // namespace

TEST(FontCollection, Cases) {
  FontCollectionContainer fonts;
  SetRecordHeader(fonts.rh, 0xF, 0, kRecTypeFontCollection, 0);
  fonts.entries.push_back(Font(L"Arial", 0));
  fonts.entries.push_back(Font(L"Times New Roman", 0));
  fonts.entries.front().fontEmbedData1.rh.recType = 0x0FB8;
  fonts.entries.front().fontEmbedData1.data = {1, 2, 3};
  const std::wstring long33(33, L'x');
  const std::wstring cut31(31, L'x');
  const std::wstring exact32 = std::wstring(31, L'y') + L"z";
  struct Case {
    std::wstring name;
    uint32_t index;
    size_t entries;
  } cases[] = {
      {L"Arial", 0, 2},
      {L"Times New Roman", 1, 2},
      {L"arial", 2, 3},    // binary, case-sensitive
      {long33, 3, 4},      // cut to 31 units and added
      {long33, 3, 4},      // found again
      {cut31, 3, 4},       // the same stored name
      {exact32, 4, 5},     // 32 units also keep a terminator: cut to 31
      {exact32, 4, 5},
      {std::wstring(L"Arial\0junk", 10), 0, 5},  // up to the first zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindOrAddFont(fonts, c.name), c.index) << c.name.size();
    EXPECT_EQ(fonts.entries.size(), c.entries) << c.name.size();
  }
  EXPECT_EQ(FaceName(fonts.entries[3]), cut31);
  EXPECT_EQ(fonts.entries[3].fontEntityAtom.lfFaceName[31], 0);
  // A new entry is entry 0 with another face: attributes and blobs copied.
  EXPECT_EQ(fonts.entries[2].fontEntityAtom.lfPitchAndFamily, 0x22);
  EXPECT_EQ(fonts.entries[2].fontEmbedData1.data, (std::vector<uint8_t>{1, 2, 3}));

  // A stored face with bytes after its terminator still matches its name.
  FontCollectionEntry junk = Font(L"Tahoma", 0);
  junk.fontEntityAtom.lfFaceName[20] = 'q';
  fonts.entries.push_back(junk);
  EXPECT_EQ(FindOrAddFont(fonts, L"Tahoma"), 5u);

  FontCollectionContainer empty;
  EXPECT_EQ(FindOrAddFont(empty, L"Arial"), 0u);
  EXPECT_TRUE(empty.entries.empty());

  // Written and read back: the atoms with recLen 68 and the one blob.
  auto out = WriteStream();
  WriteFontCollectionContainer(fonts, out);
  FontCollectionContainer reread;
  ReadFontCollectionContainer(reread, ReadStream(Written(out)));
  ASSERT_EQ(reread.entries.size(), fonts.entries.size());
  EXPECT_EQ(FaceName(reread.entries[2]), L"arial");
  EXPECT_EQ(reread.entries[0].fontEmbedData1.data, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(IsRecordAbsent(reread.entries[1].fontEmbedData1.rh));
}

TEST(TextMasterStyle, LevelFieldsFollowTheTextTypeAndLevelsStopAtFive) {
  // cLevels 7 of text type 5 (centre body, with level fields): all seven
  // are consumed, five kept; the written atom holds five.
  std::vector<uint8_t> body;
  Put16(body, 7);
  for (int level = 0; level < 7; ++level) {
    Put16(body, static_cast<uint32_t>(level));
    Put32(body, 0x800);  // textAlignment
    Put16(body, static_cast<uint32_t>(level));
    Put32(body, 0x20000);  // fontSize
    Put16(body, 10u + static_cast<uint32_t>(level));
  }
  std::vector<uint8_t> bytes;
  PutHeader(bytes, 5 << 4, kRecTypeTextMasterStyleAtom, static_cast<uint32_t>(body.size()));
  Append(bytes, body);
  PutHeader(bytes, 0, 0x0FFF, 0);
  auto stream = ReadStream(bytes);
  TextMasterStyleAtom atom;
  InitTextMasterStyle(atom);
  ReadTextMasterStyleAtom(atom, stream);
  EXPECT_EQ(stream->Tell(), static_cast<int64_t>(8 + body.size()));
  EXPECT_EQ(atom.cLevels, 5);
  EXPECT_EQ(atom.levels[4].level, 4);
  EXPECT_EQ(atom.levels[4].cf.fontSize, 14);
  auto out = WriteStream();
  WriteTextMasterStyleAtom(atom, out);
  EXPECT_EQ(Written(out).size(), 8u + 2 + 5 * 14);

  // recVer 15 with recInstance 4: first word 79, no level fields.
  std::vector<uint8_t> other;
  PutHeader(other, 0x4F, kRecTypeTextMasterStyleAtom, 2 + 10);
  Put16(other, 1);
  Put32(other, 0x800);
  Put16(other, 2);
  Put32(other, 0);
  TextMasterStyleAtom plain;
  InitTextMasterStyle(plain);
  ReadTextMasterStyleAtom(plain, ReadStream(other));
  EXPECT_EQ(plain.cLevels, 1);
  EXPECT_EQ(plain.levels[0].pf.textAlignment, 2);
  auto plainOut = WriteStream();
  WriteTextMasterStyleAtom(plain, plainOut);
  EXPECT_EQ(Written(plainOut), other);
}

TEST(HostileTextMasterStyle, HugeLevelCountEndsAtTheData) {
  std::vector<uint8_t> bytes;
  PutHeader(bytes, 0, kRecTypeTextMasterStyleAtom, 0xFFFFFFF0);
  Put16(bytes, 0xFFFF);
  Append(bytes, std::vector<uint8_t>(40, 0));
  TextMasterStyleAtom atom;
  InitTextMasterStyle(atom);
  EXPECT_THROW(ReadTextMasterStyleAtom(atom, ReadStream(bytes)), CFormatError);
}
