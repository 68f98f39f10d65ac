// The CHPX and PAPX pages as the save writes them: slots settled while
// the groups are fitted and reused for their pages, lists met on earlier
// pages taking their kept bytes, PAPX size bytes, run ends through the
// pieces, and groups too large for a page.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "api/byte_vector_stream.h"
#include "writers/office97/doc/file/encoded_sprms.h"
#include "writers/office97/doc/file/fkp_fitting.h"
#include "writers/office97/doc/file/fkp_sizes.h"
#include "writers/office97/doc/file/run_pages.h"
#include "writers/office97/doc/sprm/generic_sprm.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace {

using namespace doc97;
using Bytes = std::vector<uint8_t>;

WordDocumentProperties OnePiece(const WideText& text, uint32_t fc = 0, uint8_t compressed = 0) {
  WordDocumentProperties story;
  CTextPiece piece;
  piece.text = text;
  piece.fc = fc;
  piece.fCompressed = compressed;
  story.pieces.push_back(piece);
  return story;
}

uint32_t U32(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Each sprm's code and operand as the list gives them, read afresh.
Bytes ListBytes(const SprmList& list) {
  Bytes out;
  for (const auto& sprm : list) {
    const RawSprm raw = sprm->GetOperand();
    out.push_back(static_cast<uint8_t>(raw.code));
    out.push_back(static_cast<uint8_t>(raw.code >> 8));
    out.insert(out.end(), raw.operand.begin(), raw.operand.end());
  }
  return out;
}

Bytes WriteChpxPage(CChpxGroup& group, const WordDocumentProperties& story, CEncodedSprms* encoded,
                    const CChpxSlots* settled) {
  auto stream = std::make_shared<CByteVectorStream>(Bytes{});
  uint32_t pn = 0;
  uint32_t last = 0;
  WriteChpxFkps(group, stream, nullptr, story, 0, pn, last, encoded, settled);
  return stream->WrittenBytes();
}

// Random groups whose runs hold shared vectors, copies of the same objects,
// fresh objects of equal value and modifiers that equal nothing (not even
// themselves), fitted and written as the save does: the slots kept from
// the fitting give the page settled afresh, every run's CHPX holds its own
// list's bytes, and runs share a CHPX exactly when their lists are equal.
TEST(FkpPageWriting, KeptSlotsAndKeptListBytesGiveEachRunItsOwnList) {
  std::mt19937 random(75);
  auto pick = [&random](size_t n) { return static_cast<size_t>(random() % n); };
  std::vector<std::shared_ptr<CSprm>> objects;
  for (uint16_t value : {20, 24, 20, 28}) {
    auto size = std::make_shared<CSprmCHps>();
    size->value = value;
    objects.push_back(size);
  }
  for (uint8_t value : {1, 1, 0}) {
    auto bold = std::make_shared<CSprmCFBold>();
    bold->value = value;
    objects.push_back(bold);
  }
  auto scale = std::make_shared<CSprmCCharScale>();
  scale->value = 90;
  objects.push_back(scale);
  objects.push_back(std::make_shared<CGenericSprm>(0x0802, Bytes{1}));
  auto freshList = [&] {
    SprmList list;
    const size_t count = 1 + pick(4);
    for (size_t k = 0; k < count; ++k) list.push_back(objects[pick(objects.size())]);
    return list;
  };
  std::vector<std::shared_ptr<SprmList>> vectors;
  for (int k = 0; k < 6; ++k) vectors.push_back(std::make_shared<SprmList>(freshList()));

  for (int round = 0; round < 40; ++round) {
    ChpxGroups groups;
    size_t total = 0;
    for (int g = 0; g < 4; ++g) {
      auto group = std::make_shared<CChpxGroup>();
      const size_t runs = round % 5 == 0 && g == 0 ? 150 : 1 + pick(60);
      for (size_t r = 0; r < runs; ++r) {
        auto run = std::make_shared<CChpxRun>();
        run->text = U"x";
        const size_t kind = pick(4);
        if (kind == 0) {
          run->sprms.Share(vectors[pick(vectors.size())]);
        } else if (kind == 1 && !group->runs.empty()) {
          run->sprms = CRunSprmList(group->runs.back()->sprms.List());
        } else if (kind == 2) {
          run->sprms = CRunSprmList(*vectors[pick(vectors.size())]);
        } else {
          run->sprms = CRunSprmList(freshList());
        }
        group->runs.push_back(run);
      }
      total += runs;
      groups.push_back(group);
    }
    SettledChpxGroups settled;
    SplitCharacterGroupsSettling(groups, settled);
    size_t after = 0;
    CEncodedSprms encoded;
    for (const auto& group : groups) {
      after += group->runs.size();
      const auto story = OnePiece(WideText(group->runs.size(), U'x'));
      auto found = settled.find(group.get());
      ASSERT_NE(found, settled.end()) << "round " << round;
      EXPECT_EQ(found->second.size, GetChpxFkpSize(*group));
      const Bytes page = WriteChpxPage(*group, story, &encoded, &found->second);
      ASSERT_EQ(page.size(), 512u);
      EXPECT_EQ(page, WriteChpxPage(*group, story, nullptr, nullptr)) << "round " << round;

      const size_t n = page[511];
      ASSERT_EQ(n, group->runs.size());
      std::vector<uint8_t> seen;
      size_t classes = 0;
      for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(U32(page, 4 * (i + 1)), 2 * (i + 1));
        const size_t at = 2 * page[4 * (n + 1) + i];
        ASSERT_LT(at, 511u);
        const Bytes chpx(page.begin() + static_cast<std::ptrdiff_t>(at + 1),
                         page.begin() + static_cast<std::ptrdiff_t>(at + 1 + page[at]));
        EXPECT_EQ(chpx, ListBytes(group->runs[i]->sprms)) << "round " << round << " run " << i;
        bool equalBefore = false;
        for (size_t j = 0; j < i && !equalBefore; ++j) {
          equalBefore = EqualSprmLists(group->runs[j]->sprms, group->runs[i]->sprms);
        }
        if (!equalBefore) ++classes;
        if (std::find(seen.begin(), seen.end(), page[4 * (n + 1) + i]) == seen.end()) {
          seen.push_back(page[4 * (n + 1) + i]);
        }
      }
      EXPECT_EQ(seen.size(), classes) << "round " << round;
    }
    EXPECT_EQ(after, total);
  }
}

// Lists of the same objects in another order, or one a prefix of the other,
// are other lists: each takes its own bytes, also on later pages.
TEST(FkpPageWriting, KeptListBytesFollowTheObjectsInOrder) {
  auto size = std::make_shared<CSprmCHps>();
  size->value = 24;
  auto bold = std::make_shared<CSprmCFBold>();
  bold->value = 1;
  const std::vector<SprmList> lists = {{size, bold}, {bold, size}, {size}, {size, bold}};
  CEncodedSprms encoded;
  for (int pass = 0; pass < 2; ++pass) {
    for (const SprmList& list : lists) {
      CChpxGroup group;
      auto run = std::make_shared<CChpxRun>();
      run->text = U"x";
      run->sprms = CRunSprmList(list);
      group.runs.push_back(run);
      const Bytes page = WriteChpxPage(group, OnePiece(U"x"), &encoded, nullptr);
      const size_t at = 2 * page[8];
      EXPECT_EQ(Bytes(page.begin() + static_cast<std::ptrdiff_t>(at + 1),
                      page.begin() + static_cast<std::ptrdiff_t>(at + 1 + page[at])),
                ListBytes(list));
    }
  }
}

// The PAPX of one run: an odd body (istd and sprms) follows its size byte,
// an even one a zero byte and the size byte; the area starts at the first
// even offset behind the BX records.
TEST(FkpPageWriting, PapxSizeBytesFollowTheBodyLength) {
  auto jc = std::make_shared<CSprmPJc>();
  jc->value = 1;
  auto right = std::make_shared<CSprmPDxaRight>();
  right->value = 0x0102;
  struct Case {
    SprmList sprms;
    Bytes papx;
  };
  const Case cases[] = {
      {{}, {0, 1, 0, 0}},
      {{jc}, {3, 0, 0, 0x61, 0x24, 1}},
      {{right}, {0, 3, 0, 0, 0x5D, 0x84, 2, 1}},
      {{jc, right}, {5, 0, 0, 0x61, 0x24, 1, 0x5D, 0x84, 2, 1}},
  };
  for (const Case& c : cases) {
    CPapxGroup group;
    auto run = std::make_shared<CPapxRun>();
    run->text = U"a";
    run->sprms = CRunSprmList(c.sprms);
    group.runs.push_back(run);
    auto stream = std::make_shared<CByteVectorStream>(Bytes{});
    uint32_t pn = 0;
    uint32_t last = 0;
    WritePapxFkps(group, stream, OnePiece(U"a"), 0, pn, last);
    const Bytes page = stream->WrittenBytes();
    ASSERT_EQ(page.size(), 512u);
    EXPECT_EQ(page[511], 1);
    EXPECT_EQ(page[8], 11) << c.sprms.size();
    EXPECT_EQ(Bytes(page.begin() + 22, page.begin() + 22 + static_cast<std::ptrdiff_t>(c.papx.size())), c.papx);
    EXPECT_EQ(U32(page, 4), 2u);
    EXPECT_EQ(last, 2u);
  }
}

// Run ends: in an 8-bit or 16-bit piece; a text found later in its piece
// counts from where it should have started; a position in front of a
// 16-bit piece finds no piece and stays.
TEST(FkpPageWriting, RunEndsFollowThePieces) {
  struct Case {
    WideText piece;
    uint32_t fc;
    uint8_t compressed;
    uint32_t firstFc;
    std::vector<WideText> texts;
    std::vector<uint32_t> ends;
  };
  const Case cases[] = {
      {U"abcd", 100, 1, 100, {U"ab", U"c", U"d"}, {102, 103, 104}},
      {U"abcd", 100, 0, 100, {U"ab", U"c", U"d"}, {104, 106, 108}},
      {U"xab", 100, 1, 100, {U"ab"}, {102}},
      {U"ab", 10, 0, 9, {U"a"}, {9}},
  };
  for (const Case& c : cases) {
    CChpxGroup group;
    for (const WideText& text : c.texts) {
      auto run = std::make_shared<CChpxRun>();
      run->text = text;
      group.runs.push_back(run);
    }
    auto stream = std::make_shared<CByteVectorStream>(Bytes{});
    uint32_t pn = 0;
    uint32_t last = 0;
    WriteChpxFkps(group, stream, nullptr, OnePiece(c.piece, c.fc, c.compressed), c.firstFc, pn, last);
    const Bytes page = stream->WrittenBytes();
    ASSERT_EQ(page.size(), 512u);
    EXPECT_EQ(U32(page, 0), c.firstFc);
    for (size_t i = 0; i < c.ends.size(); ++i) EXPECT_EQ(U32(page, 4 * (i + 1)), c.ends[i]) << i;
    EXPECT_EQ(last, c.ends.back());
  }
}

// Groups no page can hold are refused with nothing written: more character
// runs than a page counts, and paragraph runs whose PAPX take too much.
TEST(FkpPageWriting, HostileGroupsTooLargeForAPageAreRefusedUnwritten) {
  CChpxGroup runs;
  for (int k = 0; k < 300; ++k) {
    auto run = std::make_shared<CChpxRun>();
    run->text = U"x";
    runs.runs.push_back(run);
  }
  CChpxSlots slots;
  EXPECT_FALSE(SettleChpxSlots(runs, kFkpPageSize, slots));
  auto untouched = std::make_shared<CByteVectorStream>(Bytes{});
  uint32_t pn = 0;
  uint32_t last = 0;
  EXPECT_THROW(WriteChpxFkps(runs, untouched, nullptr, OnePiece(WideText(300, U'x')), 0, pn, last), std::exception);
  EXPECT_TRUE(untouched->WrittenBytes().empty());

  CPapxGroup paragraphs;
  for (int k = 0; k < 20; ++k) {
    auto run = std::make_shared<CPapxRun>();
    run->text = U"x";
    auto right = std::make_shared<CSprmPDxaRight>();
    right->value = static_cast<uint16_t>(k);
    run->sprms = CRunSprmList(SprmList{right});
    paragraphs.runs.push_back(run);
  }
  EXPECT_THROW(WritePapxFkps(paragraphs, untouched, OnePiece(WideText(20, U'x')), 0, pn, last), std::exception);
  EXPECT_TRUE(untouched->WrittenBytes().empty());
}

}  // namespace
