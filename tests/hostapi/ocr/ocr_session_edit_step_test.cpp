// The OCR edit step with the real OCR engine: each scan's page recognised
// in place by Redo (its words found by pdftotext, its look kept), and put
// back as it was by Undo (no text, the same pixels), recognised again by a
// second Redo, every save a file qpdf checks clean; and the pages a step
// cannot be made for.
// (Named after the session so that it runs after the factory tests, which
// expect a process where the library is not wired yet.)

#include <gtest/gtest.h>

#include <string>

#include "api/pdf_factory.h"
#include "api/public/ocr_session.h"
#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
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

using Opened = ocr_test::OpenedFile;

Opened Open(const std::string& path) { return ocr_test::OpenFile(path); }

std::string SaveTo(IPdfDocument* document, const std::string& path) {
  PdfRef<COcrTempFileStream> out(NewOcrTempFileStream());
  EXPECT_TRUE(out->Open(path.c_str(), "w+b"));
  EXPECT_TRUE(document->Save(out.Get(), nullptr));
  out->Close();
  const auto check = RunToolUncached({"qpdf", "--check", path});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  return path;
}

class OcrEditStepScans : public ::testing::TestWithParam<const char*> {};

TEST_P(OcrEditStepScans, RedoMakesThePageSearchableAndUndoPutsItBack) {
  const std::string source = CorpusPath(GetParam());
  Opened opened = Open(source);
  PdfRef<IOcrSession> session(NewOcrSession());
  PdfRef<IPdfUnknown> made(session->CreateOcrEditStep(opened.document.Get(), 0));
  ASSERT_TRUE(made);
  auto* step = static_cast<IPdfEditStep*>(made.Get());
  PdfRef<IPdfPages> pages(opened.document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));

  const std::string reference =
      vantrel::testing::RunTool({"pdftotext", "-f", "1", "-l", "1", CorpusPath("lo-report.pdf"), "-"}).output;
  const auto original = vantrel::testing::PdftoppmPage(source, 1, 72);

  ASSERT_TRUE(step->Redo(nullptr));
  const int32_t recognisedCount = PdfRef<IPdfPageObjectList>(page->GetPageObjects())->GetCount();
  ASSERT_TRUE(page->GenerateContent());
  const std::string redone = SaveTo(opened.document.Get(), ScratchDir() + "/redone.pdf");
  EXPECT_GE(vantrel::testing::WordRecall(reference, RunToolUncached({"pdftotext", redone, "-"}).output), 0.9);
  auto verdict = vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(redone, 1, 72), original);
  EXPECT_TRUE(verdict.MatchesPixels()) << verdict.forth.withinShare << " " << verdict.back.withinShare;

  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_FALSE(step->Undo(nullptr)) << "undone already";
  ASSERT_TRUE(page->GenerateContent());
  const std::string undone = SaveTo(opened.document.Get(), ScratchDir() + "/undone.pdf");
  auto back = vantrel::testing::PdftoppmPage(undone, 1, 72);
  EXPECT_EQ(back.width, original.width);
  EXPECT_EQ(back.height, original.height);
  EXPECT_TRUE(back.rgb == original.rgb) << "the same pixels";
  std::string text = RunToolUncached({"pdftotext", undone, "-"}).output;
  EXPECT_EQ(text.find_first_not_of(" \n\f"), std::string::npos) << text;

  // A second Redo puts the recognised objects back.
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(PdfRef<IPdfPageObjectList>(page->GetPageObjects())->GetCount(), recognisedCount);
  EXPECT_FALSE(step->Redo(nullptr)) << "redone already";
  // Its content names the fonts and images it did the first time, and the
  // saved file holds them again.
  ASSERT_TRUE(page->GenerateContent());
  const std::string again = SaveTo(opened.document.Get(), ScratchDir() + "/redone-again.pdf");
  EXPECT_GE(vantrel::testing::WordRecall(reference, RunToolUncached({"pdftotext", again, "-"}).output), 0.9);
  auto verdictAgain = vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(again, 1, 72), original);
  EXPECT_TRUE(verdictAgain.MatchesPixels()) << verdictAgain.forth.withinShare << " " << verdictAgain.back.withinShare;
}

INSTANTIATE_TEST_SUITE_P(Corpus, OcrEditStepScans,
                         ::testing::Values("scan-jpeg.pdf", "scan-ccitt-g4.pdf", "scan-jpx.pdf"));

TEST(OcrEditStep, NoStepForAMissingOrEmptyPage) {
  Opened opened = Open(CorpusPath("scan-ccitt-g4.pdf"));
  PdfRef<IOcrSession> session(NewOcrSession());
  EXPECT_EQ(session->CreateOcrEditStep(nullptr, 0), nullptr);
  EXPECT_EQ(session->CreateOcrEditStep(opened.document.Get(), 1), nullptr);
  EXPECT_EQ(session->CreateOcrEditStep(opened.document.Get(), -1), nullptr);
  PdfRef<IPdfPages> pages(opened.document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  ASSERT_TRUE(page->SetCropBox(PdfRect{0, 0, 0, 0}));
  ASSERT_TRUE(page->SetMediaBox(PdfRect{0, 0, 0, 0}));
  EXPECT_EQ(session->CreateOcrEditStep(opened.document.Get(), 0), nullptr) << "empty crop box";
}

}  // namespace
