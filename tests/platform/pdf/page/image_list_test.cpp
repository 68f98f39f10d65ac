// The images each page draws, in order (forms included), agree with
// `pdfimages -list`: kind, size, object number (0 for inline images) and
// resolution. Soft masks and explicit masks, which pdfimages lists as rows
// of their own, belong to the image before them.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "tests/platform/pdf/page/page_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

struct ImageRow {
  int page = 0;
  std::string type;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t object = 0;
  int xppi = 0;
  int yppi = 0;
};

std::vector<ImageRow> ListedImages(const std::string& path) {
  vantrel::testing::ToolResult list = vantrel::testing::RunTool({"pdfimages", "-list", path});
  std::vector<ImageRow> rows;
  std::istringstream lines(list.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    ImageRow row;
    int num, comp, bpc, gen;
    std::string color, enc, interp;
    if (!(fields >> row.page >> num >> row.type >> row.width >> row.height >> color >> comp >> bpc >> enc >> interp >>
          row.object >> gen >> row.xppi >> row.yppi)) {
      continue;
    }
    if (row.type == "smask" || row.type == "mask") continue;
    rows.push_back(row);
  }
  return rows;
}

class ImageList : public ::testing::TestWithParam<const char*> {};

TEST_P(ImageList, ImagesAgreeWithPdfimages) {
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  const std::vector<ImageRow> listed = ListedImages(path);
  pagetest::OpenedDocument opened = pagetest::OpenFile(path);
  ASSERT_NE(opened.document, nullptr);
  std::vector<ImageRow> ours;
  for (int i = 0; i < opened.document->GetPageCount(); ++i) {
    std::unique_ptr<CPdfiumPage> page = pagetest::ParsePage(opened.document, i);
    pagetest::ForEachObject(*page, CPdfiumMatrix(), [&](const CPdfiumPageObject& object, const CPdfiumMatrix& toPage,
                                                        const std::vector<pagetest::EnclosingForm>&) {
      const CPdfiumImageObject* image = object.AsImage();
      if (!image) return;
      const CPdfiumImage* data = image->GetImage();
      const CPdfiumMatrix m = image->matrix * toPage;
      ImageRow row;
      row.page = i + 1;
      row.type = data->IsMask() ? "stencil" : "image";
      row.width = data->GetPixelWidth();
      row.height = data->GetPixelHeight();
      row.object = data->GetObjNum();
      row.xppi = static_cast<int>(std::lround(row.width * 72.0 / std::hypot(m.a, m.b)));
      row.yppi = static_cast<int>(std::lround(row.height * 72.0 / std::hypot(m.c, m.d)));
      ours.push_back(row);
    });
  }
  ASSERT_EQ(ours.size(), listed.size()) << GetParam();
  for (size_t i = 0; i < ours.size(); ++i) {
    SCOPED_TRACE(std::string(GetParam()) + " image " + std::to_string(i));
    EXPECT_EQ(ours[i].page, listed[i].page);
    EXPECT_EQ(ours[i].type, listed[i].type);
    EXPECT_EQ(ours[i].width, listed[i].width);
    EXPECT_EQ(ours[i].height, listed[i].height);
    EXPECT_EQ(ours[i].object, listed[i].object);
    EXPECT_NEAR(ours[i].xppi, listed[i].xppi, 1);
    EXPECT_NEAR(ours[i].yppi, listed[i].yppi, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, ImageList,
                         ::testing::Values("rl-images.pdf", "scan-ccitt-g4.pdf", "scan-jpeg.pdf", "scan-jpx.pdf",
                                           "real/tug2003-slides.pdf", "rl-graphics.pdf", "lo-report.pdf",
                                           "tex-article.pdf", "real/luatex.pdf"),
                         [](const auto& info) { return pagetest::FileParamName(info.param); });

}  // namespace
