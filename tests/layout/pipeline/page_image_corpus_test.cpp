// Page images of every corpus page (every 25th of the large manual) as the
// page-image outputs make them: the whole page with its text at 96 dpi,
// encoded as PNG and read back by Pillow, against pdftoppm -r 96; and the
// same page rendered without its text, which must equal the text image
// everywhere but under pdftotext's word boxes (grown by 2 pixels) and the
// annotations, on pages whose text clips nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/pipeline/page_annotations.h"
#include "layout/pipeline/page_image_builder.h"
#include "layout/pipeline/page_pipeline.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/image/pixel_image.h"
#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/layout/pipeline/pipeline_fixture.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using pipeline_test::MemoryImageStream;

constexpr int kDpi = 96;

std::string PasswordOf(const std::string& name) {
  return name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos ? "user" : "";
}

// True when a text object of the list (forms searched) clips with its text.
bool HasTextClip(const CPdfiumPageObjects* objects, int depth = 0) {
  if (!objects || depth > 32) return false;
  for (auto pos = objects->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) continue;
    if (const CPdfiumTextObject* text = object->AsText()) {
      if (PdfiumTextRenderModeClips(text->textState.GetRenderMode())) return true;
    } else if (const CPdfiumFormObject* form = object->AsForm()) {
      if (HasTextClip(form->GetForm(), depth + 1)) return true;
    }
  }
  return false;
}

// A mask of the image's pixels: set where the text image may differ.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> set;
  void Add(double left, double top, double right, double bottom) {
    int x0 = std::max(0, static_cast<int>(std::floor(left)));
    int y0 = std::max(0, static_cast<int>(std::floor(top)));
    int x1 = std::min(width, static_cast<int>(std::ceil(right)));
    int y1 = std::min(height, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) set[static_cast<size_t>(y) * width + x] = 1;
  }
};

// pdftotext's word boxes of a page (points from the top-left corner).
std::vector<std::array<double, 4>> WordBoxes(const std::string& path, int page, const std::string& password) {
  std::vector<std::string> argv = {"pdftotext", "-bbox-layout", "-f", std::to_string(page), "-l", std::to_string(page)};
  if (!password.empty()) argv.insert(argv.end(), {"-upw", password});
  argv.insert(argv.end(), {path, "-"});
  vantrel::testing::ToolResult run = vantrel::testing::RunTool(argv);
  std::vector<std::array<double, 4>> boxes;
  static const std::regex word(R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)")re");
  for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), word); it != std::sregex_iterator(); ++it) {
    boxes.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  }
  return boxes;
}

// mutool's text line boxes of a page (points from the top-left corner):
// lines pdftotext cannot decode (an unknown CMap, say) are among them.
std::vector<std::array<double, 4>> LineBoxes(const std::string& path, int page, const std::string& password) {
  std::vector<std::string> argv = {"mutool", "draw", "-q", "-F", "stext", "-o", "-"};
  if (!password.empty()) argv.insert(argv.end(), {"-p", password});
  argv.insert(argv.end(), {path, std::to_string(page)});
  vantrel::testing::ToolResult run = vantrel::testing::RunTool(argv);
  std::vector<std::array<double, 4>> boxes;
  static const std::regex line(R"re(<line bbox="([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+)")re");
  for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), line); it != std::sregex_iterator(); ++it) {
    boxes.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  }
  return boxes;
}

struct PageCheck {
  std::string name;
  std::string path;
  std::string password;
};

// Within the tolerance of the render tests both ways round against
// pdftoppm's image, or, when pdftoppm's image disagrees or is missing,
// against mutool's.
bool MatchesReference(const vantrel::testing::RgbImage& ours, const PageCheck& file, int page) {
  auto matches = [&ours](const vantrel::testing::RgbImage& theirs, const char* tool) {
    if (theirs.width == 0) return false;
    vantrel::testing::RenderVerdict verdict = vantrel::testing::JudgeRender(ours, theirs);
    if (!verdict.MatchesPixels()) {
      std::printf("%s: within %.4f/%.4f, mean %.2f/%.2f\n", tool, verdict.forth.withinShare,
                  verdict.back.withinShare, verdict.forth.meanDifference, verdict.back.meanDifference);
    }
    return verdict.MatchesPixels();
  };
  return matches(vantrel::testing::PdftoppmPage(file.path, page, kDpi, file.password), "pdftoppm") ||
         matches(vantrel::testing::MutoolPage(file.path, page, kDpi, file.password), "mutool draw");
}

void CheckPage(const PageCheck& file, CEngineDocument& document, int index) {
  SCOPED_TRACE(file.name + " page " + std::to_string(index + 1));
  std::shared_ptr<CEnginePage> page = document.GetPage(index);
  ASSERT_TRUE(page);
  auto context = pipeline_test::PageImageContext(&document, kDpi);
  CLayoutPage layout;
  ASSERT_TRUE(layout.Load(page, context));
  ASSERT_EQ(layout.pictureElements.size(), 1u);
  const CPdfiumPage* platform = page->GetPlatformPage();
  ASSERT_TRUE(platform);
  // Every pixel the page touches, as pdftoppm sizes its images.
  const int width = static_cast<int>(std::ceil(platform->GetPageWidth() * kDpi / 72.0 - 1e-6));
  const int height = static_cast<int>(std::ceil(kDpi * platform->GetPageHeight() / 72.0 - 1e-6));

  // With text, through PNG and Pillow, against pdftoppm.
  MemoryImageStream png;
  ASSERT_TRUE(layout.pictureElements[0]->WriteImage(&png, PageImageType::kPng));
  pipeline_test::PilRead read = pipeline_test::ReadThroughPil(png.data, "png");
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.format, "PNG");
  EXPECT_EQ(read.image.width, width);
  EXPECT_EQ(read.image.height, height);
  EXPECT_EQ(read.dpi, kDpi);
  EXPECT_TRUE(MatchesReference(read.image, file, index + 1));

  // Without text: equal outside the words and annotations.
  if (HasTextClip(platform)) return;
  const image::PixelImage& withText = *context->imageBuilder->GetImage();
  auto builder = std::make_shared<CPageImageBuilder>(page);
  ASSERT_TRUE(builder->Render(false, kDpi));
  const image::PixelImage& withoutText = *builder->GetImage();
  ASSERT_EQ(withoutText.Width(), withText.Width());
  ASSERT_EQ(withoutText.Height(), withText.Height());
  Mask mask{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 0)};
  const double scale = kDpi / 72.0;
  std::vector<std::array<double, 4>> boxes = WordBoxes(file.path, index + 1, file.password);
  std::vector<std::array<double, 4>> lines = LineBoxes(file.path, index + 1, file.password);
  boxes.insert(boxes.end(), lines.begin(), lines.end());
  for (const auto& box : boxes) {
    mask.Add(box[0] * scale - 2, box[1] * scale - 2, box[2] * scale + 2, box[3] * scale + 2);
  }
  CPdfiumAnnotList* annotations = page->GetAnnotRenderList();
  for (int32_t i = 0; i < GetAnnotCount(annotations); ++i) {
    CPdfiumRect device = layout.PageToDeviceRect(GetAnnotRect(GetAnnotAt(annotations, i)));
    mask.Add(device.left * scale - 2, device.bottom * scale - 2, device.right * scale + 2, device.top * scale + 2);
  }
  size_t differing = 0;
  size_t outside = 0;
  std::pair<int, int> first{height, width};
  std::pair<int, int> last{-1, -1};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (mask.set[static_cast<size_t>(y) * width + x]) continue;
      ++outside;
      image::Color a = withText.GetPixelColor(x, y, false);
      image::Color b = withoutText.GetPixelColor(x, y, false);
      if (a.r != b.r || a.g != b.g || a.b != b.b) {
        ++differing;
        first = std::min(first, std::pair{y, x});
        last = std::max(last, std::pair{y, x});
      }
    }
  }
  // A glyph the substitute font draws wider than the document's widths may
  // reach past both tools' boxes by a few pixels.
  EXPECT_LE(static_cast<double>(differing), 1e-4 * static_cast<double>(outside))
      << differing << " of " << outside << " pixels outside the words differ, rows " << first.first << " to "
                           << last.first << " (columns " << first.second << ", " << last.second << ")";
}

class PageImageCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(PageImageCorpus, PagesMatchPdftoppmAt96DpiAndLoseOnlyTheirText) {
  PageCheck file{GetParam(), vantrel::testing::CorpusPath(GetParam()), PasswordOf(GetParam())};
  const int step = file.name == "real/luatex.pdf" ? 25 : 1;
  CEngineDocument document;
  if (model_test::LoadCorpus(document, file.name, file.password.empty() ? nullptr : file.password.c_str()) !=
      kEngineLoadSuccess) {
    GTEST_SKIP() << file.name << " does not load";
  }
  for (int i = 0; i < document.GetPageCount(); i += step) CheckPage(file, document, i);
}

INSTANTIATE_TEST_SUITE_P(Corpus, PageImageCorpus, ::testing::ValuesIn(model_test::AllCorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return model_test::ParamName(info.param);
                         });

}  // namespace
