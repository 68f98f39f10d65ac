// Region operations with the real OCR engine on a scanned page: the page
// recognised ahead (and shown by the preview), its top part kept as it
// looks by a restore step, the recognised content put in place by the
// Apply step (the words pdftotext finds outside the kept part, none
// inside it, the look unchanged) and taken back by Undo (no text, the
// same pixels), every save checked by qpdf; and the operations that have
// no page to work on.
// (Named after the session so that it runs after the factory tests, which
// expect a process where the library is not wired yet.)

#include <gtest/gtest.h>

#include <string>

#include "api/pdf_factory.h"
#include "api/public/ocr_region_operation.h"
#include "api/public/ocr_session.h"
#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "lib/library_wiring.h"
#include "hostapi/ocr/ocr_session.h"
#include "hostapi/ocr/ocr_temp_file_stream.h"
#include "tests/hostapi/ocr/ocr_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/support/word_recall.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;

// The file opened, with its first page.
struct Opened : ocr_test::OpenedFile {
  PdfRef<IPdfPage> page;
};

Opened Open(const std::string& path) {
  Opened opened;
  static_cast<ocr_test::OpenedFile&>(opened) = ocr_test::OpenFile(path);
  PdfRef<IPdfPages> pages(opened.document->GetPages());
  opened.page = PdfRef<IPdfPage>(pages->GetPage(0));
  return opened;
}

std::string SaveTo(Opened& opened, const std::string& path) {
  EXPECT_TRUE(opened.page->GenerateContent());
  PdfRef<COcrTempFileStream> out(NewOcrTempFileStream());
  EXPECT_TRUE(out->Open(path.c_str(), "w+b"));
  EXPECT_TRUE(opened.document->Save(out.Get(), nullptr));
  out->Close();
  const auto check = RunToolUncached({"qpdf", "--check", path});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  return path;
}

IOcrRegionOperation* AsOperation(IPdfUnknown* made) { return static_cast<IOcrRegionOperation*>(made); }

// The words pdftotext finds in a top-down box of page 1.
std::string WordsIn(const std::string& path, double x, double y, double w, double h) {
  auto n = [](double v) { return std::to_string(static_cast<int>(v)); };
  return RunToolUncached({"pdftotext", "-f", "1", "-l", "1", "-x", n(x), "-y", n(y), "-W", n(w), "-H", n(h), path, "-"})
      .output;
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \n\f") == std::string::npos; }

// The scan shows lo-report page 1 at 1.5625 times its size: its top 300
// pt (the title and first lines) are the scan's top 468.75 pt.
constexpr float kKeptTop = 1237.5f;
constexpr float kKeptBottom = 1237.5f - 468.75f;

TEST(OcrRegionOperation, PreviewRestoreApplyAndUndoOnAScannedPage) {
  const std::string source = CorpusPath("scan-ccitt-g4.pdf");
  Opened opened = Open(source);
  PdfRef<IOcrSession> session(NewOcrSession());
  PdfRef<IPdfUnknown> made(session->CreateRegionOperation(opened.document.Get(), 0));
  ASSERT_TRUE(made);
  IOcrRegionOperation* operation = AsOperation(made.Get());
  const auto original = vantrel::testing::PdftoppmPage(source, 1, 72);
  const int32_t originalCount = PdfRef<IPdfPageObjectList>(opened.page->GetPageObjects())->GetCount();

  PdfRef<IPdfRenderer> renderer(opened.factory->CreateRenderer());
  PdfRef<IPdfBitmapObject> bitmap(renderer->CreateBitmap(kPdfBitmapRgb32, 240, 311, 0));
  ASSERT_TRUE(bitmap);
  PdfRef<IPdfBitmap> target(renderer->AttachBitmap(bitmap.Get()));
  const PdfMatrix toPixels = opened.page->GetDisplayMatrix(0, 0, 240, 311, 0);
  EXPECT_FALSE(operation->Preview(renderer.Get(), target.Get(), nullptr, 0, &toPixels)) << "nothing recognised yet";

  PdfRef<IPdfEditStep> ahead(operation->PrePerform());
  ASSERT_TRUE(ahead);
  ASSERT_TRUE(ahead->Redo(nullptr));
  EXPECT_EQ(PdfRef<IPdfPageObjectList>(opened.page->GetPageObjects())->GetCount(), originalCount)
      << "recognising ahead leaves the page as it is";
  ASSERT_TRUE(bitmap->Clear(0xFFFFFFFF));
  ASSERT_TRUE(operation->Preview(renderer.Get(), target.Get(), nullptr, 0, &toPixels));
  int dark = 0;
  for (int32_t y = 0; y < bitmap->GetHeight(); ++y) {
    const uint8_t* row = bitmap->GetBuffer() + static_cast<size_t>(y) * bitmap->GetPitch();
    for (int32_t x = 0; x < bitmap->GetWidth(); ++x) dark += row[x * 4 + 1] < 128;
  }
  EXPECT_GT(dark, 100) << "the preview shows the recognised page";
  EXPECT_FALSE(operation->Preview(renderer.Get(), target.Get(), nullptr, 1, &toPixels)) << "another page";

  const PdfRect kept{0.0f, 956.25f, kKeptBottom, kKeptTop};
  PdfRef<IPdfEditStep> restore(operation->RestorePageRegion(0, &kept));
  ASSERT_TRUE(restore);
  ASSERT_TRUE(restore->Redo(nullptr));

  PdfRef<IPdfEditStep> apply(operation->Apply());
  ASSERT_TRUE(apply);
  ASSERT_TRUE(apply->Redo(nullptr));
  EXPECT_FALSE(apply->Redo(nullptr)) << "applied already";
  const std::string redone = SaveTo(opened, ScratchDir() + "/region-op-redone.pdf");
  const std::string lower = WordsIn(CorpusPath("lo-report.pdf"), 0, 300, 612, 492);
  EXPECT_GE(vantrel::testing::WordRecall(lower, WordsIn(redone, 0, 470, 956, 767)), 0.9);
  EXPECT_TRUE(Blank(WordsIn(redone, 0, 0, 956, 465))) << "the kept part is a picture";
  auto verdict = vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(redone, 1, 72), original);
  EXPECT_TRUE(verdict.MatchesPixels()) << verdict.forth.withinShare << " " << verdict.back.withinShare;

  ASSERT_TRUE(apply->Undo(nullptr));
  EXPECT_FALSE(apply->Undo(nullptr)) << "undone already";
  const std::string undone = SaveTo(opened, ScratchDir() + "/region-op-undone.pdf");
  auto back = vantrel::testing::PdftoppmPage(undone, 1, 72);
  EXPECT_TRUE(back.width == original.width && back.height == original.height && back.rgb == original.rgb)
      << "the same pixels";
  EXPECT_TRUE(Blank(RunToolUncached({"pdftotext", undone, "-"}).output));

  // Redo puts the same recognised content back without recognising again.
  ASSERT_TRUE(apply->Redo(nullptr));
  const std::string again = SaveTo(opened, ScratchDir() + "/region-op-again.pdf");
  EXPECT_GE(vantrel::testing::WordRecall(lower, WordsIn(again, 0, 470, 956, 767)), 0.9);
}

TEST(OcrRegionOperation, OperationsWithoutAPageMakeStepsThatChangeNothing) {
  Opened opened = Open(CorpusPath("scan-ccitt-g4.pdf"));
  PdfRef<IOcrSession> session(NewOcrSession());
  EXPECT_EQ(session->CreateRegionOperation(nullptr, 0), nullptr);
  EXPECT_EQ(session->CreateRegionOperation(opened.document.Get(), 1), nullptr) << "past the last page";
  EXPECT_EQ(session->CreateRegionOperation(opened.document.Get(), -2), nullptr);

  PdfRef<IPdfRenderer> renderer(opened.factory->CreateRenderer());
  PdfRef<IPdfBitmapObject> bitmap(renderer->CreateBitmap(kPdfBitmapRgb32, 8, 8, 0));
  PdfRef<IPdfBitmap> target(renderer->AttachBitmap(bitmap.Get()));
  const PdfRect rect{0, 100, 0, 100};
  const int32_t count = PdfRef<IPdfPageObjectList>(opened.page->GetPageObjects())->GetCount();

  // Page -1; page 0 with an empty crop box (no page state); and, on a
  // prepared page 0, a restore of page 1 and one without a rectangle.
  PdfRef<IPdfUnknown> none(session->CreateRegionOperation(opened.document.Get(), -1));
  ASSERT_TRUE(none);
  PdfRef<IPdfUnknown> prepared(session->CreateRegionOperation(opened.document.Get(), 0));
  ASSERT_TRUE(prepared);
  ASSERT_TRUE(opened.page->SetCropBox(PdfRect{0, 0, 0, 0}));
  ASSERT_TRUE(opened.page->SetMediaBox(PdfRect{0, 0, 0, 0}));
  PdfRef<IPdfUnknown> empty(session->CreateRegionOperation(opened.document.Get(), 0));
  ASSERT_TRUE(empty) << "made, without a page state";

  struct Case {
    const char* name;
    IPdfEditStep* step;
  };
  const Case cases[] = {
      {"apply, page -1", AsOperation(none.Get())->Apply()},
      {"preperform, page -1", AsOperation(none.Get())->PrePerform()},
      {"restore, page -1", AsOperation(none.Get())->RestorePageRegion(-1, &rect)},
      {"apply, empty box", AsOperation(empty.Get())->Apply()},
      {"preperform, empty box", AsOperation(empty.Get())->PrePerform()},
      {"restore of another page", AsOperation(prepared.Get())->RestorePageRegion(1, &rect)},
      {"restore without a rectangle", AsOperation(prepared.Get())->RestorePageRegion(0, nullptr)},
  };
  for (const Case& c : cases) {
    PdfRef<IPdfEditStep> step(c.step);
    ASSERT_TRUE(step) << c.name;
    EXPECT_TRUE(step->Redo(nullptr)) << c.name;
    EXPECT_TRUE(step->Undo(nullptr)) << c.name;
    EXPECT_EQ(PdfRef<IPdfPageObjectList>(opened.page->GetPageObjects())->GetCount(), count) << c.name;
  }
  EXPECT_FALSE(AsOperation(none.Get())->Preview(renderer.Get(), target.Get(), nullptr, -1, nullptr));
  EXPECT_FALSE(AsOperation(empty.Get())->Preview(renderer.Get(), target.Get(), nullptr, 0, nullptr));
  EXPECT_FALSE(AsOperation(prepared.Get())->Preview(nullptr, target.Get(), nullptr, 0, nullptr));
}

}  // namespace
