// The text page of a form XObject's content (form slot 20): lo-report's
// first page drawn through the content builder as one form object on a
// new last page of lo-report, its form's text page built and edited in
// form space, the form's stream written back by GenerateContent and the
// document saved; pdftotext reads the edit, Undo gives the form's stream
// bytes back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_form_object.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_page_object_ref.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/hostapi/text/public_text_fixture.h"

namespace {

using public_text::HostPage;

// lo-report with its first page drawn as a form object on a new last
// page, and that form's text page built.
struct FormPage {
  HostPage host;  // lo-report, page 1's own text page built
  PdfRef<IPdfPage> page;
  int index = -1;
  PdfRef<IPdfFormXObject> form;
  PdfRef<IPdfTextPage> text;
};

FormPage OpenFormPage() {
  FormPage f;
  const std::string bytes = public_text::FileBytes(textedit_test::CorpusPath("lo-report.pdf"));
  f.host = public_text::OpenBytes(bytes);
  if (!f.host.text) return f;
  PdfRef<IPdfPages> pages(f.host.document->GetPages());
  f.page = PdfRef<IPdfPage>(pages->AppendNewPage());
  if (!f.page) return f;
  f.index = pages->GetCount() - 1;
  PdfRef<IPdfContentBuilder> builder(f.page->GetContentBuilder());
  PdfRef<pdf_api_test::SharedStorageStream> source(new pdf_api_test::SharedStorageStream(bytes));
  if (!builder || !builder->DrawPageFromStream(source.Get(), 1, nullptr, PdfMatrix{1, 0, 0, 1, 0, 0})) return f;
  if (!f.page->GenerateContent()) return f;
  PdfRef<IPdfPageObjectList> list(f.page->GetPageObjects());
  PdfRef<IPdfPageObjectRef> at(list ? list->GetStart() : nullptr);
  if (!at || !at->MoveNext()) return f;
  PdfRef<IPdfPageObjectMain> object(at->GetObject());
  if (!object || object->GetType() != kPdfPageObjectForm) return f;
  f.form = PdfRef<IPdfFormXObject>(static_cast<IPdfFormObject*>(object.Get())->GetFormXObject());
  PdfRef<IPdfTextPage> text(f.form ? f.form->GetTextPage() : nullptr);
  if (text && text->Build(1, nullptr)) f.text = text;
  return f;
}

// The decoded bytes of the form's content stream.
std::string FormStreamBytes(IPdfFormXObject* form) {
  CPdfiumForm* engine = GetEngineFormXObject(form);
  CPdfiumStream* stream = engine ? engine->GetStream() : nullptr;
  if (!stream) return "(no stream)";
  std::vector<uint8_t> data;
  if (!stream->GetDecodedData(SIZE_MAX, &data)) return "(not decoded)";
  return std::string(data.begin(), data.end());
}

std::vector<std::wstring> ParagraphTexts(IPdfTextPage* text) {
  std::vector<std::wstring> out;
  for (auto& p : public_text::Paragraphs(text)) out.push_back(public_text::ParagraphText(p.Get()));
  return out;
}

std::string PageText(const std::string& path, int index) {
  const std::string page = std::to_string(index + 1);
  const std::string raw = vantrel::testing::RunToolUncached({"pdftotext", "-f", page, "-l", page, path, "-"}).output;
  std::u32string wide(raw.begin(), raw.end());
  const std::u32string squeezed = public_text::Squeeze(wide);
  return std::string(squeezed.begin(), squeezed.end());
}

TEST(FormTextPage, ListsTheParagraphsOfThePageItWasMadeFrom) {
  FormPage f = OpenFormPage();
  ASSERT_TRUE(f.text) << std::hex << GetPdfLastError();
  const std::vector<std::wstring> page = ParagraphTexts(f.host.text.Get());
  ASSERT_GT(page.size(), 5u);
  EXPECT_EQ(ParagraphTexts(f.text.Get()), page);
  // The form's model is its own: the page's text page does not share it,
  // and a second text page of the form finds the form's.
  EXPECT_FALSE(f.text->IsSameModel(f.host.text.Get()));
  PdfRef<IPdfTextPage> again(f.form->GetTextPage());
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->IsSameModel(f.text.Get()));
}

TEST(FormTextPage, HitTestsInFormSpace) {
  FormPage f = OpenFormPage();
  ASSERT_TRUE(f.text);
  // The form shows the page from the origin with the identity, so a point
  // of a paragraph of the page is the same point in form space.
  for (auto& paragraph : public_text::Paragraphs(f.host.text.Get())) {
    const PdfQuad q = paragraph->GetBounds();
    const float x = (q.points[0].x + q.points[2].x) / 2, y = (q.points[0].y + q.points[2].y) / 2;
    PdfRef<IPdfTextEditor> hit(f.text->GetParagraphAt(x, y));
    ASSERT_TRUE(hit) << x << "," << y;
    EXPECT_EQ(public_text::ParagraphText(hit.Get()), public_text::ParagraphText(paragraph.Get()));
  }
}

TEST(FormTextPage, AnEditReachesTheSavedFileAndUndoGivesTheStreamBack) {
  FormPage f = OpenFormPage();
  ASSERT_TRUE(f.text);
  ASSERT_TRUE(f.form->GenerateContent());
  const std::string before = FormStreamBytes(f.form.Get());
  std::vector<PdfRef<IPdfTextEditor>> paragraphs = public_text::Paragraphs(f.text.Get());
  ASSERT_FALSE(paragraphs.empty());
  PdfRef<IPdfTextEditor> first = paragraphs[0];
  const std::wstring was = public_text::ParagraphText(first.Get());
  PdfRef<IPdfTextPosition> at = public_text::ParagraphStart(first.Get());
  ASSERT_TRUE(at);
  PdfRef<IPdfWideString> hello(public_text::Text(L"Hello "));
  PdfRef<IPdfEditStep> step(first->InsertText(hello.Get(), at.Get()));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  ASSERT_TRUE(f.form->GenerateContent());
  const std::string edited = FormStreamBytes(f.form.Get());
  ASSERT_NE(edited, before);

  const std::string path = public_text::Save(f.host.document.Get(), "form-text-page-hello.pdf");
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(public_text::QpdfCheck(path), 0);
  std::string firstWord;
  for (wchar_t c : was) {
    if (c == L' ') break;
    firstWord += c < 0x80 ? static_cast<char>(c) : '?';
  }
  const std::string drawn = PageText(path, f.index);
  EXPECT_NE(drawn.find("Hello " + firstWord), std::string::npos) << drawn.substr(0, 200);
  // The page the form was made from is untouched.
  EXPECT_EQ(PageText(path, 0).find("Hello "), std::string::npos);

  ASSERT_TRUE(step->Undo(nullptr));
  ASSERT_TRUE(f.form->GenerateContent());
  EXPECT_EQ(FormStreamBytes(f.form.Get()), before);
  ASSERT_TRUE(step->Redo(nullptr));
  ASSERT_TRUE(f.form->GenerateContent());
  EXPECT_EQ(FormStreamBytes(f.form.Get()), edited);
}

}  // namespace
