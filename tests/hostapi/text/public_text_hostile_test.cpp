// Hostile input a host can hand the text objects of page slot 30:
// positions of another page or block, positions made stale by an edit,
// damaged Serialize bytes for the paste slots, texts of a million
// characters, null and empty strings, and damaged files. Each answers with
// an error or leaves the page's content as it was, in bounded time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_error_code.h"
#include "tests/support/mutation.h"
#include "tests/hostapi/text/public_text_fixture.h"

namespace {

using public_text::HostPage;

// The content the page would now be saved with.
std::string Content(const HostPage& h, const std::string& name) { return public_text::GenerateAndRead(h, name); }


// The first two blocks of the page, each with text.
std::vector<PdfRef<IPdfTextBlock>> TwoBlocks(IPdfTextPage* text) {
  std::vector<PdfRef<IPdfTextBlock>> out;
  for (auto& b : public_text::Blocks(text))
    if (out.size() < 2 && b->GetParagraphCount() > 0) out.push_back(b);
  return out;
}

PdfRef<IPdfTextPosition> BlockStart(IPdfTextBlock* block) {
  PdfRef<IPdfBlockParagraphCollection> paragraphs(block->GetParagraphs());
  auto list = public_text::Elements<IPdfTextEditor>(paragraphs.Get());
  return list.empty() ? PdfRef<IPdfTextPosition>() : public_text::ParagraphStart(list[0].Get());
}

// Every slot that takes a position refuses one of another block or page
// with 0x80070057 and changes nothing.
TEST(PublicTextHostile, HostilePositionsOfAnotherBlockOrPageAreRefused) {
  HostPage h = public_text::Open("rl-two-columns.pdf");
  HostPage other = public_text::Open("lo-report.pdf", 1);
  ASSERT_TRUE(h.text && other.text);
  const auto blocks = TwoBlocks(h.text.Get());
  ASSERT_EQ(blocks.size(), 2u);
  PdfRef<IPdfTextPosition> inFirst = BlockStart(blocks[0].Get());
  PdfRef<IPdfTextPosition> inSecond = BlockStart(blocks[1].Get());
  PdfRef<IPdfTextPosition> elsewhere = BlockStart(public_text::Blocks(other.text.Get())[0].Get());
  ASSERT_TRUE(inFirst && inSecond && elsewhere);
  PdfRef<IPdfTextEditor> paragraph(inFirst->GetParagraph());
  PdfRef<IPdfTextRangeGeometry> range(h.text->CreateRangeGeometry());
  const std::string before = Content(h, "foreign-before.pdf");
  PdfRef<IPdfWideString> word(public_text::Text(L"word "));
  for (IPdfTextPosition* foreign : {inSecond.Get(), elsewhere.Get()}) {
    const bool otherPage = foreign == elsewhere.Get();
    struct Call {
      const char* name;
      std::function<bool()> answered;  // true when the call gave a result
    };
    const Call calls[] = {
        {"block GetText", [&] { return PdfRef<IPdfWideString>(blocks[0]->GetText(inFirst.Get(), foreign)).Get() != nullptr; }},
        {"block GetTextQuads", [&] { return PdfRef<IPdfQuadList>(blocks[0]->GetTextQuads(foreign, inFirst.Get())).Get() != nullptr; }},
        {"block InsertText", [&] { return PdfRef<IPdfEditStep>(blocks[0]->InsertText(word.Get(), foreign)).Get() != nullptr; }},
        {"block SplitParagraph", [&] { return PdfRef<IPdfEditStep>(blocks[0]->SplitParagraph(foreign)).Get() != nullptr; }},
        {"block CopyParagraphs", [&] { return PdfRef<IPdfBuffer>(blocks[0]->CopyParagraphs(inFirst.Get(), foreign)).Get() != nullptr; }},
        {"block Relayout", [&] { return PdfRef<IPdfEditStep>(blocks[0]->Relayout(foreign)).Get() != nullptr; }},
        {"paragraph GetText", [&] { return PdfRef<IPdfWideString>(paragraph->GetText(inFirst.Get(), foreign)).Get() != nullptr; }},
        {"paragraph InsertText", [&] { return PdfRef<IPdfEditStep>(paragraph->InsertText(word.Get(), foreign)).Get() != nullptr; }},
        {"paragraph GetTextQuads", [&] { return PdfRef<IPdfQuadList>(paragraph->GetTextQuads(foreign, inFirst.Get())).Get() != nullptr; }},
    };
    for (const Call& c : calls) {
      SetPdfLastError(0);
      EXPECT_FALSE(c.answered()) << c.name << (otherPage ? " (other page)" : " (other block)");
      EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument) << c.name << (otherPage ? " (other page)" : "");
    }
    if (otherPage) {
      // The range geometry spans blocks of its own page, not other pages.
      SetPdfLastError(0);
      EXPECT_EQ(PdfRef<IPdfWideString>(range->GetText(inFirst.Get(), foreign)).Get(), nullptr);
      EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
      SetPdfLastError(0);
      EXPECT_EQ(PdfRef<IPdfQuadList>(range->GetTextQuads(foreign, inFirst.Get())).Get(), nullptr);
      EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    }
  }
  EXPECT_EQ(Content(h, "foreign-after.pdf"), before);
}

// A position made before an edit refuses with 0x80131509 afterwards; so
// do enumerators of the page's snapshots.
TEST(PublicTextHostile, HostileStalePositionsAreRefusedAfterAnEdit) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextEditor> paragraph = public_text::Paragraphs(h.text.Get())[0];
  PdfRef<IPdfTextPosition> stale = public_text::ParagraphStart(paragraph.Get());
  PdfRef<IPdfTextPosition> fresh = public_text::ParagraphStart(paragraph.Get());
  ASSERT_TRUE(stale && fresh);
  PdfRef<IPdfPageParagraphCollection> snapshot(h.text->GetParagraphs());
  PdfRef<IPdfTextEnumerator> walker(snapshot->GetForwardEnumerator());
  PdfRef<IPdfWideString> word(public_text::Text(L"Typed "));
  PdfRef<IPdfEditStep> step(paragraph->InsertText(word.Get(), fresh.Get()));
  ASSERT_TRUE(step);
  const std::string edited = Content(h, "stale-edited.pdf");

  SetPdfLastError(0);
  EXPECT_FALSE(stale->MoveTo(kPdfTextMoveNextWord));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  SetPdfLastError(0);
  EXPECT_EQ(PdfRef<IPdfEditStep>(paragraph->InsertText(word.Get(), stale.Get())).Get(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  SetPdfLastError(0);
  EXPECT_EQ(PdfRef<IPdfWideString>(paragraph->GetText(stale.Get(), stale.Get())).Get(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  SetPdfLastError(0);
  EXPECT_FALSE(walker->MoveNext());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_EQ(Content(h, "stale-after.pdf"), edited);
  // Undo is an edit too: the position typed at goes stale with it.
  ASSERT_TRUE(step->Undo(nullptr));
  SetPdfLastError(0);
  EXPECT_FALSE(fresh->MoveTo(kPdfTextMoveNextWord));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
}

// Damaged Serialize bytes of a block, a paragraph and copied paragraphs
// handed to the paste slots: each pastes whole (a step) or answers null
// and leaves the page's content as it was.
TEST(PublicTextHostile, HostileMutatedSerializeBytesPasteWholeOrNotAtAll) {
  HostPage h = public_text::Open("rl-text-lists.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextBlock> block = TwoBlocks(h.text.Get())[0];
  PdfRef<IPdfTextPosition> start = BlockStart(block.Get());
  PdfRef<IPdfTextEditor> paragraph(start->GetParagraph());
  PdfRef<IPdfTextPosition> end(start->Clone());
  end->MoveTo(kPdfTextMoveParagraphEnd);
  const std::vector<uint8_t> sources[] = {
      public_text::BytesOf(PdfRef<IPdfBuffer>(block->Serialize()).Get()),
      public_text::BytesOf(PdfRef<IPdfBuffer>(paragraph->Serialize()).Get()),
      public_text::BytesOf(PdfRef<IPdfBuffer>(block->CopyParagraphs(start.Get(), end.Get())).Get()),
  };
  const std::string before = Content(h, "mutants-before.pdf");
  const PdfMatrix identity{1, 0, 0, 1, 0, 0};
  int flips = 0, truncations = 0;
  vantrel::testing::MutantCounts(40, 10, &flips, &truncations);
  for (int kind = 0; kind < 3; ++kind) {
    ASSERT_FALSE(sources[kind].empty()) << kind;
    for (const auto& mutant : vantrel::testing::MakeMutants(sources[kind], 61 + static_cast<uint32_t>(kind), flips, truncations)) {
      PdfRef<IPdfBuffer> data(public_text::Buffer(mutant.bytes));
      PdfRef<IPdfEditStep> step;
      if (kind == 0) {
        IPdfTextBlock* made = nullptr;
        step = PdfRef<IPdfEditStep>(h.text->PasteTextBlock(&made, data.Get(), identity, 300, 400));
        PdfRef<IPdfTextBlock> held(made);
      } else if (kind == 1) {
        IPdfTextEditor* made = nullptr;
        step = PdfRef<IPdfEditStep>(h.text->PasteParagraph(&made, data.Get(), identity, 300, 400));
        PdfRef<IPdfTextEditor> held(made);
      } else {
        PdfRef<IPdfTextPosition> at = BlockStart(block.Get());
        step = PdfRef<IPdfEditStep>(block->PasteParagraphs(at.Get(), data.Get()));
      }
      if (step) {
        ASSERT_TRUE(step->Undo(nullptr)) << mutant.description;
      }
      ASSERT_TRUE(h.page->GenerateContent()) << mutant.description;
    }
  }
  EXPECT_EQ(Content(h, "mutants-after.pdf"), before);
}

// A host's wide string of a million characters.
class LongText final : public CPdfRefCounted<IPdfWideString> {
 public:
  explicit LongText(size_t n) : text_(n, L'x') {
    for (size_t i = 7; i < n; i += 8) text_[i] = L' ';
  }
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  std::wstring text_;
};

// Huge, null and empty texts: refused with an error, or (an empty text)
// a step that changes nothing; the page keeps its content.
TEST(PublicTextHostile, HostileHugeNullAndEmptyTexts) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfTextEditor> paragraph = public_text::Paragraphs(h.text.Get())[0];
  PdfRef<IPdfTextBlock> block(public_text::ParagraphStart(paragraph.Get())->GetBlock());
  const std::string before = Content(h, "texts-before.pdf");
  PdfRef<IPdfWideString> huge(new LongText(1000000));
  PdfRef<IPdfWideString> empty(public_text::Text(L""));
  const PdfMatrix identity{1, 0, 0, 1, 0, 0};
  for (IPdfWideString* text : {huge.Get(), static_cast<IPdfWideString*>(nullptr), empty.Get()}) {
    const char* what = text == huge.Get() ? "huge" : text ? "empty" : "null";
    std::vector<PdfRef<IPdfEditStep>> steps;
    PdfRef<IPdfTextPosition> at = public_text::ParagraphStart(paragraph.Get());
    steps.emplace_back(paragraph->InsertText(text, at.Get()));
    at = public_text::ParagraphStart(paragraph.Get());
    steps.emplace_back(block->InsertText(text, at.Get()));
    IPdfTextEditor* madeParagraph = nullptr;
    steps.emplace_back(h.text->CreateParagraph(&madeParagraph, PdfPoint{72, 100}, PdfPoint{400, 130}, nullptr, text, 12));
    PdfRef<IPdfTextEditor> heldParagraph(madeParagraph);
    IPdfTextBlock* madeBlock = nullptr;
    steps.emplace_back(h.text->CreateTextBlock(&madeBlock, identity, PdfPoint{72, 100}, PdfPoint{400, 130}, nullptr, text, 12));
    PdfRef<IPdfTextBlock> heldBlock(madeBlock);
    for (size_t k = 0; k < steps.size(); ++k) {
      if (text == empty.Get() && steps[k]) {
        ASSERT_TRUE(steps[k]->Undo(nullptr)) << what << " " << k;
        continue;
      }
      EXPECT_FALSE(steps[k]) << what << " " << k;
      EXPECT_NE(GetPdfLastError(), 0u) << what << " " << k;
    }
    EXPECT_EQ(Content(h, "texts-after.pdf"), before) << what;
  }
  // Null options are refused.
  SetPdfLastError(0);
  EXPECT_FALSE(h.text->SetOptions(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

// Damaged files: the document does not load, the page is missing or the
// text page builds; a built one answers every walk and hit test.
TEST(PublicTextHostile, HostileDamagedFilesBuildOrFailCleanly) {
  for (const char* file : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-empty.pdf", "dmg-junk-prefix.pdf",
                           "dmg-no-xref.pdf", "dmg-not-a-pdf.pdf", "dmg-truncated.pdf"}) {
    HostPage h = public_text::Open(file);
    if (!h.text) continue;
    for (auto& paragraph : public_text::Paragraphs(h.text.Get())) {
      public_text::ParagraphText(paragraph.Get());
      PdfRef<IPdfTextLineList> lines(paragraph->GetLines());
      EXPECT_TRUE(lines) << file;
    }
    for (auto& block : public_text::Blocks(h.text.Get())) {
      const PdfQuad q = block->GetBounds();
      PdfRef<IPdfTextEditor> hit(h.text->GetParagraphAt(q.points[0].x, q.points[0].y));
      PdfRef<IPdfBuffer> bytes(block->Serialize());
    }
    PdfRef<IPdfTextRangeGeometry> range(h.text->CreateRangeGeometry());
    ASSERT_TRUE(range) << file;
    IPdfTextPosition* start = nullptr;
    IPdfTextPosition* end = nullptr;
    if (range->GetStartAndEnd(&start, &end)) {
      PdfRef<IPdfTextPosition> s(start), e(end);
      public_text::Str(range->GetText(s.Get(), e.Get()));
      public_text::Quads(range->GetTextQuads(s.Get(), e.Get()));
    }
    EXPECT_TRUE(h.page->GenerateContent()) << file;
  }
}

}  // namespace
