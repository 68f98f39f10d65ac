// Whole paragraphs made, pasted and removed on real pages (lo-report page
// 1, rl-text-lists): a new paragraph in DejaVu Sans as pdftotext, pdffonts
// and qpdf see the saved file; a serialised paragraph pasted at a point,
// the source left as it was; a removed paragraph gone and brought back by
// Undo with the content bytes of before; and damaged paragraph bytes,
// refused arguments and huge texts leaving the page unchanged.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_buffer.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_font_object.h"
#include "fonts/system/core_text_font_helpers.h"
#include "fonts/system_font_resources.h"
#include "hostapi/base/pdf_buffer.h"
#include "api/std_wide_string.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/mutation.h"
#include "tests/hostapi/text/text_editor_fixture.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/page_paragraphs.h"
#include "hostapi/text/text_objects.h"

namespace {

using editor_test::FindParagraph;
using editor_test::MakeEditor;
using editor_test::Place;
using textedit::CEditParagraph;

// DejaVu Sans added to the page's document, as a font object.
PdfRef<IPdfFontObject> DejaVuSans(const textedit_test::BuiltPage& page) {
  // The pinned fonts are installed before the lookup by name, since the lookup can find just what
  // is installed. A failed lookup or a failed add ends in an empty reference: most tests stop on
  // it with ASSERT_TRUE, and the damaged-page test goes on without creating a paragraph.
  sysfonts_test::InstallPinnedFonts();
  CTFontRef installed = CreateCTFontFromName("DejaVu Sans", 0);
  if (!installed) return PdfRef<IPdfFontObject>();
  CEngineDocument* document = page.loaded->document.get();
  CPdfiumFont* font = AddSystemFontToDocument(document->GetPdfDocument(), installed, false);
  return PdfRef<IPdfFontObject>(font ? CreateFontObject(document, font, false) : nullptr);
}

// The buffer is built over a fresh heap copy, so it does not depend on the caller's bytes, such as
// a mutant that lives for one pass of a loop. An empty list gives a buffer of size zero, which the
// paste test uses as a case of its own.
PdfRef<IPdfBuffer> BufferOf(const std::vector<uint8_t>& bytes) {
  return PdfRef<IPdfBuffer>(NewBuffer(new std::vector<uint8_t>(bytes), true));
}

// The buffer must not be null. The result is a copy, so the bytes stay usable for mutation after
// the buffer is changed or released.
std::vector<uint8_t> BytesOf(IPdfBuffer* buffer) {
  return std::vector<uint8_t>(buffer->GetData(), buffer->GetData() + buffer->GetSize());
}

// The identity (the text page's CreateParagraph) draws in the engine's
// text frame, whose y runs down; a y flip draws upright text. Both put the
// first word at the first point's x.
class ParagraphCreated : public ::testing::TestWithParam<PdfMatrix> {};

// Runs once for each matrix below. The content stream is taken before the edit and again after it;
// the outside tools judge the saved file in between, and at the end Undo and Redo must reproduce
// the two streams byte for byte.
TEST_P(ParagraphCreated, InsertedParagraphInDejaVuSansStandsAtItsPoint) {
  const PdfMatrix matrix = GetParam();
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  PdfRef<IPdfFontObject> font = DejaVuSans(page);
  ASSERT_TRUE(font);
  const std::string before = textedit_test::Generate(platform);
  PdfRef<IPdfWideString> text(NewWideStringFromCString(L"Inserted paragraph"));
  // The points span 72 to 400 across and 100 to 130 up the page, which leaves room for one line of
  // 12 point text with space to spare.
  const PdfPoint a{72, 100};
  const PdfPoint b{400, 130};

  IPdfTextEditor* out = nullptr;
  // One call gives two results: the step comes back as the return value and the editor through the
  // out pointer. Each goes into its own PdfRef at once, so both are released even when an
  // assertion leaves the test early.
  PdfRef<IPdfEditStep> step(CreateModelParagraph(page.model.get(), &out, &matrix, &a, &b, font.Get(), text.Get(), 12));
  PdfRef<IPdfTextEditor> editor(out);
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  ASSERT_TRUE(editor);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  CEditParagraph* paragraph = GetEngineParagraph(editor.Get());
  ASSERT_TRUE(paragraph);
  // The new paragraph is alone in its block, so it was not appended to a block that the page
  // already had.
  EXPECT_EQ(paragraph->block->paragraphs.size(), 1u);
  EXPECT_EQ(textedit_test::ParagraphText(*paragraph), L"Inserted paragraph");
  EXPECT_TRUE(editor->GetAutoRelayout());
  EXPECT_TRUE(editor->GetAutoAlign());
  EXPECT_FALSE(editor->IsVertical());

  const std::string saved = editor_test::GenerateAndSave(page, "inserted-paragraph.pdf");
  // Kept for the comparison after Redo. It is taken after the save, so the same state of the page
  // gave both the file and these bytes.
  const std::string made = textedit_test::Generate(platform);
  const auto words = textedit_test::PdftotextWordBoxes(saved, 0);
  const auto* inserted = editor_test::FindToolWord(words, "Inserted");
  const auto* second = editor_test::FindToolWord(words, "paragraph");
  ASSERT_TRUE(inserted);
  ASSERT_TRUE(second);
  // Neither matrix changes x, so the expected left edge is the first point's 72 in both runs.
  EXPECT_NEAR(inserted->box[0], 72.0, 0.5);
  EXPECT_GT(second->box[0], inserted->box[2]);
  // Equal tops within half a point mean that the two words stand on one line, so the text did not
  // wrap.
  EXPECT_NEAR(second->box[1], inserted->box[1], 0.5);
  // The line lies inside the rectangle the two points span: at its top
  // edge in the frame, which is the page's bottom edge when y runs down.
  const double height = editor_test::PageHeight(saved, 0);
  // pdftotext measures y from the top of the page, so the middle of the box is turned into a
  // height above the bottom edge. On a page 792 high, a box from 670 to 684 has its middle at 677,
  // which is 115 from the bottom and lies between 100 and 130.
  const double middle = height - (inserted->box[1] + inserted->box[3]) / 2;
  EXPECT_GT(middle, a.y);
  EXPECT_LT(middle, b.y);
  const std::string fonts = vantrel::testing::RunToolUncached({"pdffonts", saved}).output;
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  EXPECT_EQ(editor_test::QpdfProblems(saved), "");

  // The comparison is of content bytes, not of the model, so an Undo that left a stray object or
  // another number format in the stream would fail here. Redo must then give the same bytes as the
  // first edit.
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), before);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), made);
}

// Both matrices have no translation, and the flip turns y 100 into -100, yet the test expects the
// line between 100 and 130 in both runs. The two points therefore count as positions on the page,
// not as positions still to be mapped.
INSTANTIATE_TEST_SUITE_P(Placements, ParagraphCreated,
                         ::testing::Values(PdfMatrix{1, 0, 0, 1, 0, 0}, PdfMatrix{1, 0, 0, -1, 0, 0}));

// Each row spoils one argument of a call that is otherwise good, so the error code can be traced
// to that argument. The page is compared once after the loop, which covers all the rows together.
TEST(PageParagraphCreate, HostileArgumentsMakeNoStep) {
  auto page = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 1);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  PdfRef<IPdfFontObject> font = DejaVuSans(page);
  ASSERT_TRUE(font);
  const std::string before = textedit_test::Generate(platform);
  PdfRef<IPdfWideString> text(NewWideStringFromCString(L"Text"));
  // The text is well formed and merely too long, which is why its row expects kNotSupported and
  // not the kInvalidArgument of the null and foreign arguments.
  PdfRef<IPdfWideString> huge(NewWideStringFromCString(std::wstring(1000000, L'x')));
  // A live object of another interface. Cast to a font it is neither null nor a wild pointer, so
  // the call has to find out what kind of object it was given before using it as a font.
  PdfRef<IPdfBuffer> notAFont = BufferOf({1, 2, 3});
  const PdfPoint a{72, 100};
  const PdfPoint b{300, 130};
  struct Case {
    const char* what;
    textedit::CTextEditPage* model;
    IPdfFontObject* font;
    IPdfWideString* text;
    const PdfPoint* a;
    uint32_t error;
  };
  const Case cases[] = {
      {"null font", page.model.get(), nullptr, text.Get(), &a, PdfErrorCode::kInvalidArgument},
      {"foreign font", page.model.get(), reinterpret_cast<IPdfFontObject*>(notAFont.Get()), text.Get(), &a,
       PdfErrorCode::kInvalidArgument},
      {"null text", page.model.get(), font.Get(), nullptr, &a, PdfErrorCode::kInvalidArgument},
      {"null point", page.model.get(), font.Get(), text.Get(), nullptr, PdfErrorCode::kInvalidArgument},
      {"no model", nullptr, font.Get(), text.Get(), &a, PdfErrorCode::kInvalidOperation},
      {"a million characters", page.model.get(), font.Get(), huge.Get(), &a, PdfErrorCode::kNotSupported},
  };
  for (const Case& c : cases) {
    // The out pointer starts with a value that is not null, so finding null afterwards proves that
    // the failed call cleared it. It is a borrowed address, so it must not be put into a PdfRef
    // here.
    IPdfTextEditor* out = reinterpret_cast<IPdfTextEditor*>(notAFont.Get());
    // Cleared before each call, so that the code left by the row before cannot pass for this
    // one's.
    SetPdfLastError(0);
    EXPECT_EQ(CreateModelParagraph(c.model, &out, nullptr, c.a, &b, c.font, c.text, 12), nullptr) << c.what;
    EXPECT_EQ(out, nullptr) << c.what;
    EXPECT_EQ(GetPdfLastError(), c.error) << c.what;
  }
  EXPECT_EQ(textedit_test::Generate(platform), before);

  // An empty text still makes a paragraph of its own, which stays
  // typeable; undoing it restores the page.
  PdfRef<IPdfWideString> empty(NewWideStringFromCString(L""));
  IPdfTextEditor* out = nullptr;
  PdfRef<IPdfEditStep> step(CreateModelParagraph(page.model.get(), &out, nullptr, &a, &b, font.Get(), empty.Get(), 12));
  PdfRef<IPdfTextEditor> editor(out);
  ASSERT_TRUE(step);
  ASSERT_TRUE(editor);
  // No characters still make one line, where an editor whose paragraph is off the page answers
  // zero lines.
  EXPECT_EQ(editor->GetLineCount(), 1);
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), before);
}

// The paste is checked twice: in the model, by the text and the frame of the copy, and in the
// saved file, by looking for each source word at its old place and at the shifted one.
TEST(PageParagraphPaste, SerializedParagraphPastedAtAPointLeavesTheSourceAsItWas) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  // The page's header line, pasted into the empty bottom margin.
  const Place place = FindParagraph(page.model.get(), 1, 3);
  ASSERT_TRUE(place.paragraph);
  const std::wstring sourceText = textedit_test::ParagraphText(*place.paragraph);
  // Saved before the paste, so that pdftotext's boxes of this file can serve as the reference for
  // those of the file saved afterwards.
  const std::string original = editor_test::GenerateAndSave(page, "paste-before.pdf");
  const std::string before = textedit_test::Generate(platform);
  auto source = MakeEditor(place.paragraph);
  PdfRef<IPdfBuffer> bytes(source->Serialize());
  ASSERT_TRUE(bytes);

  IPdfTextEditor* out = nullptr;
  PdfRef<IPdfEditStep> step(PasteModelParagraph(page.model.get(), &out, bytes.Get(), nullptr, 300, 40));
  PdfRef<IPdfTextEditor> copy(out);
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  ASSERT_TRUE(copy);
  CEditParagraph* pasted = GetEngineParagraph(copy.Get());
  ASSERT_TRUE(pasted);
  // The copy stands in a block of its own and does not join the block of its source.
  EXPECT_NE(pasted->block, place.block);
  EXPECT_EQ(textedit_test::ParagraphText(*pasted), sourceText);
  EXPECT_EQ(textedit_test::ParagraphText(*place.paragraph), sourceText);
  // The copy's frame has its lower-left corner on the point.
  const PdfQuad frame = copy->GetBounds();
  EXPECT_NEAR(frame.points[0].x, 300.0f, 0.5f);
  EXPECT_NEAR(frame.points[0].y, 40.0f, 0.5f);

  // Every word of the source is where it was, and once more offset by
  // the move of the frame's corner.
  const PdfQuad sourceFrame = source->GetBounds();
  // The offset is that of the frame's corner, with the sign of y turned because pdftotext counts
  // downwards. With the source corner at (72, 740), dx is 228 and dy is 700, so a word 40 below
  // the top edge is looked for at 740.
  const double dx = 300.0 - sourceFrame.points[0].x;
  const double dy = sourceFrame.points[0].y - 40.0;  // pdftotext's y runs down
  const std::string saved = editor_test::GenerateAndSave(page, "paste-after.pdf");
  const std::string edited = textedit_test::Generate(platform);
  const auto was = textedit_test::PdftotextWordBoxes(original, 0);
  const auto now = textedit_test::PdftotextWordBoxes(saved, 0);
  // Counts one word more than there are spaces: two spaces make three words. This holds for a text
  // whose words are parted by single spaces, with none at either end.
  size_t words = 1;
  for (wchar_t c : sourceText) words += c == L' ' ? 1 : 0;
  EXPECT_EQ(now.size(), was.size() + words);
  const CPdfiumRect sourceBox = place.paragraph->ComputeBounds();
  const double height = editor_test::PageHeight(saved, 0);
  size_t checked = 0;
  // Picks the source's words by height alone: a word counts when the middle of its box lies
  // between the bottom and top of the source. Anything standing beside the line would be expected
  // in the copy as well, so the source has to be alone at its height.
  for (const auto& w : was) {
    const double middle = height - (w.box[1] + w.box[3]) / 2;
    if (middle < sourceBox.bottom || middle > sourceBox.top) continue;
    bool stays = false;
    bool offset = false;
    for (const auto& v : now) {
      // The same word may stand in several places, so every match is looked at and both flags keep
      // a hit once they have one. The source and the copy are normally found in different passes.
      if (v.text != w.text) continue;
      stays = stays || (std::fabs(v.box[0] - w.box[0]) < 0.5 && std::fabs(v.box[1] - w.box[1]) < 0.5);
      offset = offset || (std::fabs(v.box[0] - w.box[0] - dx) < 0.5 && std::fabs(v.box[1] - w.box[1] - dy) < 0.5);
    }
    EXPECT_TRUE(stays) << w.text;
    EXPECT_TRUE(offset) << w.text;
    ++checked;
  }
  // Without a lower bound the loop could skip every word and the test would still pass.
  EXPECT_GE(checked, 3u);
  EXPECT_EQ(editor_test::QpdfProblems(saved), "");

  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), before);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), edited);
}

TEST(PageParagraphRemove, RemovedParagraphIsGoneAndUndoRestoresTheBytes) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const Place place = FindParagraph(page.model.get(), 2, 5);
  ASSERT_TRUE(place.paragraph);
  // Taken while the paragraph is on the page, for the check after Undo. The characters are
  // narrowed one by one and widened again later, which keeps the text intact as long as the first
  // item is plain ASCII.
  const std::string first = [&] {
    std::wstring w = textedit_test::ItemText(*place.paragraph->lines[0]->items[0]);
    return std::string(w.begin(), w.end());
  }();
  const size_t count = place.block->paragraphs.size();
  const std::string original = editor_test::GenerateAndSave(page, "remove-before.pdf");
  const std::string before = textedit_test::Generate(platform);
  // Made before the removal and kept through it, so the same object can be asked while its
  // paragraph is off the page and again once it is back.
  auto editor = MakeEditor(place.paragraph);

  PdfRef<IPdfEditStep> step(RemoveModelParagraph(page.model.get(), editor.Get()));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  // The block itself stays and just loses one entry, which is why it can still be read here.
  EXPECT_EQ(place.block->paragraphs.size(), count - 1);
  const std::string saved = editor_test::GenerateAndSave(page, "remove-after.pdf");
  const std::string removed = textedit_test::Generate(platform);
  const size_t wasWords = textedit_test::PdftotextWordBoxes(original, 0).size();
  const size_t nowWords = textedit_test::PdftotextWordBoxes(saved, 0).size();
  // At least eleven words must be gone: from 300 words, 289 or fewer may remain. The margin keeps
  // a small difference in how pdftotext splits words from passing for a removal.
  EXPECT_LT(nowWords + 10, wasWords);
  EXPECT_EQ(editor_test::QpdfProblems(saved), "");
  // The paragraph is no longer on the page: removing it again is refused,
  // and the object answers without touching it.
  SetPdfLastError(0);
  EXPECT_EQ(RemoveModelParagraph(page.model.get(), editor.Get()), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // A question about the removed paragraph gets a neutral answer, here zero lines, while Translate
  // and Serialize return null. Translate also reports kInvalidOperation, as the editor is genuine
  // and just has nothing to act on.
  EXPECT_EQ(editor->GetLineCount(), 0);
  EXPECT_EQ(editor->Translate(nullptr, 0, 10), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_EQ(editor->Serialize(), nullptr);

  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), before);
  EXPECT_EQ(place.block->paragraphs.size(), count);
  // The object works again.
  EXPECT_EQ(textedit_test::ItemText(*GetEngineParagraph(editor.Get())->lines[0]->items[0]),
            std::wstring(first.begin(), first.end()));
  // The right side reads through the pointer found before the removal, so the test relies on that
  // paragraph object having lived on through the removal and the Undo.
  EXPECT_EQ(editor->GetLineCount(), static_cast<int64_t>(place.paragraph->lines.size()));
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), removed);
}

TEST(PageParagraphRemove, HostileEditorsAreRefused) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  // A second page is kept open so that the stranger is a working editor on a living paragraph. It
  // is refused for belonging to another model, not for being broken.
  auto other = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 1);
  ASSERT_TRUE(page.model && other.model);
  const std::string before = textedit_test::Generate(page.loaded->Platform());
  const Place foreign = FindParagraph(other.model.get(), 1, 1);
  ASSERT_TRUE(foreign.paragraph);
  auto stranger = MakeEditor(foreign.paragraph);
  PdfRef<IPdfBuffer> notAnEditor = BufferOf({1});
  const Place place = FindParagraph(page.model.get(), 1, 1);
  auto editor = MakeEditor(place.paragraph);
  struct Case {
    const char* what;
    textedit::CTextEditPage* model;
    IPdfTextEditor* editor;
    uint32_t error;
  };
  const Case cases[] = {
      {"null", page.model.get(), nullptr, PdfErrorCode::kInvalidArgument},
      {"not an editor", page.model.get(), reinterpret_cast<IPdfTextEditor*>(notAnEditor.Get()),
       PdfErrorCode::kInvalidArgument},
      {"another page's paragraph", page.model.get(), stranger.Get(), PdfErrorCode::kInvalidArgument},
      {"no model", nullptr, editor.Get(), PdfErrorCode::kInvalidOperation},
  };
  // A bad editor is kInvalidArgument and a missing model is kInvalidOperation, the same split that
  // the creating and pasting calls keep.
  for (const Case& c : cases) {
    SetPdfLastError(0);
    EXPECT_EQ(RemoveModelParagraph(c.model, c.editor), nullptr) << c.what;
    EXPECT_EQ(GetPdfLastError(), c.error) << c.what;
  }
  EXPECT_EQ(textedit_test::Generate(page.loaded->Platform()), before);
}

TEST(PageParagraphPaste, HostileBytesPasteNothing) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const Place place = FindParagraph(page.model.get(), 2, 5);
  ASSERT_TRUE(place.paragraph);
  const std::string before = textedit_test::Generate(platform);
  // The object count is cheap enough to compare after each mutant; the whole content stream is
  // compared once, at the end.
  const size_t objects = platform->GetCount();
  // The editor is a temporary that ends with this statement, so the bytes have to stand without
  // it.
  PdfRef<IPdfBuffer> bytes(MakeEditor(place.paragraph)->Serialize());
  ASSERT_TRUE(bytes);

  IPdfTextEditor* out = nullptr;
  // A null buffer is a bad argument, while a missing model and a buffer with nothing in it are
  // both kInvalidOperation. The empty buffer thus falls in the same class as bytes that cannot be
  // read.
  EXPECT_EQ(PasteModelParagraph(page.model.get(), &out, nullptr, nullptr, 0, 0), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(PasteModelParagraph(nullptr, &out, bytes.Get(), nullptr, 0, 0), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  PdfRef<IPdfBuffer> empty = BufferOf({});
  EXPECT_EQ(PasteModelParagraph(page.model.get(), &out, empty.Get(), nullptr, 0, 0), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_EQ(out, nullptr);

  // Damaged copies: refused with nothing left on the page, or pasted as a
  // step that undoes to the page of before.
  size_t refused = 0;
  // A changed byte may still leave a readable paragraph, so neither outcome is wrong by itself.
  // What counts is that a refusal leaves no object behind and that an accepted paste can be undone
  // completely.
  for (const auto& mutant : vantrel::testing::MakeMutants(BytesOf(bytes.Get()), 61, 60, 30)) {
    PdfRef<IPdfBuffer> damaged = BufferOf(mutant.bytes);
    IPdfTextEditor* made = nullptr;
    PdfRef<IPdfEditStep> step(PasteModelParagraph(page.model.get(), &made, damaged.Get(), nullptr, 100, 100));
    PdfRef<IPdfTextEditor> editor(made);
    if (!step) {
      ++refused;
      EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation) << mutant.description;
      EXPECT_EQ(made, nullptr) << mutant.description;
      EXPECT_EQ(platform->GetCount(), objects) << mutant.description;
      continue;
    }
    EXPECT_TRUE(editor) << mutant.description;
    // An assertion and not an expectation: a paste that stayed on the page would upset the object
    // count for each mutant that follows.
    ASSERT_TRUE(step->Undo(nullptr)) << mutant.description;
    EXPECT_EQ(platform->GetCount(), objects) << mutant.description;
  }
  // Makes sure that the damage was strong enough for the refusing branch to have run at least
  // once.
  EXPECT_GT(refused, 0u);
  EXPECT_EQ(textedit_test::Generate(platform), before);
}

TEST(PageParagraphHostile, HostileDamagedPagesTakeNewAndPastedParagraphsOrRefuseThem) {
  // A paragraph of a sound page, as bytes.
  auto sound = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 1);
  ASSERT_TRUE(sound.model);
  const Place place = FindParagraph(sound.model.get(), 1, 3);
  ASSERT_TRUE(place.paragraph);
  PdfRef<IPdfBuffer> bytes(MakeEditor(place.paragraph)->Serialize());
  ASSERT_TRUE(bytes);
  PdfRef<IPdfWideString> text(NewWideStringFromCString(L"Inserted paragraph"));
  const PdfPoint a{72, 100};
  const PdfPoint b{300, 130};
  for (const char* file : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-empty.pdf", "dmg-junk-prefix.pdf",
                           "dmg-no-xref.pdf", "dmg-not-a-pdf.pdf", "dmg-truncated.pdf"}) {
    auto page = textedit_test::BuildCorpusPage(file, 0);
    // A file too damaged to give a model has no page to paste on and is passed over without a
    // failure.
    if (!page.model) continue;
    CPdfiumPage* platform = page.loaded->Platform();
    const std::string before = textedit_test::Generate(platform);
    PdfRef<IPdfFontObject> font = DejaVuSans(page);
    // Just the creation needs the font. The paste below is tried even where the font could not be
    // added to the damaged document.
    if (font) {
      IPdfTextEditor* out = nullptr;
      PdfRef<IPdfEditStep> step(
          CreateModelParagraph(page.model.get(), &out, nullptr, &a, &b, font.Get(), text.Get(), 12));
      PdfRef<IPdfTextEditor> editor(out);
      if (step) {
        EXPECT_TRUE(editor) << file;
        EXPECT_TRUE(step->Undo(nullptr)) << file;
      }
    }
    IPdfTextEditor* out = nullptr;
    // The bytes come from another document than the one they are pasted into, so the paste crosses
    // documents as well as meeting a damaged page.
    PdfRef<IPdfEditStep> pasted(PasteModelParagraph(page.model.get(), &out, bytes.Get(), nullptr, 100, 100));
    PdfRef<IPdfTextEditor> copy(out);
    if (pasted) {
      EXPECT_TRUE(pasted->Undo(nullptr)) << file;
    }
    // The reference was generated before the font was added, so neither the font nor the undone
    // steps may leave a trace in the page's content.
    EXPECT_EQ(textedit_test::Generate(platform), before) << file;
  }
}

}  // namespace
