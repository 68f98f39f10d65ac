// Real pages through WritePage: corpus pages laid out without stages
// become one slide each, and the slide size is the largest device width
// and height of the pages, rotated pages turned.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "layout/model/layout_page.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/office_tools.h"
#include "tests/writers/docx/docx_test_package.h"
#include "tests/writers/pptx/pptx_test_util.h"
#include "writers/pptx/pptx_writer.h"

namespace {

using namespace vantrel::testing;
using namespace pptx_test;

TEST(PptxWriterPages, RotatedPagesGiveTheLargestDeviceExtents) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-rotation.pdf"), kEngineLoadSuccess);
  auto opened = OpenWriter("rotation.pptx");
  int pages = document.GetPageCount();
  ASSERT_GT(pages, 0);
  for (int index = 0; index < pages; ++index) {
    CLayoutPage layout;
    ASSERT_TRUE(layout.Load(document.GetPage(index), nullptr));
    EXPECT_TRUE(opened->writer->WritePageInternal(&layout));
  }
  ASSERT_TRUE(opened->Save());
  std::string folder = Unpack(opened->output);
  ParsedXml presentation(ReadText(folder + "/ppt/presentation.xml"));
  // The device box of a page is its displayed size rounded to whole
  // points (842 for 841.89).
  auto* size = presentation.First("p:presentation/p:sldSz");
  for (const char* axis : {"cx", "cy"}) {
    EXPECT_NEAR(std::stod(Attr(size, axis)) / 12700.0, 841.89, 0.5) << axis;
  }
  EXPECT_EQ(presentation.All("p:presentation/p:sldIdLst/p:sldId").size(), static_cast<size_t>(pages));
  EXPECT_EQ(PackageProblems(opened->output), "");
  std::string pdf = ConvertWithLibreOffice(opened->output);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), pages);
  ToolResult info = RunToolUncached({"pdfinfo", pdf});
  double width = 0, height = 0;
  size_t at = info.output.find("Page size:");
  ASSERT_NE(at, std::string::npos) << info.output;
  ASSERT_EQ(sscanf(info.output.c_str() + at, "Page size: %lf x %lf", &width, &height), 2);
  EXPECT_NEAR(width, 841.89, 0.5);
  EXPECT_NEAR(height, 841.89, 0.5);
}

}  // namespace

namespace {

// Damaged files: the pages that load become slides, and the package is
// sound whatever loaded.
TEST(PptxWriterPages, HostileDamagedFilesGiveThePagesThatLoad) {
  for (const std::string& name : CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) continue;
    CEngineDocument document;
    bool loaded = model_test::LoadCorpus(document, name) == kEngineLoadSuccess;
    auto opened = OpenWriter(name + ".pptx");
    int slides = 0;
    for (int index = 0; loaded && index < document.GetPageCount(); ++index) {
      auto page = document.GetPage(index);
      CLayoutPage layout;
      if (!page || !layout.Load(page, nullptr)) continue;
      if (opened->writer->WritePageInternal(&layout)) ++slides;
    }
    ASSERT_TRUE(opened->Save()) << name;
    std::string folder = Unpack(opened->output);
    ParsedXml presentation(ReadText(folder + "/ppt/presentation.xml"));
    EXPECT_EQ(presentation.All("p:presentation/p:sldIdLst/p:sldId").size(), static_cast<size_t>(slides)) << name;
    EXPECT_EQ(PackageProblems(opened->output), "") << name;
  }
}

}  // namespace
