// Frames no producer makes: ten thousand raw lines piled up, chained or in
// a grid; zero and non-finite sizes. Laying them out must end with every
// word in the tree once.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "layout/text/direction_pass.h"
#include "layout/text/process_link.h"
#include "layout/text/text_element_layout.h"
#include "layout/text/text_post_pass.h"
#include "layout/text/text_effects_identifier.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/layout/text/text_fixture.h"

namespace {

using text_fixture::FixturePage;
using text_fixture::FrameBuilder;

// Adds up the words in the frame's bands, floating columns and raw lines, so one count serves
// before and after layout. A word dropped lowers the sum, and a word left in two places is counted
// twice.
size_t CountWords(const CTextFrame& frame) {
  size_t words = 0;
  auto count = [&](const CTextColumn& column) {
    for (const auto& paragraph : column.paragraphs) {
      for (const auto& line : paragraph->lines) words += line->words.size();
    }
  };
  for (const auto& band : frame.bands) {
    for (const auto& column : band->columns) count(*column);
  }
  for (const auto& column : frame.floatingLines) count(*column);
  for (const auto& line : frame.rawLines) words += line->words.size();
  return words;
}

// The page lives only for this call. The caller keeps its own reference to the frame and reads the
// result from there.
void LayOut(const std::shared_ptr<CTextFrame>& frame) {
  FixturePage page;
  page.layout.items.push_back(frame);
  CTextElementLayout().Layout(&page.layout);
}

TEST(HostileLayout, TenThousandLinesOnOneSpot) {
  FrameBuilder builder;
  for (int i = 0; i < 10000; ++i) builder.AddLine(72.0f, 700.0f, L"same");
  auto frame = builder.Build();
  LayOut(frame);
  // Drawn over one another: duplicates of one word.
  EXPECT_GE(CountWords(*frame), 1u);
  // The exact count depends on how many copies are merged, so only the limits are tested: not all
  // words gone, none multiplied.
  EXPECT_LE(CountWords(*frame), 10000u);
}

TEST(HostileLayout, TenThousandLinesInAGrid) {
  FrameBuilder builder;
  for (int row = 0; row < 100; ++row) {
    for (int column = 0; column < 100; ++column) {
      // Left edges run from 0 to 594 and baselines from 780 down to 7.8. No two lines share a
      // spot, so unlike the pile above nothing may be merged and the count must be exact.
      builder.AddLine(6.0f * static_cast<float>(column), 780.0f - 7.8f * static_cast<float>(row), L"x", 4.0f);
    }
  }
  auto frame = builder.Build();
  LayOut(frame);
  EXPECT_EQ(CountWords(*frame), 10000u);
}

TEST(HostileLayout, TenThousandChainedLabelsAndLeaders) {
  FrameBuilder builder;
  // Each label starts a thousandth of a point after the one before, so neighbours nearly coincide
  // while the first and last are 5 pt apart. The leaders below share one exact spot.
  for (int i = 0; i < 5000; ++i) builder.AddLine(72.0f + 0.001f * static_cast<float>(i), 700.0f, L"1.");
  for (int i = 0; i < 5000; ++i) builder.AddLine(72.0f, 600.0f, L".....");
  auto frame = builder.Build();
  LayOut(frame);
  EXPECT_GE(CountWords(*frame), 2u);
}

TEST(HostileLayout, ZeroAndNonFiniteSizes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The three lines hold 4, 3 and 3 words, hence the limit of 10. Words of unusable size may go,
  // but none may appear twice.
  for (float size : {0.0f, -10.0f, nan, inf, 1e30f}) {
    FrameBuilder builder;
    builder.AddLine(72.0f, 700.0f, L"zero sized words here", size);
    builder.AddLine(72.0f, 690.0f, L"1. more words", size);
    // Every ordered comparison with NaN is false, so this line is neither left of, right of, above
    // nor below the others, even though its type size is ordinary.
    builder.AddLine(nan, nan, L"nowhere at all", 10.0f);
    auto frame = builder.Build();
    LayOut(frame);
    EXPECT_LE(CountWords(*frame), 10u) << size;
  }
}

// A laid-out frame of `rows` lines of `perRow` one-letter words, 4 pt
// text in a 6 x 7.8 grid over the page.
std::shared_ptr<CTextFrame> WordGrid(FixturePage* page, int rows, int perRow, const std::wstring& text = L"x") {
  FrameBuilder builder;
  for (int row = 0; row < rows; ++row) {
    std::wstring line;
    for (int i = 0; i < perRow; ++i) line += (i ? L" " : L"") + text;
    builder.AddLine(6.0f, 780.0f - 7.8f * static_cast<float>(row), line, 4.0f);
  }
  auto frame = builder.Build();
  // Runs before the frame joins the page. The frame is then shared between the page and the
  // caller, who counts its words later.
  DetectListNumbering(frame.get(), &page->layout);
  page->layout.items.push_back(frame);
  return frame;
}

TEST(HostileLayout, TenThousandLinksPathsAndPictures) {
  // Ten thousand thin rules, one under each word, as path objects.
  std::string content = "0.1 w\n";
  for (int row = 0; row < 100; ++row) {
    for (int i = 0; i < 100; ++i) {
      const float x = 6.0f + 3.0f * static_cast<float>(i);
      // Half a point below the baseline of the same row in WordGrid. Both grids step by 7.8, so
      // the two must change together or the rules no longer underline the words.
      const float y = 779.5f - 7.8f * static_cast<float>(row);
      content += std::to_string(x) + " " + std::to_string(y) + " 2 0.2 re f\n";
    }
  }
  // Declared before the page, so it is destroyed after the path elements made from its objects.
  layout_test::LoadedPage loaded = layout_test::LoadPage(layout_test::OnePagePdf(content));
  ASSERT_TRUE(loaded.page);
  FixturePage page;
  for (CPdfiumPageObject* object : layout_test::ParsedObjects(*loaded.page)) {
    if (!object || !object->IsPath()) continue;
    auto element = std::make_shared<CPathElement>(object->AsPath(), CPdfiumMatrix());
    object->CalcBoundingBox();
    element->rect = object->GetBBox();
    page.layout.pathElements.push_back(element);
  }
  // Without this check the later test for an empty path list would also pass if no rule had been
  // parsed at all.
  ASSERT_EQ(page.layout.pathElements.size(), 10000u);
  auto frame = WordGrid(&page, 100, 100);
  CTextSpecialEffectsIdentifier().Identify(&page.layout);
  // Each line's underlined words join into one.
  EXPECT_EQ(CountWords(*frame), 100u);
  EXPECT_TRUE(page.layout.pathElements.empty());

  CProcessLink::LinkList links;
  for (int i = 0; i < 10000; ++i) {
    auto link = std::make_unique<PageLink>();
    // The remainders by 600 and 790 repeat together only after 47400 steps, so all ten thousand
    // rectangles differ.
    link->rect = CPdfiumRect::FromLRBT(static_cast<float>(i % 600), static_cast<float>(i % 600) + 5.0f,
                                       static_cast<float>(i % 790), static_cast<float>(i % 790) + 5.0f);
    // The picture takes the link's rectangle before the link is moved into the list, since the
    // pointer is null afterwards. Every link thus has a picture exactly under it.
    page.layout.pictureElements.push_back(std::make_shared<CRasterElement>(link->rect));
    links.push_back(std::move(link));
  }
  CProcessLink::SetTextLink(&links, &page.layout);
  CProcessLink::SetImageLink(&links, &page.layout);
}

TEST(HostileLayout, TenThousandEnclosuresAndDirections) {
  FixturePage page;
  // Every word an enclosing symbol with a digit drawn over it.
  FrameBuilder builder;
  for (int i = 0; i < 10000; ++i) {
    const float x = 6.0f * static_cast<float>(i % 100);
    const float y = 780.0f - 7.8f * static_cast<float>(i / 100);
    builder.AddLine(x, y, L"\u25CB", 4.0f);
    builder.AddLine(x + 0.5f, y, L"7", 4.0f);
  }
  auto frame = builder.Build();
  page.layout.items.push_back(frame);
  CTextSpecialEffectsIdentifier().IdentifyEncloseText(&page.layout);
  // Of the 20000 words put in, each digit has to merge with the circle half a point to its left.
  EXPECT_EQ(CountWords(*frame), 10000u);

  // A right-to-left paragraph of ten thousand words, mostly left to right.
  FixturePage rtl;
  FrameBuilder words;
  std::wstring line = L"\u05D0\u05D1";
  // Only i = 0, 1000, ... 9000 add Hebrew, two words each. With the opening word that makes 9990 +
  // 20 + 1 = 10011 words.
  for (int i = 0; i < 10000; ++i) line += i % 1000 ? L" ab" : L" \u05D0\u05D1 \u05D2";
  // About 30000 characters stand on this one line; at 0.01 pt they take some 300 pt even if each
  // is a full em wide.
  words.AddLine(0.0f, 700.0f, line, 0.01f);
  auto long_line = words.Build();
  DetectListNumbering(long_line.get(), &rtl.layout);
  rtl.layout.items.push_back(long_line);
  // The second variant runs on what the first one left behind, not on a fresh paragraph.
  for (int variant : {1, 2}) MakeDirectionPass(variant)->Run(&rtl.layout);
}

TEST(HostileLayout, ACellOfTenThousandLines) {
  FixturePage page;
  auto table = std::make_shared<CTableGrid>(nullptr, 0);
  table->cells.push_back(std::make_unique<CTableCell>(nullptr, 0, 0, 1, 1, table.get()));
  FrameBuilder builder;
  for (int i = 0; i < 10000; ++i) {
    builder.AddLine(6.0f * static_cast<float>(i % 7), 780.0f - 0.07f * static_cast<float>(i), L"piece of text", 4.0f);
  }
  auto source = builder.Build();
  DetectListNumbering(source.get(), &page.layout);
  // Counted after list detection, so the final comparison measures the post pass alone.
  const size_t words = CountWords(*source);
  table->cells[0]->frame = std::make_unique<CTextFrame>();
  // Only bands and floating columns move to the cell. Raw lines were counted above, so any still
  // left in the source would make the last check fail.
  table->cells[0]->frame->bands = std::move(source->bands);
  table->cells[0]->frame->floatingLines = std::move(source->floatingLines);
  page.layout.tables.push_back(table);
  EXPECT_TRUE(CTextPostPass().Run(&page.layout));
  EXPECT_EQ(CountWords(*table->cells[0]->frame), words);
}

}  // namespace
