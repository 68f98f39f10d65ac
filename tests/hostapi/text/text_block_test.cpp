// The block object over real pages: transforms of a whole block seen by
// pdftotext -bbox-layout in the saved file (moved, turned, doubled), a
// paragraph split, paragraphs copied and pasted back, offsets written
// back, identity of handles, and the block's views: its paragraph and
// line-pattern collections and the read-only list of its page objects.
// Each edit is checked against the content bytes: Undo gives the bytes of
// before, Redo the edited ones.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "api/public/pdf_text_editor.h"
#include "api/public/pdf_text_position.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_page_object_ref.h"
#include "hostapi/pageobjects/page_objects.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "tests/hostapi/text/text_block_fixture.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/page_position.h"
#include "hostapi/text/text_block_ids.h"

namespace {

using text_block_test::Held;
using textedit::CBaseBlock;
using textedit::CTextCursor;

// The word list is read from the corpus file when the page is opened, so it keeps showing the
// state before any edit. `platform` and `document` are borrowed from built.loaded and are good
// only while this Page lives.
struct Page {
  textedit_test::BuiltPage built;
  std::vector<textedit_test::ToolWordBox> words;
  CPdfiumPage* platform = nullptr;
  CEngineDocument* document = nullptr;
};

Page Open(const std::string& file, int index) {
  Page page;
  page.built = textedit_test::BuildCorpusPage(file, index);
  // On failure the other pointers stay null and the word list empty, which is why tests assert
  // built.model before anything else.
  if (!page.built.model) return page;
  page.platform = page.built.loaded->Platform();
  page.document = page.built.loaded->document.get();
  page.words = textedit_test::PdftotextWordBoxes(vantrel::testing::CorpusPath(file), index);
  return page;
}

// Makes a new handle at each call, even for the same block. The result is null if nothing was
// created, and the caller holds it in a Held, which releases it.
CPdfTextBlock* Wrap(CBaseBlock* block) {
  IPdfTextBlock* object = nullptr;
  CreateTextBlockObject(&object, block);
  return static_cast<CPdfTextBlock*>(object);
}

// --- Transforms ---

struct TransformCase {
  // Used both as the test's suffix and in the scratch file's name, so it must differ from case to
  // case and hold only letters, digits or underscores.
  const char* name;
  int kind;  // 0 translate (0, -50), 1 rotate 90 about the origin corner, 2 scale 2 about it
  // The largest difference, in points, allowed on any edge of the word's box in the saved file.
  double tolerance;
};

class BlockTransformOnCorpus : public ::testing::TestWithParam<TransformCase> {};

// The same transform is applied twice: by the block in the engine, and as the matrix m to the
// word's old box. The saved file must agree with the second.
TEST_P(BlockTransformOnCorpus, WordsMoveTurnOrGrowWithTheBlockAndUndoRestoresTheBytes) {
  const TransformCase c = GetParam();
  // Must be the height of this page in points, since boxes are flipped between the downward y of
  // pdftotext and the upward y of page space with it.
  const double height = 792;
  Page page = Open("lo-report.pdf", 0);
  ASSERT_TRUE(page.built.model);
  const auto picked = text_block_test::PickBlock(page.built.model.get(), page.words, 2);
  ASSERT_TRUE(picked.block);
  const std::string outside = text_block_test::WordOutside(page.built.model.get(), picked.block, page.words);
  ASSERT_FALSE(outside.empty());
  Held<CPdfTextBlock> block(Wrap(picked.block));
  ASSERT_TRUE(block);
  // Taken before the edit; these are the bytes that Undo has to bring back.
  const std::string before = textedit_test::Generate(page.platform);

  // Turned and scaled about the picked word's centre, so that the word
  // stays on the page.
  const auto* old = text_block_test::FindWord(page.words, picked.word);
  ASSERT_TRUE(old);
  // A word at x 100 to 140 and y 200 to 212 in the tool's list has its centre at x 120 and,
  // flipped, at y 792 - 206 = 586.
  const float cx = static_cast<float>((old->box[0] + old->box[2]) / 2);
  const float cy = static_cast<float>(height - (old->box[1] + old->box[3]) / 2);
  // Read now because the handle reports the block as it is at the time of the call.
  const PdfQuad bounds = block->GetBounds();
  CPdfiumMatrix m;
  Held<IPdfEditStep> step;
  if (c.kind == 0) {
    // The last two numbers are the shift. In page space -50 is down the page, so the word's y in
    // the tool's list must grow by 50.
    m = CPdfiumMatrix(1, 0, 0, 1, 0, -50);
    step.p = block->Translate(nullptr, 0, -50);
  } else if (c.kind == 1) {
    // The factors act from left to right: centre to the origin, quarter turn, back again. The
    // middle matrix sends (10, 0) to (0, 10), which is counter-clockwise, so a word 40 wide and 12
    // high becomes 12 wide and 40 high. In another order the word would turn about the page's
    // origin and leave its place.
    m = CPdfiumMatrix(1, 0, 0, 1, -cx, -cy) * CPdfiumMatrix(0, 1, -1, 0, 0, 0) * CPdfiumMatrix(1, 0, 0, 1, cx, cy);
    step.p = block->Rotate(nullptr, cx, cy, 90);
  } else {
    // About a centre at x 120, a word from 100 to 140 grows to 80 to 160, with its centre unmoved.
    m = CPdfiumMatrix(1, 0, 0, 1, -cx, -cy) * CPdfiumMatrix(2, 0, 0, 2, 0, 0) * CPdfiumMatrix(1, 0, 0, 1, cx, cy);
    step.p = block->Scale(nullptr, cx, cy, 2, 2);
  }
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  // The handle still names its block: its lines now run up the page after
  // the rotation, its corner moved with the translation.
  const PdfPoint direction = block->GetLineDirection();
  // The direction is a unit vector: the quarter turn makes (1, 0) into (0, 1), while doubling the
  // size leaves it at (1, 0) and not (2, 0).
  EXPECT_NEAR(direction.x, c.kind == 1 ? 0 : 1, 1e-5);
  EXPECT_NEAR(direction.y, c.kind == 1 ? 1 : 0, 1e-5);
  // Lines that run up the page after a rotation do not count as vertical text.
  EXPECT_FALSE(block->IsVertical());
  if (c.kind == 0) {
    const PdfQuad moved = block->GetBounds();
    EXPECT_NEAR(moved.points[0].x, bounds.points[0].x, 0.01);
    EXPECT_NEAR(moved.points[0].y, bounds.points[0].y - 50, 0.01);
  }

  // Kept for the comparison after Redo, which must give exactly these bytes again.
  const std::string edited = textedit_test::Generate(page.platform);
  const std::string saved = textedit_test::SaveToScratch(page.document, std::string("block-") + c.name + ".pdf");
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(text_block_test::QpdfCheck(saved), 0);
  const auto after = textedit_test::PdftotextWordBoxes(saved, 0);
  const auto* now = text_block_test::FindWord(after, picked.word);
  ASSERT_TRUE(now) << picked.word;
  const auto expected = text_block_test::MapBox(*old, m, height);
  EXPECT_TRUE(text_block_test::BoxesNear(*now, expected, c.tolerance))
      << picked.word << ": " << text_block_test::BoxText(*now) << " against " << text_block_test::BoxText(expected);
  // Words of other blocks stay.
  const auto* stay = text_block_test::FindWord(after, outside);
  ASSERT_TRUE(stay) << outside;
  // Much tighter than the case's tolerance, as nothing in other blocks may move. The inner lookup
  // cannot be null, because `outside` was chosen from this same list.
  EXPECT_TRUE(text_block_test::BoxesNear(*stay, *text_block_test::FindWord(page.words, outside), 0.01));

  // A step is either done or undone. The second Undo has to fail, and that failure must not keep
  // Redo from working.
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(page.platform), before);
  EXPECT_FALSE(step->Undo(nullptr));
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(textedit_test::Generate(page.platform), edited);
}

// The lambda names the cases translate, rotate and scale, in place of the numbers gtest would give
// them.
INSTANTIATE_TEST_SUITE_P(Kinds, BlockTransformOnCorpus,
                         ::testing::Values(TransformCase{"translate", 0, 0.5}, TransformCase{"rotate", 1, 1.5},
                                           TransformCase{"scale", 2, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Paragraph edits ---

TEST(TextBlock, SplitParagraphMakesOneMoreParagraphAndLeavesTheCaretBeforeIt) {
  Page page = Open("lo-report.pdf", 0);
  ASSERT_TRUE(page.built.model);
  // A paragraph whose first line holds at least three items.
  CBaseBlock* block = nullptr;
  int32_t paragraph = -1;
  for (CBaseBlock* b : text_block_test::AllBlocks(page.built.model.get())) {
    // The test on `block` here and the break further down stop both loops at the first match, so
    // `paragraph` is an index into the block that was found.
    for (size_t p = 0; p < b->paragraphs.size() && !block; ++p) {
      const auto& lines = b->paragraphs[p]->lines;
      // With five items the split before item 2 has text on both sides: items 0 and 1 stay behind,
      // and items 2 to 4 at least move on.
      if (!lines.empty() && lines[0]->items.size() >= 5 && lines[0]->items[2]->IsWord()) {
        block = b;
        paragraph = static_cast<int32_t>(p);
      }
    }
    if (block) break;
  }
  ASSERT_TRUE(block);
  // Copied as a string before the edit, because the split carries this item into another
  // paragraph.
  const std::wstring second = textedit_test::ItemText(*block->paragraphs[static_cast<size_t>(paragraph)]->lines[0]->items[2]);
  Held<CPdfTextBlock> object(Wrap(block));
  const int64_t count = object->GetParagraphCount();
  const std::string before = textedit_test::Generate(page.platform);

  // Character -1 of item 2 is the place just before that word, so the new paragraph has to begin
  // with it.
  CTextCursor cursor = text_block_test::CursorAt(block, paragraph, 0, 2, -1);
  ASSERT_TRUE(cursor.IsValid());
  Held<IPdfEditStep> step(object->SplitParagraphAt(&cursor));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  EXPECT_EQ(object->GetParagraphCount(), count + 1);
  // The cursor is passed by address and rewritten: it comes back at the start of the new
  // paragraph, one index further, and has to be usable for the next edit.
  EXPECT_EQ(cursor.position.paragraphIndex, paragraph + 1);
  EXPECT_EQ(cursor.position.charIndex, -1);
  EXPECT_TRUE(cursor.IsValid());
  const std::wstring next = textedit_test::ParagraphText(*block->paragraphs[static_cast<size_t>(paragraph) + 1]);
  // rfind with position 0 looks at the start only, so this asks whether the new paragraph begins
  // with the word.
  EXPECT_EQ(next.rfind(second, 0), 0u) << text_block_test::Ascii(next);
  // The page keeps its words.
  const std::string edited = textedit_test::Generate(page.platform);
  const std::string saved = textedit_test::SaveToScratch(page.document, "block-split.pdf");
  auto words = textedit_test::PdftotextWordBoxes(saved, 0);
  // Multisets ignore order but keep counts: words may land on other lines, yet a lost or doubled
  // one makes the sets differ.
  std::multiset<std::string> had, has;
  for (const auto& w : page.words) had.insert(w.text);
  for (const auto& w : words) has.insert(w.text);
  EXPECT_EQ(has, had);
  // Without a change in the bytes, the Undo comparison below would prove nothing.
  EXPECT_NE(edited, before);

  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(object->GetParagraphCount(), count);
  EXPECT_EQ(textedit_test::Generate(page.platform), before);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(textedit_test::Generate(page.platform), edited);
}

TEST(TextBlock, CopiedParagraphsChangeNothingAndPasteIntoTheBlock) {
  Page page = Open("lo-report.pdf", 0);
  ASSERT_TRUE(page.built.model);
  const auto picked = text_block_test::PickBlock(page.built.model.get(), page.words, 2);
  ASSERT_TRUE(picked.block);
  CBaseBlock* block = picked.block;
  // The paragraph holding the picked word.
  int32_t paragraph = 0;
  for (size_t p = 0; p < block->paragraphs.size(); ++p) {
    // Widening character by character is exact here, because picked words hold only characters 33
    // to 126.
    if (textedit_test::ParagraphText(*block->paragraphs[p]).find(std::wstring(picked.word.begin(), picked.word.end())) !=
        std::wstring::npos) {
      paragraph = static_cast<int32_t>(p);
    }
  }
  Held<CPdfTextBlock> object(Wrap(block));
  const std::string before = textedit_test::Generate(page.platform);
  // The paragraph texts are kept beside the bytes, since copying may change neither the page nor
  // the model.
  const auto texts = textedit_test::ModelParagraphs(*page.built.model);

  // Positions in either order copy the same bytes.
  const CTextCursor start = text_block_test::CursorAt(block, paragraph, 0, 0, -1);
  const CTextCursor end = text_block_test::ParagraphEnd(block, paragraph);
  Held<IPdfBuffer> copied(object->CopyParagraphsBetween(start, end));
  ASSERT_TRUE(copied) << std::hex << GetPdfLastError();
  Held<IPdfBuffer> swapped(object->CopyParagraphsBetween(end, start));
  ASSERT_TRUE(swapped);
  // Both buffers were asserted above; otherwise two missing ones would compare equal as empty
  // lists.
  EXPECT_EQ(text_block_test::BytesOf(copied.get()), text_block_test::BytesOf(swapped.get()));
  EXPECT_EQ(textedit_test::Generate(page.platform), before);
  EXPECT_EQ(textedit_test::ModelParagraphs(*page.built.model), texts);

  // Pasted at the end of the block's last paragraph: the word twice.
  CTextCursor at = text_block_test::ParagraphEnd(block, static_cast<int32_t>(block->paragraphs.size()) - 1);
  Held<IPdfEditStep> step(object->PasteParagraphsAt(&at, copied.get()));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  EXPECT_TRUE(at.IsValid());
  const std::string edited = textedit_test::Generate(page.platform);
  const std::string saved = textedit_test::SaveToScratch(page.document, "block-paste-paragraphs.pdf");
  EXPECT_EQ(text_block_test::QpdfCheck(saved), 0);
  // The picked word stood once on the page, so 2 is the original and one pasted copy; 1 would mean
  // that the paste did not reach the file.
  EXPECT_EQ(text_block_test::CountWord(textedit_test::PdftotextWordBoxes(saved, 0), picked.word), 2) << picked.word;

  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(page.platform), before);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(textedit_test::Generate(page.platform), edited);
}

TEST(TextBlock, ParagraphOffsetsNeedOneValueMoreThanParagraphs) {
  Page page = Open("rl-two-columns.pdf", 0);
  ASSERT_TRUE(page.built.model);
  CBaseBlock* block = nullptr;
  for (CBaseBlock* b : text_block_test::AllBlocks(page.built.model.get())) {
    // Keeps the first block with two or more paragraphs; later ones do not replace it.
    if (b->paragraphs.size() >= 2) block = block ? block : b;
  }
  ASSERT_TRUE(block);
  Held<CPdfTextBlock> object(Wrap(block));
  const std::vector<float> offsets = object->ParagraphOffsets();
  // A block with two paragraphs has three values. The first is the space before the first
  // paragraph; the second is the step to the next one with its sign turned, so an offsetToNext of
  // 30 reads as -30.
  ASSERT_EQ(offsets.size(), block->paragraphs.size() + 1);
  EXPECT_EQ(offsets[0], block->paragraphs[0]->spaceBefore);
  EXPECT_EQ(offsets[1], -block->paragraphs[0]->offsetToNext);
  const std::string before = textedit_test::Generate(page.platform);
  // One value too few, one too many and none at all: for three offsets, lists of 2, 4 and 0.
  for (size_t n : {offsets.size() - 1, offsets.size() + 1, size_t{0}}) {
    // std::min keeps the end iterator inside `offsets` when n is larger. For n = 4 and three
    // offsets, three are copied and the loop below adds a zero.
    std::vector<float> wrong(offsets.begin(), offsets.begin() + static_cast<long>(std::min(n, offsets.size())));
    while (wrong.size() < n) wrong.push_back(0);
    // A list of the wrong length is refused as a whole: no step, a format error, and the offsets
    // just as they were.
    EXPECT_EQ(object->SetParagraphOffsetValues(wrong), nullptr) << n;
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kFormatError);
    EXPECT_EQ(object->ParagraphOffsets(), offsets);
  }
  // Moving every paragraph 10 points further down, then undone.
  std::vector<float> wider = offsets;
  // The first and last values stay. With two paragraphs only index 1 changes, from -30 to -40 for
  // instance; lower values lie further down because y grows upwards.
  for (size_t i = 1; i + 1 < wider.size(); ++i) wider[i] -= 10;
  Held<IPdfEditStep> step(object->SetParagraphOffsetValues(wider));
  ASSERT_TRUE(step);
  EXPECT_NE(textedit_test::Generate(page.platform), before);
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(object->ParagraphOffsets(), offsets);
  EXPECT_EQ(textedit_test::Generate(page.platform), before);
}

TEST(TextBlock, HandlesOnOneBlockAreDistinctButTheSame) {
  Page page = Open("rl-two-columns.pdf", 0);
  ASSERT_TRUE(page.built.model);
  const auto blocks = text_block_test::AllBlocks(page.built.model.get());
  ASSERT_GE(blocks.size(), 2u);
  Held<CPdfTextBlock> a(Wrap(blocks[0]));
  Held<CPdfTextBlock> b(Wrap(blocks[0]));
  Held<CPdfTextBlock> other(Wrap(blocks[1]));
  // The pointers of two handles differ even over one block, so code that wants to know whether
  // they mean the same block must ask IsSameBlock.
  EXPECT_NE(a.get(), b.get());
  EXPECT_TRUE(a->IsSameBlock(b.get()));
  EXPECT_EQ(GetPdfLastError(), 0u);
  EXPECT_FALSE(a->IsSameBlock(other.get()));
  EXPECT_EQ(text_block_test::EngineBlock(a.get()), blocks[0]);
  void* model = nullptr;
  // What comes back is the model that page.built holds, not a new object, so it is neither put in
  // a Held nor released.
  ASSERT_TRUE(a->QueryInterface(kTextPageModelId, &model));
  EXPECT_EQ(model, page.built.model.get());
  // The auto re-layout switch belongs to the handle.
  EXPECT_TRUE(a->GetAutoRelayout());
  // 0x100 is not zero, but its low byte is, and the switch has to read as off. A plain test for
  // non-zero would leave it on.
  EXPECT_TRUE(a->SetAutoRelayout(0x100));
  EXPECT_FALSE(a->GetAutoRelayout());
  EXPECT_TRUE(b->GetAutoRelayout());
  // Serialised twice, the same bytes.
  Held<IPdfBuffer> one(a->Serialize());
  Held<IPdfBuffer> two(b->Serialize());
  ASSERT_TRUE(one && two);
  EXPECT_GT(one->GetSize(), 0);
  // At this point the switch is off in `a` and on in `b`, so equal bytes also show that it is not
  // part of what is serialised.
  EXPECT_EQ(text_block_test::BytesOf(one.get()), text_block_test::BytesOf(two.get()));
  // The text between the block's ends in either order.
  const CTextCursor s = text_block_test::CursorAt(blocks[0], 0, 0, 0, -1);
  const CTextCursor e = text_block_test::ParagraphEnd(blocks[0], static_cast<int32_t>(blocks[0]->paragraphs.size()) - 1);
  Held<IPdfWideString> forth(a->GetTextBetween(s, e));
  Held<IPdfWideString> back(a->GetTextBetween(e, s));
  ASSERT_TRUE(forth && back);
  // Keeps the comparison below from passing on two empty strings.
  EXPECT_GT(forth->GetLength(), 10u);
  // Made into std::wstring so that the characters are compared and not the two addresses.
  EXPECT_EQ(std::wstring(forth->GetString()), std::wstring(back->GetString()));
}

TEST(TextBlock, TypedTextLandsAtTheCaretWhichEndsAfterIt) {
  Page page = Open("lo-report.pdf", 0);
  ASSERT_TRUE(page.built.model);
  const auto picked = text_block_test::PickBlock(page.built.model.get(), page.words);
  ASSERT_TRUE(picked.block);
  const textedit_test::WordPlace place = textedit_test::FindWord(
      page.built.model.get(), std::wstring(picked.word.begin(), picked.word.end()));
  // The model's search goes by text as well; this makes sure it found the word in the block that
  // gets the edit.
  ASSERT_EQ(place.block, picked.block);
  Held<CPdfTextBlock> object(Wrap(picked.block));
  const std::string before = textedit_test::Generate(page.platform);

  CTextCursor cursor = text_block_test::CursorAt(picked.block, place.paragraph, place.line, place.item, -1);
  // The space at the end of each text keeps it a word of its own; without it the typed text would
  // run into the word behind the caret.
  Held<IPdfWideString> hello(text_block_test::Text(L"Hello "));
  Held<IPdfWideString> there(text_block_test::Text(L"there "));
  // A null record styles nothing, as an empty one does.
  Held<IPdfEditStep> first(object->InsertTextAt(hello.get(), &cursor, nullptr));
  ASSERT_TRUE(first) << std::hex << GetPdfLastError();
  EXPECT_TRUE(cursor.IsValid());
  const PdfTextAttributes none{};
  // Uses the cursor just as the first insertion left it. Had it stayed in front of the typed text,
  // the paragraph would read "there Hello".
  Held<IPdfEditStep> second(object->InsertTextAt(there.get(), &cursor, &none));
  ASSERT_TRUE(second) << std::hex << GetPdfLastError();
  const std::wstring text =
      textedit_test::ParagraphText(*picked.block->paragraphs[static_cast<size_t>(place.paragraph)]);
  EXPECT_NE(text.find(L"Hello there " + std::wstring(picked.word.begin(), picked.word.end())), std::wstring::npos)
      << text_block_test::Ascii(text);

  textedit_test::Generate(page.platform);
  const std::string saved = textedit_test::SaveToScratch(page.document, "block-typed.pdf");
  EXPECT_EQ(text_block_test::QpdfCheck(saved), 0);
  const auto words = textedit_test::PdftotextWordBoxes(saved, 0);
  const auto* hello_word = text_block_test::FindWord(words, "Hello");
  const auto* word = text_block_test::FindWord(words, picked.word);
  std::string all;
  for (const auto& w : words) all += w.text + " ";
  ASSERT_TRUE(hello_word && word) << picked.word << ": " << all;
  // Exactly two words more: "Hello" and "there" arrive, and no other word is split, joined or
  // lost.
  EXPECT_EQ(words.size(), page.words.size() + 2);
  // On one line, "Hello" comes first; on two, it ends the line before.
  EXPECT_TRUE(hello_word->box[1] < word->box[1] - 1 || hello_word->box[2] < word->box[0]);

  // Undone in reverse order, because the second step was made on the state the first one left.
  ASSERT_TRUE(second->Undo(nullptr));
  ASSERT_TRUE(first->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(page.platform), before);
}

TEST(TextBlock, FrameAndLayoutStepsUndoToTheBytesOfBefore) {
  Page page = Open("rl-two-columns.pdf", 0);
  ASSERT_TRUE(page.built.model);
  CBaseBlock* block = nullptr;
  for (CBaseBlock* b : text_block_test::AllBlocks(page.built.model.get())) {
    if (b->paragraphs.size() >= 2) block = block ? block : b;
  }
  ASSERT_TRUE(block);
  Held<CPdfTextBlock> object(Wrap(block));
  const std::string before = textedit_test::Generate(page.platform);
  // A frame narrowed to 60 % of the block's width re-wraps the lines.
  const PdfQuad extent = object->GetContentBounds();
  PdfQuad narrow = extent;
  // Points 0 and 2 are opposite corners. For a block from x 100 to 500 the new right edge is 100 +
  // 0.6 * 400 = 340.
  const float right = extent.points[0].x + 0.6f * (extent.points[2].x - extent.points[0].x);
  // Points 2 and 3 are the two right-hand corners; both move, so the frame stays a rectangle.
  narrow.points[2].x = right;
  narrow.points[3].x = right;
  // Counted before SetFrame, since the narrower frame must break the same paragraphs into more
  // lines.
  size_t lines = 0;
  for (const auto& p : block->paragraphs) lines += p->lines.size();
  Held<IPdfEditStep> frame(object->SetFrame(narrow));
  ASSERT_TRUE(frame) << std::hex << GetPdfLastError();
  size_t rewrapped = 0;
  for (const auto& p : block->paragraphs) rewrapped += p->lines.size();
  EXPECT_GT(rewrapped, lines);
  // The lines fit inside the frame.
  EXPECT_LE(object->GetContentBounds().points[2].x, right + 0.5);
  ASSERT_TRUE(frame->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(page.platform), before);

  // Two steps are stacked here without a look at the bytes in between; they are undone last first,
  // and only the end state has to match.
  Held<IPdfEditStep> layout(object->UpdateLayout());
  ASSERT_TRUE(layout);
  CTextCursor cursor = text_block_test::CursorAt(block, 0, 0, 0, -1);
  Held<IPdfEditStep> relayout(object->RelayoutAt(&cursor));
  ASSERT_TRUE(relayout);
  EXPECT_TRUE(cursor.IsValid());
  ASSERT_TRUE(relayout->Undo(nullptr));
  ASSERT_TRUE(layout->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(page.platform), before);

  // Joining each line's runs that can be one object keeps the page's text.
  const std::string text =
      textedit_test::PdftotextPage(textedit_test::SaveToScratch(page.document, "rebuild-before.pdf"), 0);
  // The text to compare with was read just before this, from the page as the Undo calls had
  // restored it.
  Held<IPdfEditStep> rebuilt(object->RebuildLineObjects());
  ASSERT_TRUE(rebuilt) << std::hex << GetPdfLastError();
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  textedit_test::Generate(page.platform);
  // Compares the text and not the bytes, because joining runs may rewrite the content stream as
  // long as the page reads the same.
  EXPECT_EQ(textedit_test::PdftotextPage(textedit_test::SaveToScratch(page.document, "rebuild-after.pdf"), 0), text);
  ASSERT_TRUE(rebuilt->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(page.platform), before);
}

// The slots that take position, paragraph, quad-list and float-list
// objects, through the makers of those objects.
TEST(TextBlock, PositionSlotsActAsTheirCursorForms) {
  Page page = Open("lo-report.pdf", 0);
  ASSERT_TRUE(page.built.model);
  const auto picked = text_block_test::PickBlock(page.built.model.get(), page.words);
  ASSERT_TRUE(picked.block);
  CBaseBlock* block = picked.block;
  Held<CPdfTextBlock> object(Wrap(block));
  // Turns a pointer to an interface into one to its base by implicit conversion, so a wrong type
  // fails to compile. The Held objects then release through IPdfUnknown, while `start` and `end`
  // stay usable as long as their holders live.
  auto unknown = [](IPdfUnknown* object) { return object; };
  IPdfTextPosition* start = nullptr;
  IPdfTextPosition* end = nullptr;
  CreateTextPosition(&start, page.document, text_block_test::CursorAt(block, 0, 0, 0, -1));
  Held<IPdfUnknown> holdStart(unknown(start));
  CreateTextPosition(&end, page.document, text_block_test::ParagraphEnd(block, 0));
  Held<IPdfUnknown> holdEnd(unknown(end));
  ASSERT_TRUE(start && end);

  const std::wstring whole = textedit_test::ParagraphText(*block->paragraphs[0]);
  // The later position is given first on purpose: the order must not matter, and the result is the
  // whole paragraph either way.
  Held<IPdfWideString> text(object->GetText(end, start));
  ASSERT_TRUE(text);
  EXPECT_EQ(textedit_test::NormalizeSpaces(text->GetString()), whole);

  Held<IPdfQuadList> quads(object->GetTextQuads(start, end));
  ASSERT_TRUE(quads);
  EXPECT_GE(quads->GetCount(), 1);

  const PdfQuad bounds = object->GetBounds();
  // Points 0 and 2 lie opposite each other, so their mean is the middle of the box.
  const PdfPoint inside{(bounds.points[0].x + bounds.points[2].x) / 2, (bounds.points[0].y + bounds.points[2].y) / 2};
  Held<IPdfUnknown> at(unknown(object->GetPositionAtPoint(inside)));
  ASSERT_TRUE(at);
  const CTextCursor* cursor = GetTextCursor(at.get());
  ASSERT_TRUE(cursor);
  // The caret must belong to this block even where the middle falls between two paragraphs.
  EXPECT_EQ(cursor->block, block);

  // The middle of the first paragraph's first caret lies in that paragraph
  // (the block's middle may fall between two paragraphs).
  PdfPoint bottom, top;
  // Fills in both ends of the caret. The point halfway between them is well inside the line, where
  // its ends might touch a neighbouring one.
  start->GetCaretLine(&bottom, &top, 1.0f);
  const PdfPoint onLine{(bottom.x + top.x) / 2, (bottom.y + top.y) / 2};
  Held<IPdfUnknown> one(unknown(object->GetParagraphAt(onLine)));
  Held<IPdfUnknown> two(unknown(object->GetParagraphAt(onLine)));
  ASSERT_TRUE(one && two);
  // As with block handles, each call gives a new object; the paragraph behind it is what tells
  // whether two of them mean the same.
  EXPECT_NE(one.get(), two.get());
  EXPECT_EQ(GetEngineParagraph(one.get()), GetEngineParagraph(two.get()));
  EXPECT_EQ(GetEngineParagraph(one.get()), block->paragraphs[0].get());

  const int64_t count = object->GetParagraphCount();
  // Splitting at the very end of a paragraph still adds one. This comes last because it is not
  // undone, and the checks above need paragraph 0 as it was.
  Held<IPdfEditStep> split(object->SplitParagraph(end));
  ASSERT_TRUE(split);
  EXPECT_EQ(object->GetParagraphCount(), count + 1);
}

TEST(TextBlock, SelectionQuadsOfAWordCoverItsBox) {
  Page page = Open("lo-report.pdf", 0);
  ASSERT_TRUE(page.built.model);
  const auto picked = text_block_test::PickBlock(page.built.model.get(), page.words);
  ASSERT_TRUE(picked.block);
  const textedit_test::WordPlace place = textedit_test::FindWord(
      page.built.model.get(), std::wstring(picked.word.begin(), picked.word.end()));
  Held<CPdfTextBlock> object(Wrap(picked.block));
  // The two carets enclose the word: for one of six characters they are -1, before the first, and
  // 5, after the last. They are handed over in reverse below, which must make no difference.
  const CTextCursor a = text_block_test::CursorAt(picked.block, place.paragraph, place.line, place.item, -1);
  const CTextCursor b =
      text_block_test::CursorAt(picked.block, place.paragraph, place.line, place.item, place.count - 1);
  Held<IPdfQuadList> quads(object->GetTextQuadsBetween(b, a));
  ASSERT_TRUE(quads);
  // The enumerator starts before the first quad, so MoveNext has to succeed before GetCurrent may
  // be asked.
  Held<IPdfTextEnumerator> walk(quads->GetForwardEnumerator());
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  int n = 0;
  while (walk->MoveNext()) {
    PdfQuad quad{};
    ASSERT_TRUE(walk->GetCurrent(&quad));
    ++n;
    for (const PdfQuadPoint& p : quad.points) {
      x0 = std::min(x0, static_cast<double>(p.x));
      x1 = std::max(x1, static_cast<double>(p.x));
      y0 = std::min(y0, static_cast<double>(p.y));
      y1 = std::max(y1, static_cast<double>(p.y));
    }
  }
  // The word lies on one line, and a selection within one line gives a single quad.
  EXPECT_EQ(n, 1);
  const auto* box = text_block_test::FindWord(page.words, picked.word);
  // The x values need no conversion, since only y runs the other way in the tool's list.
  EXPECT_NEAR(x0, box->box[0], 0.5);
  EXPECT_NEAR(x1, box->box[2], 0.5);
  // Vertically the engine's own descent decides; the quad spans the
  // word's middle.
  const double middle = 792 - (box->box[1] + box->box[3]) / 2;
  EXPECT_LT(y0, middle);
  EXPECT_GT(y1, middle);
}

// --- Views ---

TEST(TextBlockViews, ParagraphEnumeratorsWalkTheParagraphsAndGoStaleAfterAnEdit) {
  Page page = Open("rl-two-columns.pdf", 0);
  ASSERT_TRUE(page.built.model);
  CBaseBlock* block = nullptr;
  for (CBaseBlock* b : text_block_test::AllBlocks(page.built.model.get())) {
    if (b->paragraphs.size() >= 2) block = block ? block : b;
  }
  ASSERT_TRUE(block);
  Held<CPdfTextBlock> object(Wrap(block));
  Held<IPdfBlockParagraphCollection> paragraphs(object->GetParagraphs());
  ASSERT_TRUE(paragraphs);
  const int64_t count = static_cast<int64_t>(block->paragraphs.size());
  EXPECT_EQ(paragraphs->GetCount(), count);
  EXPECT_EQ(object->GetCount(), count);
  EXPECT_FALSE(paragraphs->IsEmpty());
  // The collection answers the block's own ids.
  EXPECT_EQ(GetEngineBlock(paragraphs.get()), block);

  Held<IPdfTextEnumerator> forward(paragraphs->GetForwardEnumerator());
  Held<IPdfTextEnumerator> reverse(object->GetReverseEnumerator());
  ASSERT_TRUE(forward && reverse);
  // Two GetCurrent calls at one place give two objects over one paragraph
  // (once paragraph objects exist).
  ASSERT_TRUE(forward->MoveNext());
  IPdfTextEditor* first = nullptr;
  IPdfTextEditor* second = nullptr;
  forward->GetCurrent(&first);
  forward->GetCurrent(&second);
  // Both objects are held before they are looked at, so they are released whatever the checks say;
  // Held takes null as well.
  Held<IPdfUnknown> holdFirst(reinterpret_cast<IPdfUnknown*>(first));
  Held<IPdfUnknown> holdSecond(reinterpret_cast<IPdfUnknown*>(second));
  if (first && second) {
    EXPECT_NE(holdFirst.get(), holdSecond.get());
    EXPECT_EQ(GetEngineParagraph(holdFirst.get()), block->paragraphs[0].get());
    EXPECT_EQ(GetEngineParagraph(holdSecond.get()), block->paragraphs[0].get());
  }
  // Starts at 1 because MoveNext has already been called once above.
  int64_t n = 1;
  while (forward->MoveNext()) ++n;
  EXPECT_EQ(n, count);
  // The reverse enumerator starts behind the last paragraph and has not moved yet, so this count
  // begins at 0.
  n = 0;
  while (reverse->MovePrevious()) ++n;
  EXPECT_EQ(n, count);

  // Made before the edit on purpose. Even a small shift that leaves the paragraphs alone makes it
  // stale, and the error code is what tells this from an ordinary end of the walk.
  Held<IPdfTextEnumerator> before(object->GetForwardEnumerator());
  Held<IPdfEditStep> step(object->Translate(nullptr, 5, 0));
  ASSERT_TRUE(step);
  EXPECT_FALSE(before->MoveNext());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // The block handle itself does not go stale.
  EXPECT_EQ(object->GetParagraphCount(), count);
}

TEST(TextBlockViews, PageObjectsListEachTextObjectOnceInDrawingOrderAndRefuseChanges) {
  Page page = Open("rl-text-lists.pdf", 0);
  ASSERT_TRUE(page.built.model);
  // A block with decoration lines (rl-text-lists underlines some text).
  CBaseBlock* block = nullptr;
  for (CBaseBlock* b : text_block_test::AllBlocks(page.built.model.get())) {
    if (!b->linePatterns.empty() && !block) block = b;
  }
  ASSERT_TRUE(block);
  // A set, because several segments may share one page object, which the list has to show once.
  std::set<const CPdfiumPageObject*> expected;
  size_t segments = 0;
  for (const auto& paragraph : block->paragraphs) {
    for (const auto& line : paragraph->lines) {
      for (const auto& item : line->items) {
        for (const auto& segment : item->Segments()) {
          if (segment.entry.object) expected.insert(segment.entry.object);
          ++segments;
        }
      }
    }
  }
  std::set<const CPdfiumPageObject*> patterns;
  // The block stores line patterns as positions in the page's object list, so they are turned into
  // objects before they can be compared.
  for (auto position : block->linePatterns) patterns.insert(CPdfiumPageObjects::GetObjectAt(position));
  expected.insert(patterns.begin(), patterns.end());
  // Compared again after the list is released, to see that no object left the page with it.
  const size_t pageCount = page.platform->GetCount();

  Held<CPdfTextBlock> object(Wrap(block));
  {
    // The inner scope ends the list's life before the page's objects are counted again.
    Held<IPdfPageObjectList> list(object->GetPageObjects());
    ASSERT_TRUE(list) << std::hex << GetPdfLastError();
    EXPECT_EQ(static_cast<size_t>(list->GetCount()), expected.size());
    std::vector<const CPdfiumPageObject*> listed;
    // The start is a place before the first object, so the loop moves before it reads.
    Held<IPdfPageObjectRef> at(list->GetStart());
    while (at->MoveNext()) {
      Held<IPdfPageObjectMain> item(at->GetObject());
      ASSERT_TRUE(item);
      listed.push_back(GetEnginePageObject(item.get()));
    }
    EXPECT_EQ(std::set<const CPdfiumPageObject*>(listed.begin(), listed.end()), expected);
    // The sets above hide repeats. With the same set and the same size, no object can be listed
    // twice.
    EXPECT_EQ(listed.size(), expected.size());
    for (size_t i = 1; i < listed.size(); ++i) {
      // Strictly rising page indices mean drawing order, as a page's objects are painted in the
      // order of its list.
      EXPECT_LT(page.platform->IndexOf(listed[i - 1]), page.platform->IndexOf(listed[i]));
    }
    // Nothing may change the list.
    Held<IPdfPageObjectRef> start(list->GetStart());
    IPdfPageObjectMain* none = nullptr;
    EXPECT_EQ(list->Insert(start.get(), &none), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
    EXPECT_FALSE(list->RemoveAll());
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
    EXPECT_EQ(list->Remove(start.get()), nullptr);
    // None of the refused calls may have taken effect, so the count is still the one from the
    // start.
    EXPECT_EQ(static_cast<size_t>(list->GetCount()), expected.size());
  }
  // Releasing the list leaves the page's objects on the page.
  EXPECT_EQ(page.platform->GetCount(), pageCount);
  for (const CPdfiumPageObject* o : expected) EXPECT_NE(page.platform->Find(o), nullptr);

  // The line patterns, both ways, as page objects the page keeps.
  Held<IPdfLinePatternCollection> lines(object->GetLinePatterns());
  ASSERT_TRUE(lines);
  EXPECT_EQ(static_cast<size_t>(lines->GetCount()), patterns.size());
  EXPECT_FALSE(lines->IsEmpty());
  // Both directions must visit the same objects; as they are gathered in a set, their order is not
  // checked.
  for (bool reverse : {false, true}) {
    Held<IPdfTextEnumerator> walk(reverse ? lines->GetReverseEnumerator() : lines->GetForwardEnumerator());
    std::set<const CPdfiumPageObject*> seen;
    while (reverse ? walk->MovePrevious() : walk->MoveNext()) {
      IPdfPageObjectMain* item = nullptr;
      ASSERT_TRUE(walk->GetCurrent(&item));
      Held<IPdfPageObjectMain> held(item);
      // The handle does not own its page object, so releasing it at the end of each turn leaves
      // the line on the page.
      EXPECT_FALSE(IsPageObjectOwned(item));
      seen.insert(GetEnginePageObject(item));
    }
    EXPECT_EQ(seen, patterns) << reverse;
  }
}

TEST(TextBlockViews, ABlockWithoutDecorationsHasAnEmptyLinePatternCollection) {
  Page page = Open("lo-report.pdf", 0);
  ASSERT_TRUE(page.built.model);
  CBaseBlock* block = nullptr;
  for (CBaseBlock* b : text_block_test::AllBlocks(page.built.model.get())) {
    if (b->linePatterns.empty() && !block) block = b;
  }
  ASSERT_TRUE(block);
  Held<CPdfTextBlock> object(Wrap(block));
  Held<IPdfLinePatternCollection> lines(object->GetLinePatterns());
  ASSERT_TRUE(lines);
  EXPECT_TRUE(lines->IsEmpty());
  EXPECT_EQ(lines->GetCount(), 0);
  // An empty collection still hands out an enumerator, whose first move simply fails.
  Held<IPdfTextEnumerator> walk(lines->GetForwardEnumerator());
  EXPECT_FALSE(walk->MoveNext());
  // Starts as a pointer that is not null, so the last check shows that a failed GetCurrent writes
  // null itself. It is never read through or released, and so is not put in a Held.
  IPdfPageObjectMain* item = reinterpret_cast<IPdfPageObjectMain*>(1);
  EXPECT_FALSE(walk->GetCurrent(&item));
  EXPECT_EQ(item, nullptr);
}

}  // namespace
