// Pictures cut from real pages: the images of rl-images.pdf, one per image
// pdfimages lists (soft masks aside), against the same part of pdftoppm's
// page; and the annotation pictures of mu-annots.pdf, one per annotation
// that is no Popup, at the rectangle qpdf reports for it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "layout/model/image_element.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/pipeline/page_image_builder.h"
#include "layout/pipeline/page_pipeline.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/layout/model/page_fixture.h"
#include "tests/layout/pipeline/pipeline_fixture.h"
#include "tests/layout/pipeline/stage_recorder.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using pipeline_test::CStageRecorder;

// The part of `image` from (left, top), `width` by `height` pixels.
vantrel::testing::RgbImage Crop(const vantrel::testing::RgbImage& image, int left, int top, int width, int height) {
  // Pixels outside the image come out white, so the part has width * height * 3 bytes even where a
  // picture reaches past the page edge, and its size matches the picture it is compared with.
  vantrel::testing::RgbImage part{width, height, {}};
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      bool inside = x >= 0 && y >= 0 && x < image.width && y < image.height;
      for (int c = 0; c < 3; ++c) {
        // Rows lie one after another with three bytes a pixel: in an image 10 pixels wide, pixel
        // (2, 1) starts at byte 3 * (1 * 10 + 2) = 36.
        part.rgb.push_back(inside ? image.rgb[3 * (static_cast<size_t>(y) * image.width + x) + c] : 255);
      }
    }
  }
  return part;
}

TEST(PictureCorpus, ImagesOfAPageAreCutLikePdftoppmDrawsThem) {
  const std::string path = vantrel::testing::CorpusPath("rl-images.pdf");
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-images.pdf"), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> first = document.GetPage(0);
  ASSERT_TRUE(first);

  // Extraction's image elements: one per image object, at its box.
  CStageRecorder recorder;
  // The recorder's scripted paths and rasters are emptied, so that they add nothing to the
  // pictures counted against pdfimages below.
  recorder.script.paths.clear();
  recorder.script.rasters.clear();
  // The hook holds `first` by reference, so the page must outlive the Load that uses the
  // recorder's stages.
  recorder.script.addElements = [&first](CLayoutPage& page) {
    for (CPdfiumPageObject* object : layout_test::ParsedObjects(*first)) {
      if (object && object->IsImage()) page.pictureElements.push_back(std::make_shared<CImageElement>(object->AsImage()));
    }
  };
  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context, recorder.Stages());
  context->OpenDocument(&document);
  context->SetOutputKind(4);
  // The same 96 is asked of pdftoppm and expected back from the PNG; the crop below lines up only
  // while these agree.
  context->resolution = 96;
  CLayoutPage page;
  ASSERT_TRUE(page.Load(first, context));

  std::istringstream listing(vantrel::testing::RunTool({"pdfimages", "-list", path}).output);
  std::string line;
  size_t images = 0;
  // Only rows whose third field is "image" count. That passes over the heading, the line of dashes
  // (one field, so `type` stays empty) and the smask rows. The strings are declared inside the
  // loop, so no row inherits a field from the one before.
  while (std::getline(listing, line)) {
    std::istringstream fields(line);
    std::string pageNumber, number, type;
    fields >> pageNumber >> number >> type;
    if (type == "image") ++images;
  }
  // Without the fixed number, a listing that failed and a page that gave no pictures would agree
  // at zero.
  EXPECT_EQ(images, 4u);
  ASSERT_EQ(page.pictureElements.size(), images);

  vantrel::testing::RgbImage theirs = vantrel::testing::PdftoppmPage(path, 1, 96);
  ASSERT_GT(theirs.width, 0);
  for (const auto& picture : page.pictureElements) {
    SCOPED_TRACE("picture at " + std::to_string(picture->rect.left) + ", " + std::to_string(picture->rect.bottom));
    EXPECT_EQ(picture->GetTypeCode(), PageElementType::kPicture);
    pipeline_test::MemoryImageStream png;
    ASSERT_TRUE(picture->WriteImage(&png, PageImageType::kPng));
    pipeline_test::PilRead read = pipeline_test::ReadThroughPil(png.data, "png");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(static_cast<uint64_t>(read.image.width), picture->GetWidth());
    EXPECT_EQ(static_cast<uint64_t>(read.image.height), picture->GetHeight());
    EXPECT_EQ(read.dpi, 96);
    // The device rectangle is in points with y growing downwards, so its `bottom` is the upper
    // edge of the picture. Points become pixels by 96 / 72: an edge at 36 points falls on pixel
    // 48. Width and height come from our own image, so only the position is derived here.
    CPdfiumRect device = page.PageToDeviceRect(picture->rect);
    auto part = Crop(theirs, static_cast<int>(std::lround(device.left * 96 / 72)),
                     static_cast<int>(std::lround(device.bottom * 96 / 72)), read.image.width, read.image.height);
    auto comparison = vantrel::testing::CompareImages(read.image, part);
    // Drawn at exactly the resolution's scale, as pdftoppm draws; what
    // differs is how the two resample an image's edge pixels.
    EXPECT_GE(comparison.withinShare, 0.945) << "mean " << comparison.meanDifference;
    // The share alone would let the remaining 5.5 percent of pixels be wrong by any amount; the
    // mean limits how far off they can be altogether.
    EXPECT_LE(comparison.meanDifference, 8.0);
  }
}

// qpdf's Subtype and Rect of every annotation of the first page.
std::vector<std::pair<std::string, CPdfiumRect>> QpdfAnnotations(const std::string& path) {
  // In qpdf's JSON the second entry of "qpdf" maps "obj:" plus a reference to an object. value()
  // follows a string one step as such a reference and returns anything else as it is, since the
  // annotation list, its entries and the numbers of a rectangle may each be direct or indirect. A
  // Rect may name any two opposite corners, so they are sorted: [200 700 100 650] prints as 100
  // 650 200 700.
  static const char kScript[] = R"(
import json, subprocess, sys
d = json.loads(subprocess.run(['qpdf', '--json', sys.argv[1]], capture_output=True).stdout)
objects = d['qpdf'][1]
def value(v):
    return objects['obj:' + v]['value'] if isinstance(v, str) else v
page = value(d['pages'][0]['object'])
for a in value(page.get('/Annots', [])):
    a = value(a)
    r = [float(value(x)) for x in value(a['/Rect'])]
    print(a['/Subtype'], min(r[0], r[2]), min(r[1], r[3]), max(r[0], r[2]), max(r[1], r[3]))
)";
  std::istringstream lines(vantrel::testing::RunTool({"env", "/usr/bin/python3", "-c", kScript, path}).output);
  std::vector<std::pair<std::string, CPdfiumRect>> annotations;
  std::string subtype;
  // Read in the order the script prints, left, bottom, right, top, whereas FromLRBT takes left,
  // right, bottom, top. Reading stops at the first incomplete record, so a failed script gives an
  // empty list.
  float l, b, r, t;
  while (lines >> subtype >> l >> b >> r >> t) annotations.push_back({subtype, CPdfiumRect::FromLRBT(l, r, b, t)});
  return annotations;
}

TEST(PictureCorpus, AnnotationPicturesAreCutAtTheirRectangles) {
  const std::string path = vantrel::testing::CorpusPath("mu-annots.pdf");
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "mu-annots.pdf"), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> first = document.GetPage(0);
  ASSERT_TRUE(first);
  auto context = std::make_shared<CLayoutContext>();
  context->OpenDocument(&document);
  context->SetOutputKind(2);
  // The test sets no option itself; it relies on this one being on once the output kind is chosen.
  ASSERT_EQ(context->options[kLayoutOptionAnnotationPictures], 1);
  CLayoutPage page;
  // Load gets no context here. The test renders the page image and calls GetClipImage itself, and
  // the builder has to be rendered before that call.
  ASSERT_TRUE(page.Load(first, nullptr));
  context->imageBuilder = std::make_shared<CPageImageBuilder>(first);
  ASSERT_TRUE(context->imageBuilder->Render(true, 96));
  PageRun run{*DefaultPageStages(), *context, page, 0};
  GetClipImage(run);

  std::vector<CPdfiumRect> expected;
  const CPdfiumRect box = first->GetPageRect();
  for (const auto& [subtype, rect] : QpdfAnnotations(path)) {
    if (subtype == "/Popup") continue;
    CPdfiumRect onPage = rect;
    // An annotation may reach past the page, and its picture is expected to cover only the part on
    // it.
    onPage.Intersect(box);
    expected.push_back(onPage);
  }
  // Guards the comparison against an empty or shortened listing.
  ASSERT_EQ(expected.size(), 15u);
  ASSERT_EQ(page.pictureElements.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const CPageElement& picture = *page.pictureElements[i];
    EXPECT_NEAR(picture.rect.left, expected[i].left, 1e-3);
    EXPECT_NEAR(picture.rect.right, expected[i].right, 1e-3);
    EXPECT_NEAR(picture.rect.bottom, expected[i].bottom, 1e-3);
    EXPECT_NEAR(picture.rect.top, expected[i].top, 1e-3);
    // Pictures keep the order of the page's annotations and are numbered from 1, while `index`
    // stays at -1 for each.
    EXPECT_EQ(picture.orderNumber, i + 1);
    EXPECT_EQ(picture.index, -1);
  }
}

}  // namespace
