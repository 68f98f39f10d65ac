// The content builder through the public page: states, marks and clips
// seen in the regenerated content (qpdf's uncompressed copy) and rendered
// by poppler; pages of other files drawn as forms render as their source
// displays them; bad sources give their codes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_form_object.h"
#include "api/public/pdf_path_object.h"
#include "api/public/pdf_graph_state.h"
#include "api/public/pdf_artifact_marks.h"
#include "api/public/pdf_clip_path.h"
#include "api/public/pdf_color.h"
#include "api/std_wide_string.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using namespace pageobj_test;

// Pages count from 0 here. A missing page gives an empty builder, and the builder is used after
// the local page reference has ended.
PdfRef<IPdfContentBuilder> BuilderOf(IPdfPages* pages, int64_t index) {
  PdfRef<IPdfPage> page(pages->GetPage(index));
  return page ? PdfRef<IPdfContentBuilder>(page->GetContentBuilder()) : PdfRef<IPdfContentBuilder>();
}

// Moves on by one character after a hit, so overlapping matches count too: "aa" is found twice in
// "aaa".
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Returns -1 when the object has no graphics state, a value that cannot be mistaken for the widths
// the tests expect.
float LineWidthOf(IPdfPageObjectMain* object) {
  PdfRef<IPdfPageObject> states(object->GetPageObject());
  PdfRef<IPdfGraphState> graph(states->GetGraphState());
  return graph ? graph->GetLineWidth() : -1.0f;
}

TEST(PdfContentBuilder, StatesMarksAndClipReachTheContent) {
  Loaded doc = LoadBytes(OnePage(""));
  PdfRef<IPdfContentBuilder> builder = BuilderOf(doc.pages.Get(), 0);
  ASSERT_TRUE(builder);
  // Clears the code left by earlier calls, so that the one read below comes from the restore with
  // nothing saved.
  SetPdfLastError(0);
  EXPECT_FALSE(builder->RestoreState());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);

  // The width of 3 is set between save and restore, so only the first line may carry it; the
  // second falls back to the default of 1.
  ASSERT_TRUE(builder->SaveState());
  ASSERT_TRUE(builder->SetLineWidth(3));
  ASSERT_TRUE(builder->AddLine(10, 10, 390, 10));
  ASSERT_TRUE(builder->RestoreState());
  ASSERT_TRUE(builder->AddLine(10, 20, 390, 20));
  // PDF defines joins 0 to 2. A value outside them is still answered with true, and the calls
  // after it go on working.
  EXPECT_TRUE(builder->SetLineJoin(5));
  const float red[3] = {1, 0, 0};
  // Set outside any saved state, so both rectangles are red and differ only in their marks.
  ASSERT_TRUE(builder->SetFillColor(kPdfColorSpaceDeviceRgb, red, 3));
  ASSERT_TRUE(builder->BeginWatermarkArtifact());
  ASSERT_TRUE(builder->FillRect(50, 50, 100, 100));
  ASSERT_TRUE(builder->EndMarkedContent());
  EXPECT_TRUE(builder->EndMarkedContent());  // nothing open: nothing happens
  ASSERT_TRUE(builder->FillRect(250, 50, 100, 100));
  // An unknown colour space and a dash count without an array are both refused, and neither may
  // add an object or disturb the ones already drawn.
  EXPECT_FALSE(builder->SetFillColor(99, red, 3));
  EXPECT_FALSE(builder->SetDash(nullptr, 4, 0));

  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(list.Get());
  // Two lines and two rectangles, in drawing order; the state and mark calls make no objects of
  // their own.
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_FLOAT_EQ(LineWidthOf(objects[0].Get()), 3.0f);
  EXPECT_FLOAT_EQ(LineWidthOf(objects[1].Get()), 1.0f);
  PdfRef<IPdfArtifactMarks> first(objects[2]->GetArtifactMarks());
  PdfRef<IPdfArtifactMarks> second(objects[3]->GetArtifactMarks());
  EXPECT_TRUE(first->IsWatermark());
  EXPECT_FALSE(second->IsWatermark());
  objects.clear();

  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  // Until this call the drawn objects exist only in the object list; it writes them into the page
  // content that is then saved.
  ASSERT_TRUE(page->GenerateContent());
  const std::string path = vantrel::testing::ScratchDir() + "/builder-marks.pdf";
  const std::string qdf = SavedAsQdf(doc.document.Get(), path);
  const size_t open = qdf.find("BDC");
  ASSERT_NE(open, std::string::npos) << qdf;
  const size_t close = qdf.find("EMC", open);
  ASSERT_NE(close, std::string::npos);
  EXPECT_EQ(Count(qdf, "BDC"), 1);
  // The tag and its properties stand before the BDC operator, so the search runs backwards from it
  // and the text between the two is the property list.
  const size_t tagAt = qdf.rfind("/Artifact", open);
  ASSERT_NE(tagAt, std::string::npos);
  const std::string properties = qdf.substr(tagAt, open - tagAt);
  EXPECT_NE(properties.find("/Subtype /Watermark"), std::string::npos) << properties;
  EXPECT_NE(properties.find("/Type /Pagination"), std::string::npos) << properties;
  // One fill inside the sequence, the other after it, both red.
  const std::string inside = qdf.substr(open, close - open);
  // The fill operator may stand on a line of its own or follow something on the same line. The two
  // patterns need a different character before the f, so one fill is never counted twice.
  EXPECT_EQ(Count(inside, "\nf\n") + Count(inside, " f\n"), 1) << inside;
  EXPECT_NE(qdf.find("3 w"), std::string::npos);

  // At 72 dots per inch one point is one pixel, so the page of 400 points must come out 400 wide
  // and page coordinates can be used as pixel positions.
  const auto image = vantrel::testing::PdftoppmPage(path, 1, 72);
  ASSERT_EQ(image.width, 400);
  for (const int x : {100, 300}) {
    // Image rows run from the top while PDF measures from the bottom, so height 100 is row 400 -
    // 100 = 300. With x at 100 and 300 the samples are the centres of the two rectangles, three
    // bytes to a pixel.
    const uint8_t* pixel = &image.rgb[(static_cast<size_t>(400 - 100) * image.width + x) * 3];
    EXPECT_GT(pixel[0], 200) << x;
    EXPECT_LT(pixel[1], 50) << x;
  }
}

// The clip box ends at 50 and the rectangle starts at 100, so a clip applied to the path would
// hide it altogether. The path must therefore carry no clip path; the text already on the page is
// the first of the two objects.
TEST(PdfContentBuilder, ClipReachesOnlyLaterText) {
  Loaded doc = LoadBytes(OnePage("BT /F1 12 Tf 10 10 Td (x) Tj ET"));
  PdfRef<IPdfContentBuilder> builder = BuilderOf(doc.pages.Get(), 0);
  ASSERT_TRUE(builder);
  ASSERT_TRUE(builder->ClipRect(0, 0, 50, 50));
  ASSERT_TRUE(builder->FillRect(100, 100, 50, 50));
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(list.Get());
  ASSERT_EQ(objects.size(), 2u);
  PdfRef<IPdfPageObject> filled(objects[1]->GetPageObject());
  PdfRef<IPdfClipPath> clip(filled->GetClipPath());
  // No clip object and a clip without paths both mean unclipped.
  EXPECT_TRUE(!clip || clip->GetPathCount() == 0);
}

TEST(PdfContentBuilder, FormBuilderFillsTheForm) {
  Loaded doc = LoadBytes(pageobj_test::OnePageWithForm("/Fm1 Do", "0 0 10 10 re f"));
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(list.Get());
  ASSERT_EQ(objects.size(), 1u);
  // Has to hold before the cast below, which checks nothing itself.
  ASSERT_EQ(objects[0]->GetType(), kPdfPageObjectForm);
  PdfRef<IPdfFormXObject> form(static_cast<IPdfFormObject*>(objects[0].Get())->GetFormXObject());
  ASSERT_TRUE(form);
  PdfRef<IPdfContentBuilder> builder(form->CreateContentBuilder());
  ASSERT_TRUE(builder);
  ASSERT_TRUE(builder->StrokeRect(20, 20, 30, 30));
  PdfRef<IPdfPageObjectList> inner(form->GetPageObjects());
  // One rectangle comes from the form's own content and one from the builder.
  EXPECT_EQ(inner->GetCount(), 2);
  ASSERT_TRUE(builder->RemoveAllObjects());
  // The same list reference now reports 0, so it follows the form's objects and is no snapshot.
  EXPECT_EQ(inner->GetCount(), 0);
}

// The local byte vector is gone when this returns, so the stream has to live on data of its own.
PdfRef<model_test::MemoryHostStream> CorpusStream(const std::string& name) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
  return PdfRef<model_test::MemoryHostStream>(new model_test::MemoryHostStream(bytes));
}

// Draws `sourcePage` of `source` over the emptied page `targetPage` of
// `target` through `matrix` and compares poppler's image with the source.
void ExpectDrawnAsSource(const std::string& target, int targetPage, const std::string& source, int sourcePage,
                         const PdfMatrix& matrix, const std::string& name) {
  Loaded doc = LoadCorpus(target);
  // Page numbers in this helper count from 1, as the renderers and DrawPageFromStream take them,
  // while the page collection counts from 0. The assertions here leave only the helper, not the
  // test that called it.
  PdfRef<IPdfContentBuilder> builder = BuilderOf(doc.pages.Get(), targetPage - 1);
  ASSERT_TRUE(builder);
  // The page is emptied first, so that whatever is rendered later comes from the drawn source
  // alone.
  ASSERT_TRUE(builder->RemoveAllObjects());
  PdfRef<model_test::MemoryHostStream> stream = CorpusStream(source);
  ASSERT_TRUE(builder->DrawPageFromStream(stream.Get(), sourcePage, nullptr, matrix)) << std::hex << GetPdfLastError();
  EXPECT_EQ(GetPdfLastError(), 0u);
  PdfRef<IPdfPage> page(doc.pages->GetPage(targetPage - 1));
  ASSERT_TRUE(page->GenerateContent());
  const std::string saved = pageobj_test::Saved(doc.document.Get());
  const std::string path = vantrel::testing::ScratchDir() + "/" + name + ".pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, saved.data(), saved.size()));
  const auto ours = vantrel::testing::PdftoppmPage(path, targetPage, 72);
  const auto theirs = vantrel::testing::PdftoppmPage(vantrel::testing::CorpusPath(source), sourcePage, 72);
  // Equal sizes come first, as comparing pixels position by position means nothing otherwise.
  ASSERT_EQ(ours.width, theirs.width);
  ASSERT_EQ(ours.height, theirs.height);
  const vantrel::testing::RenderVerdict poppler = vantrel::testing::JudgeRender(ours, theirs);
  EXPECT_TRUE(poppler.MatchesPixels()) << name << " " << poppler.forth.withinShare << " " << poppler.back.withinShare;
  EXPECT_TRUE(poppler.KeepsInk()) << name << " " << poppler.ink.keptShare;
  // Asks for enough ink in the reference itself; two blank pages would otherwise count as a match.
  EXPECT_GT(poppler.ink.referenceInk, 200u);
  // A second renderer draws the saved file, but it is judged against poppler's image of the
  // source, so the result must not depend on how one program reads the file.
  const vantrel::testing::RenderVerdict mupdf =
      vantrel::testing::JudgeRender(vantrel::testing::MutoolPage(path, targetPage, 72), theirs);
  EXPECT_TRUE(mupdf.MatchesPixels() && mupdf.KeepsInk()) << name << " " << mupdf.ink.keptShare;
}

TEST(PdfContentBuilder, DrawnPageRendersAsTheSource) {
  // The page is drawn over its own emptied place with the identity matrix. The source is read
  // afresh from a separate stream, so emptying the target takes nothing from it.
  ExpectDrawnAsSource("rl-graphics.pdf", 1, "rl-graphics.pdf", 1, PdfMatrix{1, 0, 0, 1, 0, 0}, "builder-graphics");
}

TEST(PdfContentBuilder, DrawnRotatedPageShowsAsItDisplays) {
  // Page 3 is A4 portrait turned 90; page 2 is the landscape page it
  // displays as. Turned about its centre, the portrait box moves by half
  // the difference of the sides.
  const float shift = (841.89f - 595.276f) / 2;
  ExpectDrawnAsSource("rl-rotation.pdf", 2, "rl-rotation.pdf", 3, PdfMatrix{1, 0, 0, 1, shift, -shift},
                      "builder-rotation");
}

TEST(PdfContentBuilder, HostileSourcesGiveTheirCodes) {
  struct Case {
    std::string file;
    int32_t page;
    const char* password;
    uint32_t code;
  };
  // Page numbers start at 1, so 0 and 99 are both out of range. For files that do not open, the
  // code follows the password: without one the answer is kInvalidArgument, with one it is
  // kInvalidOperation, whether the file is empty or the password wrong.
  const std::vector<Case> cases = {
      {"rl-graphics.pdf", 0, nullptr, PdfErrorCode::kInvalidArgument},
      {"rl-graphics.pdf", 99, nullptr, PdfErrorCode::kInvalidArgument},
      {"dmg-not-a-pdf.pdf", 1, nullptr, PdfErrorCode::kInvalidArgument},
      {"dmg-empty.pdf", 1, "x", PdfErrorCode::kInvalidOperation},
      {"enc-aes-256.pdf", 1, nullptr, PdfErrorCode::kInvalidArgument},
      {"enc-aes-256.pdf", 1, "wrong", PdfErrorCode::kInvalidOperation},
  };
  Loaded doc = LoadBytes(OnePage(""));
  // One builder serves every case, so a refused draw that left something behind would show in the
  // count further down.
  PdfRef<IPdfContentBuilder> builder = BuilderOf(doc.pages.Get(), 0);
  ASSERT_TRUE(builder);
  EXPECT_FALSE(builder->DrawPageFromStream(nullptr, 1, nullptr, PdfMatrix{1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  for (const Case& c : cases) {
    PdfRef<model_test::MemoryHostStream> stream = CorpusStream(c.file);
    // Without a password the reference stays empty and a null pointer is passed, which is a
    // different case from a wrong password.
    PdfRef<IPdfByteString> password(c.password ? NewByteStringFromCString(c.password) : nullptr);
    EXPECT_FALSE(builder->DrawPageFromStream(stream.Get(), c.page, password.Get(), PdfMatrix{1, 0, 0, 1, 0, 0}))
        << c.file;
    EXPECT_EQ(GetPdfLastError(), c.code) << c.file << " page " << c.page;
  }
  // The user password opens the encrypted file on the second try.
  PdfRef<model_test::MemoryHostStream> encrypted = CorpusStream("enc-aes-256.pdf");
  PdfRef<IPdfByteString> user(NewByteStringFromCString("user"));
  EXPECT_TRUE(builder->DrawPageFromStream(encrypted.Get(), 1, user.Get(), PdfMatrix{1, 0, 0, 1, 0, 0}));
  // The refusals above left their codes, so reading 0 here shows that a successful draw clears
  // them.
  EXPECT_EQ(GetPdfLastError(), 0u);
  // The page started empty and the drawn page counts as one object, so the refused draws added
  // nothing.
  EXPECT_EQ(ListOf(doc.pages.Get(), 0)->GetCount(), 1);
  // The damaged files of the corpus each give a code or draw what they hold.
  for (const char* file : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-junk-prefix.pdf",
                                  "dmg-no-xref.pdf", "dmg-truncated.pdf"}) {
    PdfRef<model_test::MemoryHostStream> stream = CorpusStream(file);
    const bool drawn = builder->DrawPageFromStream(stream.Get(), 1, nullptr, PdfMatrix{1, 0, 0, 1, 0, 0});
    // Either outcome is accepted for a damaged file; what must not happen is a refusal without a
    // code.
    if (!drawn) {
      EXPECT_NE(GetPdfLastError(), 0u) << file;
    }
  }
}

}  // namespace
