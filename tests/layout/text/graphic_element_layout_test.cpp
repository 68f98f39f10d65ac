// Page graphics ordered by band cuts and put back in drawing order; an
// overwhelming number of small graphics becomes one picture area.

#include "layout/text/graphic_element_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "tests/layout/text/text_fixture.h"

namespace {

using text_fixture::FixturePage;

std::shared_ptr<CPageElement> Raster(float l, float r, float b, float t, uint64_t order) {
  auto element = std::make_shared<CRasterElement>(CPdfiumRect::FromLRBT(l, r, b, t));
  element->orderNumber = order;
  return element;
}

std::shared_ptr<CPathElement> Path(float l, float r, float b, float t, uint64_t order) {
  auto element = std::make_shared<CPathElement>(nullptr, CPdfiumMatrix());
  element->rect = CPdfiumRect::FromLRBT(l, r, b, t);
  element->orderNumber = order;
  return element;
}

TEST(GraphicElementLayout, ListsComeBackInDrawingOrder) {
  FixturePage page;
  page.layout.pictureElements = {Raster(10, 20, 10, 20, 5), Raster(0, 600, 0, 700, 2), Raster(300, 310, 10, 20, 1)};
  page.layout.pathElements = {Path(50, 60, 50, 60, 4), Path(400, 410, 400, 410, 3), Path(70, 80, 70, 80, 6)};
  const auto background = page.layout.pictureElements[1];
  ASSERT_EQ(CGraphicElementLayout().Layout(&page.layout), 0);
  std::vector<uint64_t> rasters, paths;
  for (const auto& e : page.layout.pictureElements) rasters.push_back(e->orderNumber);
  for (const auto& e : page.layout.pathElements) paths.push_back(e->orderNumber);
  EXPECT_EQ(rasters, (std::vector<uint64_t>{1, 2, 5}));
  EXPECT_EQ(paths, (std::vector<uint64_t>{3, 4, 6}));
  // The background (over 70 % of the page) keeps its place.
  EXPECT_EQ(page.layout.pictureElements[1], background);
  EXPECT_EQ(CGraphicElementLayout().Layout(nullptr), -1);
}

TEST(GraphicElementLayout, TooManySmallGraphicsBecomeOnePictureArea) {
  for (size_t count : {10000u, 10001u}) {
    FixturePage page;
    for (size_t i = 0; i < count; ++i) {
      const float x = static_cast<float>(i % 100) * 6.0f;
      const float y = static_cast<float>(i / 100) * 7.0f;
      if (i % 2) {
        page.layout.pathElements.push_back(Path(x, x + 2, y, y + 2, i + 1));
      } else {
        page.layout.pictureElements.push_back(Raster(x, x + 2, y, y + 2, i + 1));
      }
    }
    // A background that takes no part in the cuts.
    page.layout.pictureElements.push_back(Raster(0, 612, 0, 792, 99999));
    CGraphicElementLayout().Layout(&page.layout);
    if (count == 10000u) {
      EXPECT_EQ(page.layout.pathElements.size() + page.layout.pictureElements.size(), count + 1);
      continue;
    }
    EXPECT_TRUE(page.layout.pathElements.empty());
    ASSERT_EQ(page.layout.pictureElements.size(), 2u);
    const CPageElement& area = *page.layout.pictureElements.front();
    EXPECT_EQ(area.orderNumber, 0u);
    EXPECT_EQ(area.rect, CPdfiumRect::FromLRBT(0, 596, 0, 702));
    EXPECT_EQ(area.GetTypeCode(), PageElementType::kRaster);
    EXPECT_EQ(page.layout.pictureElements.back()->orderNumber, 99999u);
  }
}

TEST(GraphicElementLayout, CutsOrderColumnsThenRows) {
  // Two columns of two elements, given in a shuffled order: columns left
  // to right, each from the bottom up.
  PageElementList list = {Raster(100, 110, 50, 60, 0), Raster(0, 10, 50, 60, 0), Raster(100, 110, 0, 10, 0),
                          Raster(0, 10, 0, 10, 0)};
  const PageElementList expected = {list[3], list[1], list[2], list[0]};
  OrderByCuts(&list, 2, false);
  EXPECT_EQ(list, expected);
  // A gap of 2 splits (and the cuts sort); one of 1.8 leaves a band as
  // it was given.
  PageElementList apart = {Raster(12, 20, 0, 10, 0), Raster(0, 10, 0, 10, 0)};
  OrderByCuts(&apart, 2, false);
  EXPECT_EQ(apart[0]->rect.left, 0.0f);
  PageElementList close = {Raster(11.8f, 20, 0, 10, 0), Raster(0, 10, 0, 10, 0)};
  OrderByCuts(&close, 2, false);
  EXPECT_EQ(close[0]->rect.left, 11.8f);
}

TEST(GraphicElementLayout, DeeplyNestedCutsNeedNoRecursion) {
  // Level k: a tall element A_k left of everything after it, then a wide
  // element B_k below everything after it: the cuts alternate a thousand
  // levels deep and read A_0, B_0, A_1, B_1, ...
  PageElementList ordered;
  const float size = 6000.0f;
  for (int k = 0; k < 1000; ++k) {
    const float s = 5.0f * static_cast<float>(k);
    ordered.push_back(Raster(s, s + 1, s, size, 0));
    ordered.push_back(Raster(s + 3, size, s + 1, s + 2, 0));
  }
  PageElementList list = ordered;
  std::shuffle(list.begin(), list.end(), std::mt19937(7));
  OrderByCuts(&list, 2, false);
  EXPECT_EQ(list, ordered);
}

}  // namespace
