// Region OCR with the real OCR engine: paragraphs of scanned and rotated
// pages recognised into page objects that lie inside the region, whose
// words pdftotext finds once they are put on the page; the page copy
// helper; and the failures that end a request without a result.

#include <gtest/gtest.h>


#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "api/file_utils.h"
#include "api/pdf_factory.h"
#include "api/public/ocr_session.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/ocr/ocr_file_helpers.h"
#include "hostapi/ocr/ocr_region_context.h"
#include "hostapi/ocr/ocr_session.h"
#include "hostapi/ocr/ocr_temp_file_stream.h"
#include "hostapi/document/pdf_page.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/hostapi/ocr/ocr_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/support/word_recall.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;


using ocr_test::PrivateTempFiles;
using Opened = ocr_test::OpenedFile;

// A corpus file opened as a library document.
Opened Open(const std::string& name) { return ocr_test::OpenFile(CorpusPath(name)); }

std::string SaveTo(IPdfDocument* document, const std::string& path) {
  PdfRef<COcrTempFileStream> out(NewOcrTempFileStream());
  EXPECT_TRUE(out->Open(path.c_str(), "w+b"));
  EXPECT_TRUE(document->Save(out.Get(), nullptr));
  out->Close();
  return path;
}

// The words pdftotext finds in the box (top-down x, y, w, h in points).
std::string WordsIn(const std::string& path, int page, double x, double y, double w, double h) {
  std::string n = std::to_string(page);
  auto number = [](double v) { return std::to_string(static_cast<int>(v)); };
  return RunToolUncached({"pdftotext", "-f", n, "-l", n, "-x", number(x), "-y", number(y), "-W", number(w), "-H",
                          number(h), path, "-"})
      .output;
}

// Reference text of a box of lo-report page 1, in top-down points.
std::string ReportWords(double x, double y, double w, double h) {
  return WordsIn(CorpusPath("lo-report.pdf"), 1, x, y, w, h);
}

struct RegionCase {
  const char* file;
  int64_t page;
  PdfRect region;           // user space
  double topX, topY, w, h;  // the same box as pdftotext crops it on the displayed page
  // Where the reference words come from (lo-report p1 box), or none: the
  // source page's own text.
  bool fromReport;
  // The recall the recognised words must reach.
  double recall;
  double refX, refY, refW, refH;
};

class RegionOcr : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionOcr, PlacedObjectsLieInsideTheRegionAndHoldItsWords) {
  const RegionCase& c = GetParam();
  Opened opened = Open(c.file);
  PdfRef<IPdfPages> pages(opened.document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(c.page));
  ASSERT_TRUE(page);
  const std::string reference =
      c.fromReport ? ReportWords(c.refX, c.refY, c.refW, c.refH)
                   : WordsIn(CorpusPath(c.file), static_cast<int>(c.page) + 1, c.refX, c.refY, c.refW, c.refH);
  ASSERT_FALSE(reference.empty());

  PdfRef<IOcrSession> session(NewOcrSession());
  PdfRef<IPdfUnknown> result(session->RecognizeRegion(page.Get(), c.region, nullptr));
  ASSERT_TRUE(result) << "no objects";
  EXPECT_TRUE(PrivateTempFiles().empty());
  auto* list = static_cast<IPdfPageObjectList*>(result.Get());
  ASSERT_GT(list->GetCount(), 0);

  // Every object inside the region (a point of slack for rounding), then
  // a copy of it on the page, which loses its own objects first so that
  // only the recognised words are found.
  PdfRef<IPdfPageObjectList> target(page->GetPageObjects());
  ASSERT_TRUE(target);
  ASSERT_TRUE(target->RemoveAll());
  PdfRef<IPdfPageObjectRef> position(list->GetStart());
  while (position->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    PdfRect box = object->GetBBox();
    EXPECT_GE(box.left, c.region.left - 1);
    EXPECT_LE(box.right, c.region.right + 1);
    EXPECT_GE(box.bottom, c.region.bottom - 1);
    EXPECT_LE(box.top, c.region.top + 1);
    IPdfPageObjectMain* copy = object->Clone();
    ASSERT_TRUE(copy);
    PdfRef<IPdfPageObjectRef> end(target->GetEnd());
    PdfRef<IPdfPageObjectRef>(target->Insert(end.Get(), &copy));
  }
  ASSERT_TRUE(page->GenerateContent());
  const std::string saved = SaveTo(opened.document.Get(), ScratchDir() + "/region.pdf");
  const std::string found = WordsIn(saved, static_cast<int>(c.page) + 1, c.topX, c.topY, c.w, c.h);
  EXPECT_FALSE(found.empty());
  EXPECT_GE(vantrel::testing::WordRecall(reference, found), c.recall) << "found: " << found << "\nwanted: " << reference;
}

// The scans are lo-report page 1 scanned at their page width / 612 of its
// size: the first paragraph is the report's box (85, 118, 440, 154) with a
// margin, scaled.
RegionCase ScanCase(const char* file, double pageWidth, double pageHeight) {
  const double k = pageWidth / 612.0;
  const auto f = [](double v) { return static_cast<float>(v); };
  return RegionCase{file,        0,   PdfRect{f(85 * k), f(525 * k), f(pageHeight - 272 * k), f(pageHeight - 118 * k)},
                    85 * k,      118 * k, 440 * k, 154 * k, true, 0.9, 85, 118, 440, 154};
}

INSTANTIATE_TEST_SUITE_P(
    Scans, RegionOcr,
    ::testing::Values(
        ScanCase("scan-ccitt-g4.pdf", 956.25, 1237.5), ScanCase("scan-jpx.pdf", 478.5, 618.75),
        // rl-rotation page 3 turns its page a quarter: its line near the top
        // of user space shows down the right edge, so the region image shows
        // it running down, and its words are written down the column.
        RegionCase{"rl-rotation.pdf", 2, PdfRect{66, 190, 792, 815}, 792, 66, 23, 124, false, 0.9, 792, 66, 23,
                   124}));

TEST(RegionOcrFailures, EmptyAndHugeRegionsAndANullPageGiveNothing) {
  Opened opened = Open("scan-ccitt-g4.pdf");
  PdfRef<IPdfPages> pages(opened.document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  PdfRef<IOcrSession> session(NewOcrSession());
  EXPECT_EQ(session->RecognizeRegion(nullptr, PdfRect{0, 10, 0, 10}, nullptr), nullptr);
  const PdfRect bad[] = {
      {100, 100.1f, 100, 300},  // less than a pixel wide
      {0, 1e6f, 0, 1e6f},       // no scale fits the bitmap cap
      {0, 1e30f, 0, 10},        // no finite size
  };
  for (const PdfRect& region : bad) {
    EXPECT_EQ(session->RecognizeRegion(page.Get(), region, nullptr), nullptr) << region.right;
    EXPECT_TRUE(PrivateTempFiles().empty());
  }
}

TEST(RegionOcrFailures, ALargeRegionStepsDownItsScale) {
  // 2000 x 2000 pt is 64 Mpx at 4.0; the first scale under the cap is 2.8.
  Opened opened = Open("scan-ccitt-g4.pdf");
  PdfRef<IPdfPages> pages(opened.document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  PdfRef<IOcrSession> session(NewOcrSession());
  PdfRef<IPdfUnknown> result(session->RecognizeRegion(page.Get(), PdfRect{0, 2000, 0, 2000}, nullptr));
  ASSERT_TRUE(result);
  EXPECT_TRUE(PrivateTempFiles().empty());
  auto* list = static_cast<IPdfPageObjectList*>(result.Get());
  PdfRef<IPdfPageObjectRef> position(list->GetStart());
  ASSERT_TRUE(position->MoveNext());
  // The page image covers the region whatever scale it was rendered at.
  bool covers = false;
  do {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    PdfRect box = object->GetBBox();
    if (box.right - box.left > 1990 && box.top - box.bottom > 1990) covers = true;
  } while (position->MoveNext());
  EXPECT_TRUE(covers);
}

TEST(OcrFiles, ImportPageCopiesAPageOutsideThePageTree) {
  Opened source = Open("rl-rotation.pdf");
  Opened destination = Open("scan-ccitt-g4.pdf");
  PdfRef<IPdfPages> sourcePages(source.document->GetPages());
  PdfRef<IPdfPages> destinationPages(destination.document->GetPages());
  PdfRef<IPdfPage> from(sourcePages->GetPage(2));
  PdfRef<IPdfPage> to(destinationPages->GetPage(0));
  CEnginePage* fromPage = GetEnginePage(from.Get());
  CEnginePage* toPage = GetEnginePage(to.Get());
  ASSERT_TRUE(fromPage && toPage);
  EXPECT_EQ(ImportPage(nullptr, fromPage->GetPlatformPage()), nullptr);
  EXPECT_EQ(ImportPage(toPage->GetDocument()->GetPdfDocument(), nullptr), nullptr);
  std::unique_ptr<CPdfiumPage> copy =
      ImportPage(toPage->GetDocument()->GetPdfDocument(), fromPage->GetPlatformPage());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->IsParsed());
  fromPage->ParseContent();
  EXPECT_EQ(copy->GetCount(), fromPage->GetPlatformPage()->GetCount());
  EXPECT_EQ(destinationPages->GetCount(), 1) << "not in the page tree";
}

}  // namespace
