// Every page of every corpus file, rendered at 72 dpi, against pdftoppm.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using rendertest::CompareImages;

// Pixels with some ink (a channel below 160).
double InkShare(const rendertest::RgbImage& image) {
  size_t inked = 0;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    if (std::min({image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]}) < 160) ++inked;
  return image.rgb.empty() ? 0.0 : static_cast<double>(inked) * 3 / static_cast<double>(image.rgb.size());
}

// Renders one page and checks it against pdftoppm's; the ink check keeps
// a mostly white page from passing with its content missing.
void ComparePage(const std::string& name, const std::string& path, CPdfiumDocument* document, int index,
                 const std::string& password) {
  SCOPED_TRACE(name + " page " + std::to_string(index + 1));
  rendertest::ParsedPage page(document, index);
  const rendertest::RgbImage theirs = rendertest::PdftoppmPage(path, index + 1, 72, password);
  ASSERT_GT(theirs.width, 0);
  auto bitmap = rendertest::RenderPage(&page, theirs.width, theirs.height);
  ASSERT_NE(bitmap, nullptr);
  const rendertest::RgbImage ours = rendertest::FromBitmap(*bitmap);
  // Both ways round: our pixels against pdftoppm's neighbourhoods and
  // theirs against ours, so that neither missing nor extra ink hides.
  const rendertest::Comparison c = CompareImages(ours, theirs);
  const rendertest::Comparison back = CompareImages(theirs, ours);
  EXPECT_GE(c.withinShare, 0.95) << "mean " << c.meanDifference;
  EXPECT_LE(c.meanDifference, 8.0) << "within " << c.withinShare;
  EXPECT_GE(back.withinShare, 0.95) << "mean " << back.meanDifference << " (pdftoppm against ours)";
  EXPECT_LE(back.meanDifference, 8.0) << "within " << back.withinShare << " (pdftoppm against ours)";
  const double theirInk = InkShare(theirs), ourInk = InkShare(ours);
  if (theirInk > 0.002) {
    EXPECT_GT(ourInk, theirInk * 0.5) << "ink " << ourInk << " vs " << theirInk;
    EXPECT_LT(ourInk, theirInk * 2.0) << "ink " << ourInk << " vs " << theirInk;
  }
  if (std::min(c.withinShare, back.withinShare) < 0.97 || std::max(c.meanDifference, back.meanDifference) > 4 ||
      ::testing::Test::HasFailure()) {
    const std::string base = vantrel::testing::ScratchDir() + "/" + name + "-" + std::to_string(index + 1);
    rendertest::WritePng(ours, base + "-ours.png");
    rendertest::WritePng(theirs, base + "-pdftoppm.png");
    std::printf("%s page %d: within %.4f/%.4f mean %.2f/%.2f ink %.4f/%.4f (%s-*.png)\n", name.c_str(), index + 1,
                c.withinShare, back.withinShare, c.meanDifference, back.meanDifference, ourInk, theirInk,
                base.c_str());
  }
}

class CorpusRender : public ::testing::TestWithParam<std::string> {};


TEST_P(CorpusRender, PagesMatchPdftoppmAt72Dpi) {
  const std::string name = GetParam();
  const std::string path = vantrel::testing::CorpusPath(name);
  auto opened = rendertest::OpenFile(path, rendertest::CorpusPassword(name));
  if (!opened->document) GTEST_SKIP() << name << " does not load (status " << opened->status << ")";
  for (int i = 0; i < opened->document->GetPageCount(); ++i) {
    ComparePage(name, path, opened->document, i, rendertest::CorpusPassword(name));
  }
}

// The real-world files: every 25th page of the large manual, every page of
// the others.
TEST(CorpusRenderReal, RealFilesMatchPdftoppm) {
  struct Case {
    const char* name;
    int step;
  };
  for (const Case c : {Case{"luatex.pdf", 25}, Case{"tug2003-slides.pdf", 1}, Case{"test-word-latinmodern_math.pdf", 1}}) {
    const std::string path = vantrel::testing::CorpusPath(std::string("real/") + c.name);
    auto opened = rendertest::OpenFile(path);
    ASSERT_NE(opened->document, nullptr) << path;
    for (int i = 0; i < opened->document->GetPageCount(); i += c.step) ComparePage(c.name, path, opened->document, i, "");
  }
}

std::vector<std::string> RenderableFiles() {
  std::vector<std::string> names;
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) == 0 && name != "dmg-bad-length.pdf" && name != "dmg-bad-xref.pdf" &&
        name != "dmg-junk-prefix.pdf") {
      continue;
    }
    names.push_back(name);
  }
  return names;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusRender, ::testing::ValuesIn(RenderableFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return rendertest::CorpusTestName(info.param);
                         });

}  // namespace
