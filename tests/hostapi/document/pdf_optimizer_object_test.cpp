// The public optimiser over small built documents and the corpus: unused
// objects counted and removed (the saved file checks clean with qpdf), the
// median image resolution against pdfimages -list, and the page passes on
// pages the host did or did not parse.

#include "hostapi/document/pdf_optimizer_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_ref.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/document/pdf_page.h"
#include "pdf/model/engine_page.h"
#include "tests/hostapi/document/load_document_bytes.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;
using pdf_api_test::SharedStorageStream;

// Loads a document from bytes, takes the optimiser from it and holds its answers against a second
// source: qpdf for the saved file, pdfimages for the resolutions and the engine page for the parse
// state. Load takes a string, so the corpus tests first turn the byte vector they read into one.
// PdfimagesMedian computes the value the resolution test expects. The last error is read through a
// free function, not from the optimiser, so the tests read it after the calls it reports on.
PdfRef<IPdfDocument> Load(const std::string& bytes) { return LoadDocumentBytes(bytes); }

TEST(PdfOptimizerObject, UnusedObjectsAreCountedAndRemoved) {
  PdfRef<IPdfDocument> document(Load(model_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                                           "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
                                                           "<< /Orphan 1 >>", "(another)"})
                                         .bytes));
  PdfRef<IPdfOptimizer> optimizer(document->GetOptimizer());
  ASSERT_TRUE(optimizer);
  // The catalogue leads to objects 2 and 3 only. Nothing refers to the dictionary 4 or the string
  // 5, which makes two.
  EXPECT_EQ(optimizer->CountUnusedObjects(), 2u);
  EXPECT_TRUE(optimizer->RemoveUnusedObjects());
  EXPECT_EQ(optimizer->CountUnusedObjects(), 0u);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  // Starts empty and collects the saved bytes, which are searched below and also written to disk
  // for qpdf.
  PdfRef<SharedStorageStream> saved(new SharedStorageStream(std::string()));
  ASSERT_TRUE(document->SaveWithWriter(saved.Get(), nullptr, nullptr, nullptr));
  const std::string path = vantrel::testing::ScratchDir() + "/optimized.pdf";
  vantrel::testing::WriteFileBytes(path, saved->Bytes().data(), saved->Bytes().size());
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", path});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  EXPECT_EQ(saved->Bytes().find("Orphan"), std::string::npos);
}

// The lower median of the images' mean resolutions, as pdfimages lists
// them (soft masks left out).
float PdfimagesMedian(const std::string& path) {
  std::istringstream lines(vantrel::testing::RunToolUncached({"pdfimages", "-list", path}).output);
  std::string line;
  std::vector<float> values;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> cells;
    for (std::string cell; fields >> cell;) cells.push_back(cell);
    // The size test comes first, so the header rule's short line never reaches cells[2]. The
    // heading line has "type" in that column and a soft mask has "smask", so both drop out here.
    if (cells.size() < 14 || cells[2] != "image") continue;
    // Columns 12 and 13 are the x and y resolutions: 150 and 152 give 151.
    values.push_back((std::stof(cells[12]) + std::stof(cells[13])) / 2);
  }
  // Without this an empty list would wrap size() - 1 round to a huge index.
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Four values take index 1 and five take index 2, so an even count gives the lower of the middle
  // two and never an average.
  return values[(values.size() - 1) / 2];
}

TEST(PdfOptimizerObject, MedianResolutionMatchesPdfimages) {
  for (const char* name : {"rl-images.pdf", "scan-jpeg.pdf", "rl-text-lists.pdf"}) {
    const std::string path = vantrel::testing::CorpusPath(name);
    const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
    PdfRef<IPdfDocument> document(Load(std::string(bytes.begin(), bytes.end())));
    PdfRef<IPdfOptimizer> optimizer(document->GetOptimizer());
    // pdfimages prints rounded resolutions, hence the tolerance of one.
    EXPECT_NEAR(optimizer->GetMedianImageResolution(), PdfimagesMedian(path), 1.0f) << name;
  }
}

TEST(PdfOptimizerObject, PagePassesKeepTheHostsParseState) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("rl-graphics.pdf"));
  PdfRef<IPdfDocument> document(Load(std::string(bytes.begin(), bytes.end())));
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfOptimizer> optimizer(document->GetOptimizer());
  // The page is fetched again in each round, first left unparsed and then parsed by the host. Both
  // passes must leave the flag as they found it.
  for (bool parsed : {false, true}) {
    PdfRef<IPdfPage> page(pages->GetPage(0));
    if (parsed) {
      ASSERT_TRUE(page->ParseContent());
    }
    EXPECT_TRUE(optimizer->RewritePageContent(page.Get(), true));
    optimizer->OptimizePageImages(page.Get(), true);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
    EXPECT_EQ(GetEnginePage(page.Get())->IsContentParsed(), parsed);
  }
  // A null page is refused with false here. OptimizePageImages returns nothing that is checked, so
  // its refusal is read from the last error.
  EXPECT_FALSE(optimizer->RewritePageContent(nullptr, false));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  optimizer->OptimizePageImages(nullptr, false);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
}

}  // namespace
