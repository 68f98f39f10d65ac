// The table-stream structures on small fixtures: the piece table, font
// records and zero-terminated strings, string tables, PLCs, the fixed
// record tables, the style sheet, customizations and the picture record.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/writers/office97/doc/tables/table_test_helpers.h"
#include "writers/office97/doc/tables/fc_lcb_entries.h"
#include "writers/office97/doc/tables/picf_and_office_art_data.h"
#include "writers/office97/doc/tables/style_sheet_error.h"
#include "writers/office97/officeart/record_framework.h"

namespace {

using namespace doc97;
using tabletest::Bytes;
using tabletest::NewStream;
using tabletest::StreamOf;
using tabletest::Written;

// The pair spans the whole vector from 0, so a structure that needs more or fewer bytes than given
// shows up as a format error. Errors pass through to the caller, which lets tests wrap this in
// EXPECT_THROW.
template <typename Entry>
std::shared_ptr<Entry> ReadEntry(const Bytes& bytes) {
  auto entry = std::make_shared<Entry>();
  entry->Read(StreamOf(bytes), {0, static_cast<uint32_t>(bytes.size())});
  return entry;
}

// Drops the returned pair and gives only the bytes, which start at 0 because the stream is new.
template <typename Entry>
Bytes WriteEntry(Entry& entry) {
  auto out = NewStream();
  entry.Write(out);
  return Written(out);
}

// Marker 0x02, then a 32-bit size of 16, the CPs 0 and 1, and one piece of 8 bytes. With n pieces
// the size is 4 * (n + 1) + 8 * n, here 8 + 8.
const Bytes kTemplateClx = {0x02, 0x10, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0x40, 0, 0, 0x10, 0, 0x40, 0, 0};

TEST(Clx, TemplatePieceTableRoundTrips) {
  auto entry = ReadEntry<CClxEntry>(kTemplateClx);
  ASSERT_TRUE(entry->loaded);
  EXPECT_EQ(entry->data->pcdt.aPcd.size(), 1u);
  EXPECT_EQ(WriteEntry(*entry), kTemplateClx);
}

TEST(Clx, ClearedTableWithThreePiecesRecomputesLcb) {
  auto entry = ReadEntry<CClxEntry>(kTemplateClx);
  CClx& clx = *entry->data;
  ClearClx(clx);
  // There is one CP more than there are pieces, since each piece lies between two neighbouring
  // CPs.
  clx.pcdt.aCP = {0, 5, 9, 12};
  clx.pcdt.aPcd = {Pcd{1}, Pcd{2}, Pcd{3}};
  const Bytes out = WriteEntry(*entry);
  // Four CPs and three pieces take 16 + 24 = 40 bytes, and the marker with its size adds 5. The
  // size is worked out from the arrays, not kept from the 16 that was loaded. Offset 5 + 4 is the
  // second CP and 5 + 16 the first byte of the first piece.
  ASSERT_EQ(out.size(), 45u);
  EXPECT_EQ(out[0], 0x02);
  EXPECT_EQ(out[1], 40);
  EXPECT_EQ(out[5 + 4], 5);
  EXPECT_EQ(out[5 + 16], 1);
}

TEST(Clx, PropertyRecordsBeforeThePiecesRoundTrip) {
  // Two records with marker 0x01 and a 16-bit size: the first has 3 bytes of data, the second
  // none. Marker 0x02 of the piece table then ends the list.
  Bytes bytes = {0x01, 0x03, 0x00, 0x35, 0x08, 0x81, 0x01, 0x00, 0x00};
  bytes.insert(bytes.end(), kTemplateClx.begin(), kTemplateClx.end());
  auto entry = ReadEntry<CClxEntry>(bytes);
  ASSERT_EQ(entry->data->rgPrc.size(), 2u);
  EXPECT_EQ(WriteEntry(*entry), bytes);
}

TEST(Ffn, ReadXszStopsAfterItsTerminator) {
  // The units A, B and the zero take 6 bytes. The C behind them must stay unread for whatever
  // follows the string.
  auto stream = StreamOf({0x41, 0, 0x42, 0, 0, 0, 0x43, 0});
  EXPECT_EQ(ppt97::ReadXsz(stream), L"AB");
  EXPECT_EQ(stream->Tell(), 6);
}

TEST(Ffn, NewFontWithoutAlternateNameAndAboveBmpName) {
  CSttbFfn table;
  CFfn ffn;
  ffn.xszFfn = L"A\U0001F600";
  table.elements.push_back(ffn);
  auto out = NewStream();
  WriteSttb(table, out);
  const Bytes bytes = Written(out);
  // Header 4, count byte, 39 fixed bytes, 3 units and the terminator.
  ASSERT_EQ(bytes.size(), 4u + 1 + 39 + 8);
  // The count byte does not count itself: 39 fixed bytes plus 8 for the name, which is A, two
  // surrogates and the terminator at 2 bytes each.
  EXPECT_EQ(bytes[4], 39 + 8);
  EXPECT_EQ(bytes[4 + 1 + 39 + 2], 0x3D);  // high surrogate D83D
  EXPECT_EQ(bytes[4 + 1 + 39 + 3], 0xD8);
}

// Builds a table with the 0xFFFF marker, a 16-bit string count and an extra data size of 0. Counts
// are in UTF-16 units and only their low byte is filled in, so the table and each string must stay
// below 256.
Bytes ExtendedStrings(const std::vector<std::u16string>& strings) {
  Bytes bytes = {0xFF, 0xFF, static_cast<uint8_t>(strings.size()), 0, 0, 0};
  for (const auto& s : strings) {
    bytes.push_back(static_cast<uint8_t>(s.size()));
    bytes.push_back(0);
    for (char16_t c : s) {
      bytes.push_back(static_cast<uint8_t>(c));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
  }
  return bytes;
}

TEST(Sttb, ExtendedTableOfThreeStringsRoundTrips) {
  // The empty string sits in the middle to show that a count of 0 is an element and does not end
  // the table.
  const Bytes bytes = ExtendedStrings({u"ab", u"", u"\u4E2D"});
  auto entry = ReadEntry<CStringTableEntry>(bytes);
  ASSERT_TRUE(entry->loaded);
  EXPECT_TRUE(entry->data->extended);
  EXPECT_EQ(entry->data->elements, (std::vector<std::wstring>{L"ab", L"", L"\u4E2D"}));
  EXPECT_EQ(WriteEntry(*entry), bytes);
}

TEST(Sttb, CharacterAboveBmpBecomesASurrogatePair) {
  CSttbStrings table;
  table.header.fExtend = kSttbExtended;
  table.extended = true;
  table.elements = {L"\U0001F600"};
  auto out = NewStream();
  WriteSttb(table, out);
  // The count is 2 because it counts units. 0x1F600 less 0x10000 is 0xF600, whose upper ten bits
  // give 0xD83D and lower ten bits 0xDE00.
  EXPECT_EQ(Written(out), (Bytes{0xFF, 0xFF, 1, 0, 0, 0, 2, 0, 0x3D, 0xD8, 0x00, 0xDE}));
}

TEST(Sttb, PlainTablesUseByteCountsAndCutLongStrings) {
  // Without the marker the table starts with the string count, here 2, and the extra data size.
  // Each string has a one-byte length, so the last 0 is the empty second string.
  const Bytes bytes = {2, 0, 0, 0, 2, 'h', 'i', 0};
  auto entry = ReadEntry<CStringTableEntry>(bytes);
  EXPECT_FALSE(entry->data->extended);
  EXPECT_EQ(WriteEntry(*entry), bytes);

  CSttbStrings table;
  table.elements = {std::wstring(127, L'x') + std::wstring(2, L'\u00E9')};  // 127 + 4 bytes
  table.elements[0] = std::wstring(200, L'\u00E9');  // 400 bytes of UTF-8
  auto out = NewStream();
  WriteSttb(table, out);
  const Bytes written = Written(out);
  // The length byte holds at most 255, but each character here takes 2 bytes, so 127 of them fit.
  EXPECT_EQ(written[4], 254);  // cut at a character boundary
  EXPECT_EQ(written.size(), 4u + 1 + 254);
}

TEST(Sttb, ExtraDataAndEmptyTables) {
  // The extra data size of 2 applies per string: the bytes 0xAA and 0xBB follow the text of the
  // string they belong to.
  const Bytes withExtra = {0xFF, 0xFF, 1, 0, 2, 0, 1, 0, 'a', 0, 0xAA, 0xBB};
  auto entry = ReadEntry<CStringTableEntry>(withExtra);
  EXPECT_EQ(entry->data->extraData.at(0), (Bytes{0xAA, 0xBB}));
  EXPECT_EQ(WriteEntry(*entry), withExtra);
  CSttbStrings empty;
  auto out = NewStream();
  WriteSttb(empty, out);
  EXPECT_EQ(Written(out), (Bytes{0, 0, 0, 0}));
}

TEST(Plc, RemainderCpsAreReadAndWrittenBack) {
  // A record needs 2 bytes and a CP 4, so n records take 6 * n + 4 bytes. For 14 bytes that gives
  // one record with 4 bytes left over, which are kept as a third CP so that the rewrite has the
  // same length.
  const Bytes bytes = {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0xAB, 0xCD};
  auto entry = ReadEntry<CPlcEntry<2>>(bytes);
  ASSERT_TRUE(entry->loaded);
  EXPECT_EQ(entry->data->aCP.size(), 3u);
  EXPECT_EQ(entry->data->RecordCount(), 1u);
  EXPECT_EQ(WriteEntry(*entry), bytes);
}

TEST(Plc, CpArrayWithARemainderIsRefused) {
  EXPECT_THROW(ReadEntry<CCpArrayEntry>({1, 0, 0, 0, 2, 0}), ppt97::CFormatError);
  auto entry = ReadEntry<CCpArrayEntry>({1, 0, 0, 0, 2, 0, 0, 0});
  EXPECT_EQ(entry->data->aCP, (std::vector<uint32_t>{1, 2}));
}

TEST(Plc, EmptyPlcWritesNothing) {
  CPlcEntry<12> entry;
  entry.data = std::make_shared<CPlc<12>>();
  auto out = NewStream();
  // Bytes already in the stream show that fc is the position of the write, even when nothing is
  // written. An empty PLC does not leave a lone CP either.
  out->Write("xyz", 3);
  const FcLcb pair = entry.Write(out);
  EXPECT_EQ(pair.fc, 3u);
  EXPECT_EQ(pair.lcb, 0u);
}

TEST(FixedTables, RecordTablesCheckTheirLengths) {
  // Two 18-byte records and one byte more.
  EXPECT_THROW(ReadEntry<CAtrdExtraEntry>(Bytes(37, 0)), ppt97::CFormatError);
  // A 16-bit count of 2 and two records of 28 bytes make 58. The two bytes added further down
  // belong to no record, so the length check refuses them.
  Bytes lists(58, 0);
  lists[0] = 2;
  auto entry = ReadEntry<CPlfLstEntry>(lists);
  EXPECT_EQ(WriteEntry(*entry), lists);
  lists.resize(60, 0);
  EXPECT_THROW(ReadEntry<CPlfLstEntry>(lists), ppt97::CFormatError);
  // One record: a count, 14 fixed bytes and six more for the two bits set in the last two fixed
  // bytes.
  Bytes pgp(2 + 14 + 4 + 2, 0);
  pgp[0] = 1;
  pgp[2 + 12] = 0x01;
  pgp[2 + 13] = 0x01;
  pgp[2 + 14] = 0x77;
  auto pgpEntry = ReadEntry<CPlcfPgpEntry>(pgp);
  EXPECT_EQ(WriteEntry(*pgpEntry), pgp);
  CCountedPlexEntry<8> plex;
  plex.data = std::make_shared<CCountedPlex<8>>();
  // An empty counted plex still writes its 32-bit count, unlike an empty PLC.
  EXPECT_EQ(WriteEntry(plex), (Bytes{0, 0, 0, 0}));
}

TEST(FixedTables, TooManyListsAreRefusedOnWrite) {
  CPlfLst lists;
  // 0x8000 records of 28 bytes are one more than a signed 16-bit count can hold.
  lists.records.assign(28 * 0x8000, 0);
  EXPECT_THROW(WritePlfLst(lists, NewStream()), ppt97::CFormatError);
}

// The body is 18 base bytes, then the name N with its length and terminator, then the bytes given.
// Its size goes into one byte, so it must stay below 256.
Bytes Style(uint8_t stk, const Bytes& afterName) {
  Bytes body(18, 0);
  body[2] = stk;
  body.insert(body.end(), {1, 0, 'N', 0, 0, 0});
  body.insert(body.end(), afterName.begin(), afterName.end());
  Bytes style(2 + body.size(), 0);
  style[0] = static_cast<uint8_t>(body.size());
  std::copy(body.begin(), body.end(), style.begin() + 2);
  return style;
}

Bytes StyleSheet(const Bytes& styles) {
  // The header size 22 covers 18 fixed bytes, 2 for ftcBi and the 2 added for the LSD entries. No
  // number of styles is filled in, so the reader finds the styles by going on to the end of the
  // lcb.
  Bytes bytes = {22, 0};
  bytes.resize(2 + 18 + 2, 0);
  bytes[2 + 2] = 18;  // cbSTDBaseInFile
  bytes.insert(bytes.end(), {0, 0});  // no LSD entries
  bytes.insert(bytes.end(), styles.begin(), styles.end());
  return bytes;
}

TEST(StyleSheet, EmptyAndCharacterStylesRoundTrip) {
  // A cbStd of 0 is an empty slot. It still counts as a style, which keeps the indexes of those
  // after it.
  Bytes styles = {0, 0};
  const Bytes character = Style(2, {0, 0});
  styles.insert(styles.end(), character.begin(), character.end());
  const Bytes bytes = StyleSheet(styles);
  auto entry = ReadEntry<CStshEntry>(bytes);
  ASSERT_EQ(entry->data->styles.size(), 2u);
  EXPECT_EQ(WriteEntry(*entry), bytes);
}

TEST(StyleSheet, OlderShortHeaderAndStdfRoundTrip) {
  // cbStshi 18 (no ftcBi, no LSD entries), cbSTDBaseInFile 10.
  Bytes bytes = {18, 0};
  bytes.resize(2 + 18, 0);
  bytes[2 + 2] = 10;
  // The cbStd of 16 is the 10 base bytes plus 6 for the name. The name is found through
  // cbSTDBaseInFile, not at a fixed offset of 18.
  const Bytes style = {16, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'N', 0, 0, 0};
  bytes.insert(bytes.end(), style.begin(), style.end());
  auto entry = ReadEntry<CStshEntry>(bytes);
  EXPECT_FALSE(entry->data->stshi.hasFtcBi);
  ASSERT_EQ(entry->data->styles.size(), 1u);
  EXPECT_EQ(entry->data->styles[0].std.name, L"N");
  EXPECT_EQ(WriteEntry(*entry), bytes);
}

TEST(StyleSheet, ShortStyleBodyIsTheLPStdError) {
  // A style of kind 0 whose cbStd reaches beyond its name.
  Bytes style = Style(0, {0xEE, 0xEE});
  // The text of the error is checked as well as its type, which EXPECT_THROW cannot do.
  try {
    ReadEntry<CStshEntry>(StyleSheet(style));
    FAIL() << "no error";
  } catch (const CStyleSheetError& error) {
    EXPECT_STREQ(error.what(), "error read LPStd");
  }
}

TEST(StyleSheet, HugeCbStdIsAFormatError) {
  Bytes style = Style(1, {});
  style[0] = 0x00;
  style[1] = 0x80;  // cbStd 0x8000
  EXPECT_THROW(ReadEntry<CStshEntry>(StyleSheet(style)), ppt97::CFormatError);
}

TEST(Tcg, TemplateCustomizationsAndUnknownTypes) {
  auto entry = ReadEntry<CTcgEntryHolder>({0xFF, 0x40});
  EXPECT_TRUE(entry->data->entries.empty());
  EXPECT_EQ(WriteEntry(*entry), (Bytes{0xFF, 0x40}));
  // Between the start byte 0xFF and the end byte 0x40 stands one entry of type 4: a 32-bit count
  // of 1 and a record of 14 bytes.
  const Bytes keymap = {0xFF, 0x04, 1, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0x40};
  auto kme = ReadEntry<CTcgEntryHolder>(keymap);
  EXPECT_EQ(WriteEntry(*kme), keymap);
  const Bytes names = {0xFF, 0x11, 1, 0, 7, 0, 0, 0, 0, 0, 0x40};
  auto macro = ReadEntry<CTcgEntryHolder>(names);
  EXPECT_EQ(WriteEntry(*macro), names);
  // The start and end bytes are as in the accepted cases, so the type alone causes the refusal.
  for (uint8_t type : {0, 5, 15, 19, 0x3F}) EXPECT_THROW(ReadEntry<CTcgEntryHolder>({0xFF, type, 0x40}), ppt97::CFormatError);
}

TEST(Picf, NameSetsShapeFileModeAndLcbCoversIt) {
  PicfAndOfficeArtData record;
  record.picName = "abc";
  auto out = NewStream();
  WritePicfAndOfficeArtData(record, out);
  const Bytes bytes = Written(out);
  ASSERT_GE(bytes.size(), 72u);
  // The test never sets the mode; writing a record with a picture name does. The length byte of
  // the name follows the 68-byte header, so the text starts at 69.
  EXPECT_EQ(record.GetMm(), kPicfMmShapeFile);
  EXPECT_EQ(bytes[6], 0x66);
  EXPECT_EQ(bytes[68], 3);
  EXPECT_EQ(std::string(bytes.begin() + 69, bytes.begin() + 72), "abc");
  EXPECT_EQ(record.GetLcb(), bytes.size());
  EXPECT_EQ(bytes[0], static_cast<uint8_t>(bytes.size()));

  PicfAndOfficeArtData longName;
  longName.picName = std::string(300, 'n');
  auto longOut = NewStream();
  WritePicfAndOfficeArtData(longName, longOut);
  // The length has one byte, so a name of 300 characters is counted as 255.
  EXPECT_EQ(Written(longOut)[68], 255);
}

}  // namespace
