// The text page over corpus pages: its option defaults, the model shared
// by the text pages of one page and replaced by a build of another mode,
// the separator and other options a host hands in, weak references, hit
// tests outside every unit, optional content that hides a layer, the
// snapshot collections against the engine's blocks and paragraphs, the
// page's slot 30, and hostile arguments and damaged files.

#include "hostapi/text/pdf_text_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_optional_content.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_editor.h"
#include "api/public/pdf_text_page.h"
#include "api/public/pdf_text_position.h"
#include "api/public/pdf_word_segmenter.h"
#include "lib/library_wiring.h"
#include "hostapi/base/pdf_optional_content.h"
#include "hostapi/document/pdf_page.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/text_model_map.h"
#include "hostapi/text/text_objects.h"

namespace {

using model_test::LoadCorpusPage;
using model_test::LoadedPage;

// Wraps the reference that CreateTextPage returns. Platform() is null when the file gave no page;
// an object is still made then and the failure comes at Build. In the tests the loaded page is
// declared first, so it outlives the text page that uses its raw pointers.
PdfRef<IPdfTextPage> NewTextPage(const LoadedPage& loaded) {
  return PdfRef<IPdfTextPage>(CreateTextPage(nullptr, loaded.document.get(), loaded.Platform()));
}

// A host's wide string whose length may say "up to the NUL".
class HostString final : public IPdfWideString {
 public:
  // Keeps the pointer without copying, so the characters must outlive the object.
  HostString(const wchar_t* text, uint32_t length) : text_(text), length_(length) {}
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++count; }
  // Does not delete at zero, since the tests keep these strings on the stack; the count is there
  // to be checked.
  int64_t Release() override { return --count; }
  const wchar_t* GetString() override { return text_; }
  uint32_t GetLength() override { return length_; }
  // Starts at 1 for the test's own hold. A library call that takes and releases its references
  // correctly brings it back to 1.
  int64_t count = 1;

 private:
  const wchar_t* text_;
  uint32_t length_;
};

// A host's options: fixed parameters, a separator and optional content.
class HostOptions final : public IPdfTextPageOptions {
 public:
  // Answers no interface id, so the library cannot reach an options object of its own behind it
  // and has to read the values through the getters.
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 1; }
  int64_t Release() override { return 1; }
  float GetLayoutParameter0() override { return params[0]; }
  float GetLayoutParameter1() override { return params[1]; }
  float GetLayoutParameter2() override { return params[2]; }
  float GetLayoutParameter3() override { return params[3]; }
  float GetLayoutParameter4() override { return params[4]; }
  float GetLayoutParameter5() override { return params[5]; }
  float GetLayoutParameter6() override { return params[6]; }
  bool GetLayoutFlag() override { return flag; }
  IPdfWideString* GetParagraphSeparator() override {
    // Hands out a reference the caller must release, by the same rule as the library's own
    // getters. SeparatorLengthsAndTheLayoutFlagFromHostOptions checks that it is given back.
    if (separator) separator->AddRef();
    return separator;
  }
  IWordSegmenter* GetWordSegmenter() override { return nullptr; }
  uint32_t GetOptionalContentMode() override { return contentMode; }
  IPdfOptionalContent* GetOptionalContent() override {
    if (content) content->AddRef();
    return content;
  }

  // The same values as the defaults a built page reports, so a test that changes one entry changes
  // just that one setting.
  float params[7] = {0.1f, 0.7f, 8.0f, 2.0f, 1.0f, 0.12f, 0.5f};
  bool flag = false;
  HostString* separator = nullptr;
  uint32_t contentMode = 0;
  IPdfOptionalContent* content = nullptr;
};

// Builds the string from pointer and length, so embedded NULs survive the comparison. A null
// string reads as "<null>", which keeps it apart from an empty separator.
std::wstring Separator(IPdfTextPage* page) {
  PdfRef<IPdfWideString> text(page->GetParagraphSeparator());
  return text ? std::wstring(text->GetString(), text->GetLength()) : L"<null>";
}

// The engine keeps blocks under their writing direction while the public collection is one flat
// list, so the sum over the directions is the number to compare with.
size_t EngineBlockCount(const textedit::CTextEditPage& model) {
  size_t count = 0;
  for (const auto& direction : model.GetDirections()) count += direction->blocks.size();
  return count;
}

TEST(TextPage, OptionsBeforeAndAfterBuildHoldTheDefaults) {
  auto loaded = LoadCorpusPage("lo-report.pdf", 0);
  ASSERT_NE(loaded->Platform(), nullptr);
  PdfRef<IPdfTextPage> page = NewTextPage(*loaded);
  ASSERT_TRUE(page);
  // Options belong to the model, and before the first build of this page there is none to ask.
  EXPECT_EQ(page->GetOptions(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);

  ASSERT_TRUE(page->Build(1, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  PdfRef<IPdfTextPageOptions> options(page->GetOptions());
  ASSERT_TRUE(options);
  const float expected[7] = {0.1f, 0.7f, 8.0f, 2.0f, 1.0f, 0.12f, 0.5f};
  const float got[7] = {options->GetLayoutParameter0(), options->GetLayoutParameter1(),
                        options->GetLayoutParameter2(), options->GetLayoutParameter3(),
                        options->GetLayoutParameter4(), options->GetLayoutParameter5(),
                        options->GetLayoutParameter6()};
  // The page has the same seven values in slots of its own; reading them both ways shows that the
  // options object and the page agree.
  const float slots[7] = {page->GetLayoutParameter0(), page->GetLayoutParameter1(), page->GetLayoutParameter2(),
                          page->GetLayoutParameter3(), page->GetLayoutParameter4(), page->GetLayoutParameter5(),
                          page->GetLayoutParameter6()};
  for (int i = 0; i < 7; ++i) {
    EXPECT_FLOAT_EQ(got[i], expected[i]) << i;
    EXPECT_FLOAT_EQ(slots[i], expected[i]) << i;
  }
  EXPECT_FALSE(options->GetLayoutFlag());
  EXPECT_EQ(options->GetOptionalContentMode(), 1u);
  EXPECT_EQ(Separator(page.Get()), L"\n");
  // No segmenter set: an empty one.
  PdfRef<IWordSegmenter> segmenter(options->GetWordSegmenter());
  ASSERT_TRUE(segmenter);
  // The segmenter object exists but wraps no engine segmenter, so a host can call GetWordSegmenter
  // without handling null when nothing was set.
  EXPECT_EQ(GetEngineWordSegmenter(segmenter.Get()), nullptr);
  EXPECT_EQ(options->GetOptionalContent(), nullptr);
}

// Follows four text pages over one page. The first build makes the model, later pages find it when
// they are created, and a build in another mode makes a second model without disturbing those who
// hold the first.
TEST(TextPage, PagesOfOnePageShareTheModelAndAnotherModeMakesANewOne) {
  auto loaded = LoadCorpusPage("rl-two-columns.pdf", 0);
  ASSERT_NE(loaded->Platform(), nullptr);
  PdfRef<IPdfTextPage> first = NewTextPage(*loaded);
  ASSERT_TRUE(first->Build(1, nullptr));

  // Made after the build: it holds the model before any Build.
  PdfRef<IPdfTextPage> second = NewTextPage(*loaded);
  // Getting options from a page that was never built shows that it picked up the model at
  // creation.
  PdfRef<IPdfTextPageOptions> held(second->GetOptions());
  EXPECT_TRUE(held);
  EXPECT_TRUE(second->IsSameModel(first.Get()));
  EXPECT_TRUE(first->IsSameModel(second.Get()));
  // Remembered as an address, so that the later checks can tell the same model from an equal one
  // built anew.
  textedit::CTextEditPage* model = GetEngineModel(first.Get());
  // Building again with the same mode only takes the model again.
  ASSERT_TRUE(second->Build(1, nullptr));
  EXPECT_EQ(GetEngineModel(second.Get()), model);

  // Options set through one page reach the other.
  HostOptions options;
  // Set through the second page and read back through the first: the options live in the shared
  // model, not in the text page object.
  options.params[2] = 12.0f;
  ASSERT_TRUE(second->SetOptions(&options));
  EXPECT_FLOAT_EQ(first->GetLayoutParameter2(), 12.0f);

  PdfRef<IPdfTextPage> third = NewTextPage(*loaded);
  ASSERT_TRUE(third->Build(2, nullptr));
  EXPECT_FALSE(third->IsSameModel(first.Get()));
  // The first page still holds the mode-1 model. Its paragraphs are read below to show that it
  // remains usable after the map has moved on.
  EXPECT_EQ(GetEngineModel(first.Get()), model);
  EXPECT_EQ(GetEngineModel(third.Get())->GetBuildMode(), 2u);
  EXPECT_FALSE(textedit_test::ModelParagraphs(*model).empty());

  // The map now leads to the mode-2 model.
  PdfRef<IPdfTextPage> fourth = NewTextPage(*loaded);
  EXPECT_TRUE(fourth->IsSameModel(third.Get()));
}

TEST(TextPage, SeparatorLengthsAndTheLayoutFlagFromHostOptions) {
  auto loaded = LoadCorpusPage("rl-text-lists.pdf", 0);
  PdfRef<IPdfTextPage> page = NewTextPage(*loaded);
  ASSERT_TRUE(page->Build(1, nullptr));
  // Seven characters before the terminator: two bars, a NUL and "tail". Reading up to the NUL
  // gives the two bars, while a length of 7 must carry the NUL and the tail along.
  static const wchar_t kText[] = L"||\0tail";
  struct Case {
    const wchar_t* text;
    uint32_t length;
    // A std::wstring and not a pointer, because one expected value contains a NUL.
    std::wstring expected;
  };
  const Case cases[] = {
      {kText, kPdfLengthToNul, L"||"},
      {kText, 7, std::wstring(kText, 7)},
      {kText, 0, L""},
      {L"\r\n", 2, L"\r\n"},
  };
  for (const Case& c : cases) {
    HostString separator(c.text, c.length);
    HostOptions options;
    options.separator = &separator;
    options.flag = true;
    ASSERT_TRUE(page->SetOptions(&options));
    EXPECT_EQ(Separator(page.Get()), c.expected) << c.length;
    EXPECT_EQ(separator.count, 1) << "the separator is released";
    EXPECT_TRUE(page->GetLayoutFlag());
  }
  // Options whose getter returns a null separator leave an empty one behind, not the one set last,
  // and the flag goes back to false with them.
  HostOptions none;
  ASSERT_TRUE(page->SetOptions(&none));
  EXPECT_EQ(Separator(page.Get()), L"");
  EXPECT_FALSE(page->GetLayoutFlag());
}

TEST(TextPage, ReferencesExpireWithTheLastHolderAndTheMapEntryGoes) {
  auto loaded = LoadCorpusPage("tex-article.pdf", 0);
  PdfRef<IPdfTextPage> page = NewTextPage(*loaded);
  // Taken before the build, so there is no model for it to refer to: the object exists but is
  // expired from the start.
  PdfRef<IPdfTextPageRef> empty(page->GetReference());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->IsExpired());

  ASSERT_TRUE(page->Build(1, nullptr));
  PdfRef<IPdfTextPageRef> reference(page->GetReference());
  PdfRef<IPdfTextPageRef> clone(reference->Clone());
  EXPECT_FALSE(reference->IsExpired());
  {
    // Scoped because this text page holds the model too. If it lived on, dropping page below would
    // not expire the references.
    PdfRef<IPdfTextPage> again(reference->GetTextPage());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->IsSameModel(page.Get()));
  }
  CTextModelMap* map = CTextModelMap::Get(loaded->document.get(), false);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetEntryCount(), 1u);

  // Gives up the last holder. The reference and its clone are still alive here, so they must not
  // keep the model from going.
  page = PdfRef<IPdfTextPage>();
  EXPECT_TRUE(reference->IsExpired());
  EXPECT_TRUE(clone->IsExpired());
  // Plants an error so that the check below proves the call wrote success. An expired reference is
  // a normal answer, null without an error.
  SetPdfLastError(PdfErrorCode::kLoadFailed);
  EXPECT_EQ(reference->GetTextPage(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  // The map pointer was fetched while the entry existed; the map itself stays, and the entry
  // leaves together with its model.
  EXPECT_EQ(map->GetEntryCount(), 0u);
  // A new text page finds nothing and builds again.
  PdfRef<IPdfTextPage> fresh = NewTextPage(*loaded);
  EXPECT_EQ(fresh->GetOptions(), nullptr);
}

TEST(TextPage, HitTestsOutsideEveryUnitAnswerNullWithoutError) {
  auto loaded = LoadCorpusPage("lo-report.pdf", 0);
  PdfRef<IPdfTextPage> page = NewTextPage(*loaded);
  ASSERT_TRUE(page->Build(1, nullptr));
  // Two points far outside the page on opposite sides, and one inside it close to the corner,
  // where no text stands.
  for (const PdfPoint p : {PdfPoint{-500, -500}, PdfPoint{5000, 5000}, PdfPoint{1, 1}}) {
    // Seeded with a failure before each call, since a success left over from Build would hide a
    // hit test that never sets the error.
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    EXPECT_EQ(page->GetBlockAt(p.x, p.y), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    EXPECT_EQ(page->GetParagraphAt(p.x, p.y), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  }
}

// One 300 x 300 page: a line in the open and a line marked with the layer
// Secret, which the configuration turns off.
std::string LayerFixture() {
  // The second text object is enclosed in marked content named L1, which the page's Properties
  // resource ties to the group in object 5. The first stays outside the marks, so it is visible
  // whatever the group's state.
  const std::string content =
      "BT /F1 12 Tf 40 250 Td (Open words stay) Tj ET "
      "/OC /L1 BDC BT /F1 12 Tf 40 100 Td (Secret layer text) Tj ET EMC";
  // Objects are numbered by their place in this list, from 1: catalog, page tree, page, content,
  // group, font. The references in the strings rely on that order, so a new object belongs at the
  // end.
  return model_test::BuildPdf(
             {"<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R] /D << /Order [5 0 R] /OFF [5 0 R] >> "
              ">> >>",
              "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Resources << /Font << /F1 6 0 R "
              ">> /Properties << /L1 5 0 R >> >> >>",
              "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
              "<< /Type /OCG /Name (Secret) >>",
              "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"})
      .bytes;
}

// Ends each paragraph with a bar, so a search cannot match text that runs from one paragraph into
// the next.
std::wstring ModelText(IPdfTextPage* page) {
  std::wstring text;
  for (const auto& paragraph : textedit_test::ModelParagraphs(*GetEngineModel(page))) text += paragraph + L"|";
  return text;
}

TEST(TextPage, AHiddenLayerStaysOutOfTheModel) {
  const std::string bytes = LayerFixture();
  {
    // Built without options, so both lines are in the model although the file turns the group off:
    // a hidden layer is left out only when the host hands in optional content.
    auto loaded = model_test::LoadPage(bytes);
    ASSERT_NE(loaded->Platform(), nullptr);
    PdfRef<IPdfTextPage> page = NewTextPage(*loaded);
    ASSERT_TRUE(page->Build(1, nullptr));
    const std::wstring all = ModelText(page.Get());
    EXPECT_NE(all.find(L"Open words stay"), std::wstring::npos) << all;
    EXPECT_NE(all.find(L"Secret layer text"), std::wstring::npos) << all;
  }
  auto loaded = model_test::LoadPage(bytes);
  PdfRef<IPdfTextPage> page = NewTextPage(*loaded);
  PdfRef<IPdfOptionalContent> content(NewOptionalContent(loaded->document.get()));
  ASSERT_TRUE(content);
  HostOptions options;
  // Mode 1 tells the library to take the content object from these options; with mode 0 it would
  // not change the page's state.
  options.contentMode = 1;
  options.content = content.Get();
  // The options go into Build itself, because the model's text is gathered there and the layer has
  // to be known by then.
  ASSERT_TRUE(page->Build(1, &options));
  const std::wstring shown = ModelText(page.Get());
  EXPECT_NE(shown.find(L"Open words stay"), std::wstring::npos) << shown;
  EXPECT_EQ(shown.find(L"Secret"), std::wstring::npos) << shown;
  PdfRef<IPdfOptionalContent> held(page->GetOptionalContent());
  EXPECT_TRUE(held);

  // Mode 0 leaves the state as it is; mode 1 without an object clears it.
  HostOptions keep;
  // These options carry a null content object, yet with mode 0 the object set earlier stays.
  ASSERT_TRUE(page->SetOptions(&keep));
  EXPECT_TRUE(PdfRef<IPdfOptionalContent>(page->GetOptionalContent()));
  HostOptions clear;
  // The same null object with mode 1 is taken as the new state, so the earlier one is dropped.
  clear.contentMode = 1;
  ASSERT_TRUE(page->SetOptions(&clear));
  EXPECT_FALSE(PdfRef<IPdfOptionalContent>(page->GetOptionalContent()));
}

// Counts steps without fetching the current item, so there is nothing to release and a stale or
// finished walk simply ends the loop.
int Walk(IPdfTextCollection* collection, bool reverse) {
  PdfRef<IPdfTextEnumerator> e(reverse ? collection->GetReverseEnumerator() : collection->GetForwardEnumerator());
  int steps = 0;
  while (reverse ? e->MovePrevious() : e->MoveNext()) ++steps;
  return steps;
}

TEST(TextPage, CollectionsListTheEngineBlocksAndParagraphsAndGoStaleAfterAnEdit) {
  for (const char* name : {"rl-two-columns.pdf", "lo-report.pdf", "tex-article.pdf", "lo-cjk.pdf"}) {
    SCOPED_TRACE(name);
    auto loaded = LoadCorpusPage(name, 0);
    PdfRef<IPdfTextPage> page = NewTextPage(*loaded);
    ASSERT_TRUE(page->Build(1, nullptr));
    textedit::CTextEditPage* model = GetEngineModel(page.Get());
    PdfRef<IPdfPageBlockCollection> blocks(page->GetBlocks());
    PdfRef<IPdfPageParagraphCollection> paragraphs(page->GetParagraphs());
    ASSERT_TRUE(blocks && paragraphs);
    // Both numbers are taken from the engine before the edit, and are compared with the counts and
    // with a full walk, blocks forwards and paragraphs backwards.
    const size_t engineBlocks = EngineBlockCount(*model);
    const size_t engineParagraphs = textedit_test::ModelParagraphs(*model).size();
    // Without this the comparisons would also pass on an empty model, 0 against 0.
    ASSERT_GT(engineBlocks, 0u);
    EXPECT_EQ(static_cast<size_t>(blocks->GetCount()), engineBlocks);
    EXPECT_EQ(static_cast<size_t>(paragraphs->GetCount()), engineParagraphs);
    EXPECT_FALSE(paragraphs->IsEmpty());
    EXPECT_EQ(static_cast<size_t>(Walk(blocks.Get(), false)), engineBlocks);
    EXPECT_EQ(static_cast<size_t>(Walk(paragraphs.Get(), true)), engineParagraphs);

    PdfRef<IPdfTextEnumerator> e(paragraphs->GetForwardEnumerator());
    // Nothing is really changed. Noting an edit is enough to make the enumerator refuse, so
    // staleness does not depend on what the edit did.
    model->NoteEdit();
    EXPECT_FALSE(e->MoveNext());
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
    // The snapshot still counts the pointers of its moment.
    EXPECT_EQ(static_cast<size_t>(paragraphs->GetCount()), engineParagraphs);
  }
}

TEST(TextPage, GetPageObjectsNeedsParsedContent) {
  // Put together by hand so that the page exists with its content still unparsed, which the
  // assertion below confirms.
  auto loaded = std::make_unique<LoadedPage>();
  ASSERT_EQ(model_test::LoadCorpus(*loaded->document, "lo-report.pdf"), 0);
  loaded->page = loaded->document->GetPage(0);
  ASSERT_TRUE(loaded->page);
  ASSERT_FALSE(loaded->page->IsContentParsed());
  PdfRef<IPdfTextPage> page = NewTextPage(*loaded);
  EXPECT_EQ(page->GetPageObjects(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // The same text page object answers after the parse, so the condition is tested at the call and
  // not fixed when the object is made.
  ASSERT_TRUE(loaded->page->ParseContent());
  PdfRef<IPdfPageObjectList> list(page->GetPageObjects());
  ASSERT_TRUE(list);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
}

TEST(TextPage, PageSlot30WantsParsedContentAndSharesTheModel) {
  // Called before another object is asked for its text page, here and in the form test; the tests
  // that only use CreateTextPage do without it.
  WireLibrary();
  auto loaded = std::make_unique<LoadedPage>();
  ASSERT_EQ(model_test::LoadCorpus(*loaded->document, "rl-text-lists.pdf"), 0);
  loaded->page = loaded->document->GetPage(0);
  PdfRef<IPdfPage> pdfPage(NewPdfPage(loaded->document.get(), loaded->page));
  ASSERT_TRUE(pdfPage);
  // The page refuses to hand out a text page at all until its content is parsed, unlike
  // CreateTextPage, which makes one over an unparsed page.
  EXPECT_EQ(pdfPage->GetTextPage(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  ASSERT_TRUE(pdfPage->ParseContent());
  PdfRef<IPdfTextPage> a(pdfPage->GetTextPage());
  ASSERT_TRUE(a);
  ASSERT_TRUE(a->Build(1, nullptr));
  // Never built itself, but it shares the model of the first and can list paragraphs straight
  // away.
  PdfRef<IPdfTextPage> b(pdfPage->GetTextPage());
  EXPECT_TRUE(b->IsSameModel(a.Get()));
  PdfRef<IPdfPageParagraphCollection> paragraphs(b->GetParagraphs());
  EXPECT_GT(paragraphs->GetCount(), 0);
}

TEST(TextPage, AFormXObjectHandsOutATextPageOverItsObjects) {
  WireLibrary();
  const std::string form = "BT /F1 10 Tf 5 5 Td (Inside the form) Tj ET";
  const std::string page = "q /Fm0 Do Q";
  auto loaded = model_test::LoadPage(model_test::BuildPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /XObject << /Fm0 5 0 "
       "R >> >> >>",
       "<< /Length " + std::to_string(page.size()) + " >>\nstream\n" + page + "\nendstream",
       "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << /F1 6 0 R >> >> /Length " +
           std::to_string(form.size()) + " >>\nstream\n" + form + "\nendstream",
       "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}).bytes);
  CPdfiumForm* platformForm = nullptr;
  // Looks through the page's objects for the one that draws the form. The pointer found belongs to
  // the loaded page, which has to stay alive for the rest of the test.
  for (CPdfiumPageObject* object : loaded->Objects()) {
    if (object->IsForm()) platformForm = static_cast<CPdfiumFormObject*>(object)->GetForm();
  }
  ASSERT_NE(platformForm, nullptr);
  PdfRef<IPdfFormXObject> xobject(CreateFormXObjectRef(platformForm, loaded->document.get(), false));
  ASSERT_TRUE(xobject);
  // The form has content of its own, apart from the page's, and it is parsed before the text page
  // is asked for.
  ASSERT_TRUE(xobject->ParseContent());
  PdfRef<IPdfTextPage> text(xobject->GetTextPage());
  ASSERT_TRUE(text);
  PdfRef<IPdfPageObjectList> objects(text->GetPageObjects());
  ASSERT_TRUE(objects);
  EXPECT_EQ(objects->GetCount(), 1);
  ASSERT_TRUE(text->Build(1, nullptr));
  EXPECT_EQ(GetPdfLastError(), 0u);
  // The form's one paragraph, hit in form space (the form is drawn with
  // the identity, its text 5 points up from its origin).
  PdfRef<IPdfTextEditor> paragraph(text->GetParagraphAt(20, 8));
  ASSERT_TRUE(paragraph);
  // The text starts at (5, 5) with size 10, so (6, 8) lies one unit into the first letter and
  // three above the baseline.
  const PdfPoint left{6, 8};
  PdfRef<IPdfTextPosition> start(paragraph->GetPositionAtPoint(&left));
  ASSERT_TRUE(start);
  // Moving to the paragraph's start makes the result independent of which side of the letter the
  // point fell on.
  start->MoveTo(kPdfTextMoveParagraphStart);
  // A clone moves on its own, so the start stays where it is while the copy goes to the end.
  PdfRef<IPdfTextPosition> end(start->Clone());
  end->MoveTo(kPdfTextMoveParagraphEnd);
  PdfRef<IPdfWideString> inside(paragraph->GetText(start.Get(), end.Get()));
  ASSERT_TRUE(inside);
  EXPECT_EQ(std::wstring(inside->GetString(), inside->GetLength()), L"Inside the form");
  // The form's model is not the page's.
  PdfRef<IPdfTextPage> own(NewTextPage(*loaded));
  ASSERT_TRUE(own->Build(1, nullptr));
  // Both text pages come from the same document and the same mode, yet the form and the page each
  // have their own model.
  EXPECT_FALSE(own->IsSameModel(text.Get()));
}

// The slots other objects answer reach their makers: calls with null
// arguments change the last error (the text page does not touch it for
// them) and calls at a point inside a block give an object.
TEST(TextPage, SlotsOfOtherObjectsReachTheirMakers) {
  auto loaded = LoadCorpusPage("lo-report.pdf", 0);
  PdfRef<IPdfTextPage> page = NewTextPage(*loaded);
  ASSERT_TRUE(page->Build(1, nullptr));
  textedit::CTextEditPage* model = GetEngineModel(page.Get());
  // The centre of the first paragraph, carried from its frame to the page.
  const auto& direction = model->GetDirections().front();
  // These bounds are in the frame of the paragraph's direction. The transform leads from the page
  // into that frame, so its inverse brings the centre back to page coordinates, which the slots
  // expect.
  const CPdfiumRect box = direction->blocks.front()->paragraphs.front()->GetCachedBounds();
  const CPdfiumPoint inside = textedit::MakeDirectionTransform(direction->vectors)
                                  .GetInverse()
                                  .Transform(CPdfiumPoint((box.left + box.right) / 2, (box.bottom + box.top) / 2));
  // Makes sure that the engine finds something at this point; otherwise a null from slots 6 or 14
  // would not show whether the slot or the point was at fault.
  ASSERT_NE(model->HitTestParagraph(inside, 1.0f), nullptr);
  ASSERT_NE(model->HitTestBlock(inside, 1.0f), nullptr);
  const PdfMatrix m;
  const PdfPoint a{72, 72}, b{200, 100};
  IPdfTextEditor* editor = nullptr;
  IPdfTextBlock* newBlock = nullptr;
  // A value that is none of the expected error codes, so any write to the last error can be seen.
  constexpr uint32_t kSentinel = 0x12345678;
  struct Case {
    const char* slot;
    bool nullArguments;
    // Returning void* lets calls with different result types stand in one table.
    std::function<void*()> call;
  };
  const std::vector<Case> cases = {
      {"6", false, [&]() -> void* { return page->GetParagraphAt(inside.x, inside.y); }},
      {"14", false, [&]() -> void* { return page->GetBlockAt(inside.x, inside.y); }},
      {"19", false, [&]() -> void* { return page->GetRangeBetweenPoints(a, b); }},
      {"21", false, [&]() -> void* { return page->CreateWordSegmenter(); }},
      {"27", false, [&]() -> void* { return page->CreateRangeGeometry(); }},
      {"8", true, [&]() -> void* { return page->CreateParagraph(&editor, a, b, nullptr, nullptr, 12); }},
      {"9", true, [&]() -> void* { return page->RemoveParagraph(nullptr); }},
      {"10", true, [&]() -> void* { return page->PasteParagraph(&editor, nullptr, m, 0, 0); }},
      {"13", true, [&]() -> void* { return page->CreateTransformedParagraph(&editor, m, a, b, nullptr, nullptr, 12); }},
      {"16", true, [&]() -> void* { return page->CreateTextBlock(&newBlock, m, a, b, nullptr, nullptr, 12); }},
      {"17", true, [&]() -> void* { return page->RemoveTextBlock(nullptr); }},
      {"18", true, [&]() -> void* { return page->PasteTextBlock(&newBlock, nullptr, m, 0, 0); }},
      {"26", true, [&]() -> void* { return page->CreateVerticalTextBlock(&newBlock, m, a, b, nullptr, nullptr, 12); }},
  };
  for (const Case& c : cases) {
    SetPdfLastError(kSentinel);
    void* result = c.call();
    const uint32_t error = GetPdfLastError();
    if (c.nullArguments) {
      EXPECT_EQ(result, nullptr) << c.slot;
      // Which error a refusal sets is left open here; that it differs from the sentinel shows the
      // call got as far as code that reports one.
      EXPECT_NE(error, kSentinel) << c.slot;
    } else {
      EXPECT_NE(result, nullptr) << c.slot << " " << std::hex << error;
    }
    // Every result derives from IPdfUnknown alone.
    if (result) static_cast<IPdfUnknown*>(result)->Release();
  }
  // Slot 20 is reserved.
  SetPdfLastError(kSentinel);
  // The reserved slot returns null and leaves the last error alone, so the sentinel must still be
  // there.
  EXPECT_EQ(page->Reserved20(), nullptr);
  EXPECT_EQ(GetPdfLastError(), kSentinel);
}

TEST(TextPage, HostileUnbuiltPagesAnswerInvalidOperation) {
  auto loaded = LoadCorpusPage("lo-report.pdf", 0);
  PdfRef<IPdfTextPage> page = NewTextPage(*loaded);
  struct Case {
    const char* slot;
    // Each call is reduced to one question, whether the slot gave its empty answer: null, false or
    // 0 depending on its type.
    std::function<bool()> call;
  };
  const std::vector<Case> cases = {
      {"6", [&] { return page->GetParagraphAt(100, 100) == nullptr; }},
      {"7", [&] { return page->GetParagraphs() == nullptr; }},
      {"11", [&] { return page->GetOptions() == nullptr; }},
      {"12", [&] {
         HostOptions options;
         // The options are usable, so the refusal is due to the missing model and not to the
         // argument.
         return !page->SetOptions(&options);
       }},
      {"14", [&] { return page->GetBlockAt(100, 100) == nullptr; }},
      {"15", [&] { return page->GetBlocks() == nullptr; }},
      {"19", [&] { return page->GetRangeBetweenPoints({0, 0}, {9, 9}) == nullptr; }},
      {"22", [&] { return !page->SetWordSegmenter(nullptr); }},
      {"27", [&] { return page->CreateRangeGeometry() == nullptr; }},
      {"52", [&] { return page->GetLayoutParameter0() == 0.0f; }},
      {"58", [&] { return page->GetLayoutParameter6() == 0.0f; }},
      {"59", [&] { return !page->GetLayoutFlag(); }},
      {"60", [&] { return page->GetParagraphSeparator() == nullptr; }},
      {"61", [&] { return page->GetWordSegmenter() == nullptr; }},
      {"62", [&] { return page->GetOptionalContent() == nullptr; }},
  };
  for (const Case& c : cases) {
    // Reset for each case, so that an error left by one slot cannot pass for the answer of the
    // next.
    SetPdfLastError(PdfErrorCode::kSuccess);
    EXPECT_TRUE(c.call()) << c.slot;
    // Needed beside the empty answer, because 0, false and null are also ordinary values of some
    // of these slots once a page is built.
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation) << c.slot;
  }
}

// A host's text page: it answers no id.
class ForeignTextPage final : public IPdfTextPage {
 public:
  // This is what gives the object away as a host's own: the library finds nothing of its own
  // behind it, so GetEngineModel returns null.
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 1; }
  int64_t Release() override { return 1; }
  bool Build(uint32_t, IPdfTextPageOptions*) override { return true; }
  IPdfTextEditor* GetParagraphAt(float, float) override { return nullptr; }
  IPdfPageParagraphCollection* GetParagraphs() override { return nullptr; }
  IPdfEditStep* CreateParagraph(IPdfTextEditor**, const PdfPoint&, const PdfPoint&, IPdfFontObject*, IPdfWideString*,
                                float) override {
    return nullptr;
  }
  IPdfEditStep* RemoveParagraph(IPdfTextEditor*) override { return nullptr; }
  IPdfEditStep* PasteParagraph(IPdfTextEditor**, IPdfBuffer*, const PdfMatrix&, float, float) override {
    return nullptr;
  }
  IPdfTextPageOptions* GetOptions() override { return nullptr; }
  bool SetOptions(IPdfTextPageOptions*) override { return false; }
  IPdfEditStep* CreateTransformedParagraph(IPdfTextEditor**, const PdfMatrix&, const PdfPoint&, const PdfPoint&,
                                           IPdfFontObject*, IPdfWideString*, float) override {
    return nullptr;
  }
  IPdfTextBlock* GetBlockAt(float, float) override { return nullptr; }
  IPdfPageBlockCollection* GetBlocks() override { return nullptr; }
  IPdfEditStep* CreateTextBlock(IPdfTextBlock**, const PdfMatrix&, const PdfPoint&, const PdfPoint&, IPdfFontObject*,
                                IPdfWideString*, float) override {
    return nullptr;
  }
  IPdfEditStep* RemoveTextBlock(IPdfTextBlock*) override { return nullptr; }
  IPdfEditStep* PasteTextBlock(IPdfTextBlock**, IPdfBuffer*, const PdfMatrix&, float, float) override {
    return nullptr;
  }
  IPdfQuadList* GetRangeBetweenPoints(const PdfPoint&, const PdfPoint&) override { return nullptr; }
  IPdfUnknown* Reserved20() override { return nullptr; }
  IWordSegmenter* CreateWordSegmenter() override { return nullptr; }
  bool SetWordSegmenter(IWordSegmenter*) override { return false; }
  // Claims to share any model. The real page must still answer false for it, so that answer cannot
  // come from asking the other object.
  bool IsSameModel(IPdfTextPage*) override { return true; }
  IPdfTextPageRef* GetReference() override { return nullptr; }
  IPdfTextFinder* CreateFinder() override { return nullptr; }
  IPdfEditStep* CreateVerticalTextBlock(IPdfTextBlock**, const PdfMatrix&, const PdfPoint&, const PdfPoint&,
                                        IPdfFontObject*, IPdfWideString*, float) override {
    return nullptr;
  }
  IPdfTextRangeGeometry* CreateRangeGeometry() override { return nullptr; }
  IPdfEditStep* InsertImageObject(IPdfPageObjectRef*, IPdfImageXObject*, IPdfPageObjectRef**, float, float, float,
                                  float) override {
    return nullptr;
  }
  IPdfEditStep* ReplaceImage(IPdfPageObjectMain*, IPdfImageXObject*) override { return nullptr; }
  IPdfEditStep* InsertPathObject(IPdfPageObjectRef*, IPdfPath*, IPdfPathStyle*, IPdfPageObjectRef**) override {
    return nullptr;
  }
  IPdfEditStep* SetPathStyle(IPdfPageObjectMain*, IPdfPathStyle*) override { return nullptr; }
  IPdfEditStep* RemovePageObject(IPdfPageObjectRef*, IPdfPageObjectRef**) override { return nullptr; }
  IPdfEditStep* TransformPageObject(IPdfPageObjectMain*, const PdfMatrix&) override { return nullptr; }
  IPdfEditStep* TranslatePageObject(IPdfPageObjectMain*, float, float) override { return nullptr; }
  IPdfEditStep* ScalePageObject(IPdfPageObjectMain*, const PdfPoint&, float, float) override { return nullptr; }
  IPdfEditStep* RotatePageObject(IPdfPageObjectMain*, const PdfPoint&, float) override { return nullptr; }
  IPdfEditStep* SkewPageObject(IPdfPageObjectMain*, const PdfPoint&, float, float) override { return nullptr; }
  IPdfEditStep* FlipPageObjectVertically(IPdfPageObjectMain*) override { return nullptr; }
  IPdfEditStep* FlipPageObjectHorizontally(IPdfPageObjectMain*) override { return nullptr; }
  IPdfEditStep* CropPageObject(IPdfPageObjectMain*, const PdfRect&) override { return nullptr; }
  IPdfEditStep* PastePageObject(IPdfPageObjectRef*, IPdfBuffer*, IPdfPageObjectRef**, float, float) override {
    return nullptr;
  }
  IPdfEditStep* SetPageObjectAlpha(IPdfPageObjectMain*, bool, float) override { return nullptr; }
  IPdfEditStep* BringToFront(IPdfPageObjectRef*, IPdfPageObjectRef**) override { return nullptr; }
  IPdfEditStep* SendToBack(IPdfPageObjectRef*, IPdfPageObjectRef**) override { return nullptr; }
  IPdfEditStep* BringForward(IPdfPageObjectRef*, IPdfPageObjectRef**) override { return nullptr; }
  IPdfEditStep* SendBackward(IPdfPageObjectRef*, IPdfPageObjectRef**) override { return nullptr; }
  IPdfEditStep* BringTextBlockToFront(IPdfTextBlock*) override { return nullptr; }
  IPdfEditStep* SendTextBlockToBack(IPdfTextBlock*) override { return nullptr; }
  IPdfEditStep* BringTextBlockForward(IPdfTextBlock*) override { return nullptr; }
  IPdfEditStep* SendTextBlockBackward(IPdfTextBlock*) override { return nullptr; }
  IPdfPageObjectList* GetPageObjects() override { return nullptr; }
  float GetLayoutParameter0() override { return 0; }
  float GetLayoutParameter1() override { return 0; }
  float GetLayoutParameter2() override { return 0; }
  float GetLayoutParameter3() override { return 0; }
  float GetLayoutParameter4() override { return 0; }
  float GetLayoutParameter5() override { return 0; }
  float GetLayoutParameter6() override { return 0; }
  bool GetLayoutFlag() override { return false; }
  IPdfWideString* GetParagraphSeparator() override { return nullptr; }
  IWordSegmenter* GetWordSegmenter() override { return nullptr; }
  IPdfOptionalContent* GetOptionalContent() override { return nullptr; }
};

TEST(TextPage, HostileForeignAndNullArguments) {
  auto loaded = LoadCorpusPage("lo-report.pdf", 0);
  PdfRef<IPdfTextPage> page = NewTextPage(*loaded);
  ASSERT_TRUE(page->Build(1, nullptr));
  ForeignTextPage foreign;
  EXPECT_FALSE(page->IsSameModel(&foreign));
  EXPECT_FALSE(page->IsSameModel(nullptr));
  EXPECT_EQ(GetEngineModel(&foreign), nullptr);
  EXPECT_EQ(GetEngineModel(nullptr), nullptr);
  // A page that never built shares nothing, even with another unbuilt one.
  auto other = LoadCorpusPage("lo-report.pdf", 1);
  PdfRef<IPdfTextPage> unbuilt = NewTextPage(*other);
  PdfRef<IPdfTextPage> unbuilt2 = NewTextPage(*other);
  // Both are over the same page and neither has a model. Two missing models must not be taken for
  // a shared one.
  EXPECT_FALSE(unbuilt->IsSameModel(unbuilt2.Get()));

  // Null options are an invalid argument here, whereas Build takes null and uses the defaults.
  EXPECT_FALSE(page->SetOptions(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // A foreign options object without strings or content.
  HostOptions host;
  // An extreme value is accepted as it is. The test asks just that SetOptions takes it and does
  // not build the page again with it.
  host.params[0] = -1e30f;
  EXPECT_TRUE(page->SetOptions(&host));
  // Null is a valid argument here and clears the segmenter; the getter then hands out an object
  // that wraps none.
  EXPECT_TRUE(page->SetWordSegmenter(nullptr));
  PdfRef<IWordSegmenter> none(page->GetWordSegmenter());
  ASSERT_TRUE(none);
  EXPECT_EQ(GetEngineWordSegmenter(none.Get()), nullptr);
  EXPECT_EQ(GetQuadStorage(nullptr), nullptr);
  // A text page without a page cannot build.
  PdfRef<IPdfTextPage> bare(CreateTextPage(nullptr, loaded->document.get(), nullptr));
  // The object is made even without a platform page, and likewise without a document below, so
  // callers learn of the failure from Build.
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->Build(1, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  EXPECT_EQ(bare->GetPageObjects(), nullptr);
  PdfRef<IPdfTextPage> nothing(CreateTextPage(nullptr, nullptr, nullptr));
  ASSERT_TRUE(nothing);
  EXPECT_FALSE(nothing->Build(2, nullptr));
}

// No text is expected of these files, because how much can be recovered differs from one to the
// next. What is fixed is that the calls return and that whatever was built is consistent.
TEST(TextPage, HostileDamagedFilesBuildOrFailCleanly) {
  for (const char* name : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-empty.pdf", "dmg-junk-prefix.pdf",
                           "dmg-no-xref.pdf", "dmg-not-a-pdf.pdf", "dmg-truncated.pdf"}) {
    SCOPED_TRACE(name);
    auto loaded = LoadCorpusPage(name, 0);
    PdfRef<IPdfTextPage> page = NewTextPage(*loaded);
    ASSERT_TRUE(page);
    // The loader gave no page for this file, so Build has to refuse; there is nothing further to
    // look at.
    if (!loaded->Platform()) {
      EXPECT_FALSE(page->Build(1, nullptr));
      continue;
    }
    // A refusal is as good as a model for a damaged page, so neither outcome is a failure.
    if (!page->Build(1, nullptr)) continue;
    PdfRef<IPdfPageBlockCollection> blocks(page->GetBlocks());
    ASSERT_TRUE(blocks);
    // Whatever number of blocks was recovered, none included, a walk must take as many steps as
    // the collection counts.
    EXPECT_EQ(Walk(blocks.Get(), false), blocks->GetCount());
    EXPECT_EQ(page->GetBlockAt(-1, -1), nullptr);
  }
}

}  // namespace
