// Text areas placed on lo-report's first page as a host places them (page
// slot 47): the area's own text page, the host's iterator given what lies
// under the area, new content from a page-content form (document slot
// 21), and the placement's Undo and Redo as pdftotext reads the saved file.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_page_content_form.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_region_visitor.h"
#include "fonts/system/core_text_font_helpers.h"
#include "fonts/system_font_resources.h"
#include "pdf/model/engine_document.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/hostapi/text/public_text_fixture.h"

namespace {

using public_text::HostPage;

// The page's text as pdftotext reads the saved file, white space squeezed.
std::string SavedText(const HostPage& h, const std::string& name) {
  std::string path;
  public_text::GenerateAndRead(h, name, &path);
  if (path.empty()) return "(not saved)";
  const std::string text =
      vantrel::testing::RunToolUncached({"pdftotext", "-f", "1", "-l", "1", path, "-"}).output;
  std::u32string wide(text.begin(), text.end());
  return public_text::Narrow(public_text::Squeeze(wide));
}

std::string Joined(IPdfTextPage* text) {
  std::wstring all;
  for (const auto& paragraph : public_text::Paragraphs(text)) all += public_text::ParagraphText(paragraph.Get()) + L" ";
  std::u32string wide(all.begin(), all.end());
  return public_text::Narrow(public_text::Squeeze(wide));
}

// The box of lo-report's first body paragraph (the first one of more than
// a hundred characters), and its text. The box is a point wider than the
// paragraph's bounds, so that no first or last glyph is cut, and half a
// point lower, so that it meets no line of the paragraphs around it.
struct Paragraph {
  PdfRect area{};
  std::string text;
};

Paragraph FirstBodyParagraph(IPdfTextPage* text) {
  Paragraph p;
  for (const auto& paragraph : public_text::Paragraphs(text)) {
    const std::wstring words = public_text::ParagraphText(paragraph.Get());
    if (words.size() < 100) continue;
    public_text::Box box;
    box.Add(paragraph->GetBounds());
    p.area = PdfRect{box.left - 1, box.right + 1, box.bottom + 0.5f, box.top - 0.5f};
    std::u32string wide(words.begin(), words.end());
    p.text = public_text::Narrow(public_text::Squeeze(wide));
    break;
  }
  return p;
}

// A host iterator that removes every text and shading it is given and
// counts what it sees.
class Remover final : public IPdfRegionVisitor {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 1; }
  int64_t Release() override { return 1; }
  bool VisitImage(const PdfRect&, IPdfColor* fill, IPdfPageObjectMain*) override {
    ++images;
    return fill != nullptr;
  }
  bool VisitPath(const PdfRect&, IPdfPageObjectMain*) override {
    ++paths;
    return true;
  }
  bool VisitText(const PdfRect&, IPdfPageObjectList* list, IPdfPageObjectRef* position) override {
    ++texts;
    PdfRef<IPdfPageObjectRef> next(list->Remove(position));
    return static_cast<bool>(next);
  }
  bool VisitShading(const PdfRect&, IPdfPageObjectList* list, IPdfPageObjectRef* position) override {
    PdfRef<IPdfPageObjectRef> next(list->Remove(position));
    return static_cast<bool>(next);
  }
  int images = 0, paths = 0, texts = 0;
};

// An iterator that stops the walk at the first text.
class Stopper final : public IPdfRegionVisitor {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 1; }
  int64_t Release() override { return 1; }
  bool VisitImage(const PdfRect&, IPdfColor*, IPdfPageObjectMain*) override { return true; }
  bool VisitPath(const PdfRect&, IPdfPageObjectMain*) override { return true; }
  bool VisitText(const PdfRect&, IPdfPageObjectList* list, IPdfPageObjectRef* position) override {
    // Removes one object, then stops: the page must come back whole.
    PdfRef<IPdfPageObjectRef> next(list->Remove(position));
    return false;
  }
  bool VisitShading(const PdfRect&, IPdfPageObjectList*, IPdfPageObjectRef*) override { return true; }
};

// A page-content form of the document holding "Fresh words here" in
// DejaVu Sans on a form of 200 by 20 points.
PdfRef<IPdfPageContentForm> FreshWords(const HostPage& h) {
  sysfonts_test::InstallPinnedFonts();
  CTFontRef installed = CreateCTFontFromName("DejaVu Sans", 0);
  CEngineDocument* document = GetEngineDocumentWrapper(h.document.Get());
  if (!installed || !document) return PdfRef<IPdfPageContentForm>();
  CPdfiumFont* font = AddSystemFontToDocument(document->GetPdfDocument(), installed, false);
  PdfRef<IPdfFontObject> fontObject(font ? CreateFontObject(document, font, false) : nullptr);
  PdfRef<IPdfObjectFactory> factory(h.document->GetObjectFactory());
  const PdfRect box{0, 200, 0, 20};
  PdfRef<IPdfFormXObject> form(static_cast<IPdfFormXObject*>(factory ? factory->CreateFormXObject(&box) : nullptr));
  if (!form || !fontObject) return PdfRef<IPdfPageContentForm>();
  PdfRef<IPdfContentBuilder> builder(form->CreateContentBuilder());
  PdfRef<IPdfWideString> words(public_text::Text(L"Fresh words here"));
  if (!builder || !builder->AddTextWithEmbeddedFont(fontObject.Get(), words.Get(), 12, 2, 5)) {
    return PdfRef<IPdfPageContentForm>();
  }
  form->GenerateContent();
  PdfRef<IPdfPageContentForm> source(static_cast<IPdfPageContentForm*>(h.document->GetPageContentForm()));
  if (!source || !source->SetFormXObject(form.Get())) return PdfRef<IPdfPageContentForm>();
  return source;
}

// Neither source nor iterator: the page's objects are only recorded, and
// the area's text page holds the paragraph's text and nothing else.
TEST(TextArea, TheAreasModelHoldsOnlyTheTextInside) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  const Paragraph first = FirstBodyParagraph(h.text.Get());
  ASSERT_FALSE(first.text.empty());
  const std::string before = SavedText(h, "area-plain-before.pdf");
  IPdfTextPage* made = nullptr;
  PdfRef<IPdfEditStep> step(h.page->PlaceTextArea(first.area.left, first.area.right, first.area.bottom,
                                                  first.area.top, nullptr, nullptr, nullptr, &made));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  PdfRef<IPdfTextPage> area(made);
  ASSERT_TRUE(area);
  ASSERT_TRUE(area->Build(1, nullptr));
  EXPECT_FALSE(area->IsSameModel(h.text.Get()));
  EXPECT_EQ(Joined(area.Get()), first.text);
  EXPECT_EQ(SavedText(h, "area-plain-after.pdf"), before);
  // Every Build makes a model of its own: a text page kept on the first
  // one no longer shares the area's model after the second Build.
  PdfRef<IPdfTextPageRef> firstModel(area->GetReference());
  PdfRef<IPdfTextPage> keep(firstModel->GetTextPage());
  ASSERT_TRUE(keep && area->IsSameModel(keep.Get()));
  ASSERT_TRUE(area->Build(1, nullptr));
  EXPECT_FALSE(area->IsSameModel(keep.Get()));
  EXPECT_EQ(Joined(area.Get()), first.text);
}

// The iterator removes the paragraph, the form's words come in its place;
// the area's model holds only them. Undo brings the paragraph back, Redo
// the new words.
TEST(TextArea, ReplacedParagraphUndoneAndRedone) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  const Paragraph first = FirstBodyParagraph(h.text.Get());
  ASSERT_FALSE(first.text.empty());
  const std::string before = SavedText(h, "area-before.pdf");
  ASSERT_NE(before.find(first.text.substr(0, 40)), std::string::npos);
  PdfRef<IPdfPageContentForm> source = FreshWords(h);
  ASSERT_TRUE(source);
  Remover remover;
  IPdfTextPage* made = nullptr;
  PdfRef<IPdfEditStep> step(h.page->PlaceTextArea(first.area.left, first.area.right, first.area.bottom,
                                                  first.area.top, source.Get(), &remover, nullptr, &made));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  EXPECT_GT(remover.texts, 0);
  PdfRef<IPdfTextPage> area(made);
  ASSERT_TRUE(area && area->Build(1, nullptr));
  EXPECT_EQ(Joined(area.Get()), "Fresh words here");

  const std::string after = SavedText(h, "area-after.pdf");
  EXPECT_NE(after.find("Fresh words here"), std::string::npos) << after;
  EXPECT_EQ(after.find(first.text.substr(0, 40)), std::string::npos) << after;
  // The rest of the page stays: what came after the paragraph is there.
  const size_t tail = before.find(first.text) + first.text.size();
  ASSERT_LT(tail, before.size());
  EXPECT_NE(after.find(before.substr(tail + 1, 60)), std::string::npos) << after;

  // The page's shared model went with the change: a new text page of the
  // page builds one of the page as it is now.
  PdfRef<IPdfTextPage> again(h.page->GetTextPage());
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->IsSameModel(h.text.Get()));
  ASSERT_TRUE(again->Build(1, nullptr));
  EXPECT_EQ(Joined(again.Get()).find(first.text.substr(0, 40)), std::string::npos);
  EXPECT_NE(Joined(again.Get()).find("Fresh words here"), std::string::npos);
  again.Reset();

  EXPECT_FALSE(step->Redo(nullptr));
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(SavedText(h, "area-undone.pdf"), before);
  EXPECT_FALSE(step->Undo(nullptr));
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(SavedText(h, "area-redone.pdf"), after);
}

// The page-content form's slot 13: copies of the form's objects filling
// the area, on no page; its refusals.
TEST(TextArea, PageContentFormGivesTheObjectsOfAnArea) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfPageContentForm> source = FreshWords(h);
  ASSERT_TRUE(source);
  PdfRef<IPdfPageObjectList> list(h.page->GetPageObjects());
  const int32_t count = list->GetCount();
  const PdfRect area{100, 300, 600, 620};
  PdfRef<IPdfPageObjectList> objects(source->GetAreaObjects(h.page.Get(), area));
  ASSERT_TRUE(objects);
  ASSERT_EQ(objects->GetCount(), 1);
  PdfRef<IPdfPageObjectRef> at(objects->GetStart());
  ASSERT_TRUE(at->MoveNext());
  PdfRef<IPdfPageObjectMain> text(at->GetObject());
  ASSERT_EQ(text->GetType(), 1);
  const PdfRect box = text->GetBBox();
  EXPECT_GE(box.left, 100 - 0.5);
  EXPECT_LE(box.right, 300 + 0.5);
  EXPECT_GE(box.bottom, 600 - 0.5);
  EXPECT_LE(box.top, 620 + 0.5);
  // The form's x of 2 lands 2 points in, plus the glyph's side bearing.
  EXPECT_GE(box.left, 101.5);
  EXPECT_LE(box.left, 104);
  EXPECT_EQ(list->GetCount(), count);

  PdfRef<IPdfFormXObject> held(source->GetFormXObject());
  EXPECT_TRUE(held);
  HostPage other = public_text::Open("rl-graphics.pdf");
  ASSERT_TRUE(other.page);
  EXPECT_EQ(source->GetAreaObjects(other.page.Get(), area), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(source->GetAreaObjects(nullptr, area), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(source->GetAreaObjects(h.page.Get(), PdfRect{5, 5, 0, 10}), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // A form of another document is refused and the one held stays.
  PdfRef<IPdfObjectFactory> theirs(other.document->GetObjectFactory());
  const PdfRect formBox{0, 10, 0, 10};
  PdfRef<IPdfFormXObject> foreign(static_cast<IPdfFormXObject*>(theirs->CreateFormXObject(&formBox)));
  ASSERT_TRUE(foreign);
  EXPECT_FALSE(source->SetFormXObject(foreign.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_TRUE(source->SetFormXObject(nullptr));
  EXPECT_EQ(source->GetAreaObjects(h.page.Get(), area), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_EQ(source->Reserved7(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotImplemented);
}

// What a placement refuses, and a walk the iterator stops: the page comes
// back whole and no step is made.
TEST(TextArea, HostilePlacements) {
  HostPage h = public_text::Open("lo-report.pdf");
  ASSERT_TRUE(h.text);
  const Paragraph first = FirstBodyParagraph(h.text.Get());
  const std::string before = SavedText(h, "area-hostile-before.pdf");
  EXPECT_EQ(h.page->PlaceTextArea(0, 100, 0, 100, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  IPdfTextPage* made = reinterpret_cast<IPdfTextPage*>(uintptr_t{0x10});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(h.page->PlaceTextArea(nan, 100, 0, 100, nullptr, nullptr, nullptr, &made), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(made, nullptr);
  Stopper stopper;
  EXPECT_EQ(h.page->PlaceTextArea(first.area.left, first.area.right, first.area.bottom, first.area.top, nullptr,
                                  &stopper, nullptr, &made),
            nullptr);
  EXPECT_EQ(made, nullptr);
  // A source without a form gives no objects: the placement fails.
  PdfRef<IPdfPageContentForm> empty(static_cast<IPdfPageContentForm*>(h.document->GetPageContentForm()));
  ASSERT_TRUE(empty);
  EXPECT_EQ(h.page->PlaceTextArea(0, 100, 0, 100, empty.Get(), nullptr, nullptr, &made), nullptr);
  EXPECT_EQ(SavedText(h, "area-hostile-after.pdf"), before);
  // An area that meets nothing leaves the iterator uncalled.
  Remover remover;
  PdfRef<IPdfEditStep> nothing(h.page->PlaceTextArea(590, 600, 770, 780, nullptr, &remover, nullptr, &made));
  ASSERT_TRUE(nothing);
  PdfRef<IPdfTextPage> area(made);
  EXPECT_EQ(remover.texts + remover.paths + remover.images, 0);
  // Document slot 21 without a loaded document.
  PdfRef<IPdfDocument> unloaded(NewPdfDocument());
  EXPECT_EQ(unloaded->GetPageContentForm(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
}

// Areas over the whole of each damaged file's first page that loads: the
// iterator takes everything, the area's text page builds, and Undo and
// Redo exchange the page's objects without harm.
TEST(TextArea, HostileDamagedPages) {
  size_t placed = 0;
  for (const char* file : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-junk-prefix.pdf", "dmg-no-xref.pdf",
                           "dmg-truncated.pdf", "dmg-empty.pdf", "dmg-not-a-pdf.pdf"}) {
    SCOPED_TRACE(file);
    HostPage h = public_text::Open(file);
    if (!h.page) continue;
    Remover remover;
    IPdfTextPage* made = nullptr;
    PdfRef<IPdfEditStep> step(h.page->PlaceTextArea(-1e6f, 1e6f, -1e6f, 1e6f, nullptr, &remover, nullptr, &made));
    if (!step) continue;
    ++placed;
    PdfRef<IPdfTextPage> area(made);
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->Build(1, nullptr));
    EXPECT_TRUE(public_text::Paragraphs(area.Get()).empty());
    EXPECT_TRUE(step->Undo(nullptr));
    EXPECT_TRUE(step->Redo(nullptr));
    EXPECT_TRUE(step->Undo(nullptr));
    EXPECT_TRUE(h.page->GenerateContent());
  }
  EXPECT_GT(placed, 0u);
}

}  // namespace
