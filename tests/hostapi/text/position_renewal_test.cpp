// A host types twice at one caret on lo-report page 1 (the title): the
// paragraph's and the block's InsertText move the position they are given
// past the new text and keep it usable, so the second text follows the
// first; a copy of the caret that the edit did not move goes stale, and a
// refused edit renews nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api/last_error.h"
#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_block.h"
#include "api/public/pdf_text_editor.h"
#include "api/public/pdf_text_page.h"
#include "api/public/pdf_text_position.h"
#include "api/std_wide_string.h"
#include "tests/pdf/model/content_fixture.h"
#include "hostapi/text/text_objects.h"

namespace {

constexpr uint32_t kParagraphStart = 2;
constexpr uint32_t kParagraphEnd = 3;

std::wstring WholeText(IPdfTextEditor* paragraph, IPdfTextPosition* any) {
  PdfRef<IPdfTextPosition> a(any->Clone());
  PdfRef<IPdfTextPosition> b(any->Clone());
  if (!a || !b) return L"?";
  a->MoveTo(kParagraphStart);
  b->MoveTo(kParagraphEnd);
  PdfRef<IPdfWideString> text(paragraph->GetText(a.Get(), b.Get()));
  if (!text) return L"?";
  // The lines the paragraph wraps into, joined by single spaces.
  std::wstring joined;
  for (const wchar_t c : std::wstring(text->GetString(), text->GetLength())) {
    const bool space = c == L' ' || c == L'\n' || c == L'\r';
    if (space && (joined.empty() || joined.back() == L' ')) continue;
    joined += space ? L' ' : c;
  }
  if (!joined.empty() && joined.back() == L' ') joined.pop_back();
  return joined;
}

struct Title {
  std::unique_ptr<model_test::LoadedPage> loaded;
  PdfRef<IPdfTextPage> page;
  PdfRef<IPdfTextEditor> paragraph;
  PdfRef<IPdfTextPosition> caret;  // before the title's first letter
};

Title OpenTitle() {
  Title t;
  t.loaded = model_test::LoadCorpusPage("lo-report.pdf", 0);
  if (!t.loaded->Platform()) return t;
  t.page = PdfRef<IPdfTextPage>(CreateTextPage(nullptr, t.loaded->document.get(), t.loaded->Platform()));
  if (!t.page || !t.page->Build(1, nullptr)) return t;
  // pdftotext puts the title's "Annual" at x 90.1..181.5, y 71.5..105.3
  // from the top of the 792-point page.
  const PdfPoint point{91.0f, 792.0f - 88.4f};
  t.paragraph = PdfRef<IPdfTextEditor>(t.page->GetParagraphAt(point.x, point.y));
  if (t.paragraph) t.caret = PdfRef<IPdfTextPosition>(t.paragraph->GetPositionAtPoint(&point));
  return t;
}

struct TypeCase {
  const char* name;
  // Types the text at the caret through the paragraph or its block.
  std::function<IPdfEditStep*(Title&, IPdfWideString*)> type;
};

class TypeTwice : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeTwice, TheSecondTextFollowsTheFirstAtTheSameCaret) {
  Title t = OpenTitle();
  ASSERT_TRUE(t.paragraph && t.caret);
  ASSERT_EQ(WholeText(t.paragraph.Get(), t.caret.Get()), L"Annual report");
  PdfRef<IPdfTextPosition> copy(t.caret->Clone());
  PdfRef<IPdfWideString> hello(NewWideStringFromCString(L"Hello "));
  PdfRef<IPdfWideString> world(NewWideStringFromCString(L"dear "));

  PdfRef<IPdfEditStep> first(GetParam().type(t, hello.Get()));
  ASSERT_TRUE(first) << std::hex << GetPdfLastError();
  // The caret moved past "Hello " and is still good.
  EXPECT_TRUE(t.caret->IsValid());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  // The copy the edit was not given is stale.
  EXPECT_FALSE(copy->MoveNext());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);

  PdfRef<IPdfEditStep> second(GetParam().type(t, world.Get()));
  ASSERT_TRUE(second) << std::hex << GetPdfLastError();
  EXPECT_EQ(WholeText(t.paragraph.Get(), t.caret.Get()), L"Hello dear Annual report");

  // Undo makes the caret stale again (an edit of the model it did not
  // follow); a refused edit renews nothing.
  ASSERT_TRUE(second->Undo(nullptr));
  EXPECT_FALSE(t.caret->IsValid());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_EQ(GetParam().type(t, world.Get()), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_FALSE(t.caret->IsValid());
}

INSTANTIATE_TEST_SUITE_P(
    Slots, TypeTwice,
    ::testing::Values(TypeCase{"Paragraph",
                               [](Title& t, IPdfWideString* text) {
                                 return t.paragraph->InsertText(text, t.caret.Get());
                               }},
                      TypeCase{"Block",
                               [](Title& t, IPdfWideString* text) -> IPdfEditStep* {
                                 PdfRef<IPdfTextBlock> block(t.caret->GetBlock());
                                 if (!block) {
                                   // A stale caret hands out no block.
                                   return nullptr;
                                 }
                                 return block->InsertText(text, t.caret.Get());
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
