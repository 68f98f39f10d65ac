// The story model: FC and CP look-ups over pieces, the emitter's worked
// examples and failure cases, whole-story operations, the emitting
// operations and the fitting of run groups into FKP pages.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "api/byte_vector_stream.h"
#include "writers/office97/doc/file/fkp_fitting.h"
#include "writers/office97/doc/file/fkp_sizes.h"
#include "writers/office97/doc/file/story_entry_helpers.h"
#include "writers/office97/doc/file/word_document_properties.h"
#include "writers/office97/doc/sprm/generic_sprm.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace {

using namespace doc97;
using W = WideText;

// The parentheses call the fill constructor, giving one character; with braces the 1 would become
// a character of its own in front of the mark. As the default closing text of FreshStory it stands
// behind whatever a test emits.
const W kPara(1, kParagraphMark);

// The fc is a byte position. With compressed 1 a character takes one byte from there, with 0 it
// takes two, so "abc" with compressed 0 at 1024 fills bytes 1024 to 1030.
CTextPiece Piece(const W& text, uint8_t compressed, uint32_t fc) {
  CTextPiece piece;
  piece.text = text;
  piece.fCompressed = compressed;
  piece.fc = fc;
  return piece;
}

// A null template makes Initialize give the section its built-in properties. The closing text
// decides where later text goes: with a mark the text lands in front of it, with W() the story is
// open and text lands at its end.
StoryPtr FreshStory(const W& closing = kPara) {
  auto story = std::make_shared<WordDocumentProperties>();
  story->Initialize(nullptr, closing);
  return story;
}

// Joins the pieces in their order. Borders, compression and field marks are lost, so tests that
// care about those read the pieces themselves.
W StoryText(const WordDocumentProperties& story) {
  W all;
  for (const auto& piece : story.pieces) all += piece.text;
  return all;
}

// Flattens the groups, so the result is the same however the runs are spread over groups; tests of
// splitting count the groups as well. A run without text gives an empty string, as in {"", mark}
// after StartCharacterRun. Groups and runs must not be null here.
std::vector<W> CharacterTexts(const WordDocumentProperties& story) {
  std::vector<W> texts;
  for (const auto& group : story.characterGroups)
    for (const auto& run : group->runs) texts.push_back(run->text);
  return texts;
}

// The paragraph counterpart of CharacterTexts, with the same rule: group borders do not show,
// records without text do, and null entries are not allowed.
std::vector<W> ParagraphTexts(const WordDocumentProperties& story) {
  std::vector<W> texts;
  for (const auto& group : story.paragraphGroups)
    for (const auto& run : group->runs) texts.push_back(run->text);
  return texts;
}

std::shared_ptr<CPapxRun> PapxRun(const W& text) {
  auto run = std::make_shared<CPapxRun>();
  run->text = text;
  return run;
}

// A paragraph run whose properties take `bytes` bytes of sprmPHugePapx-free
// 4-byte paragraph sprms (6 bytes each).
std::shared_ptr<CPapxRun> PapxRunWithSprms(size_t count) {
  auto run = PapxRun(U"x");
  // Each entry is a new object of a two byte code and a four byte operand. 80 of them make 480
  // bytes, which fills a group up to the 512 byte limit once the rest of the page's data is added;
  // 90 make 540, too much for a page on their own.
  for (size_t k = 0; k < count; ++k) run->sprms.Edit().push_back(std::make_shared<CSprmPDyaLine>());
  return run;
}

// The characters a, b and c start at bytes 1024, 1026 and 1028. The range 1026 to 1030 holds b and
// c whole; ending at 1029 cuts c in half, so it is left out. A range whose end lies before its
// start gives empty text and does not throw.
TEST(StoryPositions, TextByFcRange) {
  WordDocumentProperties story;
  story.pieces.push_back(Piece(U"abc", 0, 1024));
  EXPECT_EQ(story.GetText(1026, 1030), U"bc");
  EXPECT_EQ(story.GetText(1026, 1029), U"b");
  EXPECT_EQ(story.GetText(1030, 1026), U"");
}

// Character positions run on over the pieces: a and b are 0 and 1, c and d are 2 and 3. So 1 to 3
// crosses the border and reads "bc", while an end of 6 lies past the four characters and throws.
TEST(StoryPositions, TextByCpRangeThrowsOutsideThePieces) {
  WordDocumentProperties story;
  story.pieces.push_back(Piece(U"ab", 0, 0));
  story.pieces.push_back(Piece(U"cd", 0, 4));
  EXPECT_EQ(story.GetTextByCp(1, 3), U"bc");
  EXPECT_THROW(story.GetTextByCp(1, 6), std::exception);
}

TEST(StoryPositions, TextEndPosAcrossEightAndSixteenBitPieces) {
  WordDocumentProperties story;
  story.pieces.push_back(Piece(U"wxyz", 1, 1024));
  story.pieces.push_back(Piece(U"abc", 0, 1028));
  // The index goes in as the piece to start from and comes out as the piece in which the match
  // ends, so it is set again before each call. Here w, x, y and z take bytes 1024 to 1028, one
  // each, and a takes 1028 to 1030: "yza" from 1026 ends at 1030, in piece 1.
  int32_t index = 0;
  EXPECT_EQ(story.GetTextEndPos(1026, U"yza", index), 1030);
  EXPECT_EQ(index, 1);
  index = 0;
  EXPECT_THROW(story.GetTextEndPos(1026, U"yzq", index), std::exception);
  // Inside one piece; behind the pieces; an index past the end.
  index = 0;
  EXPECT_EQ(story.GetTextEndPos(1028, U"ab", index), 1032);
  EXPECT_EQ(index, 1);
  index = 0;
  // The second piece ends at 1034, so position 4000 is in neither piece. The call then hands back
  // the position it was given and leaves the index alone, unlike a mismatch inside the pieces,
  // which throws. An index past the last piece is treated the same way.
  EXPECT_EQ(story.GetTextEndPos(4000, U"a", index), 4000);
  EXPECT_EQ(index, 0);
  index = 5;
  EXPECT_EQ(story.GetTextEndPos(1024, U"w", index), 1024);
  EXPECT_EQ(index, 5);
}

TEST(StoryPositions, TextEndPosCountsFromTheStartWhereverTheMatchIs) {
  // "c" is not at offset 0 of the piece but later in it: the result counts
  // as if it began at the start.
  WordDocumentProperties story;
  story.pieces.push_back(Piece(U"abc", 0, 0));
  int32_t index = 0;
  // The c fills bytes 4 to 6, but the answer is the start 0 plus one character of two bytes, 2.
  // Callers that need the true end must start at the match. Empty text gives the start back, and a
  // character found nowhere still throws.
  EXPECT_EQ(story.GetTextEndPos(0, U"c", index), 2);
  index = 0;
  EXPECT_EQ(story.GetTextEndPos(0, U"", index), 0);
  index = 0;
  EXPECT_THROW(story.GetTextEndPos(0, U"q", index), std::exception);
}

// Neighbours of the same width are joined: the two 16-bit pieces become "abcd" and the two 8-bit
// ones "ef", while "g" stays apart because an 8-bit piece lies between. Field marks count from the
// start of their piece, so the mark 0 to 1 in "cd" moves by the two characters now in front of it,
// to 2 to 3.
TEST(StoryPositions, MergePiecesShiftsFieldMarks) {
  TextPieces pieces = {Piece(U"ab", 0, 0), Piece(U"cd", 0, 0), Piece(U"e", 1, 0), Piece(U"f", 1, 0), Piece(U"g", 0, 0)};
  pieces[1].fieldMarks.push_back({0, 1, 19});
  WordDocumentProperties::MergePieces(pieces);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].text, U"abcd");
  ASSERT_EQ(pieces[0].fieldMarks.size(), 1u);
  EXPECT_EQ(pieces[0].fieldMarks[0].start, 2u);
  EXPECT_EQ(pieces[0].fieldMarks[0].end, 3u);
  EXPECT_EQ(pieces[1].text, U"ef");
}

// Without an anchor mark the answer is the length of the text, 3. An anchor put behind the last
// character sits at position 3 too, so that check alone cannot tell the two cases apart; the last
// one can, with the anchor behind "a" at position 1 and a later one that must not count.
TEST(StoryPositions, FirstAnchorCp) {
  WordDocumentProperties story;
  story.pieces.push_back(Piece(U"ab", 0, 0));
  story.pieces.push_back(Piece(U"c", 0, 0));
  EXPECT_EQ(story.GetFirstAnchorCp(), 3u);
  story.pieces.back().text += kAnchorMark;
  EXPECT_EQ(story.GetFirstAnchorCp(), 3u);
  story.pieces.front().text = W(U"a") + kAnchorMark;
  EXPECT_EQ(story.GetFirstAnchorCp(), 1u);
}

// Of the two entries with the same code, at places 1 and 2, the first gives way to a new object
// and the second stays the same object. In an empty list the entry is added instead. The returned
// pointer is the one the list holds, so setting its value changes the run.
TEST(StoryEntryHelpers, EnsureReplacesTheFirstOfItsCodeInPlace) {
  CChpxRun run;
  run.sprms = SprmList{std::make_shared<CSprmCFBold>(), std::make_shared<CSprmCFSpec>(), std::make_shared<CSprmCFSpec>()};
  auto second = run.sprms[2];
  auto fresh = EnsureFSpecSprm(run);
  ASSERT_EQ(run.sprms.size(), 3u);
  EXPECT_EQ(run.sprms[1], fresh);
  EXPECT_EQ(run.sprms[2], second);
  CChpxRun empty;
  EnsureRsidTextSprm(empty)->value = kRsidText;
  EXPECT_EQ(empty.sprms.size(), 1u);
}

TEST(StoryEntryHelpers, CopyPageSetupKeepsOnlyPageSetupCodes) {
  CTextSection source;
  source.sprms = {std::make_shared<CSprmSBkc>(), std::make_shared<CSprmSXaPage>(), std::make_shared<CSprmSTextFlow>(),
                  std::make_shared<CSprmSLnc>()};
  CTextSection target;
  CopyPageSetupSprms(source, target);
  ASSERT_EQ(target.sprms.size(), 2u);
  // The copied entries are the source's own objects, in the source's order. A value changed
  // through one section would therefore show in the other.
  EXPECT_EQ(target.sprms[0], source.sprms[1]);
  EXPECT_EQ(target.sprms[1], source.sprms[2]);
}

TEST(StoryEntryHelpers, DyaLineSerialisesAsLspd) {
  CPapxRun run;
  EnsureDyaLineSprm(run)->value = Lspd{144, 1};
  // 144 is 0x90, and both halves are written low byte first: 90 00 for the 144, then 01 00 for the
  // 1.
  const RawSprm raw = run.sprms[0]->GetOperand();
  EXPECT_EQ(raw.code, 0x6412);
  EXPECT_EQ(raw.operand, (std::vector<uint8_t>{0x90, 0x00, 0x01, 0x00}));
}

// One emission has to reach the section, the paragraph run, the character run and the piece alike,
// all reading "abc" and then the mark. The request also serves as output: its result fields name
// the entries that took the text.
TEST(StoryEmitter, FreshStoryTakesTextInFrontOfTheClosingMark) {
  auto story = FreshStory();
  CEmitRequest request;
  request.closingText = story->text;
  ASSERT_TRUE(story->EmitText(request, U"abc", 0, 0));
  const W expected = W(U"abc") + kPara;
  EXPECT_EQ(story->sections[0]->text, expected);
  EXPECT_EQ(ParagraphTexts(*story), std::vector<W>{expected});
  EXPECT_EQ(CharacterTexts(*story), std::vector<W>{expected});
  EXPECT_EQ(StoryText(*story), expected);
  EXPECT_EQ(request.sectionResult, story->sections[0]);
  EXPECT_EQ(request.characterResult, story->characterGroups[0]->runs[0]);
}

// The emitted mark goes between "Hello" and the closing mark. Without the predicate the new run
// starts at the emitted text, giving "Hello" and two marks, and the result is run 1. With it the
// emitted mark stays with "Hello", only the closing mark moves to the new run, and the result is
// run 0. Either way the new run has one sprm, as the old one had.
TEST(StoryEmitter, WorkedExampleWithAndWithoutPredicate) {
  for (bool withPredicate : {true, false}) {
    WordDocumentProperties story;
    story.text = kPara;
    auto group = std::make_shared<CPapxGroup>();
    group->runs.push_back(PapxRun(W(U"Hello") + kPara));
    group->runs[0]->sprms.Edit().push_back(std::make_shared<CSprmPDyaLine>());
    story.paragraphGroups.push_back(group);
    CEmitRequest request;
    request.closingText = kPara;
    request.splitParagraph = 1;
    if (withPredicate) {
      request.paragraphPredicate = [](const std::shared_ptr<CPapxRun>& run) { return run->text == kPara; };
    }
    ASSERT_TRUE(story.EmitText(request, kPara, 0, 0));
    const std::vector<W> expected = withPredicate ? std::vector<W>{W(U"Hello") + kPara, kPara}
                                                  : std::vector<W>{U"Hello", kPara + kPara};
    EXPECT_EQ(ParagraphTexts(story), expected);
    EXPECT_EQ(request.paragraphResult, group->runs[withPredicate ? 0 : 1]);
    EXPECT_EQ(group->runs[1]->sprms.size(), 1u);
  }
}

TEST(StoryEmitter, ContextSpreadOverSeveralRuns) {
  WordDocumentProperties story;
  story.text = kPara;
  auto group = std::make_shared<CPapxGroup>();
  for (const W& t : {W(U"x"), W(1, kCellMark), W(1, kCellMark), kPara}) group->runs.push_back(PapxRun(t));
  story.paragraphGroups.push_back(group);
  CEmitRequest request;
  // The closing text to match comes from the request, not from the story's own text, which is a
  // single paragraph mark here. It covers the last three runs, so the insertion point is the start
  // of the second run and "q" lands in front of the first cell mark, not in "x".
  request.closingText = W{kCellMark, kCellMark, kParagraphMark};
  ASSERT_TRUE(story.EmitText(request, U"q", 0, 0));
  EXPECT_EQ(group->runs[1]->text, W(U"q") + kCellMark);
}

TEST(StoryEmitter, FailuresLeaveTheStoryUnchanged) {
  // A context that shares nothing with the last entry; a section split
  // whose head would be the break character alone.
  auto story = FreshStory();
  CEmitRequest unmatched;
  unmatched.closingText = U"zz";
  EXPECT_FALSE(story->EmitText(unmatched, U"abc", 0, 0));
  EXPECT_EQ(StoryText(*story), kPara);

  auto broken = FreshStory();
  broken->sections[0]->text = W(1, kBreakMark) + kPara;
  // These are copies taken by value. EmitText works on the section and runs themselves, so
  // references would compare the entries with themselves and hide a change.
  const W sectionBefore = broken->sections[0]->text;
  const W textBefore = StoryText(*broken);
  const auto runsBefore = CharacterTexts(*broken);
  CEmitRequest split;
  split.closingText = kPara;
  split.splitSection = 1;
  EXPECT_FALSE(broken->EmitText(split, U"q", 0, 0));
  EXPECT_EQ(broken->sections.size(), 1u);
  EXPECT_EQ(broken->sections[0]->text, sectionBefore);
  EXPECT_EQ(StoryText(*broken), textBefore);
  EXPECT_EQ(CharacterTexts(*broken), runsBefore);
}

TEST(StoryEmitter, LaterStepFailureUndoesEarlierSteps) {
  // The sections and runs accept the context, the pieces do not: nothing
  // of the emission may remain.
  auto story = FreshStory();
  // Only the piece no longer ends with the closing mark, so the steps for sections and runs can
  // succeed before the pieces refuse. The split and the new anchor asked for below give those
  // steps entries to create, which then have to be taken away again.
  story->pieces[0].text = U"zz";
  CEmitRequest request;
  request.closingText = kPara;
  request.splitCharacter = 1;
  request.newAnchor = 1;
  EXPECT_FALSE(story->EmitText(request, U"abc", 0, 0));
  EXPECT_EQ(story->sections[0]->text, kPara);
  EXPECT_EQ(CharacterTexts(*story), std::vector<W>{kPara});
  EXPECT_EQ(ParagraphTexts(*story), std::vector<W>{kPara});
  EXPECT_TRUE(story->shapeAnchors.empty());
  // Results in the request are undone too. SetCurrentEntries takes them over into the story, and a
  // pointer left here would name a run that is no longer in it.
  EXPECT_EQ(request.characterResult, nullptr);

  // A run split inside its text (its properties going with the new half)
  // is one run again, the same object with its text and list.
  auto split = FreshStory();
  split->pieces[0].text = U"zz";
  // Holding the pointer lets the test check identity: undoing the split has to bring back this
  // very object, since the story's current entries or a caller may hold it, and not an equal copy.
  const auto run = split->characterGroups[0]->runs[0];
  run->text = U"xy" + kPara;
  run->sprms.Edit().push_back(std::make_shared<CSprmCFBold>());
  CEmitRequest inside;
  inside.closingText = kPara;
  inside.splitCharacter = 1;
  inside.inheritCharacter = 1;
  EXPECT_FALSE(split->EmitText(inside, U"abc", 0, 0));
  ASSERT_EQ(split->characterGroups[0]->runs.size(), 1u);
  EXPECT_EQ(split->characterGroups[0]->runs[0], run);
  EXPECT_EQ(run->text, U"xy" + kPara);
  EXPECT_EQ(run->sprms.size(), 1u);
}

// The story has no closing text, so "x" lands behind "abcd" and its mark covers 4 to 5. A "y" of
// the same kind stretches that mark to 4 to 6; with kind 21 it gets a mark of its own, 5 to 6.
TEST(StoryEmitter, FieldMarksExtendOrAdd) {
  for (uint32_t second : {19u, 21u}) {
    WordDocumentProperties story;
    story.text = U"";
    story.pieces.push_back(Piece(U"abcd", 0, 0));
    CEmitRequest first;
    ASSERT_TRUE(story.EmitText(first, U"x", 0, 19));
    CEmitRequest next;
    ASSERT_TRUE(story.EmitText(next, U"y", 0, second));
    const auto& marks = story.pieces[0].fieldMarks;
    if (second == 19) {
      ASSERT_EQ(marks.size(), 1u);
      EXPECT_EQ(marks[0].start, 4u);
      EXPECT_EQ(marks[0].end, 6u);
    } else {
      ASSERT_EQ(marks.size(), 2u);
      EXPECT_EQ(marks[1].start, 5u);
      EXPECT_EQ(marks[1].end, 6u);
      EXPECT_EQ(marks[1].kind, 21u);
    }
  }
}

// A piece has one width, so the 16-bit "Q" cannot join the 8-bit piece. That piece is cut where
// the closing mark begins: "ab" stays 8-bit, "Q" gets a 16-bit piece, and the mark becomes a third
// piece whose fc is 0 and not one counted on from 77.
TEST(StoryEmitter, SixteenBitTextSplitsAnEightBitPiece) {
  WordDocumentProperties story;
  story.text = kPara;
  story.pieces.push_back(Piece(W(U"ab") + kPara, 1, 77));
  CEmitRequest request;
  request.closingText = kPara;
  ASSERT_TRUE(story.EmitText(request, U"Q", 0, 0));
  ASSERT_EQ(story.pieces.size(), 3u);
  EXPECT_EQ(story.pieces[0].text, U"ab");
  EXPECT_EQ(story.pieces[0].fCompressed, 1);
  EXPECT_EQ(story.pieces[1].text, U"Q");
  EXPECT_EQ(story.pieces[1].fCompressed, 0);
  EXPECT_EQ(story.pieces[2].text, kPara);
  EXPECT_EQ(story.pieces[2].fc, 0u);
}

TEST(StoryEmitter, FullGroupMovesItsClosingRunIntoANewGroup) {
  auto story = FreshStory();
  // The reference names an element of a list that AppendParagraphEnd makes longer, so it is not
  // used after that call; the checks below go through story->paragraphGroups again.
  auto& group = story->paragraphGroups[0];
  group->runs.insert(group->runs.begin(), PapxRunWithSprms(80));
  ASSERT_GE(GetPapxFkpSize(*group), 512u);
  ASSERT_TRUE(story->AppendParagraphEnd(false));
  ASSERT_EQ(story->paragraphGroups.size(), 2u);
  EXPECT_EQ(story->paragraphGroups[0]->runs.size(), 1u);
  EXPECT_EQ(ParagraphTexts(*story).back(), kPara);
}

// Without a template the section gets ten sprms in a set order, and place k pairs codes[k] with
// firstBytes[k]. Just the first operand byte is compared, so a change to later bytes would pass
// unnoticed here.
TEST(StoryWhole, InitializeWithAndWithoutTemplate) {
  auto plain = FreshStory();
  const auto& sprms = plain->sections[0]->sprms;
  ASSERT_EQ(sprms.size(), 10u);
  const std::vector<uint16_t> codes = {0xB01F, 0xB020, 0xB021, 0xB022, 0x9023, 0x9024, 0xB025, 0xB017, 0xB018, 0x900C};
  const std::vector<uint8_t> firstBytes = {0x82, 0xC6, 0x08, 0x08, 0xA0, 0xA0, 0x00, 0x53, 0xE0, 0x00};
  for (size_t k = 0; k < codes.size(); ++k) {
    EXPECT_EQ(sprms[k]->GetClassCode(), codes[k]);
    EXPECT_EQ(sprms[k]->GetOperand().operand[0], firstBytes[k]) << k;
  }
  // A closing paragraph mark brings one paragraph sprm with it; a closing cell mark brings none.
  EXPECT_EQ(plain->paragraphGroups[0]->runs[0]->sprms.size(), 1u);
  EXPECT_TRUE(FreshStory(W(1, kCellMark))->paragraphGroups[0]->runs[0]->sprms.empty());

  auto templ = std::make_shared<WordDocumentProperties>();
  auto section = std::make_shared<CTextSection>();
  section->sprms = {std::make_shared<CSprmSXaPage>(), std::make_shared<CSprmSBkc>(), std::make_shared<CSprmSTextFlow>()};
  templ->sections.push_back(section);
  auto story = std::make_shared<WordDocumentProperties>();
  // With a template the ten built-in sprms are not used: the section holds just the template's
  // page setup entries, two of the three here, as the same objects in the same order.
  EXPECT_EQ(story->Initialize(templ, kPara), 1);
  ASSERT_EQ(story->sections[0]->sprms.size(), 2u);
  EXPECT_EQ(story->sections[0]->sprms[0], section->sprms[0]);
  EXPECT_EQ(story->sections[0]->sprms[1], section->sprms[2]);
}

TEST(StoryWhole, AppendJoinsGroupsThatFitOnePage) {
  // Groups of 300 + 211 bytes are joined, 300 + 212 kept apart.
  auto make = [](uint32_t size) {
    // One run: 11 bytes, then 3 bytes per sprmCFBold and 4 per sprmCHps.
    auto group = std::make_shared<CChpxGroup>();
    auto run = std::make_shared<CChpxRun>();
    run->text = U"a";
    uint32_t rest = size - 11;
    // Taking 3 off raises the remainder by 4 by one, so at most three bolds are needed before the
    // sizes fill the rest. For 300, 289 becomes 280 after three bolds, then 70 sizes; for 211, 200
    // needs no bold and 50 sizes. The count is unsigned, so a size too small to be made this way
    // would wrap round.
    while (rest % 4 != 0) {
      run->sprms.Edit().push_back(std::make_shared<CSprmCFBold>());
      rest -= 3;
    }
    for (; rest > 0; rest -= 4) run->sprms.Edit().push_back(std::make_shared<CSprmCHps>());
    group->runs.push_back(run);
    return group;
  };
  struct Case {
    uint32_t second;
    size_t groups;
  };
  for (const Case c : {Case{211, 1}, Case{212, 2}}) {
    ChpxGroups target = {make(300)};
    ChpxGroups source = {make(c.second)};
    ASSERT_EQ(GetChpxFkpSize(*target[0]), 300u);
    ASSERT_EQ(GetChpxFkpSize(*source[0]), c.second);
    // The joined size must stay below 512: 300 and 211 make 511 and give one group with two runs,
    // 300 and 212 make 512 and stay two groups with one run each.
    AppendCharacterRunGroups(target, source);
    EXPECT_EQ(target.size(), c.groups) << c.second;
    EXPECT_EQ(target[0]->runs.size(), c.groups == 1 ? 2u : 1u);
  }
}

TEST(StoryWhole, AppendReturnsTheLastSectionLengthAndSharesObjects) {
  auto main = FreshStory();
  main->AppendText(U"hello", false, 0);
  auto cell = FreshStory(W(1, kCellMark));
  cell->AppendText(U"abcd", false, 0);
  // The 5 is the length of the appended section's text, "abcd" and its cell mark, not a position
  // in the joined story. The appended text joins the one section already there, and
  // currentCharacter is null afterwards, so code holding on to the story must not count on a
  // current run after Append.
  EXPECT_EQ(main->Append(*cell), 5u);
  EXPECT_EQ(main->sections.size(), 1u);
  EXPECT_EQ(StoryText(*main), W(U"hello") + kPara + U"abcd" + kCellMark);
  EXPECT_EQ(main->currentCharacter, nullptr);

  auto closed = FreshStory();
  ASSERT_TRUE(closed->AppendBreak(true));
  // A last section holding just a break mark is treated as closed: the other story's section is
  // not joined to it but taken over as the same object. Append puts the sprm 0x3009 at its front,
  // and because the object is shared the other story shows that change too.
  closed->sections.back()->text = W(1, kBreakMark);
  auto other = FreshStory();
  closed->Append(*other);
  ASSERT_EQ(closed->sections.size(), 2u);
  EXPECT_EQ(closed->sections.back(), other->sections[0]);
  EXPECT_EQ(other->sections[0]->sprms[0]->GetClassCode(), 0x3009);
}

TEST(StoryWhole, RemoveLastCharacterDropsEmptiedEntries) {
  auto story = FreshStory();
  // The extra piece gives the pieces two characters while the runs and the section still have one.
  // Removing the last character drops this piece, and it empties the runs and the section, whose
  // entries and groups then go as well.
  story->pieces.push_back(Piece(U"x", 0, 0));
  story->RemoveLastCharacter();
  EXPECT_EQ(story->pieces.size(), 1u);
  EXPECT_TRUE(story->characterGroups.empty());
  EXPECT_TRUE(story->paragraphGroups.empty());
  EXPECT_TRUE(story->sections.empty());
  story->RemoveLastCharacter();  // nothing left to remove: no change, no crash
  EXPECT_TRUE(story->pieces.empty() || story->pieces.size() == 1u);
}

TEST(StoryOperations, StartRunTextAndParagraphEnd) {
  auto story = FreshStory();
  // The new run goes in empty in front of the closing mark and becomes the current one, with the
  // two sprms a new run takes. The text that follows fills it and leaves the closing run alone.
  ASSERT_TRUE(story->StartCharacterRun(false));
  ASSERT_EQ(CharacterTexts(*story), (std::vector<W>{U"", kPara}));
  EXPECT_EQ(story->currentCharacter, story->characterGroups[0]->runs[0]);
  EXPECT_EQ(story->currentCharacter->sprms.size(), 2u);
  ASSERT_TRUE(story->AppendText(U"abc", false, 0));
  EXPECT_EQ(StoryText(*story), W(U"abc") + kPara);
  ASSERT_TRUE(story->AppendParagraphEnd(false));
  EXPECT_EQ(ParagraphTexts(*story), (std::vector<W>{W(U"abc") + kPara, kPara}));
  // After a paragraph end the current paragraph is the one just finished, so properties set now
  // still reach it. The closing run behind it starts again with a single sprm, the line spacing of
  // 144 and 1. In the character runs the mark has an entry of its own, apart from "abc".
  EXPECT_EQ(story->currentParagraph, story->paragraphGroups[0]->runs[0]);
  const auto closingRun = story->paragraphGroups[0]->runs[1];
  ASSERT_EQ(closingRun->sprms.size(), 1u);
  EXPECT_EQ(closingRun->sprms[0]->GetOperand().operand, (std::vector<uint8_t>{0x90, 0, 1, 0}));
  EXPECT_EQ(CharacterTexts(*story), (std::vector<W>{U"abc", kPara, kPara}));
}

// A new run started with a filter holds the inherited sprms the filter
// lets through, in their order, as copying all and removing the refused
// ones gives; without one it holds them all.
TEST(StoryOperations, StartRunLeavesTheRefusedInheritedSprms) {
  for (const bool filtered : {false, true}) {
    auto story = FreshStory();
    const auto closing = story->characterGroups[0]->runs[0];
    closing->sprms.Edit() = {std::make_shared<CSprmCHps>(), std::make_shared<CSprmCFBold>(),
                             std::make_shared<CSprmCKul>(), std::make_shared<CSprmCFItalic>()};
    const SprmList inherited = closing->sprms;
    // The filter answers true for a sprm to be left out, not for one to be kept.
    SprmFilter dropBoldAndItalic = [](const CSprm& sprm) {
      return sprm.GetClassCode() == CSprmCFBold::kCode || sprm.GetClassCode() == CSprmCFItalic::kCode;
    };
    ASSERT_TRUE(story->StartCharacterRun(false, filtered ? dropBoldAndItalic : nullptr));
    const SprmList& held = story->currentCharacter->sprms;
    SprmList expected = filtered ? SprmList{inherited[0], inherited[2]} : inherited;
    ASSERT_GE(held.size(), expected.size()) << filtered;
    EXPECT_EQ(SprmList(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected)
        << filtered;
    // The fixed sprms a new run takes come behind the inherited ones.
    EXPECT_EQ(held.size(), expected.size() + 2) << filtered;
    // The new run may share the closing run's list at first, so this checks that adding its two
    // sprms and dropping the refused ones did not touch the closing run.
    EXPECT_EQ(closing->sprms.List(), inherited);
  }
}

TEST(StoryOperations, TextWithoutStartRunFillsTheClosingRun) {
  // With no run started, the text goes into the run that holds the closing mark and takes on its
  // properties.
  auto story = FreshStory();
  ASSERT_TRUE(story->AppendText(U"abc", false, 0));
  EXPECT_EQ(CharacterTexts(*story), std::vector<W>{W(U"abc") + kPara});
}

// The codes and operands of a list, as the file takes them.
std::vector<uint8_t> ListBytes(const SprmList& list) {
  // Each entry gives its code, low byte first, and then its operand, so 0x6412 starts with 12 64.
  // Stories are compared by these bytes because equal sprms in two stories can be different
  // objects; the order of the entries counts as well.
  std::vector<uint8_t> bytes;
  for (const auto& sprm : list) {
    const uint16_t code = sprm->GetClassCode();
    bytes.push_back(static_cast<uint8_t>(code));
    bytes.push_back(static_cast<uint8_t>(code >> 8));
    const auto operand = sprm->GetOperand().operand;
    bytes.insert(bytes.end(), operand.begin(), operand.end());
  }
  return bytes;
}

// A story without closing text (the main story) places text, new
// character runs and paragraph marks at its end in place; the result is
// the emitter's for the same requests. Two such stories go through 3,000
// seeded steps, one by the emitting operations and one by the emitter with
// the requests those operations make: runs with sizes that fill pages (so
// groups split), the refusing filter, field instructions, paragraph marks
// (also one after another, and after a paragraph record opened without
// text), anchors, empty texts, an 8-bit last piece, and edits of earlier
// runs and paragraph records (and of another story's runs) between the
// steps. Every list, group, piece, field mark and current entry must
// agree.
TEST(StoryOperations, TextAtTheMainStorysEndIsPlacedAsTheEmitterPlacesIt) {
  auto direct = FreshStory(W());
  auto emitted = FreshStory(W());
  auto other = FreshStory(W());
  SprmFilter dropSize = [](const CSprm& sprm) { return sprm.GetClassCode() == CSprmCHps::kCode; };
  // Builds by hand the request that StartCharacterRun or AppendText stands for. A new run asks for
  // a split; plain text passes a predicate that accepts the run it is offered. SetCurrentEntries
  // has to come before the assignments, which write into currentCharacter, and the rsid goes in
  // before the hint because the lists are compared in order.
  auto viaEmitter = [](WordDocumentProperties& story, const W& text, bool newRun, SprmFilter drop,
                       uint32_t fieldKind) {
    CEmitRequest request;
    request.closingText = story.text;
    if (newRun) {
      request.splitCharacter = 1;
      request.dropInheritedCharacter = drop;
    } else {
      request.characterPredicate = [](const std::shared_ptr<CChpxRun>&) { return true; };
    }
    if (!story.EmitText(request, text, 0, fieldKind)) return false;
    story.SetCurrentEntries(request);
    if (newRun && story.currentCharacter) {
      AssignSprmValue<CSprmCRsidText>(story.currentCharacter->sprms, kRsidText, story.runSprms.get());
      AssignSprmValue<CSprmCIdctHint>(story.currentCharacter->sprms, 1, story.runSprms.get());
    }
    return true;
  };
  auto markViaEmitter = [](WordDocumentProperties& story) {
    CEmitRequest request;
    request.closingText = story.text;
    request.splitParagraph = 1;
    request.splitCharacter = 1;
    WordDocumentProperties* self = &story;
    // Accepts just an empty record that is the very last one in the story. Such a record was
    // opened without text, and the mark has to end it instead of joining the paragraph before. The
    // groups are looked up at call time, as the emission may have changed them.
    request.paragraphPredicate = [self](const std::shared_ptr<CPapxRun>& run) {
      if (!run || !run->text.empty()) return false;
      const auto& groups = self->paragraphGroups;
      return !groups.empty() && groups.back() && !groups.back()->runs.empty() && groups.back()->runs.back() == run;
    };
    if (!story.EmitText(request, W(1, kParagraphMark), 0, 0)) return false;
    // The record opened behind the mark starts with what it inherited. Clearing it and setting the
    // line spacing anew keeps one paragraph's properties from running on into the next.
    if (auto last = story.LastParagraphRun()) {
      last->sprms.Edit().clear();
      EnsureDyaLineSprm(*last)->value = Lspd{144, 1};
    }
    story.SetCurrentEntries(request);
    AssignSprmValue<CSprmCRsidText>(story.currentCharacter->sprms, kRsidText, story.runSprms.get());
    AssignSprmValue<CSprmCIdctHint>(story.currentCharacter->sprms, 1, story.runSprms.get());
    return true;
  };
  // Pointers from two stories cannot be compared, but places can. A run that is no longer in the
  // story gives the count plus one and a null pointer the count plus two; both lie outside the
  // real places, so the two cases differ from each other and from any run found.
  auto paragraphPosition = [](const WordDocumentProperties& story, const std::shared_ptr<CPapxRun>& run) {
    size_t at = 0;
    for (const auto& group : story.paragraphGroups)
      for (const auto& held : group->runs) {
        if (held == run) return at;
        ++at;
      }
    return run ? at + 1 : at + 2;
  };
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    // The unsigned arithmetic wraps by design, so the walk is the same on every run. The low 16
    // bits are thrown away, as they repeat after short cycles in such a generator.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  auto positionOf = [](const WordDocumentProperties& story, const std::shared_ptr<CChpxRun>& run) {
    size_t at = 0;
    for (const auto& group : story.characterGroups)
      for (const auto& held : group->runs) {
        if (held == run) return at;
        ++at;
      }
    return run ? at + 1 : at + 2;
  };
  for (int step = 0; step < 3000; ++step) {
    // Both numbers are drawn before the branches and nowhere else, so the walk does not depend on
    // which branch a step takes, and a failing step number can be reached again.
    const uint32_t kind = next(20);
    const uint32_t value = next(40);
    if (kind < 6) {
      // With the filter an inherited size is gone and the new one, 16 to 55, goes to the end of
      // the list; without it an inherited size is changed in its place. Both orders of entries
      // thus occur in the walk.
      const SprmFilter drop = value % 3 == 0 ? nullptr : dropSize;
      ASSERT_TRUE(direct->StartCharacterRun(false, drop)) << step;
      ASSERT_TRUE(viaEmitter(*emitted, W(), true, drop, 0)) << step;
      for (auto* story : {direct.get(), emitted.get()}) {
        AssignSprmValue<CSprmCHps>(story->currentCharacter->sprms, static_cast<uint16_t>(16 + value),
                                   story->runSprms.get());
      }
    } else if (kind < 14) {
      // Texts are empty or one to five equal letters. A value of 0 gives empty text together with
      // field kind 19, a value of 7 gives "hhh" with that kind.
      const W text = value % 9 == 0 ? W() : W(1 + value % 5, static_cast<char32_t>(U'a' + value % 26));
      const uint32_t fieldKind = value % 7 == 0 ? 19 : 0;
      ASSERT_TRUE(direct->AppendText(text, false, fieldKind)) << step;
      ASSERT_TRUE(viaEmitter(*emitted, text, false, nullptr, fieldKind)) << step;
    } else if (kind < 16) {
      ASSERT_TRUE(direct->AppendParagraphEnd(false)) << step;
      ASSERT_TRUE(markViaEmitter(*emitted)) << step;
      if (value % 5 == 0) {
        for (auto* story : {direct.get(), emitted.get()}) {
          AssignSprmValue<CSprmPJc80>(story->currentParagraph->sprms, static_cast<uint8_t>(value % 3));
        }
      }
    } else if (kind == 16 && value % 4 == 0) {
      // Both stories take the same operation here, as for the anchors below. These steps do not
      // compare it with the emitter; they bring both stories into states the other steps must cope
      // with.
      ASSERT_TRUE(direct->StartParagraphRun()) << step;
      ASSERT_TRUE(emitted->StartParagraphRun()) << step;
    } else if (kind == 16) {
      ASSERT_TRUE(direct->AppendShapeAnchor(false)) << step;
      ASSERT_TRUE(emitted->AppendShapeAnchor(false)) << step;
    } else if (kind == 17 && value == 0) {
      // An 8-bit last piece forces the next text into a piece of its own, which is what makes the
      // check for more than one piece at the end hold.
      direct->pieces.back().fCompressed = 1;
      emitted->pieces.back().fCompressed = 1;
    } else if (kind == 19 && value % 4 == 0) {
      // An edit of an earlier run or paragraph record of the last groups
      // (as a setter of a run made before may make), or of a run in
      // another story, between a new run and its text.
      for (auto* story : {direct.get(), emitted.get()}) {
        // The choice stays inside the last group, whose size the next text depends on. The step
        // number serves as the spacing, so edited runs tend to end up with lists no other run has.
        auto& characters = story->characterGroups.back()->runs;
        auto& paragraphs = story->paragraphGroups.back()->runs;
        if (value % 8 == 0) {
          AssignSprmValue<CSprmCDxaSpace>(characters[value % characters.size()]->sprms,
                                          static_cast<uint16_t>(step), story->runSprms.get());
        } else {
          AssignSprmValue<CSprmPJc80>(paragraphs[value % paragraphs.size()]->sprms, static_cast<uint8_t>(step % 3));
        }
      }
      other->StartCharacterRun(false);
    } else {
      for (auto* story : {direct.get(), emitted.get()}) {
        if (story->currentCharacter) {
          AssignSprmValue<CSprmCKul>(story->currentCharacter->sprms, static_cast<uint8_t>(value % 4),
                                     story->runSprms.get());
        }
      }
    }
    ASSERT_EQ(positionOf(*direct, direct->currentCharacter), positionOf(*emitted, emitted->currentCharacter))
        << step;
    ASSERT_EQ(paragraphPosition(*direct, direct->currentParagraph),
              paragraphPosition(*emitted, emitted->currentParagraph))
        << step;
    ASSERT_EQ(direct->currentAnchor == nullptr, emitted->currentAnchor == nullptr) << step;
  }
  ASSERT_EQ(direct->characterGroups.size(), emitted->characterGroups.size());
  // Guards the test itself: if the groups never split, the comparison below would say nothing
  // about where splits go.
  EXPECT_GT(direct->characterGroups.size(), 3u);
  for (size_t g = 0; g < direct->characterGroups.size(); ++g) {
    const auto& a = direct->characterGroups[g]->runs;
    const auto& b = emitted->characterGroups[g]->runs;
    ASSERT_EQ(a.size(), b.size()) << g;
    for (size_t k = 0; k < a.size(); ++k) {
      EXPECT_EQ(a[k]->text, b[k]->text) << g << " " << k;
      EXPECT_EQ(ListBytes(a[k]->sprms), ListBytes(b[k]->sprms)) << g << " " << k;
      EXPECT_EQ(a[k]->runKind, b[k]->runKind) << g << " " << k;
    }
    EXPECT_LT(GetChpxFkpSize(*direct->characterGroups[g]), 512u) << g;
  }
  ASSERT_EQ(direct->paragraphGroups.size(), emitted->paragraphGroups.size());
  for (size_t g = 0; g < direct->paragraphGroups.size(); ++g) {
    const auto& a = direct->paragraphGroups[g]->runs;
    const auto& b = emitted->paragraphGroups[g]->runs;
    ASSERT_EQ(a.size(), b.size()) << g;
    for (size_t k = 0; k < a.size(); ++k) {
      EXPECT_EQ(a[k]->text, b[k]->text) << g << " " << k;
      EXPECT_EQ(ListBytes(a[k]->sprms), ListBytes(b[k]->sprms)) << g << " " << k;
    }
  }
  ASSERT_EQ(direct->pieces.size(), emitted->pieces.size());
  EXPECT_GT(direct->pieces.size(), 1u);
  for (size_t k = 0; k < direct->pieces.size(); ++k) {
    EXPECT_EQ(direct->pieces[k].text, emitted->pieces[k].text) << k;
    EXPECT_EQ(direct->pieces[k].fCompressed, emitted->pieces[k].fCompressed) << k;
    const auto& marksA = direct->pieces[k].fieldMarks;
    const auto& marksB = emitted->pieces[k].fieldMarks;
    ASSERT_EQ(marksA.size(), marksB.size()) << k;
    for (size_t m = 0; m < marksA.size(); ++m) {
      EXPECT_EQ(marksA[m].start, marksB[m].start);
      EXPECT_EQ(marksA[m].end, marksB[m].end);
      EXPECT_EQ(marksA[m].kind, marksB[m].kind);
    }
  }
  ASSERT_EQ(direct->sections.size(), emitted->sections.size());
  EXPECT_EQ(direct->sections.back()->text, emitted->sections.back()->text);
  ASSERT_EQ(direct->shapeAnchors.size(), emitted->shapeAnchors.size());
  for (size_t k = 0; k < direct->shapeAnchors.size(); ++k) {
    EXPECT_EQ(direct->shapeAnchors[k]->text, emitted->shapeAnchors[k]->text) << k;
  }
}

// The main story takes the sizes of its last groups from what changed
// since it last asked. Here, between a new run and its text, earlier runs
// (or paragraph records) that shared one list get lists of their own,
// which takes the nearly full group past a page: the text must then go
// behind a split, as the emitter places it, and no group may pass a page.
TEST(StoryOperations, EarlierRecordsEditedBetweenANewRunAndItsTextAreCounted) {
  for (const int kind : {0, 1, 2}) {
    // The edits are made on this thread, or (for character runs) on
    // another one that hands the story back.
    const bool paragraphs = kind == 1;
    const bool elsewhere = kind == 2;
    SCOPED_TRACE(kind == 0 ? "character runs" : kind == 1 ? "paragraph records" : "character runs, other thread");
    auto story = FreshStory(W());
    CSprmPool* pool = story->runSprms.get();
    // True once the last group counts 392 bytes or more, so that fewer than 121 are left to the
    // limit. The runs added up to then share their lists and cost little each.
    auto nearlyFull = [&] {
      return paragraphs ? GetPapxFkpSize(*story->paragraphGroups.back()) + 120 >= 512
                        : GetChpxFkpSize(*story->characterGroups.back()) + 120 >= 512;
    };
    while (!nearlyFull()) {
      ASSERT_TRUE(story->StartCharacterRun(false));
      ASSERT_TRUE(story->AppendText(W(1, U'a'), false, 0));
      if (paragraphs) {
        ASSERT_TRUE(story->AppendParagraphEnd(false));
      }
    }
    // Counted before the new run is opened, so the later check for exactly one more group covers
    // the run and its text together.
    const size_t characterGroups = story->characterGroups.size();
    const size_t paragraphGroups = story->paragraphGroups.size();
    ASSERT_TRUE(story->StartCharacterRun(false));
    // Twelve runs get two values each that differ from run to run, 100 to 111. What was stored
    // once for all of them is now needed twelve times, with the two new entries on top, which is
    // more than the space left. The last group must hold at least twelve runs.
    auto edit = [&] {
      for (uint16_t k = 0; k < 12; ++k) {
        if (paragraphs) {
          auto& runs = story->paragraphGroups.back()->runs;
          AssignSprmValue<CSprmPDxaLeft>(runs[k]->sprms, static_cast<uint16_t>(100 + k));
          AssignSprmValue<CSprmPDyaBefore>(runs[k]->sprms, static_cast<uint16_t>(100 + k));
        } else {
          auto& runs = story->characterGroups.back()->runs;
          AssignSprmValue<CSprmCDxaSpace>(runs[k]->sprms, static_cast<uint16_t>(100 + k), pool);
          AssignSprmValue<CSprmCHps>(runs[k]->sprms, static_cast<uint16_t>(100 + k), pool);
        }
      }
    };
    if (elsewhere) {
      std::thread other(edit);
      // Joining before the story is used again means that the two threads do not touch it at the
      // same time, and that the edits are visible to the AppendText below.
      other.join();
    } else {
      edit();
    }
    ASSERT_TRUE(story->AppendText(W(1, U'b'), false, 0));
    if (paragraphs) {
      EXPECT_EQ(story->paragraphGroups.size(), paragraphGroups + 1);
    } else {
      EXPECT_EQ(story->characterGroups.size(), characterGroups + 1);
    }
    for (const auto& group : story->characterGroups) EXPECT_LT(GetChpxFkpSize(*group), 512u);
    for (const auto& group : story->paragraphGroups) EXPECT_LT(GetPapxFkpSize(*group), 512u);
    EXPECT_EQ(story->characterGroups.back()->runs.back()->text, W());
  }
}

// Runs added one after another at the main story's end, each given its
// own spacing (a list of its own) or one of a few shared sizes, each
// followed by its text: the story must split its character groups
// exactly where the emitter, asked the same, splits them, also over long
// stretches without a paragraph mark.
TEST(StoryOperations, NewRunsWithOwnAndSharedListsSplitWhereTheEmitterSplits) {
  auto direct = FreshStory(W());
  auto emitted = FreshStory(W());
  // The emitter's form of StartCharacterRun without a filter. The two sprms must go in here in the
  // same order as the operation adds them, since the final comparison is byte by byte.
  auto emitRun = [](WordDocumentProperties& story) {
    CEmitRequest request;
    request.closingText = story.text;
    request.splitCharacter = 1;
    if (!story.EmitText(request, W(), 0, 0)) return false;
    story.SetCurrentEntries(request);
    AssignSprmValue<CSprmCRsidText>(story.currentCharacter->sprms, kRsidText, story.runSprms.get());
    AssignSprmValue<CSprmCIdctHint>(story.currentCharacter->sprms, 1, story.runSprms.get());
    return true;
  };
  auto emitText = [](WordDocumentProperties& story, const W& text) {
    CEmitRequest request;
    request.closingText = story.text;
    request.characterPredicate = [](const std::shared_ptr<CChpxRun>&) { return true; };
    if (!story.EmitText(request, text, 0, 0)) return false;
    story.SetCurrentEntries(request);
    return true;
  };
  for (int step = 0; step < 4000; ++step) {
    // Stretches of runs with lists of their own, of shared lists, and of
    // both in turn; each story's run, its properties and its text go in
    // one after another, as the page builder writes them.
    const int stretch = (step / 150) % 3;
    const bool own = stretch == 0 || (stretch == 2 && step % 2 == 0);
    const W text(1 + step % 3, U'x');
    for (auto* story : {direct.get(), emitted.get()}) {
      if (story == direct.get()) {
        ASSERT_TRUE(story->StartCharacterRun(false)) << step;
      } else {
        ASSERT_TRUE(emitRun(*story)) << step;
      }
      if (own) {
        AssignSprmValue<CSprmCDxaSpace>(story->currentCharacter->sprms, static_cast<uint16_t>(step),
                                        story->runSprms.get());
      } else {
        AssignSprmValue<CSprmCHps>(story->currentCharacter->sprms, static_cast<uint16_t>(20 + step % 3),
                                   story->runSprms.get());
      }
      if (story == direct.get()) {
        ASSERT_TRUE(story->AppendText(text, false, 0)) << step;
      } else {
        ASSERT_TRUE(emitText(*story, text)) << step;
      }
    }
  }
  ASSERT_EQ(direct->characterGroups.size(), emitted->characterGroups.size());
  EXPECT_GT(direct->characterGroups.size(), 20u);
  for (size_t g = 0; g < direct->characterGroups.size(); ++g) {
    const auto& a = direct->characterGroups[g]->runs;
    const auto& b = emitted->characterGroups[g]->runs;
    ASSERT_EQ(a.size(), b.size()) << g;
    for (size_t k = 0; k < a.size(); ++k) EXPECT_EQ(ListBytes(a[k]->sprms), ListBytes(b[k]->sprms)) << g << " " << k;
    // The limit is checked for groups that already have another behind them; the last one is still
    // open.
    if (g + 1 < direct->characterGroups.size()) {
      EXPECT_LT(GetChpxFkpSize(*direct->characterGroups[g]), 512u) << g;
    }
  }
}

// Runs holding one shared list vector, every other run a list of its own:
// a run holding the very list of a run before it shares that run's CHPX
// only when every modifier of the list equals itself. With a modifier
// equal to nothing (not even itself) each such run takes a CHPX of its
// own, and the story must split its character groups exactly where the
// emitter, asked the same, splits them.
TEST(StoryOperations, RunsHoldingOneListShareItsChpxOnlyWhenTheListEqualsItself) {
  auto size = std::make_shared<CSprmCHps>();
  size->value = 24;
  const struct {
    const char* name;
    SprmList list;
  } cases[] = {
      {"self-equal", {size}},
      {"equal to nothing", {size, std::make_shared<CGenericSprm>(0x0802, std::vector<uint8_t>{1})}},
  };
  for (const auto& c : cases) {
    auto direct = FreshStory(W());
    auto emitted = FreshStory(W());
    // One vector serves both stories and all even steps. Nothing may change it in place: the odd
    // steps' spacing has to go into a list of the run's own, or every run holding the vector would
    // change with it.
    auto shared = std::make_shared<SprmList>(c.list);
    for (int step = 0; step < 2000; ++step) {
      for (auto* story : {direct.get(), emitted.get()}) {
        if (story == direct.get()) {
          ASSERT_TRUE(story->StartCharacterRun(false)) << c.name << " " << step;
        } else {
          CEmitRequest request;
          request.closingText = story->text;
          request.splitCharacter = 1;
          ASSERT_TRUE(story->EmitText(request, W(), 0, 0)) << c.name << " " << step;
          story->SetCurrentEntries(request);
          AssignSprmValue<CSprmCRsidText>(story->currentCharacter->sprms, kRsidText, story->runSprms.get());
          AssignSprmValue<CSprmCIdctHint>(story->currentCharacter->sprms, 1, story->runSprms.get());
        }
        if (step % 2 == 0) {
          // Share replaces the whole list, including the rsid and the hint just added, so the even
          // runs hold the same vector and not merely equal entries.
          story->currentCharacter->sprms.Share(shared);
        } else {
          AssignSprmValue<CSprmCDxaSpace>(story->currentCharacter->sprms, static_cast<uint16_t>(step % 7),
                                          story->runSprms.get());
        }
        if (story == direct.get()) {
          ASSERT_TRUE(story->AppendText(W(1, U'x'), false, 0)) << c.name << " " << step;
        } else {
          CEmitRequest request;
          request.closingText = story->text;
          request.characterPredicate = [](const std::shared_ptr<CChpxRun>&) { return true; };
          ASSERT_TRUE(story->EmitText(request, W(1, U'x'), 0, 0)) << c.name << " " << step;
          story->SetCurrentEntries(request);
        }
      }
    }
    ASSERT_EQ(direct->characterGroups.size(), emitted->characterGroups.size()) << c.name;
    EXPECT_GT(direct->characterGroups.size(), 2u) << c.name;
    for (size_t g = 0; g < direct->characterGroups.size(); ++g) {
      EXPECT_EQ(direct->characterGroups[g]->runs.size(), emitted->characterGroups[g]->runs.size()) << c.name << " " << g;
      EXPECT_LT(GetChpxFkpSize(*direct->characterGroups[g]), 512u) << c.name << " " << g;
    }
  }
}

TEST(StoryOperations, ExpandedRowEndThatDoesNotMatchChangesNothing) {
  auto story = FreshStory();
  // Passing true asks for a different text at the story's end than the lone paragraph mark there.
  // The call reports false, adds no run and leaves a current run in place.
  EXPECT_FALSE(story->StartCharacterRun(true));
  EXPECT_EQ(CharacterTexts(*story), std::vector<W>{kPara});
  EXPECT_NE(story->currentCharacter, nullptr);
}

TEST(StoryOperations, FieldBeginAndEnd) {
  auto story = FreshStory();
  story->StartCharacterRun(false);
  auto bold = std::make_shared<CSprmCFBold>();
  story->currentCharacter->sprms.Edit().push_back(bold);
  ASSERT_TRUE(story->AppendFieldBegin(false));
  const auto& runs = story->characterGroups[0]->runs;
  // The begin mark fills the current run, and a new empty run opens behind it for the field's
  // text. That run takes over the bold, the same object, but not the 0x0855 sprm, which belongs to
  // the mark alone.
  ASSERT_EQ(CharacterTexts(*story), (std::vector<W>{W(1, kFieldBegin), U"", kPara}));
  EXPECT_EQ(story->currentCharacter, runs[1]);
  EXPECT_EQ(runs[1]->sprms.back(), bold);
  EXPECT_EQ(runs[0]->sprms.back()->GetClassCode(), 0x0855);
  ASSERT_EQ(story->pieces[0].fieldMarks.size(), 1u);
  EXPECT_EQ(story->pieces[0].fieldMarks[0].kind, 19u);
  // The begin mark covers 0 to 1 with kind 19. "EQ" is sent with the same kind and so stretches
  // that mark to 3, while the field end has kind 21 and gets a second mark.
  story->AppendText(U"EQ", false, 19);
  ASSERT_TRUE(story->AppendFieldEnd(false));
  EXPECT_EQ(story->currentCharacter->text, W(1, kFieldEnd));
  EXPECT_EQ(story->currentCharacter->sprms.size(), 2u);
  ASSERT_EQ(story->pieces[0].fieldMarks.size(), 2u);
  EXPECT_EQ(story->pieces[0].fieldMarks[0].end, 3u);
  EXPECT_EQ(story->pieces[0].fieldMarks[1].kind, 21u);
}

TEST(StoryOperations, ShapeAnchorGrowsWithLaterText) {
  auto story = FreshStory();
  ASSERT_TRUE(story->AppendShapeAnchor(false));
  ASSERT_EQ(story->shapeAnchors.size(), 1u);
  EXPECT_EQ(story->currentCharacter->runKind, kRunAnchor);
  EXPECT_EQ(story->currentCharacter->sprms.size(), 6u);
  story->StartCharacterRun(false);
  story->AppendText(U"ab", false, 0);
  // The anchor's text is not closed after its mark: text added later, even in a new run, is added
  // to it as well.
  EXPECT_EQ(story->shapeAnchors[0]->text, W(1, kAnchorMark) + U"ab");
}

TEST(StoryOperations, BreaksAndSections) {
  auto story = FreshStory();
  story->AppendText(U"text", false, 0);
  ASSERT_TRUE(story->AppendBreak(false));
  EXPECT_EQ(story->sections.size(), 1u);
  ASSERT_TRUE(story->AppendBreak(true));
  ASSERT_EQ(story->sections.size(), 2u);
  // The page break ends the first section as its mark; the section break
  // then opens the new one.
  EXPECT_EQ(story->sections[0]->text, W(U"text") + kBreakMark);
  EXPECT_EQ(story->sections[1]->text, W(1, kBreakMark) + kPara);
  // The ten sprms a fresh section has, plus 0x3009, which has to stand first.
  ASSERT_EQ(story->sections[1]->sprms.size(), 11u);
  EXPECT_EQ(story->sections[1]->sprms[0]->GetClassCode(), 0x3009);
  EXPECT_EQ(story->currentParagraph, story->LastParagraphRun());
  ASSERT_TRUE(story->AppendColumnBreak());
  auto rsid = std::dynamic_pointer_cast<CSprmCRsidText>(story->currentCharacter->sprms.back());
  ASSERT_NE(rsid, nullptr);
  EXPECT_EQ(rsid->value, kRsidColumnBreak);
}

// The main story takes its text at its end (no closing text). A paragraph
// that got no text before its mark keeps its own record and properties;
// the mark does not join the paragraph before it.
TEST(StoryOperations, EmptyParagraphOfAnOpenStoryEndsItsOwnRecord) {
  auto story = FreshStory(W());
  story->AppendText(U"A", false, 0);
  ASSERT_TRUE(story->AppendParagraphEnd(false));
  // After the mark behind "A" this is the record opened for the next paragraph, still without
  // text. The -500 set on it tells it apart from the record before, so the check below shows which
  // record the second mark ended.
  auto empty = story->LastParagraphRun();
  ASSERT_NE(empty, nullptr);
  EnsureDyaLineSprm(*empty)->value = Lspd{-500, 0};
  ASSERT_TRUE(story->AppendParagraphEnd(false));
  story->AppendText(U"C", false, 0);
  EXPECT_EQ(ParagraphTexts(*story), (std::vector<W>{W(U"A") + kPara, kPara, U"C"}));
  const auto& runs = story->paragraphGroups[0]->runs;
  auto line = std::dynamic_pointer_cast<CSprmPDyaLine>(runs[1]->sprms.empty() ? nullptr : runs[1]->sprms.back());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->value, (Lspd{-500, 0}));
  EXPECT_EQ(StoryText(*story), W(U"A") + kPara + kPara + U"C");
}

// A new paragraph record without a character: the record before keeps its
// text and properties, the next text goes into a plain record.
TEST(StoryOperations, StartParagraphRunSplitsWithoutText) {
  auto story = FreshStory(W());
  story->AppendText(U"A", false, 0);
  ASSERT_TRUE(story->AppendParagraphEnd(false));
  story->AppendText(U"B", false, 0);
  auto before = story->LastParagraphRun();
  EnsureDyaLineSprm(*before)->value = Lspd{-300, 0};
  ASSERT_TRUE(story->StartParagraphRun());
  story->AppendText(U"C", false, 0);
  EXPECT_EQ(ParagraphTexts(*story), (std::vector<W>{W(U"A") + kPara, U"B", U"C"}));
  EXPECT_EQ(StoryText(*story), W(U"A") + kPara + U"BC");
  const auto& runs = story->paragraphGroups[0]->runs;
  // Looks at the last entry alone and gives {0, 0} for an empty list or another kind of sprm, so a
  // record whose spacing is not at the end fails the comparison instead of crashing the test.
  auto line = [](const CPapxRun& run) {
    auto sprm = run.sprms.empty() ? nullptr : std::dynamic_pointer_cast<CSprmPDyaLine>(run.sprms.back());
    return sprm ? sprm->value : Lspd{0, 0};
  };
  EXPECT_EQ(line(*runs[1]), (Lspd{-300, 0}));
  EXPECT_EQ(line(*runs[2]), (Lspd{144, 1}));
}

TEST(FkpFitting, SizeThresholdAndSplitOrder) {
  // A group of 511 bytes stays; one that is too large splits into groups
  // that keep the runs in order.
  PapxGroups groups = {std::make_shared<CPapxGroup>()};
  for (int k = 0; k < 29; ++k) groups[0]->runs.push_back(PapxRun(W(1, static_cast<char32_t>('a' + k))));
  auto data = std::make_shared<CByteVectorStream>(0u);
  WordDocumentProperties::SplitParagraphGroups(groups, data);
  EXPECT_EQ(groups.size(), 1u);  // 29 runs sharing one empty PAPX: 120 + 377 + 5 = 502
  // One more run adds 4 bytes to the 120 and 13 to the 377, so the 30 runs would take 124 + 390 +
  // 5 = 519 bytes and no longer fit one page.
  groups[0]->runs.push_back(PapxRun(U"!"));
  WordDocumentProperties::SplitParagraphGroups(groups, data);
  ASSERT_EQ(groups.size(), 2u);
  W order;
  for (const auto& g : groups) {
    EXPECT_LT(GetPapxFkpSize(*g), 512u);
    for (const auto& r : g->runs) order += r->text;
  }
  EXPECT_EQ(order, U"abcdefghijklmnopqrstuvwxyz{|}!");
}

TEST(FkpFitting, OversizedParagraphRunGoesToData) {
  for (bool inTable : {false, true}) {
    auto run = PapxRunWithSprms(90);
    SprmList tableMarks;
    if (inTable) {
      tableMarks = {std::make_shared<CSprmPFInTable>(), std::make_shared<CSprmPItap>()};
      run->sprms.Edit().insert(run->sprms.end(), tableMarks.begin(), tableMarks.end());
    }
    // 90 entries of 6 bytes make 540. In a table the two marks add a code and one byte, 3, and a
    // code and four bytes, 6, for 549: they are written to the data as well, although they also
    // stay in the run.
    const size_t grpprlBytes = 90 * 6 + (inTable ? 3 + 6 : 0);
    PapxGroups groups = {std::make_shared<CPapxGroup>()};
    groups[0]->runs.push_back(run);
    auto data = std::make_shared<CByteVectorStream>(0u);
    // Bytes already in the stream make the record start at 3 and not at 0, so the operand below
    // shows that the position is really taken from the stream.
    const uint8_t prefix[3] = {1, 2, 3};
    data->Write(prefix, 3);
    WordDocumentProperties::SplitParagraphGroups(groups, data);
    EXPECT_EQ(groups.size(), 1u);  // no group without runs
    ASSERT_EQ(run->sprms.size(), inTable ? 3u : 1u);
    EXPECT_EQ(run->sprms[0]->GetClassCode(), inTable ? 0x646B : 0x6646);
    EXPECT_EQ(run->sprms[0]->GetOperand().operand, (std::vector<uint8_t>{3, 0, 0, 0}));
    if (inTable) {
      EXPECT_EQ(run->sprms[1], tableMarks[0]);
      EXPECT_EQ(run->sprms[2], tableMarks[1]);
    }
    const auto& bytes = data->WrittenBytes();
    ASSERT_EQ(bytes.size(), 3 + 2 + grpprlBytes);
    // The record opens with the length of the sprms in two bytes, low byte first: 540 is 1C 02.
    // The bytes 12 64 behind it are the code 0x6412 of the first line spacing sprm, so the list
    // starts right after the length.
    EXPECT_EQ(bytes[3] | bytes[4] << 8, static_cast<int>(grpprlBytes));
    EXPECT_EQ(bytes[5], 0x12);
    EXPECT_EQ(bytes[6], 0x64);
  }
}

// Unlike the paragraph split, this one is given no data stream to move properties into. A single
// run also leaves nothing to split off, so throwing is the way out.
TEST(FkpFitting, CharacterRunTooLargeForAnyPageThrows) {
  ChpxGroups groups = {std::make_shared<CChpxGroup>()};
  auto run = std::make_shared<CChpxRun>();
  run->text = U"a";
  for (int k = 0; k < 90; ++k) run->sprms.Edit().push_back(std::make_shared<CSprmCRsidText>());
  groups[0]->runs.push_back(run);
  EXPECT_THROW(WordDocumentProperties::SplitCharacterGroups(groups), std::exception);
}

TEST(FkpFitting, MergeNeighboursSkipsLoneMarks) {
  std::vector<std::shared_ptr<CChpxRun>> runs;
  for (const W& t : {W(U"a"), W(U"b"), kPara, W(U"c")}) {
    auto run = std::make_shared<CChpxRun>();
    run->text = t;
    runs.push_back(run);
  }
  // The runs have no properties, so it is the text that decides: "a" and "b" become one run, and
  // the lone paragraph mark joins neither the run before nor the one behind, which leaves "ab",
  // the mark and "c".
  MergeCharacterRunsInGroup(runs);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0]->text, U"ab");
}

TEST(StoryHostile, HundredThousandRunsStayWithinPages) {
  auto story = FreshStory();
  for (int k = 0; k < 100000; ++k) {
    ASSERT_TRUE(story->StartCharacterRun(false));
    auto bold = std::make_shared<CSprmCFBold>();
    // The value switches between 0 and 1, so neighbouring runs differ. The bold is pushed on
    // without looking for an earlier one; the limit below would not hold if these entries piled up
    // from run to run.
    bold->value = static_cast<uint8_t>(k & 1);
    story->currentCharacter->sprms.Edit().push_back(bold);
    ASSERT_TRUE(story->AppendText(U"ab", false, 0));
  }
  uint64_t runs = 0;
  W all;
  for (const auto& group : story->characterGroups) {
    EXPECT_LT(GetChpxFkpSize(*group), 512u);
    runs += group->runs.size();
    for (const auto& run : group->runs) all += run->text;
  }
  // The 100000 started runs and the closing one. The text length follows the same way: two
  // characters per run and the closing mark make 200001.
  EXPECT_EQ(runs, 100001u);
  EXPECT_EQ(all, StoryText(*story));
  EXPECT_EQ(WordDocumentProperties::GetTextLength(story->pieces), 200001u);
}

}  // namespace
