// A page extracted on its own, its elements numbered from 0 and moved on by
// the base its turn hands it, ends up with the order numbers of a run that
// numbers every page in turn on one context, in every element the stages
// leave, and leaves the counter where that run does. Plain-text pages
// number each on its own and take no turns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/region_element.h"
#include "layout/model/text_frame.h"
#include "layout/pipeline/page_pipeline.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "tests/pdf/model/model_test_support.h"

namespace {

void TakeLines(const CTextLineList& lines, std::vector<uint64_t>& out) {
  for (const auto& line : lines) {
    if (!line) continue;
    out.push_back(line->orderNumber);
    for (const auto& word : line->words) {
      if (word) out.push_back(word->orderNumber);
    }
  }
}

void TakeColumn(const CTextColumn& column, std::vector<uint64_t>& out) {
  out.push_back(column.orderNumber);
  for (const auto& paragraph : column.paragraphs) {
    if (!paragraph) continue;
    out.push_back(paragraph->orderNumber);
    TakeLines(paragraph->lines, out);
  }
}

void TakeElement(const CPageElement& element, std::vector<uint64_t>& out) {
  out.push_back(element.orderNumber);
  if (const auto* region = dynamic_cast<const CRegionElement*>(&element)) {
    for (const auto& child : region->graphicChildren) {
      if (child) TakeElement(*child, out);
    }
    for (const auto& child : region->pathChildren) {
      if (child) out.push_back(child->orderNumber);
    }
  }
}

// Every order number of a laid-out page, in the order the page holds them.
std::vector<uint64_t> OrderNumbers(const CLayoutPage& page) {
  std::vector<uint64_t> out;
  for (const auto& frame : page.items) {
    if (!frame) continue;
    out.push_back(frame->orderNumber);
    TakeLines(frame->rawLines, out);
    for (const auto& band : frame->bands) {
      if (!band) continue;
      out.push_back(band->orderNumber);
      for (const auto& column : band->columns) {
        if (column) TakeColumn(*column, out);
      }
    }
    for (const auto& column : frame->floatingLines) {
      if (column) TakeColumn(*column, out);
    }
  }
  for (const auto& path : page.pathElements) {
    if (path) out.push_back(path->orderNumber);
  }
  for (const auto& picture : page.pictureElements) {
    if (picture) TakeElement(*picture, out);
  }
  return out;
}

struct Case {
  const char* file;
  int pages;
  LayoutOutputKind kind;
};

class OrderBaseTest : public testing::TestWithParam<Case> {};

TEST_P(OrderBaseTest, PagesNumberedOnTheirOwnGetTheNumbersOfOneRun) {
  const Case& c = GetParam();
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, c.file, nullptr), kEngineLoadSuccess);
  const int pages = std::min(c.pages, document.GetPageCount());
  ASSERT_GT(pages, 1);

  // One context numbering every page in turn.
  std::vector<uint64_t> bases, ends;
  std::vector<std::vector<uint64_t>> numbers;
  {
    auto context = std::make_shared<CLayoutContext>();
    InstallPagePipeline(*context);
    context->OpenDocument(&document);
    context->SetOutputKind(static_cast<uint32_t>(c.kind));
    for (int i = 0; i < pages; ++i) {
      bases.push_back(context->orderCounter);
      CLayoutPage layout;
      ASSERT_TRUE(layout.Load(document.GetPage(i), context)) << "page " << i + 1;
      numbers.push_back(OrderNumbers(layout));
      ends.push_back(context->orderCounter);
    }
  }
  ASSERT_GT(ends.back(), ends.front()) << "the pages number nothing";

  // Another context laying the pages out last first, each page's base
  // handed to it once extracted.
  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context);
  context->OpenDocument(&document);
  context->SetOutputKind(static_cast<uint32_t>(c.kind));
  int current = 0;
  uint64_t passed = 0;
  int takes = 0;
  context->takeOrderBase = [&](uint64_t& counter) {
    ++takes;
    counter = bases[current];
  };
  context->passOrderCounter = [&](uint64_t counter) { passed = counter; };
  for (int i = pages - 1; i >= 0; --i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    current = i;
    takes = 0;
    CLayoutPage layout;
    ASSERT_TRUE(layout.Load(document.GetPage(i), context));
    EXPECT_EQ(takes, 1);
    EXPECT_EQ(passed, ends[i]);
    EXPECT_EQ(context->orderCounter, ends[i]);
    EXPECT_EQ(OrderNumbers(layout), numbers[i]);
  }
}

// Plain-text and spreadsheet pages number their elements each on its own:
// a page gets the same numbers after the pages before it as first on a new
// context, also with the turns' hooks set, which it never calls.
class OwnOrderTest : public testing::TestWithParam<LayoutOutputKind> {};

TEST_P(OwnOrderTest, PagesNumberOnTheirOwnWithoutTurns) {
  const auto kind = static_cast<uint32_t>(GetParam());
  EXPECT_TRUE(NumbersPagesOnTheirOwn(kind));
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "real/luatex.pdf", nullptr), kEngineLoadSuccess);
  const int pages = 6;
  std::vector<std::vector<uint64_t>> numbers;
  {
    auto context = std::make_shared<CLayoutContext>();
    InstallPagePipeline(*context);
    context->OpenDocument(&document);
    context->SetOutputKind(kind);
    for (int i = 0; i < pages; ++i) {
      CLayoutPage layout;
      ASSERT_TRUE(layout.Load(document.GetPage(i), context)) << "page " << i + 1;
      numbers.push_back(OrderNumbers(layout));
    }
  }
  size_t numbered = 0;
  for (const std::vector<uint64_t>& page : numbers)
    if (std::any_of(page.begin(), page.end(), [](uint64_t number) { return number != 0; })) ++numbered;
  ASSERT_GT(numbered, 1u) << "the pages number nothing";

  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context);
  context->OpenDocument(&document);
  context->SetOutputKind(kind);
  int calls = 0;
  context->takeOrderBase = [&](uint64_t&) { ++calls; };
  context->passOrderCounter = [&](uint64_t) { ++calls; };
  for (int i = pages - 1; i >= 0; --i) {
    CLayoutPage layout;
    ASSERT_TRUE(layout.Load(document.GetPage(i), context)) << "page " << i + 1;
    EXPECT_EQ(OrderNumbers(layout), numbers[i]) << "page " << i + 1;
  }
  EXPECT_EQ(calls, 0);
}

INSTANTIATE_TEST_SUITE_P(OwnKinds, OwnOrderTest,
                         testing::Values(LayoutOutputKind::kText, LayoutOutputKind::kSpreadsheet));

INSTANTIATE_TEST_SUITE_P(
    CorpusPages, OrderBaseTest,
    testing::Values(Case{"real/luatex.pdf", 6, LayoutOutputKind::kWord},
                    Case{"real/tug2003-slides.pdf", 13, LayoutOutputKind::kWord},
                    Case{"real/tug2003-slides.pdf", 13, LayoutOutputKind::kPresentation},
                    Case{"rl-tables.pdf", 4, LayoutOutputKind::kExcel97},
                    Case{"lo-slides.pdf", 4, LayoutOutputKind::kRtf},
                    Case{"lo-report.pdf", 4, LayoutOutputKind::kHtml},
                    Case{"mu-annots.pdf", 4, LayoutOutputKind::kWord},
                    Case{"gs-manpage.pdf", 4, LayoutOutputKind::kWord},
                    Case{"rl-two-columns.pdf", 4, LayoutOutputKind::kEpub}));

}  // namespace
