// Every page of every corpus file, rendered at 72 dpi, against pdftoppm.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Pixels with some ink (a channel below 160).
double InkShare(const rendertest::RgbImage& image) {
  size_t inked = 0;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    if (std::min({image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]}) < 160) ++inked;
  return image.rgb.empty() ? 0.0 : static_cast<double>(inked) * 3 / static_cast<double>(image.rgb.size());
}

// Pages whose ink differs from pdftoppm's for a reason of the reference's
// or of the file's: the ink check runs against mutool's image instead, or
// with a lower floor.
struct InkException {
  const char* file;
  int page;  // from 1
  bool againstMutool;
  double floor;
};

const InkException* FindInkException(const std::string& name, int page) {
  static const InkException kExceptions[] = {
      // pdftoppm draws borders round the link annotations, which have no
      // appearance streams; mutool draws none, as this renderer.
      {"tug2003-slides.pdf", 13, true, 0.95},
      // Lines 4 and 5 set Korean and traditional Chinese through CMaps and
      // collections that do not match: pdftoppm draws the Korean as empty
      // boxes spaced otherwise and leaves the last line out for want of its
      // CMap, and mutool draws other glyphs again. The other lines agree.
      {"rl-cjk.pdf", 1, false, 0.85},
  };
  for (const InkException& e : kExceptions) {
    if (name == e.file && page == e.page) return &e;
  }
  return nullptr;
}

// Renders one page and checks it against pdftoppm's.
void ComparePage(const std::string& name, const std::string& path, CPdfiumDocument* document, int index,
                 const std::string& password) {
  SCOPED_TRACE(name + " page " + std::to_string(index + 1));
  rendertest::ParsedPage page(document, index);
  const rendertest::RgbImage theirs = rendertest::PdftoppmPage(path, index + 1, 72, password);
  ASSERT_GT(theirs.width, 0);
  auto bitmap = rendertest::RenderPage(&page, theirs.width, theirs.height);
  ASSERT_NE(bitmap, nullptr);
  const rendertest::RgbImage ours = rendertest::FromBitmap(*bitmap);
  // Both ways round, so that neither missing nor extra ink hides, and the
  // ink check, which sees lost hairlines, rules and small text.
  const InkException* exception = FindInkException(name, index + 1);
  const double inkFloor = !exception ? 0.95 : exception->againstMutool ? 0.0 : exception->floor;
  rendertest::ExpectMatchesReference(ours, theirs, name + "-" + std::to_string(index + 1), inkFloor);
  if (exception && exception->againstMutool) {
    const rendertest::RgbImage mutool = rendertest::MutoolPage(path, index + 1, 72, 0, password);
    EXPECT_GE(rendertest::CheckInk(ours, mutool).keptShare, exception->floor) << "ink against mutool";
  }
  // Ink in bulk: a page drawing far too much passes the checks above.
  const double theirInk = InkShare(theirs), ourInk = InkShare(ours);
  if (theirInk > 0.002) {
    EXPECT_GT(ourInk, theirInk * 0.5) << "ink " << ourInk << " vs " << theirInk;
    EXPECT_LT(ourInk, theirInk * 2.0) << "ink " << ourInk << " vs " << theirInk;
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
