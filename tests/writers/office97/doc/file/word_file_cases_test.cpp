// The case table of the Word writer's pages and drawings: CHPX and PAPX
// page layout, the template's SEPX, picture store entries, inline picture
// goals, floating shape counters, text-box identifiers, fonts, and hostile
// inputs (huge runs, odd characters, empty pictures, many text boxes,
// long face names).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "api/byte_vector_stream.h"
#include "tests/support/test_paths.h"
#include "writers/office97/doc/file/fkp_sizes.h"
#include "writers/office97/doc/file/picture_store.h"
#include "writers/office97/doc/file/run_pages.h"
#include "writers/office97/doc/file/story_entry_helpers.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/sprm/sprm_classes.h"
#include "writers/office97/doc/tables/fc_lcb_entries.h"
#include "writers/office97/officeart/blip.h"
#include "writers/office97/officeart/fopt_property.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"

namespace {

using namespace doc97;
using Bytes = std::vector<uint8_t>;
using W = WideText;

std::shared_ptr<CByteVectorStream> StreamAt(int64_t position) {
  auto stream = std::make_shared<CByteVectorStream>(Bytes(static_cast<size_t>(position), 0xEE));
  Bytes skip(static_cast<size_t>(position));
  if (position > 0) stream->Read(skip.data(), position);
  return stream;
}

WordDocumentProperties OnePiece(const WideText& text) {
  WordDocumentProperties story;
  CTextPiece piece;
  piece.text = text;
  piece.fc = 0;
  story.pieces.push_back(piece);
  return story;
}

uint32_t U32(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(RunPages, ChpxPageLayoutAndPlacement) {
  // Nine runs with distinct properties: the CHPX area starts at 49, a pad
  // byte goes there and the first CHPX to 50 (rgb 25); the page starts at
  // the next multiple of 512.
  struct Case {
    int64_t position;
    uint32_t pn;
  };
  for (const Case c : {Case{1537, 4}, Case{1536, 3}}) {
    auto story = OnePiece(WideText(9, U'x'));
    CChpxGroup group;
    for (int k = 0; k < 9; ++k) {
      auto run = std::make_shared<CChpxRun>();
      run->text = U"x";
      auto size = std::make_shared<CSprmCHps>();
      size->value = static_cast<uint16_t>(20 + k);
      run->sprms.Edit().push_back(size);
      group.runs.push_back(run);
    }
    auto stream = StreamAt(c.position);
    uint32_t pn = 0;
    uint32_t last = 0;
    WriteChpxFkps(group, stream, nullptr, story, 0, pn, last);
    EXPECT_EQ(pn, c.pn);
    EXPECT_EQ(last, 18u);
    const Bytes bytes = stream->WrittenBytes();
    const size_t page = c.pn * 512;
    ASSERT_EQ(bytes.size(), page + 512);
    EXPECT_EQ(bytes[page + 511], 9);
    EXPECT_EQ(bytes[page + 40], 25);  // rgb[0]
    EXPECT_EQ(bytes[page + 49], 0);   // the pad byte
    EXPECT_EQ(bytes[page + 50], 4);   // cb of the first CHPX
    EXPECT_EQ(U32(bytes, page + 36), 18u);
  }
}

// Lists that return after others, in fresh objects of equal value, take
// the CHPX written for their first run; each new list goes to the next
// even offset.
TEST(RunPages, ReturningListsShareTheFirstChpxOfTheirValue) {
  auto story = OnePiece(U"abcde");
  CChpxGroup group;
  const uint16_t sizes[] = {20, 24, 20, 28, 24};
  for (int k = 0; k < 5; ++k) {
    auto run = std::make_shared<CChpxRun>();
    run->text = WideText(1, static_cast<char32_t>('a' + k));
    auto size = std::make_shared<CSprmCHps>();
    size->value = sizes[k];
    run->sprms.Edit().push_back(size);
    group.runs.push_back(run);
  }
  auto stream = StreamAt(0);
  uint32_t pn = 0;
  uint32_t last = 0;
  WriteChpxFkps(group, stream, nullptr, story, 0, pn, last);
  const Bytes bytes = stream->WrittenBytes();
  ASSERT_EQ(bytes.size(), 512u);
  EXPECT_EQ(Bytes(bytes.begin() + 24, bytes.begin() + 29), (Bytes{15, 18, 15, 21, 18}));
  EXPECT_EQ(Bytes(bytes.begin() + 30, bytes.begin() + 35), (Bytes{4, 0x43, 0x4A, 20, 0}));
  EXPECT_EQ(Bytes(bytes.begin() + 36, bytes.begin() + 41), (Bytes{4, 0x43, 0x4A, 24, 0}));
  EXPECT_EQ(Bytes(bytes.begin() + 42, bytes.begin() + 47), (Bytes{4, 0x43, 0x4A, 28, 0}));
  // Two bytes per character in a 16-bit piece.
  EXPECT_EQ(U32(bytes, 20), 10u);
  EXPECT_EQ(last, 10u);
}

// Lists of one page that share an object each carry its bytes; an object
// whose value changed after an earlier page was written goes out with
// its new value.
TEST(RunPages, SharedObjectsKeepTheirBytesInEveryChpx) {
  auto story = OnePiece(U"ab");
  auto size = std::make_shared<CSprmCHps>();
  size->value = 20;
  auto page = [&] {
    CChpxGroup group;
    for (int k = 0; k < 2; ++k) {
      auto run = std::make_shared<CChpxRun>();
      run->text = WideText(1, static_cast<char32_t>('a' + k));
      auto percent = std::make_shared<CSprmCCharScale>();
      percent->value = static_cast<uint16_t>(90 + k);
      run->sprms.Edit() = SprmList{size, percent, size};
      group.runs.push_back(run);
    }
    auto stream = StreamAt(0);
    uint32_t pn = 0;
    uint32_t last = 0;
    WriteChpxFkps(group, stream, nullptr, story, 0, pn, last);
    return stream->WrittenBytes();
  };
  const Bytes first = page();
  ASSERT_EQ(first.size(), 512u);
  EXPECT_EQ(Bytes(first.begin() + 14, first.begin() + 27), (Bytes{12, 0x43, 0x4A, 20, 0, 0x52, 0x48, 90, 0, 0x43, 0x4A, 20, 0}));
  EXPECT_EQ(Bytes(first.begin() + 28, first.begin() + 41), (Bytes{12, 0x43, 0x4A, 20, 0, 0x52, 0x48, 91, 0, 0x43, 0x4A, 20, 0}));
  size->value = 24;
  const Bytes second = page();
  EXPECT_EQ(Bytes(second.begin() + 14, second.begin() + 19), (Bytes{12, 0x43, 0x4A, 24, 0}));
  EXPECT_EQ(Bytes(second.begin() + 37, second.begin() + 41), (Bytes{0x43, 0x4A, 24, 0}));
}

// The pages of one save share the encoded lists: a list met on an
// earlier page is read again, until a page with an inline picture (which
// sets picture locations in place) clears them, after which a value set
// meanwhile goes out.
TEST(RunPages, PagesOfOneSaveShareEncodedObjectsUntilAPicturePage) {
  auto story = OnePiece(U"ab");
  auto size = std::make_shared<CSprmCHps>();
  size->value = 20;
  CEncodedSprms encoded;
  auto page = [&](uint32_t kind) {
    CChpxGroup group;
    auto run = std::make_shared<CChpxRun>();
    run->text = U"a";
    run->runKind = kind;
    run->sprms.Edit() = SprmList{size};
    group.runs.push_back(run);
    auto stream = StreamAt(0);
    uint32_t pn = 0;
    uint32_t last = 0;
    WriteChpxFkps(group, stream, nullptr, story, 0, pn, last, &encoded);
    return stream->WrittenBytes();
  };
  size_t count = 0;
  const Bytes first = page(kRunText);
  ASSERT_EQ(first.size(), 512u);
  EXPECT_NE(encoded.FindList(SprmList{size}, count), nullptr);
  EXPECT_EQ(page(kRunText), first);
  page(kRunInlinePicture);
  EXPECT_EQ(encoded.FindList(SprmList{size}, count), nullptr);
  size->value = 24;
  const Bytes after = page(kRunText);
  EXPECT_EQ(Bytes(after.begin() + 10, after.begin() + 15), (Bytes{4, 0x43, 0x4A, 24, 0}));
}

// Many objects: the first thousand are all taken and found (the set
// grows), later ones once it is full are not, and Clear forgets them.
TEST(RunPages, EncodedObjectsGrowAndClear) {
  std::vector<std::shared_ptr<CSprm>> objects;
  CEncodedSprms encoded;
  for (int k = 0; k < 3000; ++k) {
    objects.push_back(std::make_shared<CSprmCFBold>());
    encoded.Add(objects.back().get());
  }
  for (size_t k = 0; k < 1000; ++k) ASSERT_TRUE(encoded.Contains(objects[k].get())) << k;
  EXPECT_FALSE(encoded.Contains(objects.back().get())) << "taken past its room";
  const auto other = std::make_shared<CSprmCFBold>();
  EXPECT_FALSE(encoded.Contains(other.get()));
  EXPECT_FALSE(encoded.Contains(nullptr));
  encoded.Clear();
  EXPECT_FALSE(encoded.Contains(objects.front().get()));
}

TEST(RunPages, EqualRunsShareOneChpxAndLargeOnesAreRefused) {
  auto story = OnePiece(U"abc");
  CChpxGroup group;
  auto bold = std::make_shared<CSprmCFBold>();
  for (int k = 0; k < 3; ++k) {
    auto run = std::make_shared<CChpxRun>();
    run->text = WideText(1, static_cast<char32_t>('a' + k));
    run->sprms.Edit().push_back(bold);
    group.runs.push_back(run);
  }
  auto stream = StreamAt(0);
  uint32_t pn = 0;
  uint32_t last = 0;
  WriteChpxFkps(group, stream, nullptr, story, 0, pn, last);
  const Bytes bytes = stream->WrittenBytes();
  EXPECT_EQ(bytes[16], bytes[17]);
  EXPECT_EQ(bytes[17], bytes[18]);

  // A CHPX of more than 255 bytes is refused before anything is written.
  CChpxGroup big;
  auto run = std::make_shared<CChpxRun>();
  run->text = U"a";
  for (int k = 0; k < 43; ++k) run->sprms.Edit().push_back(std::make_shared<CSprmCRsidText>());  // 258 bytes
  big.runs.push_back(run);
  auto untouched = StreamAt(0);
  EXPECT_THROW(WriteChpxFkps(big, untouched, nullptr, story, 0, pn, last), std::exception);
  EXPECT_TRUE(untouched->WrittenBytes().empty());
}

TEST(RunPages, RunsWithoutSprmsShareOneFourBytePapx) {
  auto story = OnePiece(U"abc");
  CPapxGroup group;
  for (int k = 0; k < 3; ++k) {
    auto run = std::make_shared<CPapxRun>();
    run->text = WideText(1, static_cast<char32_t>('a' + k));
    group.runs.push_back(run);
  }
  auto stream = StreamAt(0);
  uint32_t pn = 0;
  uint32_t last = 0;
  WritePapxFkps(group, stream, story, 0, pn, last);
  const Bytes bytes = stream->WrittenBytes();
  // 3 runs: the area starts at 55, the pad goes there, the PAPX to 56.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(bytes[16 + 13 * k], 28) << k;
  EXPECT_EQ(Bytes(bytes.begin() + 56, bytes.begin() + 60), (Bytes{0, 1, 0, 0}));
  EXPECT_EQ(bytes[60], 0);
}

TEST(RunPages, TemplateSectionWrittenBackAndMissingSepx) {
  auto file = CreateWordFile(nullptr);
  ASSERT_EQ(file->mainStory->sections.size(), 1u);
  auto stream = StreamAt(0);
  WriteSepx(*file->mainStory->sections[0], stream);
  const Bytes bytes = stream->WrittenBytes();
  ASSERT_EQ(bytes.size(), 56u);
  EXPECT_EQ(bytes[0] | bytes[1] << 8, 54);
  CTextSection none;
  ReadSepx(none, stream, 0xFFFFFFFFu);
  EXPECT_TRUE(none.sprms.empty());
}

TEST(WordDrawings, FirstFloatingShapeCounters) {
  auto file = CreateWordFile(nullptr);
  const uint32_t ccp = file->GetCcpText();
  auto entry = file->AddFloatingShape(false);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(file->GetCcpText(), ccp + 1);
  auto content = std::dynamic_pointer_cast<COfficeArtContentEntry>(file->sets[kSet97][kPairDggInfo])->data;
  const auto& fdgg = content->drawingGroup.drawingGroup;
  const auto& fdg = content->drawings[0].container->drawingData;
  EXPECT_EQ(entry->shape->shapeProp.spid, 0x402u);
  EXPECT_EQ(U32(Bytes(entry->anchor->begin(), entry->anchor->end()), 0), 0x402u);
  EXPECT_EQ(fdgg.spidMax, 0x403u);
  EXPECT_EQ(fdgg.cspSaved, 2u);
  EXPECT_EQ(fdgg.rgidcl[0].cspidCur, 3u);
  EXPECT_EQ(fdg.csp, 2u);
  EXPECT_EQ(*entry->shape->clientAnchor.body, (Bytes{1, 0, 0, 0}));
  auto plrsid = std::dynamic_pointer_cast<CPlrsidEntry>(file->sets[kSet2002][5])->data;
  file->AddFloatingShape(false);
  EXPECT_EQ(std::count(plrsid->rsids.begin(), plrsid->rsids.end(), kRsidAnchor), 1);
}

TEST(WordDrawings, WithoutAMainDrawingNothingIsAdded) {
  auto file = CreateWordFile(nullptr);
  std::dynamic_pointer_cast<COfficeArtContentEntry>(file->sets[kSet97][kPairDggInfo])->data->drawings.clear();
  const uint32_t ccp = file->GetCcpText();
  const uint64_t length = WordDocumentProperties::GetTextLength(file->mainStory->pieces);
  EXPECT_EQ(file->AddFloatingShape(false), nullptr);
  EXPECT_EQ(file->AddTextBox(), nullptr);
  EXPECT_EQ(file->GetCcpText(), ccp);
  EXPECT_EQ(WordDocumentProperties::GetTextLength(file->mainStory->pieces), length);
  EXPECT_TRUE(file->mainStory->shapeAnchors.empty());
}

TEST(WordPictures, JpegEntrySizesAndShortReads) {
  auto fbse = MakeJpegFbse(std::make_shared<CByteVectorStream>(Bytes(1000, 0x5A)));
  ASSERT_NE(fbse, nullptr);
  EXPECT_EQ(fbse->size, 1025u);
  auto blip = std::dynamic_pointer_cast<officeart::CBlipJpeg>(fbse->embeddedBlip);
  ASSERT_NE(blip, nullptr);
  EXPECT_EQ(blip->GetRecordSize(), 1025u);
  auto bytes = std::make_shared<CByteVectorStream>(0u);
  blip->Write(bytes);
  const Bytes written = bytes->WrittenBytes();
  ASSERT_EQ(written.size(), 1025u);
  EXPECT_EQ(U32(written, 4), 1017u);
  EXPECT_EQ(std::memcmp(fbse->rgbUid, blip->rgbUid1, 16), 0);
  EXPECT_EQ(MakeJpegFbse(nullptr), nullptr);
  EXPECT_EQ(MakeJpegFbse(std::make_shared<CByteVectorStream>(0u)), nullptr);
}

// A stream that claims more bytes than it delivers.
class CShortStream final : public IBinaryStream {
 public:
  uint32_t GetKind() override { return kBinaryStreamKindStandard; }
  bool IsOpen() override { return true; }
  void Destroy() override { delete this; }
  bool IsEnd() override { return inner_.IsEnd(); }
  int64_t GetSize() override { return 200; }
  int64_t Read(void* buffer, int64_t count) override { return inner_.Read(buffer, count); }
  int64_t Seek(int64_t offset, int32_t origin) override { return inner_.Seek(offset, origin); }
  int64_t Write(const void* buffer, int64_t count) override { return inner_.Write(buffer, count); }
  int64_t Tell() override { return inner_.Tell(); }
  bool Flush() override { return true; }

 private:
  CByteVectorStream inner_{Bytes(100, 1)};
};

TEST(WordPictures, UnreadablePictureAddsNothing) {
  auto file = CreateWordFile(nullptr);
  CDocPictureInfo info;
  info.naturalWidth = 10;
  info.naturalHeight = 10;
  const uint32_t ccp = file->GetCcpText();
  EXPECT_FALSE(file->AddInlinePicture(info, std::make_shared<CShortStream>(), false));
  EXPECT_EQ(file->AddFloatingPicture(info, std::make_shared<CShortStream>(), false), nullptr);
  EXPECT_EQ(file->GetCcpText(), ccp);
  EXPECT_TRUE(file->mainStory->shapeAnchors.empty());
}

uint16_t Picf16(const PicfAndOfficeArtData& record, size_t at) {
  return static_cast<uint16_t>(record.picf[at] | record.picf[at + 1] << 8);
}

TEST(WordPictures, InlineGoalAndScale) {
  struct Case {
    uint32_t width, height;
    int32_t left, right, shownHeight;
    uint16_t goalW, goalH, mx, my;
  };
  const Case cases[] = {
      {200, 100, 0, 3000, 1500, 4000, 2000, 750, 750},
      {200, 100, 3000, 0, 1500, 4000, 2000, 750, 750},
      {2000, 100, 0, 30000, 1500, 32767, 2000, 915, 750},
      {0, 0, 0, 3000, 1500, 3000, 1500, 1000, 1000},
  };
  for (const Case& c : cases) {
    auto file = CreateWordFile(nullptr);
    CDocPictureInfo info;
    info.left = c.left;
    info.right = c.right;
    info.bottom = c.shownHeight;
    info.naturalWidth = c.width;
    info.naturalHeight = c.height;
    ASSERT_TRUE(file->AddInlinePicture(info, std::make_shared<CByteVectorStream>(Bytes(50, 7)), false));
    auto run = file->mainStory->GetCurrentCharacterRun();
    ASSERT_NE(run->pictureData, nullptr);
    EXPECT_EQ(run->runKind, kRunInlinePicture);
    EXPECT_EQ(Picf16(*run->pictureData, 28), c.goalW) << c.width;
    EXPECT_EQ(Picf16(*run->pictureData, 30), c.goalH) << c.width;
    EXPECT_EQ(Picf16(*run->pictureData, 32), c.mx) << c.width;
    EXPECT_EQ(Picf16(*run->pictureData, 34), c.my) << c.width;
    EXPECT_EQ(info.spid, 1026u);
    EXPECT_TRUE(file->fib->GetU16(kFibFlagsOffset) & 0x0008);
  }
}

uint32_t PropertyValue(const officeart::CFoptPropertyList& list, uint16_t id) {
  const int64_t index = officeart::FindFoptProperty(list, id);
  return index < 0 ? 0xDEADBEEF : list.entries[static_cast<size_t>(index)]->value;
}

TEST(WordTextBoxes, IdentifiersOfTheFirstAndThe256th) {
  auto file = CreateWordFile(nullptr);
  std::shared_ptr<CDocShapeEntry> first, last;
  for (int k = 0; k < 300; ++k) {
    auto box = file->AddTextBox();
    ASSERT_NE(box, nullptr);
    if (k == 0) {
      first = box;
      EXPECT_EQ(file->GetCcpTxbx(), 1u);
    }
    if (k == 255) last = box;
    file->AppendText(U"t", true, false, 0);
  }
  EXPECT_EQ(PropertyValue(first->shape->shapePrimaryOptions.properties, 0x0080), 0x00010000u);
  EXPECT_EQ(first->shape->clientTextbox.rawData, (Bytes{0, 0, 1, 0}));
  EXPECT_EQ(PropertyValue(last->shape->shapePrimaryOptions.properties, 0x0080), 0x01000000u);
  EXPECT_EQ(last->shape->clientTextbox.rawData, (Bytes{0, 0, 0, 1}));
  // The 256th anchor's number keeps its high bits.
  EXPECT_EQ(*last->shape->clientAnchor.body, (Bytes{0, 1, 0, 0}));
  EXPECT_EQ(first->text, W(U"t ") + kParagraphMark);
  EXPECT_EQ(file->GetCcpTxbx(), WordDocumentProperties::GetTextLength(file->textBoxStory->pieces));
}

// A text box whose whole text is one character gets a space behind it as
// its paragraph closes; a box that opens with a character run of one
// letter followed by more (a letter before its subscript, "g" then "i")
// keeps its text together, as written and read back.
TEST(WordTextBoxes, OnlyALoneCharacterGetsASpaceBehindIt) {
  struct Case {
    std::vector<std::u32string> runs;
    WideText text;
  };
  const Case cases[] = {
      {{U"g", U"i"}, W(U"gi") + kParagraphMark},
      {{U"ab"}, W(U"ab") + kParagraphMark},
      // Last, so that the save closes it.
      {{U"1"}, W(U"1 ") + kParagraphMark},
  };
  for (bool closeBySave : {false, true}) {
    auto file = CreateWordFile(nullptr);
    std::vector<std::shared_ptr<CDocShapeEntry>> boxes;
    for (const Case& c : cases) {
      boxes.push_back(file->AddTextBox());
      ASSERT_NE(boxes.back(), nullptr);
      for (const std::u32string& run : c.runs) {
        file->StartCharacterRun(1, false);
        ASSERT_TRUE(file->AppendText(run, true, false, 0));
      }
      if (!closeBySave) file->AppendParagraphEnd(true, false);
    }
    const std::string path = vantrel::testing::ScratchDir() + "/lone-character.doc";
    ASSERT_TRUE(file->Save(office97::CreateCompoundStorage(0, path, 0x34)));
    for (size_t i = 0; i < boxes.size(); ++i) {
      // A box closed by the next box or by the save ends in one mark.
      WideText text = boxes[i]->text;
      if (!text.empty() && text.back() != kParagraphMark) text += kParagraphMark;
      EXPECT_EQ(text.substr(0, cases[i].text.size()), cases[i].text) << i << " " << closeBySave;
    }
    auto reloaded = CreateWordFile(office97::CreateCompoundStorage(0, path, 12));
    WideText written;
    for (const auto& piece : reloaded->mainStory->pieces) written += piece.text;
    for (const Case& c : cases) EXPECT_NE(written.find(c.text), WideText::npos) << closeBySave;
    EXPECT_EQ(written.find(W(U"g i")), WideText::npos);
  }
}

// A story appended to a text box (a table's cells) goes in front of the
// text-box story's closing mark, so that every box's range holds its own
// text: appended behind the mark, the next box's text went in front of
// the table and each range was one character off. Saved, the main text
// ends with an empty paragraph where its last section ends (not with a
// section mark, which readers took for the end of a section whose
// continuous predecessor then lost its character spacing), and the
// text-box story follows as a section of its own.
TEST(WordTextBoxes, AppendedStoriesKeepBoxRangesAndTheMainTextEndsWithAParagraph) {
  auto file = CreateWordFile(nullptr);
  ASSERT_TRUE(file->AppendText(U"body", false, false, 0));
  ASSERT_TRUE(file->AppendParagraphEnd(false, false));
  auto table = file->AddTextBox();
  ASSERT_NE(table, nullptr);
  auto cells = std::make_shared<WordDocumentProperties>(std::weak_ptr<void>(file));
  cells->Initialize(file->mainStory, W(U"ab") + kCellMark + kParagraphMark);
  file->AppendStory(cells, true);
  auto after = file->AddTextBox();
  ASSERT_NE(after, nullptr);
  ASSERT_TRUE(file->AppendText(U"next", true, false, 0));
  EXPECT_EQ(table->text, W(U"ab") + kCellMark + kParagraphMark + kParagraphMark);
  EXPECT_EQ(after->text, W(U"next"));
  WideText boxes;
  for (const auto& piece : file->textBoxStory->pieces) boxes += piece.text;
  EXPECT_EQ(boxes, table->text + after->text + kParagraphMark);
  EXPECT_EQ(file->GetCcpTxbx(), boxes.size());

  const std::string path = vantrel::testing::ScratchDir() + "/box-ranges.doc";
  ASSERT_TRUE(file->Save(office97::CreateCompoundStorage(0, path, 0x34)));
  auto reloaded = CreateWordFile(office97::CreateCompoundStorage(0, path, 12));
  WideText written;
  for (const auto& piece : reloaded->mainStory->pieces) written += piece.text;
  const uint32_t ccpText = reloaded->GetCcpText();
  ASSERT_GE(ccpText, 2u);
  ASSERT_LE(ccpText, written.size());
  EXPECT_EQ(written.substr(ccpText - 2, 2), W(U"\r\r"));
  EXPECT_EQ(written.find(kBreakMark), WideText::npos);
  EXPECT_EQ(written.substr(ccpText, table->text.size() + after->text.size()), table->text + after->text);
  std::vector<uint32_t> ends;
  uint32_t cp = 0;
  for (const auto& section : reloaded->mainStory->sections) {
    cp = WordDocumentProperties::AddTextLength(cp, section->text);
    ends.push_back(cp);
  }
  EXPECT_NE(std::find(ends.begin(), ends.end(), ccpText), ends.end());
  EXPECT_EQ(ends.back(), written.size());
}

// Running stories go into the header document, which follows the main
// text and stands in front of the text boxes' text: six empty separator
// stories, then six stories per section (the odd-page header second, the
// odd-page footer fourth; a kind a section has no story of is empty, and
// the section takes the one before's), each ended by its guard mark, and
// the document's own closing mark, whose CP is the second-to-last. Saved
// with and without a text box and read back.
TEST(WordRunningStories, HeaderDocumentFollowsTheMainTextWithSixStoriesPerSection) {
  auto story = [](const std::shared_ptr<CWordFile>& file, const std::u32string& text) {
    auto made = std::make_shared<WordDocumentProperties>(std::weak_ptr<void>(file));
    made->Initialize(file->mainStory, W(1, kParagraphMark));
    EXPECT_TRUE(made->StartCharacterRun(false));
    EXPECT_TRUE(made->AppendText(text, false, 0));
    return made;
  };
  for (const bool withBox : {false, true}) {
    SCOPED_TRACE(withBox ? "with a text box" : "without text boxes");
    auto file = CreateWordFile(nullptr);
    ASSERT_TRUE(file->AppendText(U"one", false, false, 0));
    ASSERT_TRUE(file->AppendParagraphEnd(false, false));
    file->runningStories.push_back({file->mainStory->sections.back(), story(file, U"Head"), story(file, U"Page 1")});
    ASSERT_TRUE(file->AppendBreak(true));
    ASSERT_TRUE(file->StartCharacterRun(0, false));
    ASSERT_TRUE(file->AppendText(U"two", false, false, 0));
    ASSERT_TRUE(file->AppendParagraphEnd(false, false));
    file->runningStories.push_back({file->mainStory->sections.back(), nullptr, story(file, U"Page 2")});
    if (withBox) {
      ASSERT_NE(file->AddTextBox(), nullptr);
      ASSERT_TRUE(file->StartCharacterRun(1, false));
      ASSERT_TRUE(file->AppendText(U"box", true, false, 0));
    }
    const std::string path = vantrel::testing::ScratchDir() + "/running-stories.doc";
    ASSERT_TRUE(file->Save(office97::CreateCompoundStorage(0, path, 0x34)));
    auto reloaded = CreateWordFile(office97::CreateCompoundStorage(0, path, 12));
    WideText written;
    for (const auto& piece : reloaded->mainStory->pieces) written += piece.text;
    const uint32_t ccpText = reloaded->GetCcpText();
    const uint32_t ccpHdd = reloaded->GetCcpHdd();
    const WideText stories = W(U"Head\rPage 1\rPage 2\r\r");
    ASSERT_EQ(ccpHdd, stories.size());
    ASSERT_GE(written.size(), ccpText + ccpHdd);
    const WideText main = written.substr(0, ccpText);
    EXPECT_EQ(main.find(U"Head"), WideText::npos);
    EXPECT_EQ(main.find(U"Page"), WideText::npos);
    EXPECT_EQ(written.substr(ccpText, ccpHdd), stories);
    if (withBox) {
      EXPECT_EQ(written.substr(ccpText + ccpHdd, 3), W(U"box"));
    }
    EXPECT_EQ(written.size(), ccpText + ccpHdd + reloaded->GetCcpTxbx());
    auto hdd = std::dynamic_pointer_cast<CCpArrayEntry>(reloaded->sets[kSet97][11]);
    ASSERT_TRUE(hdd && hdd->data);
    // One set of six for each section the section table holds (the text
    // boxes' section too), the separators' and the two closing CPs.
    const size_t sections = reloaded->mainStory->sections.size();
    ASSERT_EQ(sections, withBox ? 3u : 2u);
    std::vector<uint32_t> expected(6, 0);
    const std::vector<uint32_t> first = {0, 0, 5, 5, 12, 12};
    const std::vector<uint32_t> second = {12, 12, 12, 12, 19, 19};
    expected.insert(expected.end(), first.begin(), first.end());
    expected.insert(expected.end(), second.begin(), second.end());
    if (withBox) expected.insert(expected.end(), 6, 19);
    expected.insert(expected.end(), {19, 20});
    EXPECT_EQ(hdd->data->aCP, expected);
  }
}

// Only a shape anchor's own run is a special character (sprmCFSpec,
// sprmCPicLocation) in the no-proofing language (sprmCRgLid0_80,
// sprmCFNoProof): the paragraph mark and the text behind a page's
// anchors, even a run that takes over every property of the run before,
// are not, also read back from the saved file (carried over, the marks
// made wvWare drop the text behind the anchors).
TEST(WordShapes, TextBehindAnchorsIsNoSpecialCharacter) {
  auto file = CreateWordFile(nullptr);
  ASSERT_TRUE(file->AppendText(U"before", false, false, 0));
  ASSERT_NE(file->AddFloatingShape(false), nullptr);
  ASSERT_NE(file->AddFloatingShape(false), nullptr);
  ASSERT_TRUE(file->AppendParagraphEnd(false, false));
  ASSERT_TRUE(file->StartCharacterRun(0, false));
  ASSERT_TRUE(file->AppendText(U"after", false, false, 0));
  ASSERT_TRUE(file->AppendParagraphEnd(false, false));
  auto check = [](const WordDocumentProperties& story, const char* where) {
    size_t anchors = 0;
    for (const auto& group : story.characterGroups) {
      for (const auto& run : group->runs) {
        if (!run || run->text.empty()) continue;
        bool special = false;
        for (const auto& sprm : run->sprms) {
          special |= sprm && (sprm->GetClassCode() == CSprmCFSpec::kCode ||
                              sprm->GetClassCode() == CSprmCPicLocation::kCode ||
                              sprm->GetClassCode() == CSprmCRgLid0_80::kCode ||
                              sprm->GetClassCode() == CSprmCFNoProof::kCode);
        }
        const bool anchor = run->text == W(1, kAnchorMark) + kAnchorMark || run->text == W(1, kAnchorMark);
        anchors += anchor ? run->text.size() : 0;
        EXPECT_EQ(special, anchor) << where << ": run of " << run->text.size() << " characters";
      }
    }
    EXPECT_EQ(anchors, 2u) << where;
  };
  check(*file->mainStory, "written");
  const std::string path = vantrel::testing::ScratchDir() + "/anchors-then-text.doc";
  ASSERT_TRUE(file->Save(office97::CreateCompoundStorage(0, path, 0x34)));
  check(*CreateWordFile(office97::CreateCompoundStorage(0, path, 12))->mainStory, "read back");
}

TEST(WordFonts, FindOrAddFont) {
  auto file = CreateWordFile(nullptr);
  auto fonts = std::dynamic_pointer_cast<CFontTableEntry>(file->sets[kSet97][kPairSttbfFfn])->data;
  const size_t before = fonts->elements.size();
  EXPECT_EQ(file->FindOrAddFont(L"Arial"), 2);
  EXPECT_EQ(file->FindOrAddFont(L"宋体"), 3);
  const uint16_t verdana = file->FindOrAddFont(L"Verdana");
  EXPECT_EQ(verdana, before);
  EXPECT_EQ(file->FindOrAddFont(L"Verdana"), verdana);
  EXPECT_NE(file->FindOrAddFont(L"verdana"), verdana);
  EXPECT_EQ(fonts->elements[verdana].flags, 0);
  EXPECT_EQ(fonts->elements[verdana].wWeight, 400);
  const std::wstring huge(200, L'F');
  const uint16_t longName = file->FindOrAddFont(huge);
  EXPECT_EQ(file->FindOrAddFont(huge), longName);
  EXPECT_EQ(fonts->elements[longName].xszFfn.size(), kMaxFaceName);
  // The face answered last is tried first, but only while the table still
  // holds it there.
  EXPECT_EQ(file->FindOrAddFont(L"Arial"), 2);
  fonts->elements[2].xszFfn = L"Renamed";
  const uint16_t again = file->FindOrAddFont(L"Arial");
  EXPECT_NE(again, 2);
  EXPECT_EQ(fonts->elements[again].xszFfn, L"Arial");
  auto table = std::make_shared<CFontTableEntry>(*std::dynamic_pointer_cast<CFontTableEntry>(file->sets[kSet97][kPairSttbfFfn]));
  table->data = std::make_shared<std::remove_reference_t<decltype(*table->data)>>(*table->data);
  table->data->elements.erase(table->data->elements.begin() + again);
  file->sets[kSet97][kPairSttbfFfn] = table;
  const uint16_t fresh = file->FindOrAddFont(L"Arial");
  EXPECT_EQ(fresh, table->data->elements.size() - 1);
  EXPECT_EQ(table->data->elements[fresh].xszFfn, L"Arial");
}

TEST(WordText, CountsFollowWhatWasPlaced) {
  auto file = CreateWordFile(nullptr);
  const uint32_t ccp = file->GetCcpText();
  EXPECT_FALSE(file->AppendBreak(true));  // only the closing mark so far
  EXPECT_EQ(file->GetCcpText(), ccp);
  ASSERT_TRUE(file->AppendText(U"a\U0001F600\U00020000", false, false, 0));
  EXPECT_EQ(file->GetCcpText(), ccp + 5);
  EXPECT_FALSE(file->AppendText(U"x", true, false, 0));  // no text box yet
  auto cell = std::make_shared<WordDocumentProperties>();
  cell->Initialize(file->mainStory, W(U"abcd") + kCellMark);
  file->AppendStory(cell);
  EXPECT_EQ(file->GetCcpText(), ccp + 10);
  EXPECT_EQ(file->GetCcpText(), WordDocumentProperties::GetTextLength(file->mainStory->pieces));
}

TEST(WordTextHostile, HugeRunsAndOddCharactersSaveAndReload) {
  auto file = CreateWordFile(nullptr);
  file->StartCharacterRun(0, false);
  ASSERT_TRUE(file->AppendText(std::u32string(1 << 20, U'm'), false, false, 0));
  file->StartCharacterRun(0, false);
  ASSERT_TRUE(file->AppendText(std::u32string{0xFFFF, 0xD800, U'z', 0xDC00, 0x110000}, false, false, 0));
  file->AppendParagraphEnd(false, false);
  CDocPictureInfo empty;
  EXPECT_FALSE(file->AddInlinePicture(empty, std::make_shared<CByteVectorStream>(0u), false));
  EXPECT_EQ(file->GetCcpText(), WordDocumentProperties::GetTextLength(file->mainStory->pieces));
  WideText before;
  for (const auto& piece : file->mainStory->pieces) before += piece.text;
  const std::string path = vantrel::testing::ScratchDir() + "/hostile.doc";
  ASSERT_TRUE(file->Save(office97::CreateCompoundStorage(0, path, 0x34)));
  auto reloaded = CreateWordFile(office97::CreateCompoundStorage(0, path, 12));
  WideText after;
  for (const auto& piece : reloaded->mainStory->pieces) after += piece.text;
  EXPECT_EQ(after, before);
  EXPECT_EQ(reloaded->GetCcpText(), after.size());
}

}  // namespace
