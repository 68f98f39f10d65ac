// The reading order a page hands its children in: higher tops first, and
// items whose tops agree within 1e-5 from left to right, keeping the walk's
// order among equal places.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hostapi/compare/fake_items.h"
#include "hostapi/compare/compare_page_item.h"
#include "hostapi/compare/compare_state.h"

namespace textedit::compare {
namespace {

using testing::CFakeItem;

struct OrderCase {
  const char* name;
  // Items in walk order: text, left, top.
  std::vector<std::tuple<std::string, float, float>> items;
  std::string expected;
};

class ReadingOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ReadingOrder, ItemsComeTopDownThenLeftToRight) {
  auto state = std::make_shared<CCompareState>();
  CCompareItemList list;
  for (const auto& [text, left, top] : GetParam().items) {
    list.emplace_back(new CFakeItem(kPdfCompareLine, text, state, 0, PdfRect{left, left + 5, top - 10, top}));
  }
  SortReadingOrder(&list);
  std::string order;
  for (const auto& item : list) order += static_cast<CFakeItem*>(item.Get())->Text();
  EXPECT_EQ(order, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingOrder,
    ::testing::Values(
        OrderCase{"one_line_left_to_right", {{"c", 300, 700}, {"a", 100, 700}, {"b", 200, 700.000001f}}, "abc"},
        OrderCase{"a_hundredth_higher_comes_first", {{"a", 100, 700}, {"b", 400, 700.01f}}, "ba"},
        OrderCase{"lines_top_down", {{"low", 50, 100}, {"high", 500, 750}, {"mid", 10, 400}}, "highmidlow"},
        OrderCase{"equal_places_keep_walk_order", {{"x", 100, 500}, {"y", 100, 500}, {"z", 100, 500}}, "xyz"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace textedit::compare
