#include <gtest/gtest.h>

#include <cmath>

#include "tests/writers/hwpx_iterator/section/section_print.h"
#include "writers/hwpx_iterator/iterator/page/iterator_page.h"
#include "writers/hwpx_iterator/iterator/page/iterator_text.h"
#include "writers/hwpx_iterator/section/section_builder.h"
#include "writers/hwpx_iterator/section/text_assembly.h"

namespace hwpx_iterator {
namespace {

using testing_support::Count;
using testing_support::Print;

std::shared_ptr<CIteratorText> Text(const std::wstring& s, float x, float width, float size = 10) {
  auto style = std::make_shared<CIteratorTextStyle>();
  style->size = size;
  auto text = std::make_shared<CIteratorText>(s, style, 0);
  text->rect = {x, 100, width, size};
  return text;
}

std::shared_ptr<CIteratorGroup> Line(std::vector<PageElementRef> texts, float y = 100) {
  auto line = std::make_shared<CIteratorGroup>();
  line->groupKind = kGroupTextLine;
  line->children = std::move(texts);
  line->UpdateBounds();
  line->rect.y = y;
  return line;
}

std::shared_ptr<CIteratorPage> Page(std::vector<PageElementRef> children) {
  auto page = std::make_shared<CIteratorPage>();
  page->geometry.pageBox = {0, 0, 612, 792};
  page->geometry.contentBox = {72, 72, 468, 648};
  page->groupKind = kGroupStack;
  page->children = std::move(children);
  return page;
}

std::string Build(CHwpxSectionBuilder& builder, const CIteratorPage& page) {
  builder.BuildPage(page);
  return Print(builder.SectionRoot());
}

TEST(HwpxTextAssembly, GapSpacesAndLineSegments) {
  struct Case {
    float secondX;
    size_t spaceRuns;
  } cases[] = {
      {40, 1},  // 10 points after the first text's end: one space, not five
      {30, 0},  // touching
      {25, 0},  // overlapping
      {31, 0},  // 1 point: less than a fifth of the type size
  };
  for (const Case& c : cases) {
    CHwpxSectionBuilder builder;
    std::string xml = Build(builder, *Page({Line({Text(L"ab", 10, 20), Text(L"cd", c.secondX, 20)})}));
    EXPECT_EQ(Count(xml, "<hp:t>&#160;</hp:t>"), c.spaceRuns) << c.secondX;
    EXPECT_EQ(builder.PageText(), c.spaceRuns ? L"ab cd\n" : L"abcd\n");
    // The page's paragraph, then one per text line.
    EXPECT_EQ(Count(xml, "<hp:p "), 2u);
    EXPECT_EQ(Count(xml, "<hp:run charPrIDRef"), 3u + c.spaceRuns);
    // textpos 0; the line's width grows by one space width (200) per gap.
    int32_t width = ToHwpUnit(c.secondX + 20 - 10) + static_cast<int32_t>(c.spaceRuns) * 200;
    EXPECT_NE(xml.find("horzpos=\"1000\" horzsize=\"" + std::to_string(width) + "\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("flags=\"393216\" horzpos=\"1000\""), std::string::npos);
  }
}

TEST(HwpxTextAssembly, OneParagraphPerLineAndPreviewText) {
  CHwpxSectionBuilder builder;
  auto block = std::make_shared<CIteratorGroup>();
  block->groupKind = kGroupTextBlock;
  block->children = {Line({Text(L"R&#D", 10, 40)}, 100), Line({Text(L"two", 10, 30)}, 120), Line({}, 140)};
  block->UpdateBounds();
  std::string xml = Build(builder, *Page({block}));
  // The page's paragraph and one per line; the empty line is an empty group
  // and is skipped.
  EXPECT_EQ(Count(xml, "<hp:p "), 3u);
  EXPECT_EQ(Count(xml, "<hp:lineseg "), 3u);
  // hp:t keeps "&#"; the preview gets a space inside it.
  EXPECT_NE(xml.find("<hp:t>R&amp;#D</hp:t>"), std::string::npos) << xml;
  EXPECT_EQ(builder.PageText(), L"R& #D\ntwo\n");
  EXPECT_EQ(Count(xml, "<hp:rect"), 0u);
}

TEST(HwpxTextAssembly, TextBoxesOnceEmittedStayForThePage) {
  CHwpxSectionBuilder builder;
  // A text in a layer becomes a text box; the later line of the same page
  // follows it into a box; the next page flows again.
  auto layered = std::make_shared<CIteratorGroup>();
  layered->groupKind = kGroupStack;
  auto layer = std::make_shared<CIteratorGroup>();
  layer->children = {Line({Text(L"behind", 10, 30)})};
  layered->layer = layer;
  std::string xml = Build(builder, *Page({layered, Line({Text(L"after", 10, 30)}, 300)}));
  EXPECT_EQ(Count(xml, "<hp:rect "), 2u) << xml;
  EXPECT_EQ(Count(xml, "textWrap=\"THROUGH\""), 2u);
  EXPECT_EQ(Count(xml, "zOrder=\"10000\""), 2u);
  EXPECT_NE(xml.find("<hp:drawText>"), std::string::npos);
  // The text sits inside the frame's sub-list.
  size_t frame = xml.find("<hp:subList");
  EXPECT_LT(frame, xml.find("<hp:t>behind</hp:t>"));
  builder.SectionRoot().ClearChildren();
  xml = Build(builder, *Page({Line({Text(L"next", 10, 30)})}));
  EXPECT_EQ(Count(xml, "<hp:rect "), 0u);
  EXPECT_NE(xml.find("<hp:t>next</hp:t>"), std::string::npos);
}

TEST(HwpxTextAssembly, TextBoxWidenedToItsWidestLine) {
  CHwpxSectionBuilder builder;
  auto rotated = Text(L"wide", 10, 300);
  rotated->transform = {0, 1, 0, -1, 0, 0, 0, 0, 1};  // a quarter turn
  auto line = Line({rotated});
  auto block = std::make_shared<CIteratorGroup>();
  block->groupKind = kGroupTextBlock;
  block->children = {line};
  block->rect = {10, 100, 50, 10};  // narrower than its line
  std::string xml = Build(builder, *Page({block}));
  // 300 points plus 20 spaces of 200 HWPUNIT.
  EXPECT_NE(xml.find("<hp:curSz height=\"1000\" width=\"34000\" />"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<hc:pt2 x=\"34000\" y=\"1000\" />"), std::string::npos);
  EXPECT_NE(xml.find("angle=\"90\""), std::string::npos);
  EXPECT_EQ(GetItemRotationAngle(line.get()), 90);
  EXPECT_EQ(GetItemRotationAngle(Text(L"x", 0, 1).get()), 0);
}

TEST(HwpxTextAssembly, LinksBecomeOneFieldPair) {
  CHwpxSectionBuilder builder;
  auto link = Text(L"site", 10, 30);
  link->attachment = std::make_shared<CIteratorLink>(L"https://example.org/a", 1);
  std::string xml = Build(builder, *Page({Line({link}), Line({Text(L"plain", 10, 30)}, 120)}));
  EXPECT_EQ(Count(xml, "<hp:fieldBegin "), 1u) << xml;
  EXPECT_EQ(Count(xml, "<hp:fieldEnd "), 1u);
  EXPECT_NE(xml.find("https\\://example.org/a"), std::string::npos);
}

TEST(HwpxTextAssembly, BareTextOpensAParagraph) {
  CHwpxSectionBuilder builder;
  HwpxBuilderState state;
  CHwpxBuildContext context;
  context.Init();
  CHwpxPageState page;
  CHwpxSection root;
  builder.BuildItem(Text(L"alone", 0, 10), state, root, context, page);
  ASSERT_NE(state.paragraph, nullptr);
  EXPECT_NE(Print(root).find("<hp:t>alone</hp:t>"), std::string::npos);
  EXPECT_EQ(page.pageText, L"alone");
}

TEST(HostileHwpxTextAssembly, HugeAndNanGeometryStaysBounded) {
  CHwpxSectionBuilder builder;
  auto nan = Text(L"n", NAN, NAN, NAN);
  auto huge = Text(L"h", 1e30f, 1e30f, 1e30f);
  auto negative = Text(L"m", -1e30f, 5, -4);
  std::string xml = Build(builder, *Page({Line({nan, huge, negative}), Line({huge, nan})}));
  EXPECT_EQ(Count(xml, "<hp:p "), 3u);
  // Text boxes inside text blocks inside text boxes: the frame builds its
  // content as flow, so no box holds another.
  auto block = std::make_shared<CIteratorGroup>();
  block->groupKind = kGroupTextBlock;
  auto inner = std::make_shared<CIteratorGroup>();
  inner->groupKind = kGroupTextBlock;
  inner->children = {Line({Text(L"deep", 1, 1)})};
  block->children = {inner};
  auto layered = std::make_shared<CIteratorGroup>();
  layered->layer = std::make_shared<CIteratorGroup>();
  layered->layer->children = {block};
  builder.SectionRoot().ClearChildren();
  xml = Build(builder, *Page({layered}));
  EXPECT_EQ(Count(xml, "<hp:rect "), 1u) << xml;
  EXPECT_NE(xml.find("<hp:t>deep</hp:t>"), std::string::npos);
}

}  // namespace
}  // namespace hwpx_iterator
