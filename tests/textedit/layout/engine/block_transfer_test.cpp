// Blocks and paragraphs copied as bytes and pasted back, on real pages:
// every block of a page deleted and pasted back from its bytes renders and
// reads as before (pdftoppm, pdftotext -bbox-layout); pasted into a blank
// page its words stand where the source's do; written again it gives the
// same bytes; paragraphs pasted inside a word join the text around the
// caret; undo restores the page's content; new text made on a page reads
// back with pdftotext.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pdf/model/page_object_archive_writer.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "textedit/layout/engine/block_serialization.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/paragraph_record.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
namespace {

// Gathers raw pointers direction by direction into a vector of its own. The model keeps owning the
// blocks, and callers may delete and paste blocks while looping over the result, because the loop
// no longer runs over the lists being changed.
std::vector<CBaseBlock*> AllBlocks(CTextEditPage* model) {
  std::vector<CBaseBlock*> blocks;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) blocks.push_back(block.get());
  }
  return blocks;
}

// A one-page document of `width` x `height` points with an empty page.
std::unique_ptr<model_test::LoadedPage> BlankPage(double width, double height) {
  // Holds the box text, such as "[0 0 595.276 841.890]" with 21 characters. snprintf would cut a
  // longer text rather than write past the buffer.
  char box[96];
  std::snprintf(box, sizeof box, "[0 0 %.3f %.3f]", width, height);
  const std::string content = " ";
  // The references count on the order here: the body at index k is object k + 1, so "4 0 R" is the
  // fourth one, the content stream. Its /Length 1 is the single space between the two line ends.
  const std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      std::string("<< /Type /Page /Parent 2 0 R /MediaBox ") + box + " /Resources << >> /Contents 4 0 R >>",
      "<< /Length 1 >>\nstream\n \nendstream"};
  return model_test::LoadPage(model_test::BuildPdf(bodies).bytes);
}

// Where two byte strings first differ, for messages.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Ends up as the length of the common prefix. For {1, 2, 3} and {1, 2} it stops at 2, which is
  // not the end of both, so the message gives sizes 3 and 2 and position 2.
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "same";
  std::string around;
  // Shows up to 16 bytes before the difference and 16 from it on, taken from `a`. The test on i
  // keeps the unsigned subtraction from wrapping: i = 5 starts at 0, i = 20 starts at 4. Bytes
  // outside printable ASCII become dots.
  for (size_t k = i >= 16 ? i - 16 : 0; k < i + 16 && k < a.size(); ++k) {
    around += (a[k] >= 32 && a[k] < 127) ? static_cast<char>(a[k]) : '.';
  }
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at " +
         std::to_string(i) + " near \"" + around + "\"";
}

// `page` counts from zero. The width and height, in points, serve the blank page test, which makes
// its empty page from them.
struct TransferCase {
  const char* file;
  int page;
  double width;
  double height;
};

class BlockTransferOnCorpus : public ::testing::TestWithParam<TransferCase> {};

// Each block goes through write, delete, paste and a second write before the next one is touched.
// The page is then saved and compared while the pasted blocks stand on it, and undone last.
TEST_P(BlockTransferOnCorpus, EachBlockDeletedAndPastedBackReadsAsBefore) {
  const TransferCase c = GetParam();
  auto page = textedit_test::BuildCorpusPage(c.file, c.page);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  // The reference for undo is the content generated from the untouched model, not the stream in
  // the corpus file, which may be written differently.
  const std::string built = textedit_test::Generate(platform);
  // The list is taken once, before any change, so blocks pasted during the loop are not visited
  // themselves.
  const std::vector<CBaseBlock*> blocks = AllBlocks(page.model.get());
  ASSERT_FALSE(blocks.empty());
  // All deletions and pastes go into this one group, so a single Revert has to take back the whole
  // loop.
  CUndoGroup group;
  size_t decorated = 0;
  for (CBaseBlock* block : blocks) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(WriteBlockData(block, &bytes));
    // Counted before the deletion, so the check below does not depend on what DeleteBlock leaves
    // in the list.
    const size_t patterns = block->linePatterns.size();
    page.model->DeleteBlock(&group, block);
    CBaseBlock* pasted = page.model->PasteBlock(bytes.data(), bytes.size(), &group);
    ASSERT_TRUE(pasted) << c.file;
    // Reads the deleted block, so this counts on DeleteBlock leaving the object alive with its
    // paragraphs in it.
    EXPECT_EQ(pasted->paragraphs.size(), block->paragraphs.size());
    // The decoration objects come back as new objects of the page.
    EXPECT_EQ(pasted->linePatterns.size(), patterns);
    decorated += patterns;
    // Written again, the pasted block gives the same bytes.
    std::vector<uint8_t> again;
    ASSERT_TRUE(WriteBlockData(pasted, &again));
    // Compared inside EXPECT_TRUE so that a failure prints the spot found by FirstDifference
    // instead of two whole byte vectors.
    EXPECT_TRUE(again == bytes) << c.file << ": " << FirstDifference(again, bytes);
  }
  // rl-text-lists draws its underlines and strike-through lines as paths.
  if (std::string(c.file) == "rl-text-lists.pdf") {
    // Without this the pattern checks above could pass on zero against zero for each block.
    EXPECT_GT(decorated, 0u);
  }
  // Called for its effect on the page, ahead of the save. The returned content is not compared
  // here, because pasted objects need not give the same stream as the built ones.
  textedit_test::Generate(platform);
  const std::string saved =
      textedit_test::SaveToScratch(page.loaded->document.get(), "repasted-" + std::to_string(c.page) + c.file);
  ASSERT_FALSE(saved.empty());
  // The reference is the corpus file itself, so this also covers what building the model does to
  // the page. It has to run before Revert, which takes the pasted blocks away again.
  EXPECT_EQ(textedit_test::CompareSavedPage(vantrel::testing::CorpusPath(c.file), saved, c.page), "") << c.file;
  // Undo gives the built content back.
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(textedit_test::Generate(platform), built);
}

// The source model is only read. Each block travels as bytes to a second document, so nothing can
// be reached through pointers into the source page.
TEST_P(BlockTransferOnCorpus, BlocksPastedIntoABlankPageStandWhereTheSourceHasThem) {
  const TransferCase c = GetParam();
  auto source = textedit_test::BuildCorpusPage(c.file, c.page);
  ASSERT_TRUE(source.model);
  auto blank = BlankPage(c.width, c.height);
  ASSERT_TRUE(blank->Platform());
  auto target = CTextEditPage::Create(blank->document.get(), blank->Platform(), 1);
  target->Build({});
  CUndoGroup group;
  for (CBaseBlock* block : AllBlocks(source.model.get())) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(WriteBlockData(block, &bytes));
    // The blank page has no text to take a direction from, so the pasted block depends on the
    // direction vectors at the head of its bytes.
    ASSERT_TRUE(target->PasteBlock(bytes.data(), bytes.size(), &group)) << c.file;
  }
  textedit_test::Generate(blank->Platform());
  const std::string saved =
      textedit_test::SaveToScratch(blank->document.get(), "blank-" + std::to_string(c.page) + c.file);
  ASSERT_FALSE(saved.empty());
  // The saved file has one page, hence index 0, while the corpus file is read at the case's own
  // page. pdftotext measures y from the top of the page, so a blank page of another height would
  // shift the words even if they were pasted correctly.
  EXPECT_EQ(
      textedit_test::CompareWordBoxes(textedit_test::PdftotextWordBoxes(saved, 0),
                                      textedit_test::PdftotextWordBoxes(vantrel::testing::CorpusPath(c.file), c.page)),
      "")
      << c.file;
}

// The sizes are A4 and US Letter in points. A new case needs the size of its own corpus page, or
// the word boxes will not line up.
INSTANTIATE_TEST_SUITE_P(Corpus, BlockTransferOnCorpus,
                         ::testing::Values(TransferCase{"rl-text-lists.pdf", 0, 595.276, 841.89},
                                           TransferCase{"lo-report.pdf", 0, 612, 792},
                                           TransferCase{"lo-cjk.pdf", 0, 612, 792}));

// Leaves out space items, words without characters and blank words. The searches for a caret
// position use the same test as the counting in WordyParagraphs, so both agree on what a word is.
bool IsTextWord(const CTextRun& item) { return item.IsWord() && item.GetCharCount() > 0 && !item.IsBlank(); }

// The paragraphs of the model with at least `words` words on their first
// line, as (block, index).
std::vector<std::pair<CBaseBlock*, int32_t>> WordyParagraphs(CTextEditPage* model, size_t words) {
  std::vector<std::pair<CBaseBlock*, int32_t>> out;
  for (CBaseBlock* block : AllBlocks(model)) {
    for (size_t p = 0; p < block->paragraphs.size(); ++p) {
      const auto& lines = block->paragraphs[p]->lines;
      // Protects lines[0] below, since a paragraph can have no lines.
      if (lines.empty()) continue;
      size_t n = 0;
      for (const auto& item : lines[0]->items) n += IsTextWord(*item) ? 1 : 0;
      // The index is given instead of a pointer because the Caret helper takes one. It goes stale
      // once paragraphs are inserted or removed before it in the block.
      if (n >= words) out.emplace_back(block, static_cast<int32_t>(p));
    }
  }
  return out;
}

// Copies two paragraphs as bytes, checks that copying left the page alone, then pastes them into
// the middle of a word and compares the two paragraphs that result with strings put together by
// hand.
TEST(ParagraphsTransfer, TwoParagraphsPastedInsideAWordJoinTheTextAroundTheCaret) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  // Two neighbouring paragraphs of one block to copy, and a paragraph of
  // another place to paste into.
  CBaseBlock* source = nullptr;
  int32_t first = -1;
  for (CBaseBlock* block : AllBlocks(page.model.get())) {
    // Written as p + 1 < size because size() - 1 would wrap to a huge number for a block without
    // paragraphs. The test on `source` keeps the first pair found.
    for (size_t p = 0; p + 1 < block->paragraphs.size() && !source; ++p) {
      if (!block->paragraphs[p]->IsEmpty() && !block->paragraphs[p + 1]->IsEmpty()) {
        source = block;
        first = static_cast<int32_t>(p);
      }
    }
  }
  ASSERT_TRUE(source);
  const std::wstring copied1 = textedit_test::ParagraphText(*source->paragraphs[static_cast<size_t>(first)]);
  const std::wstring copied2 = textedit_test::ParagraphText(*source->paragraphs[static_cast<size_t>(first) + 1]);
  const std::string built = textedit_test::Generate(platform);

  CPagePosition a;
  a.SetBlock(source, first);
  // The carets have to land at the start of paragraph `first` and at the end of the one after it,
  // not at the ends of the whole block: the paste below is expected to bring copied1 and copied2
  // and nothing more.
  a.MoveToBlockStart();
  CPagePosition b;
  b.SetBlock(source, first + 1);
  b.MoveToBlockEnd();
  CUndoGroup callerGroup;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(WriteParagraphsData(source, a, b, &bytes, &callerGroup));
  // The writer is handed an undo group but must leave no step in it, or a plain copy would show up
  // as something to undo.
  EXPECT_EQ(callerGroup.GetCount(), 0u);
  // The source is as it was.
  EXPECT_EQ(textedit_test::Generate(platform), built);
  EXPECT_EQ(textedit_test::ParagraphText(*source->paragraphs[static_cast<size_t>(first)]), copied1);

  // The target: a word of five letters or more, not in the copied
  // paragraphs.
  CBaseBlock* target = nullptr;
  CPagePosition caret;
  std::wstring word;
  for (const auto& [block, p] : WordyParagraphs(page.model.get(), 3)) {
    if (block == source && (p == first || p == first + 1)) continue;
    const auto& items = block->paragraphs[static_cast<size_t>(p)]->lines[0]->items;
    for (size_t i = 0; i < items.size() && !target; ++i) {
      if (!IsTextWord(*items[i]) || items[i]->GetCharCount() < 5) continue;
      word = textedit_test::ItemText(*items[i]);
      target = block;
      // Slot 1 of an item is behind its second character, which is why the expected text below is
      // cut at + 2. In a word "report" the caret stands between "re" and "port".
      caret = textedit_test::Caret(block, p, 0, static_cast<int32_t>(i), 1);
    }
    if (target) break;
  }
  ASSERT_TRUE(target);
  const int32_t index = caret.paragraphIndex;
  const std::wstring before = textedit_test::ParagraphText(*target->paragraphs[static_cast<size_t>(index)]);
  // The caret's word is the first on its line with five or more characters. No single word before
  // it is long enough to contain it, so the first match is the right one.
  const size_t at = before.find(word);
  ASSERT_NE(at, std::wstring::npos);
  const size_t paragraphs = target->paragraphs.size();

  CUndoGroup group;
  ASSERT_TRUE(ReadParagraphsData(target, &caret, bytes.data(), bytes.size(), &group));
  // Two pasted paragraphs add one, not two. With "A" and "B" pasted into "re|port", the first
  // joins the head as "reA" and the second joins the tail as "Bport", so one paragraph becomes
  // two.
  ASSERT_EQ(target->paragraphs.size(), paragraphs + 1);
  const std::wstring head = textedit_test::ParagraphText(*target->paragraphs[static_cast<size_t>(index)]);
  const std::wstring tail = textedit_test::ParagraphText(*target->paragraphs[static_cast<size_t>(index) + 1]);
  const std::wstring expectedHead = textedit_test::NormalizeSpaces(before.substr(0, at + 2) + copied1);
  const std::wstring expectedTail = textedit_test::NormalizeSpaces(copied2 + before.substr(at + 2));
  EXPECT_EQ(head, expectedHead);
  EXPECT_EQ(tail, expectedTail);
  // The caret stands after the pasted text.
  EXPECT_EQ(caret.paragraphIndex, index + 1);
  // Splitting the paragraph and joining both ends must count as one group, so that one undo
  // restores the word.
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(textedit_test::Generate(platform), built);
}

TEST(ParagraphsTransfer, CaretsInsideOneParagraphWriteOneParagraphAndChangeNothing) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const std::string built = textedit_test::Generate(platform);
  // Asks for four words although three are needed, because the filter below also drops words of
  // one character. The assertion on `words` covers the case where too many are dropped.
  const auto wordy = WordyParagraphs(page.model.get(), 4);
  ASSERT_FALSE(wordy.empty());
  CBaseBlock* block = wordy[0].first;
  const int32_t p = wordy[0].second;
  const auto& items = block->paragraphs[static_cast<size_t>(p)]->lines[0]->items;
  std::vector<int32_t> words;
  for (size_t i = 0; i < items.size(); ++i) {
    if (IsTextWord(*items[i]) && items[i]->GetCharCount() >= 2) words.push_back(static_cast<int32_t>(i));
  }
  ASSERT_GE(words.size(), 3u);
  // Slot 0 is behind the first character, so in a word of at least two characters the caret is
  // truly inside it. `a` lies before `b` on the same line.
  const CPagePosition a = textedit_test::Caret(block, p, 0, words[0], 0);
  const CPagePosition b = textedit_test::Caret(block, p, 0, words[2], 0);
  // The second round passes the later caret first: the writer has to accept both orders.
  for (const bool reversed : {false, true}) {
    std::vector<uint8_t> bytes;
    CUndoGroup group;
    ASSERT_TRUE(WriteParagraphsData(block, reversed ? b : a, reversed ? a : b, &bytes, &group));
    // The paragraph count is a 4-byte integer at offset 18, so 18 + 4 = 22 bytes must exist before
    // it is read.
    ASSERT_GE(bytes.size(), 22u);
    int32_t count = 0;
    // Copied with memcpy because offset 18 is not a multiple of four and a cast pointer could be
    // misaligned.
    std::memcpy(&count, bytes.data() + 18, 4);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(group.GetCount(), 0u);
    EXPECT_EQ(textedit_test::Generate(platform), built);
  }
}

// Pins the order of the fields in a block's bytes by writing the same sequence by hand. Change it
// together with WriteBlockData, since bytes in a different layout would no longer match.
TEST(BlockTransfer, ATwoParagraphBlockIsLaidDownTagByTag) {
  auto page = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 0);
  ASSERT_TRUE(page.model);
  // A block of two paragraphs without decoration objects: a larger
  // block of this throwaway model cut to its first two.
  CBaseBlock* block = nullptr;
  for (CBaseBlock* b : AllBlocks(page.model.get())) {
    if (b->paragraphs.size() >= 2 && !block) block = b;
  }
  ASSERT_TRUE(block);
  while (block->paragraphs.size() > 2) block->paragraphs.pop_back();
  // A block's decoration objects travel in its bytes, and the hand-written sequence below has no
  // entries for them.
  block->linePatterns.clear();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(WriteBlockData(block, &bytes));
  std::vector<uint8_t> p0, p1;
  // Both paragraphs' bytes come from the library's own writer, so this test fixes how they are
  // framed inside a block, not what they contain.
  ASSERT_TRUE(CopyParagraphByStream(block->paragraphs[0].get(), &p0));
  ASSERT_TRUE(CopyParagraphByStream(block->paragraphs[1].get(), &p1));
  CPageObjectArchiveWriter expected;
  // A tag is the length of the name followed by its characters without a terminating zero: 18 for
  // "CBaseLineDirection" and 10 for "CBaseBlock" further down.
  expected.WriteInt(18);
  expected.WriteRaw(reinterpret_cast<const uint8_t*>("CBaseLineDirection"), 18);
  const CDirectionVectors& v = block->owner->vectors;
  // The advance vector goes between the x axis and the y axis. Swapping the last two pairs would
  // still give six floats, but a reader would take one for the other.
  for (float f : {v.xAxis.x, v.xAxis.y, v.advance.x, v.advance.y, v.yAxis.x, v.yAxis.y}) expected.WriteFloat(f);
  expected.WriteInt(10);
  expected.WriteRaw(reinterpret_cast<const uint8_t*>("CBaseBlock"), 10);
  // The number of paragraphs comes first, then each paragraph as its size and its bytes, so a
  // reader knows where each one ends.
  expected.WriteInt(2);
  expected.WriteInt(static_cast<int32_t>(p0.size()));
  expected.WriteRaw(p0.data(), p0.size());
  expected.WriteInt(static_cast<int32_t>(p1.size()));
  expected.WriteRaw(p1.data(), p1.size());
  // Whole buffers are compared, so bytes left over after the second paragraph fail the test too.
  EXPECT_TRUE(bytes == expected.GetBuffer()) << FirstDifference(bytes, expected.GetBuffer());
}

TEST(PageText, HelloMadeOnAPageReadsBackAndUndoRemovesIt) {
  auto page = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 1);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const std::string built = textedit_test::Generate(platform);
  // A font of the page.
  CPdfiumFont* font = nullptr;
  // Walks the page's objects until a text object yields a font. Objects of other kinds give null
  // from AsText and are passed over.
  for (auto pos = platform->GetHeadPosition(); pos && !font; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    if (CPdfiumTextObject* text = CPdfiumPageObjects::GetObjectAt(pos)->AsText()) font = text->GetFont();
  }
  ASSERT_TRUE(font);
  const size_t directions = page.model->GetDirections().size();
  CUndoGroup group;
  // The placement maps the text frame, y downwards, to the page.
  CEditParagraph* paragraph =
      page.model->CreateTextParagraph(&group, false, CPdfiumMatrix(1, 0, 0, -1, 0, 0), CPdfiumPoint(72, 60), font,
                                      CPdfiumWideString(L"Hello"), nullptr, 12.0f);
  ASSERT_TRUE(paragraph);
  // The page already has a direction that fits plain horizontal text, so the new paragraph must
  // join it instead of adding another.
  EXPECT_EQ(page.model->GetDirections().size(), directions);
  EXPECT_EQ(textedit_test::ParagraphText(*paragraph), L"Hello");
  textedit_test::Generate(platform);
  const std::string saved = textedit_test::SaveToScratch(page.loaded->document.get(), "hello-rl-text-lists.pdf");
  ASSERT_FALSE(saved.empty());
  const double height = 841.89;
  bool found = false;
  for (const auto& w : textedit_test::PdftotextWordBoxes(saved, 1)) {
    // box[3] is the word's lower edge measured down from the page top, so it is turned over with
    // the page height: 784.5 gives 841.89 - 784.5 = 57.39, which is 2.61 below the placed y of 60
    // and passes. The 6 points, half the font size, leave room for the box to reach below the
    // placed point.
    if (w.text == "Hello" && std::fabs(w.box[0] - 72) < 1 && std::fabs((height - w.box[3]) - 60) < 6) found = true;
  }
  EXPECT_TRUE(found);
  ASSERT_EQ(group.Revert(), 1);
  // Besides the comparison, this generates the undone content, which the save below then writes.
  EXPECT_EQ(textedit_test::Generate(platform), built);
  const std::string undone = textedit_test::SaveToScratch(page.loaded->document.get(), "hello-undone.pdf");
  for (const auto& w : textedit_test::PdftotextWordBoxes(undone, 1)) EXPECT_NE(w.text, "Hello");
}

// Runs four edits in one group: vertical text, empty text, a pasted block without lines and the
// deletion of that block's paragraph. One Revert at the end has to take back all of them.
TEST(PageText, VerticalAndEmptyTextMakeBlocksOfTheirOwn) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const std::string built = textedit_test::Generate(platform);
  CPdfiumFont* font = nullptr;
  for (auto pos = platform->GetHeadPosition(); pos && !font; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    if (CPdfiumTextObject* text = CPdfiumPageObjects::GetObjectAt(pos)->AsText()) font = text->GetFont();
  }
  ASSERT_TRUE(font);
  const size_t directions = page.model->GetDirections().size();
  CUndoGroup group;
  // Vertical text: a direction the page lacks, put at the front.
  CEditParagraph* vertical =
      page.model->CreateTextParagraph(&group, true, CPdfiumMatrix(1, 0, 0, -1, 0, 0), CPdfiumPoint(300, 300), font,
                                      CPdfiumWideString(L"Up"), nullptr, 10.0f);
  ASSERT_TRUE(vertical);
  EXPECT_TRUE(vertical->IsVertical());
  ASSERT_EQ(page.model->GetDirections().size(), directions + 1);
  EXPECT_EQ(page.model->GetDirections().front().get(), vertical->block->owner);
  // Empty text: one paragraph in a block of its own.
  CEditParagraph* empty = page.model->CreateTextParagraph(
      &group, false, CPdfiumMatrix(1, 0, 0, -1, 0, 0), CPdfiumPoint(72, 72), font, CPdfiumWideString(), nullptr, 10.0f);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->block->paragraphs.size(), 1u);
  // A block of one paragraph without lines keeps the vectors its bytes
  // carry when pasted; deleting that paragraph only takes it out.
  CBaseBlock lone(empty->block->owner);
  // Built by hand and never put into the direction's list of blocks, so the page does not change
  // until its bytes are pasted.
  lone.paragraphs.push_back(std::make_unique<CEditParagraph>(&lone));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(WriteBlockData(&lone, &bytes));
  CBaseBlock* pasted = page.model->PasteBlock(bytes.data(), bytes.size(), &group);
  ASSERT_TRUE(pasted);
  // The vectors in the bytes equal those of an existing direction, so the paste must reuse that
  // very object instead of making a second one.
  EXPECT_EQ(pasted->owner, empty->block->owner);
  ASSERT_EQ(pasted->paragraphs.size(), 1u);
  page.model->DeleteParagraph(&group, pasted->paragraphs[0].get());
  // The block is still read after losing its last paragraph: DeleteParagraph empties it but must
  // not destroy it.
  EXPECT_TRUE(pasted->paragraphs.empty());
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(page.model->GetDirections().size(), directions);
  EXPECT_EQ(textedit_test::Generate(platform), built);
}

TEST(PageText, DeletedParagraphComesBackOnUndo) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const std::string built = textedit_test::Generate(platform);
  const auto wordy = WordyParagraphs(page.model.get(), 3);
  ASSERT_FALSE(wordy.empty());
  CBaseBlock* block = wordy[0].first;
  CEditParagraph* paragraph = block->paragraphs[static_cast<size_t>(wordy[0].second)].get();
  const std::wstring text = textedit_test::ParagraphText(*paragraph);
  const size_t count = block->paragraphs.size();
  std::vector<uint8_t> bytes;
  // The bytes are taken before the deletion, since the paragraph is no longer on the page
  // afterwards.
  ASSERT_TRUE(CopyParagraphByStream(paragraph, &bytes));
  CUndoGroup group;
  page.model->DeleteParagraph(&group, paragraph);
  EXPECT_EQ(block->paragraphs.size(), count - 1);
  // Shows that the deletion really reaches the page content. Otherwise the comparison after Revert
  // could pass with nothing ever changed.
  EXPECT_NE(textedit_test::Generate(platform), built);
  // Pasted as a paragraph of its own, the copy has the deleted text.
  CEditParagraph* pasted = page.model->PasteParagraph(bytes.data(), bytes.size(), &group);
  ASSERT_TRUE(pasted);
  EXPECT_EQ(textedit_test::ParagraphText(*pasted), text);
  ASSERT_EQ(group.Revert(), 1);
  // The deleted paragraph must return to the block it came from, and the pasted copy must leave
  // the page in the same Revert.
  EXPECT_EQ(block->paragraphs.size(), count);
  EXPECT_EQ(textedit_test::Generate(platform), built);
}

TEST(PageText, MovingABlockToAnotherDirectionAndBack) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CBaseBlock* block = AllBlocks(page.model.get()).front();
  CBaseLineDirection* home = block->owner;
  CUndoGroup same;
  // A move to the direction the block already has must do nothing and record no step.
  page.model->MoveBlockToDirection(block, home->vectors, &same);
  EXPECT_EQ(same.GetCount(), 0u);
  CDirectionVectors turned;
  // A quarter turn counterclockwise: the x axis (1, 0) becomes (0, 1) and the y axis (0, 1)
  // becomes (-1, 0). The text still advances along its own x axis.
  turned.xAxis = CDirection(0, 1);
  turned.advance = CDirection(0, 1);
  turned.yAxis = CDirection(-1, 0);
  const size_t directions = page.model->GetDirections().size();
  CUndoGroup group;
  page.model->MoveBlockToDirection(block, turned, &group);
  ASSERT_EQ(page.model->GetDirections().size(), directions + 1);
  // A new direction goes to the front.
  EXPECT_EQ(page.model->GetDirections().front().get(), block->owner);
  EXPECT_EQ(block->owner->blocks.back().get(), block);
  ASSERT_EQ(group.Revert(), 1);
  // Compares pointers, so the block has to return to the same direction object, not to a new one
  // with equal vectors.
  EXPECT_EQ(block->owner, home);
  // The direction made for the move has to go as well, rather than stay behind without blocks.
  EXPECT_EQ(page.model->GetDirections().size(), directions);
}

}  // namespace
}  // namespace textedit
