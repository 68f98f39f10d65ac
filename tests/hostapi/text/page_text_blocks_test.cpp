// Whole blocks made, removed and pasted on real pages: new horizontal and
// vertical blocks, a block's Serialize bytes pasted at a point (the copy's
// origin corner there, the source unchanged, pdftotext showing both), a
// removed block gone from the saved page and back on Undo; and hostile
// input: damaged Serialize bytes, texts of a million characters, null and
// foreign objects, carets of another block.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/mutation.h"
#include "tests/hostapi/text/text_block_fixture.h"
#include "hostapi/text/page_text_blocks.h"

namespace {

using text_block_test::Held;
using textedit::CBaseBlock;
using textedit::CTextCursor;

// The built page owns the loaded document and the model; the three pointers merely borrow from it
// and are valid as long as it is. A test that resets the model must clear the model pointer too.
// The words come from the corpus file on disk, so they show the page before any edit.
struct Page {
  textedit_test::BuiltPage built;
  std::vector<textedit_test::ToolWordBox> words;
  CPdfiumPage* platform = nullptr;
  CEngineDocument* document = nullptr;
  textedit::CTextEditPage* model = nullptr;
};

// When no model can be built the page comes back early with its pointers null and its words empty,
// so a test has to check the model before it touches anything else.
Page Open(const std::string& file, int index) {
  Page page;
  page.built = textedit_test::BuildCorpusPage(file, index);
  if (!page.built.model) return page;
  page.platform = page.built.loaded->Platform();
  page.document = page.built.loaded->document.get();
  page.model = page.built.model.get();
  page.words = textedit_test::PdftotextWordBoxes(vantrel::testing::CorpusPath(file), index);
  return page;
}

// Gives the concrete class, whose caret-taking methods such as SplitParagraphAt the tests call
// directly. The caller has to release the result, which the tests do by putting it into a Held. If
// no object is made, the result is null.
CPdfTextBlock* Wrap(CBaseBlock* block) {
  IPdfTextBlock* object = nullptr;
  CreateTextBlockObject(&object, block);
  return static_cast<CPdfTextBlock*>(object);
}

struct CreateCase {
  const char* name;
  bool vertical;
};

class CreateBlockCase : public ::testing::TestWithParam<CreateCase> {};

// Both directions follow one course: the model's block count and the content bytes are taken
// first, the block is made, and then Undo must restore both, and Redo the edited bytes.
TEST_P(CreateBlockCase, ANewBlockWritesAsAskedAndUndoTakesItAway) {
  const CreateCase c = GetParam();
  Page page = Open("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  Held<IPdfFontObject> font(text_block_test::PageFont(page.document, page.platform));
  ASSERT_TRUE(font);
  Held<IPdfWideString> text(text_block_test::Text(L"Inserted"));
  const std::string before = textedit_test::Generate(page.platform);
  const size_t blocks = text_block_test::AllBlocks(page.model).size();
  const PdfPoint a{100, 100};
  const PdfPoint b{300, 200};
  IPdfTextBlock* made = nullptr;
  // The null matrix leaves the block without a placement of its own, unlike the test below, which
  // passes a flip. The direction of writing is the last argument.
  Held<IPdfEditStep> step(CreateModelTextBlock(page.model, &made, nullptr, &a, &b, font.get(), text.get(), 12, c.vertical));
  Held<IPdfTextBlock> block(made);
  ASSERT_TRUE(step && block) << std::hex << GetPdfLastError();
  EXPECT_EQ(block->IsVertical(), c.vertical);
  EXPECT_EQ(block->GetParagraphCount(), 1);
  EXPECT_TRUE(text_block_test::IsOnModel(page.model, text_block_test::EngineBlock(block.get())));
  // Exactly one more block, so the new text neither joined a neighbour nor was split over several.
  EXPECT_EQ(text_block_test::AllBlocks(page.model).size(), blocks + 1);
  const std::string edited = textedit_test::Generate(page.platform);
  // Without this the Undo check below would prove nothing, as an edit that wrote no content would
  // pass it too.
  EXPECT_NE(edited, before);
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(text_block_test::AllBlocks(page.model).size(), blocks);
  EXPECT_EQ(textedit_test::Generate(page.platform), before);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(textedit_test::Generate(page.platform), edited);
}

// The case's name becomes the end of the test's name, so a failure reads as horizontal or vertical
// and not as a number. Names given here must be unique and valid in a gtest name.
INSTANTIATE_TEST_SUITE_P(Directions, CreateBlockCase,
                         ::testing::Values(CreateCase{"horizontal", false}, CreateCase{"vertical", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageTextBlocks, ANewBlockPlacedUprightReadsBackWhereItWasPut) {
  Page page = Open("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  Held<IPdfFontObject> font(text_block_test::PageFont(page.document, page.platform));
  ASSERT_TRUE(font);
  Held<IPdfWideString> text(text_block_test::Text(L"Inserted"));
  // The placement maps the text frame, y downwards, onto the page.
  const PdfMatrix flip{1, 0, 0, -1, 0, 0};
  const PdfPoint a{72, 100};
  const PdfPoint b{300, 130};
  IPdfTextBlock* made = nullptr;
  Held<IPdfEditStep> step(CreateModelTextBlock(page.model, &made, &flip, &a, &b, font.get(), text.get(), 12, false));
  Held<IPdfTextBlock> block(made);
  ASSERT_TRUE(step && block) << std::hex << GetPdfLastError();
  EXPECT_FALSE(block->IsVertical());
  // The content is generated before the save, so the file is written from the page as edited.
  textedit_test::Generate(page.platform);
  const std::string saved = textedit_test::SaveToScratch(page.document, "block-created.pdf");
  EXPECT_EQ(text_block_test::QpdfCheck(saved), 0);
  const auto words = textedit_test::PdftotextWordBoxes(saved, 0);
  const auto* w = text_block_test::FindWord(words, "Inserted");
  ASSERT_TRUE(w);
  // The flip leaves x alone, so the word begins at the first point's 72.
  EXPECT_NEAR(w->box[0], 72, 0.5);
  // The page's other words stay.
  EXPECT_EQ(words.size(), page.words.size() + 1);
}

// The picked block is turned into bytes and pasted with its corner at (300, 400). The copy is then
// checked by its bounds, the source by its bounds and bytes, and both of them by where pdftotext
// finds the picked word in the saved file.
TEST(PageTextBlocks, SerializedBlockPastesWithItsOriginCornerAtThePointAndLeavesTheSource) {
  Page page = Open("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  const auto picked = text_block_test::PickBlock(page.model, page.words);
  ASSERT_TRUE(picked.block);
  Held<CPdfTextBlock> source(Wrap(picked.block));
  Held<IPdfBuffer> bytes(source->Serialize());
  ASSERT_TRUE(bytes);
  // Copied out of the buffer because the vector serves twice: as the input of the paste and as the
  // reference when the source is serialised again.
  const std::vector<uint8_t> serialized = text_block_test::BytesOf(bytes.get());
  const PdfQuad corner = source->GetContentBounds();
  const std::string before = textedit_test::Generate(page.platform);

  IPdfTextBlock* made = nullptr;
  Held<IPdfEditStep> step(PasteModelTextBlock(page.model, &made, serialized.data(), serialized.size(), nullptr, 300, 400));
  Held<IPdfTextBlock> copy(made);
  ASSERT_TRUE(step && copy) << std::hex << GetPdfLastError();
  EXPECT_FALSE(copy->IsSameBlock(source.get()));
  const PdfQuad at = copy->GetContentBounds();
  EXPECT_NEAR(at.points[0].x, 300, 0.01);
  EXPECT_NEAR(at.points[0].y, 400, 0.01);
  // The source: same place, same bytes.
  const PdfQuad still = source->GetContentBounds();
  // Compared exactly, where the copy's corner gets a tolerance: the copy's place is calculated,
  // but the source must not have been moved at all.
  EXPECT_EQ(still.points[0].x, corner.points[0].x);
  EXPECT_EQ(still.points[0].y, corner.points[0].y);
  Held<IPdfBuffer> again(source->Serialize());
  EXPECT_EQ(text_block_test::BytesOf(again.get()), serialized);

  const std::string edited = textedit_test::Generate(page.platform);
  const std::string saved = textedit_test::SaveToScratch(page.document, "block-pasted.pdf");
  EXPECT_EQ(text_block_test::QpdfCheck(saved), 0);
  const auto words = textedit_test::PdftotextWordBoxes(saved, 0);
  // An assertion, because the loop below takes the first and the second match without testing for
  // null. It also requires the picked word to stand once on the page before the paste.
  ASSERT_EQ(text_block_test::CountWord(words, picked.word), 2) << picked.word;
  const auto* original = text_block_test::FindWord(page.words, picked.word);
  // The copy moves by the distance from the source corner to the paste point. With the corner at
  // (72, 700) the shift is 228 across and 300 down the page. Boxes count y from the top, so the
  // page height of 792 is needed to map them: a top edge at 100 is then expected at 400.
  const CPdfiumMatrix shift(1, 0, 0, 1, 300 - corner.points[0].x, 400 - corner.points[0].y);
  const auto expected = text_block_test::MapBox(*original, shift, 792);
  // Nothing settles which match pdftotext lists first, so each is tried against both places. The
  // source gets a tolerance of 0.01 as its text was not touched, the copy one of 0.5.
  bool source_kept = false, copy_placed = false;
  for (int k = 0; k < 2; ++k) {
    const auto* w = text_block_test::FindWord(words, picked.word, k);
    source_kept = source_kept || text_block_test::BoxesNear(*w, *original, 0.01);
    copy_placed = copy_placed || text_block_test::BoxesNear(*w, expected, 0.5);
  }
  EXPECT_TRUE(source_kept);
  EXPECT_TRUE(copy_placed) << text_block_test::BoxText(expected);

  // The copy's handle is still held while Undo takes its block off the page and Redo brings it
  // back.
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(page.platform), before);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(textedit_test::Generate(page.platform), edited);
}

TEST(PageTextBlocks, RemovedBlockIsGoneAndUndoGivesTheBytesBack) {
  Page page = Open("rl-text-lists.pdf", 0);
  ASSERT_TRUE(page.model);
  const auto picked = text_block_test::PickBlock(page.model, page.words);
  ASSERT_TRUE(picked.block);
  const std::string before = textedit_test::Generate(page.platform);
  // The call takes the engine's block itself and not a handle on it. The step has to outlive the
  // checks, because it is what can bring the block back.
  Held<IPdfEditStep> step(RemoveModelTextBlock(page.model, picked.block));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  EXPECT_FALSE(text_block_test::IsOnModel(page.model, picked.block));
  // Removed once, the block cannot be removed again.
  EXPECT_EQ(RemoveModelTextBlock(page.model, picked.block), nullptr);
  // A block that is already off the model is reported in the same way as one that never was on it.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);

  const std::string edited = textedit_test::Generate(page.platform);
  const std::string saved = textedit_test::SaveToScratch(page.document, "block-removed.pdf");
  EXPECT_EQ(text_block_test::QpdfCheck(saved), 0);
  // No match may be left anywhere on the page, so this relies on the picked word standing nowhere
  // but in the removed block.
  EXPECT_EQ(text_block_test::CountWord(textedit_test::PdftotextWordBoxes(saved, 0), picked.word), 0);

  ASSERT_TRUE(step->Undo(nullptr));
  // The search is for the same pointer as before, so Undo has to put back the very block that was
  // removed and not an equal one.
  EXPECT_TRUE(text_block_test::IsOnModel(page.model, picked.block));
  EXPECT_EQ(textedit_test::Generate(page.platform), before);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(textedit_test::Generate(page.platform), edited);
}

// --- Hostile input ---

TEST(PageTextBlocks, HostileHandlesOfRemovedBlocksAndGoneModelsRefuseToAct) {
  // One handle is followed through the states its block can be in: on the page, removed while the
  // step still lives, put back by Undo, and removed with the step released. A second handle then
  // outlives the whole model.
  Page page = Open("rl-two-columns.pdf", 0);
  ASSERT_TRUE(page.model);
  CBaseBlock* engine = text_block_test::AllBlocks(page.model)[0];
  IPdfTextBlock* handle = nullptr;
  ASSERT_TRUE(CreateTextBlockObject(&handle, engine));
  Held<IPdfTextBlock> block(handle);
  // Has to be above zero, because zero is what the handle answers once its block is gone.
  const int64_t paragraphs = block->GetParagraphCount();
  ASSERT_GT(paragraphs, 0);
  // Fetched while the block is on the page and kept, to show below that a collection given out
  // earlier follows its block and turns empty with it.
  Held<IPdfLinePatternCollection> patterns(block->GetLinePatterns());
  ASSERT_TRUE(patterns);

  // Removed, then back with the Undo of the removal.
  {
    // The step is alive throughout this scope and Undo is called inside it, so the engine pointer
    // is valid again when the scope ends.
    Held<IPdfEditStep> step(RemoveModelTextBlock(page.model, engine));
    ASSERT_TRUE(step);
    EXPECT_EQ(block->GetParagraphCount(), 0);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
    // A handle gives no engine block while its block is off the page, so other calls cannot reach
    // the block through it. After Undo it gives the same pointer again.
    EXPECT_EQ(GetEngineBlock(block.get()), nullptr);
    EXPECT_EQ(block->Translate(nullptr, 1, 1), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
    EXPECT_TRUE(patterns->IsEmpty());
    EXPECT_EQ(patterns->GetForwardEnumerator(), nullptr);
    ASSERT_TRUE(step->Undo(nullptr));
    EXPECT_EQ(block->GetParagraphCount(), paragraphs);
    EXPECT_EQ(GetEngineBlock(block.get()), engine);
  }
  // Removed for good: the step that kept the block is gone with it.
  {
    // The step is released at the closing brace without an Undo. From there on the engine pointer
    // is good for comparing as an address and no longer for reading.
    Held<IPdfEditStep> step(RemoveModelTextBlock(page.model, engine));
    ASSERT_TRUE(step);
  }
  EXPECT_EQ(block->GetParagraphCount(), 0);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_EQ(block->Serialize(), nullptr);
  // A yes-or-no question has no value that means failure, so the answer is false; calls that
  // return an object answer null.
  EXPECT_FALSE(block->IsVertical());
  EXPECT_EQ(block->GetPageObjects(), nullptr);
  // The block went with its step, so the refusal has to come from looking for the address among
  // the model's blocks, not from reading what it points to.
  EXPECT_EQ(RemoveModelTextBlock(page.model, engine), nullptr);

  // A handle on a block of a model that is gone.
  CBaseBlock* other = text_block_test::AllBlocks(page.model)[0];
  // The variable can be used again because the first handle already belongs to the Held above. The
  // new one is taken over in the same way.
  ASSERT_TRUE(CreateTextBlockObject(&handle, other));
  Held<IPdfTextBlock> orphan(handle);
  // Ends the model and its blocks while the handle lives on. The borrowed pointer is cleared next,
  // so that nothing in the test can reach the old model through it.
  page.built.model.reset();
  page.model = nullptr;
  EXPECT_EQ(orphan->GetForwardEnumerator(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_TRUE(orphan->IsEmpty());
}



TEST(PageTextBlocks, HostileDamagedSerializeBytesPasteWholeOrNotAtAll) {
  Page page = Open("rl-text-lists.pdf", 0);
  ASSERT_TRUE(page.model);
  // A block with decoration records, so the damage reaches them too.
  CBaseBlock* block = nullptr;
  // Takes the first block that has line patterns and goes on with the loop without replacing it.
  for (CBaseBlock* b : text_block_test::AllBlocks(page.model)) {
    if (!b->linePatterns.empty() && !block) block = b;
  }
  ASSERT_TRUE(block);
  Held<CPdfTextBlock> source(Wrap(block));
  Held<IPdfBuffer> bytes(source->Serialize());
  ASSERT_TRUE(bytes);
  const std::string before = textedit_test::Generate(page.platform);
  const size_t objects = page.platform->GetCount();
  // MutantCounts sets the two counts through the pointers, so the bound after the loop uses the
  // count it gave and not the 60 asked for.
  int flips = 0, truncations = 0;
  vantrel::testing::MutantCounts(60, 20, &flips, &truncations);
  int pasted = 0;
  for (const auto& mutant : vantrel::testing::MakeMutants(text_block_test::BytesOf(bytes.get()), 61, flips, truncations)) {
    IPdfTextBlock* made = nullptr;
    // The step is held as a plain pointer and released by hand in the branch that got one. A
    // refused paste gives nothing to release.
    IPdfEditStep* step = PasteModelTextBlock(page.model, &made, mutant.bytes.data(), mutant.bytes.size(), nullptr, 50, 60);
    if (!step) {
      EXPECT_EQ(made, nullptr) << mutant.description;
      // The damage can strike at any point of the reading, so the test asks for some error and
      // does not name a code.
      EXPECT_NE(GetPdfLastError(), 0u) << mutant.description;
    } else {
      ++pasted;
      ASSERT_TRUE(made) << mutant.description;
      // The handle is released before the Undo, so the step alone must be able to take the block
      // away.
      made->Release();
      EXPECT_TRUE(step->Undo(nullptr)) << mutant.description;
      step->Release();
    }
    // Both are assertions and run after every mutant. The first one that leaves something behind
    // stops the test under its own description and cannot spoil the mutants after it.
    ASSERT_EQ(page.platform->GetCount(), objects) << mutant.description;
    ASSERT_EQ(textedit_test::Generate(page.platform), before) << mutant.description;
  }
  // Truncated strings never read as a block.
  EXPECT_LE(pasted, flips);
}

TEST(PageTextBlocks, HostileMillionCharacterTextsAreRefusedWithoutChange) {
  Page page = Open("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  Held<IPdfFontObject> font(text_block_test::PageFont(page.document, page.platform));
  Held<IPdfWideString> huge(text_block_test::Text(std::wstring(1000000, L'a')));
  const std::string before = textedit_test::Generate(page.platform);
  const PdfPoint a{72, 72};
  // A marker that is not null and is never read through. It shows that a refused call sets the out
  // pointer to null by itself.
  IPdfTextBlock* made = reinterpret_cast<IPdfTextBlock*>(1);
  EXPECT_EQ(CreateModelTextBlock(page.model, &made, nullptr, &a, &a, font.get(), huge.get(), 12, false), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  EXPECT_EQ(made, nullptr);

  const auto picked = text_block_test::PickBlock(page.model, page.words);
  ASSERT_TRUE(picked.block);
  Held<CPdfTextBlock> block(Wrap(picked.block));
  CTextCursor cursor = text_block_test::CursorAt(picked.block, 0, 0, 0, -1);
  // Inserting into a block that already exists is held to a limit as well, so a text too long for
  // a new block cannot come in this way.
  EXPECT_EQ(block->InsertTextAt(huge.get(), &cursor, nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  // Empty and null texts insert nothing either.
  Held<IPdfWideString> empty(text_block_test::Text(L""));
  // Empty and null texts answer kNotSupported here, just as the huge one does. Creation differs:
  // there a null text is kInvalidArgument, and a new paragraph may be made from an empty text.
  EXPECT_EQ(block->InsertTextAt(empty.get(), &cursor, nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  EXPECT_EQ(block->InsertTextAt(nullptr, &cursor, nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  EXPECT_EQ(textedit_test::Generate(page.platform), before);
}

TEST(PageTextBlocks, HostileNullAndForeignObjectsAreRefusedBeforeAnyChange) {
  Page page = Open("rl-two-columns.pdf", 0);
  ASSERT_TRUE(page.model);
  // Stays open for the whole test, because one call below tries to remove a block of this page
  // through the first page's model.
  Page other = Open("lo-report.pdf", 0);
  ASSERT_TRUE(other.model);
  const auto blocks = text_block_test::AllBlocks(page.model);
  ASSERT_GE(blocks.size(), 2u);
  Held<CPdfTextBlock> block(Wrap(blocks[0]));
  Held<IPdfFontObject> font(text_block_test::PageFont(page.document, page.platform));
  Held<IPdfWideString> text(text_block_test::Text(L"x"));
  // A genuine buffer with two uses: cast to a font or a block it is an object of the wrong kind,
  // and passed as a buffer it holds three bytes that read as no paragraphs.
  Held<IPdfBuffer> foreign(text_block_test::Buffer({1, 2, 3}));
  const std::string before = textedit_test::Generate(page.platform);
  const PdfPoint a{72, 72};
  // One entry that is not a number is enough for the matrix to be refused; the other entries are
  // ordinary.
  const PdfMatrix nan{std::nanf(""), 0, 0, 1, 0, 0};
  IPdfTextBlock* out = nullptr;

  // The calls return pointers or a bool, so each is wrapped to give true when it failed as it
  // should. That lets one loop check them all.
  struct Call {
    const char* what;
    std::function<bool()> run;  // true when the call answered its failure
    uint32_t code;
  };
  // The functions capture the locals by reference, so they must run before this test returns. The
  // codes also show an order of checks: without a page, removing a buffer posing as a block is
  // kInvalidArgument, so the object is looked at first, while pasting from a real buffer is
  // kInvalidOperation.
  const std::vector<Call> calls = {
      {"IsSameBlock(null)", [&] { return !block->IsSameBlock(nullptr); }, PdfErrorCode::kNullOutPointer},
      {"IsSameBlock(buffer)",
       [&] { return !block->IsSameBlock(reinterpret_cast<IPdfTextBlock*>(foreign.get())); },
       PdfErrorCode::kInvalidArgument},
      {"create without font",
       [&] { return !CreateModelTextBlock(page.model, &out, nullptr, &a, &a, nullptr, text.get(), 12, false); },
       PdfErrorCode::kInvalidArgument},
      {"create without text",
       [&] { return !CreateModelTextBlock(page.model, &out, nullptr, &a, &a, font.get(), nullptr, 12, false); },
       PdfErrorCode::kInvalidArgument},
      {"create without point",
       [&] { return !CreateModelTextBlock(page.model, &out, nullptr, nullptr, &a, font.get(), text.get(), 12, true); },
       PdfErrorCode::kInvalidArgument},
      {"create at a size of NaN",
       [&] {
         // Each ordered comparison with NaN is false, so a test such as size <= 0 would let it
         // through. The call has to catch it in some other way.
         return !CreateModelTextBlock(page.model, &out, nullptr, &a, &a, font.get(), text.get(), std::nanf(""), false);
       },
       PdfErrorCode::kInvalidArgument},
      {"create with a NaN matrix",
       [&] { return !CreateModelTextBlock(page.model, &out, &nan, &a, &a, font.get(), text.get(), 12, false); },
       PdfErrorCode::kInvalidArgument},
      {"create with a font that is a buffer",
       [&] {
         return !CreateModelTextBlock(page.model, &out, nullptr, &a, &a,
                                      reinterpret_cast<IPdfFontObject*>(foreign.get()), text.get(), 12, false);
       },
       PdfErrorCode::kInvalidArgument},
      {"remove null", [&] { return !RemoveModelTextBlock(page.model, nullptr); }, PdfErrorCode::kInvalidArgument},
      {"remove a block of another page",
       [&] { return !RemoveModelTextBlock(page.model, text_block_test::AllBlocks(other.model)[0]); },
       PdfErrorCode::kInvalidArgument},
      {"paste null", [&] { return !PasteModelTextBlock(page.model, &out, nullptr, 5, nullptr, 0, 0); },
       PdfErrorCode::kInvalidArgument},
      {"paste junk",
       [&] {
         // A pointer to real bytes that do not form a block is kInvalidOperation, while the null
         // pointer in the row above, given with a size of 5, is kInvalidArgument.
         const uint8_t junk[] = {'C', 'B', 'a', 's', 'e'};
         return !PasteModelTextBlock(page.model, &out, junk, sizeof junk, nullptr, 0, 0);
       },
       PdfErrorCode::kInvalidOperation},
      {"paste at NaN",
       [&] {
         // The byte is no block either, yet the code is that of a bad argument and not that of
         // junk, so the point is judged before the bytes are read.
         const uint8_t junk[] = {1};
         return !PasteModelTextBlock(page.model, &out, junk, 1, nullptr, std::nanf(""), 0);
       },
       PdfErrorCode::kInvalidArgument},
      {"page slot without page",
       [&] { return !CreatePageTextBlock(nullptr, &out, nullptr, &a, &a, font.get(), text.get(), 12, false); },
       PdfErrorCode::kInvalidOperation},
      {"page remove of a buffer",
       [&] { return !RemovePageTextBlock(nullptr, reinterpret_cast<IPdfTextBlock*>(foreign.get())); },
       PdfErrorCode::kInvalidArgument},
      {"page paste of null", [&] { return !PastePageTextBlock(nullptr, &out, nullptr, nullptr, 0, 0); },
       PdfErrorCode::kInvalidArgument},
      {"page paste without page", [&] { return !PastePageTextBlock(nullptr, &out, foreign.get(), nullptr, 0, 0); },
       PdfErrorCode::kInvalidOperation},
      {"paste paragraphs of null data",
       [&] {
         CTextCursor c = text_block_test::CursorAt(blocks[0], 0, 0, 0, -1);
         return !block->PasteParagraphsAt(&c, nullptr);
       },
       PdfErrorCode::kInvalidArgument},
      {"paste paragraphs of junk",
       [&] {
         // Unreadable paragraphs at a good caret answer kLoadFailed, unlike the kInvalidOperation
         // that unreadable bytes get when a whole block is pasted.
         CTextCursor c = text_block_test::CursorAt(blocks[0], 0, 0, 0, -1);
         return !block->PasteParagraphsAt(&c, foreign.get());
       },
       PdfErrorCode::kLoadFailed},
      {"offsets of null", [&] { return !block->SetParagraphOffsets(nullptr); }, PdfErrorCode::kInvalidArgument},
  };
  for (const Call& call : calls) {
    out = reinterpret_cast<IPdfTextBlock*>(1);
    // Cleared for each row, so a call that fails without setting a code is caught and does not
    // inherit the one before.
    SetPdfLastError(0);
    EXPECT_TRUE(call.run()) << call.what;
    EXPECT_EQ(GetPdfLastError(), call.code) << call.what;
    // Generated after each call and not once at the end, so a change made before the refusal is
    // reported under the call that made it.
    EXPECT_EQ(textedit_test::Generate(page.platform), before) << call.what;
  }
  // Null and a foreign object both give null, so callers can pass on whatever handle they were
  // given and test the result.
  EXPECT_EQ(GetEngineBlock(nullptr), nullptr);
  EXPECT_EQ(GetEngineBlock(foreign.get()), nullptr);
  IPdfTextBlock* none = reinterpret_cast<IPdfTextBlock*>(1);
  // Without a block no handle is made, and the out pointer is cleared from its marker value.
  EXPECT_EQ(CreateTextBlockObject(&none, nullptr), nullptr);
  EXPECT_EQ(none, nullptr);
}

TEST(PageTextBlocks, HostileCaretsOfAnotherBlockOrStaleOnesAreRefused) {
  Page page = Open("rl-two-columns.pdf", 0);
  ASSERT_TRUE(page.model);
  const auto blocks = text_block_test::AllBlocks(page.model);
  ASSERT_GE(blocks.size(), 2u);
  Held<CPdfTextBlock> block(Wrap(blocks[0]));
  const std::string before = textedit_test::Generate(page.platform);
  CTextCursor mine = text_block_test::CursorAt(blocks[0], 0, 0, 0, -1);
  CTextCursor theirs = text_block_test::CursorAt(blocks[1], 0, 0, 0, -1);
  // Both carets are good in their own blocks, so the second one is refused because of the block it
  // belongs to and not because it is invalid.
  ASSERT_TRUE(mine.IsValid() && theirs.IsValid());
  CTextCursor stale = mine;
  // A good caret with a paragraph index far past the end stands for one kept from a time when the
  // block looked different. It names the right block, so the index has to be checked as well.
  stale.position.paragraphIndex = 100000;
  // Sound data from the same block, so that the refused paste in the loop can be put down to the
  // caret alone.
  Held<IPdfBuffer> data(block->CopyParagraphsBetween(mine, text_block_test::ParagraphEnd(blocks[0], 0)));
  ASSERT_TRUE(data);
  Held<IPdfWideString> text(text_block_test::Text(L"x"));
  for (CTextCursor* bad : {&theirs, &stale}) {
    // The calls take the caret by pointer, so they work on a copy and leave the two originals as
    // they were made.
    CTextCursor copy = *bad;
    SetPdfLastError(0);
    EXPECT_EQ(block->SplitParagraphAt(&copy), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    // The bad caret is the end of the range here and the start of it in the next call, so both
    // ends have to be checked.
    EXPECT_EQ(block->GetTextBetween(mine, copy), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    EXPECT_EQ(block->CopyParagraphsBetween(copy, mine), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    EXPECT_EQ(block->PasteParagraphsAt(&copy, data.get()), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    EXPECT_EQ(block->InsertTextAt(text.get(), &copy, nullptr), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    EXPECT_EQ(block->RelayoutAt(&copy), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  }
  // Positions that are not position objects do not unwrap.
  EXPECT_EQ(block->SplitParagraph(nullptr), nullptr);
  // The public calls take position objects where the ones above take carets. Null stands in for a
  // position here and is answered with the same code.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(block->GetText(nullptr, nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(textedit_test::Generate(page.platform), before);
}

TEST(PageTextBlocks, HostileBlocksOfDamagedFilesCopyPasteAndRemoveWithoutHarm) {
  // Counts the files that gave a model. The check after the loop needs at least one, or the test
  // would pass without having touched a block.
  int pages = 0;
  for (const char* file : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-junk-prefix.pdf", "dmg-no-xref.pdf",
                           "dmg-truncated.pdf", "dmg-empty.pdf", "dmg-not-a-pdf.pdf"}) {
    auto built = textedit_test::BuildCorpusPage(file, 0);
    if (!built.model) continue;
    ++pages;
    CPdfiumPage* platform = built.loaded->Platform();
    const std::string before = textedit_test::Generate(platform);
    for (CBaseBlock* engine : text_block_test::AllBlocks(built.model.get())) {
      Held<CPdfTextBlock> block(Wrap(engine));
      Held<IPdfBuffer> bytes(block->Serialize());
      // A block that gives no bytes is passed over altogether, so its removal is not tried either.
      if (!bytes) continue;
      const std::vector<uint8_t> data = text_block_test::BytesOf(bytes.get());
      IPdfTextBlock* made = nullptr;
      // The copy is on the page while the original is removed, so the two edits overlap. The paste
      // may be refused on a damaged page, but the removal of a block that the model itself listed
      // must work.
      Held<IPdfEditStep> paste(PasteModelTextBlock(built.model.get(), &made, data.data(), data.size(), nullptr, 10, 10));
      Held<IPdfTextBlock> copy(made);
      Held<IPdfEditStep> remove(RemoveModelTextBlock(built.model.get(), engine));
      EXPECT_TRUE(remove) << file;
      // The steps are undone in reverse order, the removal before the paste, so each Undo finds
      // the page as its own step left it. The next block then starts from an unedited page.
      if (remove) {
        EXPECT_TRUE(remove->Undo(nullptr)) << file;
      }
      if (paste) {
        EXPECT_TRUE(paste->Undo(nullptr)) << file;
      }
    }
    // Compared once per file, after its blocks have all had their turn, so any edit that was not
    // fully undone shows here.
    EXPECT_EQ(textedit_test::Generate(platform), before) << file;
  }
  EXPECT_GT(pages, 0);
}

}  // namespace
