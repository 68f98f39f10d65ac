/*
 * Tests the section writer from single paragraphs, hyperlinks and section properties up to whole
 * files. Pages are built into a section root in memory, WriteSection moves that content into the
 * file and empties the root, and CloseSectionFile ends the file once the last page is in. Between
 * saves the file ends in a placeholder that later steps remove. The remaining tests cover unit
 * conversion, margins, preview text and trees with extreme depth or values.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include "api/file_utils.h"
#include "tests/writers/hwpx_iterator/section/section_print.h"
#include "writers/hwpx_iterator/iterator/page/iterator_bookmark.h"
#include "writers/hwpx_iterator/iterator/page/iterator_text.h"
#include "writers/hwpx_iterator/model/hwpx_node_factory.h"
#include "writers/hwpx_iterator/section/section_builder.h"

namespace hwpx_iterator {
namespace {

using namespace testing_support;

// Needs xmllint on the PATH: its messages are discarded, so a missing tool looks the same as a
// malformed file, a plain false.
bool XmllintAccepts(const std::string& path) {
  std::string command = "xmllint --noout '" + path + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

// At 100 units to the point this page prints as 61200 x 79200, the size the tests look for in
// hp:pagePr.
std::shared_ptr<CIteratorPage> LetterPage() {
  auto page = std::make_shared<CIteratorPage>();
  page->geometry.pageBox = {0, 0, 612, 792};
  page->geometry.contentBox = {72, 72, 468, 648};
  return page;
}

TEST(HwpxParagraph, AttributesSortedAndRunContent) {
  auto p = CreateHwpxParagraph(0);
  p->SetStyleIDRef(3);
  p->SetPageBreak(true);
  // Empty text is not skipped: it leaves an empty hp:t in front of the next one.
  p->AddText(L"");
  p->AddText(L"a b");
  // A run holds one hp:secPr however often it is added, while the tables below pile up.
  p->AddSecPr(CreateDefaultSecPr());
  p->AddSecPr(CreateDefaultSecPr());
  p->AddTable(std::make_shared<CHwpxNode>("hp:tbl"));
  p->AddTable(std::make_shared<CHwpxNode>("hp:tbl"));
  std::string xml = Print(*p);
  // Attributes print in alphabetical order, whatever the order of the setters. The 74 characters
  // are exactly the opening tag.
  EXPECT_EQ(xml.substr(0, 74), "<hp:p columnBreak=\"0\" id=\"0\" pageBreak=\"1\" paraPrIDRef=\"0\" styleIDRef=\"3\">");
  EXPECT_NE(xml.find("<hp:run><hp:t /><hp:t>a&#160;b</hp:t><hp:secPr"), std::string::npos) << xml;
  EXPECT_EQ(Count(xml, "<hp:secPr"), 1u);
  EXPECT_EQ(Count(xml, "<hp:tbl"), 2u);

  // Built directly, a paragraph has just its id; the break and reference attributes seen above
  // come from CreateHwpxParagraph.
  CHwpxParagraph bare(0);
  bare.AddLineBreak();  // no hp:t: nothing
  EXPECT_EQ(Print(bare), "<hp:p id=\"0\"><hp:run /></hp:p>");
  bare.AddText(L"x");
  // The break goes inside the existing hp:t, after its text, and is followed by a no-break space.
  bare.AddLineBreak();
  EXPECT_NE(Print(bare).find("<hp:t>x<hp:lineBreak />&#160;</hp:t>"), std::string::npos);

  bare.AddBookmark(L"1");
  bare.AddBookmark(L"2");
  // Each bookmark gets an hp:ctrl of its own in the same run.
  EXPECT_EQ(bare.CurrentRun()->CountChildren("hp:ctrl"), 2u);
  HwpxLineSeg seg;
  seg.textpos = 4;
  // Flags print in decimal: 0x60000 is 6 * 65536 = 393216.
  seg.flags = 0x60000;
  bare.AddLineSeg(seg);
  // The second segment joins the array that the first one created.
  bare.AddLineSeg(seg);
  EXPECT_EQ(bare.CountChildren("hp:linesegarray"), 1u);
  EXPECT_NE(Print(bare).find("<hp:lineseg baseline=\"0\" flags=\"393216\" horzpos=\"0\" horzsize=\"0\" spacing=\"0\" "
                             "textheight=\"0\" textpos=\"4\" vertpos=\"0\" vertsize=\"0\" />"),
            std::string::npos);
}

// The kind picks the prefix and the first number of the tail: 1 gives ";1;0;0;", 2 gives
// ";3;0;0;", 3 puts "mailto:" in front, and 4 puts "?" in front. Colons, semicolons and
// backslashes of the target are escaped with a backslash, so "sec;1\x" becomes
// "?sec\;1\\x;0;0;0;". An unknown kind such as 9 yields the escaped target with no tail.
TEST(HwpxHyperlink, CommandTable) {
  struct Case {
    const wchar_t* target;
    uint32_t kind;
    const wchar_t* command;
  } cases[] = {
      {L"http://a:8/b", 1, L"http\\://a\\:8/b;1;0;0;"},
      {L"plain", 2, L"plain;3;0;0;"},
      {L"bob", 3, L"mailto:bob;2;0;0;"},
      {L"sec;1\\x", 4, L"?sec\\;1\\\\x;0;0;0;"},
      {L"a:b", 9, L"a\\:b"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildHyperlinkCommand({c.target, c.kind}), c.command) << c.kind;
  // The scheme is compared without regard to case, and an address of kind 3 needs no scheme at
  // all.
  EXPECT_TRUE(IsActiveHyperlink({L"HTTPS://x", 1}));
  EXPECT_FALSE(IsActiveHyperlink({L"javascript:x", 1}));
  EXPECT_FALSE(IsActiveHyperlink({L"file:/etc", 2}));
  EXPECT_TRUE(IsActiveHyperlink({L"a@b", 3}));
}

TEST(HwpxHyperlink, StyledTextFieldsNumberPerCounterAndSkipInactiveTargets) {
  // Field numbers come from counters that the caller owns, so texts sharing them get 1 and 2, and
  // a document with its own counters does not depend on what was written before.
  HwpxFieldCounters counters;
  CHwpxParagraph p(0);
  HwpxTextStyle style;
  style.flags = 3;
  style.highlight = HwpxColor::FromValue(0x00FFFF);
  style.link = {L"http://x", 1};
  p.AddStyledText(L"one", style, &counters);
  p.AddStyledText(L"two", style, &counters);
  // A refused target costs the text only its field: "three" is still written and highlighted, and
  // the count of fieldBegin stays at 2.
  style.link = {L"javascript:alert(1)", 1};
  p.AddStyledText(L"three", style, &counters);
  std::string xml = Print(p);
  EXPECT_EQ(Count(xml, "<hp:fieldBegin"), 2u);
  // The end mark must carry the number of its own begin mark, here the second one.
  EXPECT_NE(xml.find("<hp:fieldEnd beginIDRef=\"2\" fieldid=\"2\" />"), std::string::npos);
  EXPECT_NE(xml.find("<hp:ctrl><hp:fieldBegin dirty=\"1\" editable=\"0\" fieldid=\"1\" id=\"1\" type=\"HYPERLINK\" "
                     "zorder=\"-1\"><hp:parameters cnt=\"0\"><hp:integerParam name=\"Prop\">0</hp:integerParam>"
                     "<hp:stringParam name=\"Command\">http\\://x;1;0;0;</hp:stringParam></hp:parameters>"
                     "</hp:fieldBegin></hp:ctrl><hp:t><hp:markpenBegin color=\"#00FFFF\" />one<hp:markpenEnd /></hp:t>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("three<hp:markpenEnd /></hp:t></hp:run>"), std::string::npos);
  // A second document with its own counters starts again at 1.
  HwpxFieldCounters other;
  CHwpxParagraph q(0);
  // Flag value 2 alone is enough to get the link field, with no highlight set.
  q.AddStyledText(L"x", style = {{}, {L"http://y", 1}, 2}, &other);
  EXPECT_NE(Print(q).find("fieldid=\"1\" id=\"1\""), std::string::npos);
}

TEST(HwpxSecPr, DefaultsAndColumns) {
  // The four margins are given as left, right, top, bottom, which the distinct values 1 to 4 make
  // visible in hp:margin.
  auto secPr = CreatePageSecPr(61200, 79200, {1, 2, 3, 4});
  std::string xml = Print(*secPr);
  const char* order[] = {"<hp:grid", "<hp:startNum", "<hp:visibility", "<hp:lineNumberShape", "<hp:pagePr",
                         "<hp:footNotePr", "<hp:endNotePr", "<hp:pageBorderFill"};
  // Each search starts where the previous tag was found, so a tag out of order is not found at
  // all.
  size_t at = 0;
  for (const char* tag : order) {
    size_t next = xml.find(tag, at);
    ASSERT_NE(next, std::string::npos) << tag;
    at = next;
  }
  EXPECT_EQ(Count(xml, "<hp:pageBorderFill "), 3u);
  EXPECT_NE(xml.find("<hp:margin bottom=\"4\" footer=\"0\" gutter=\"0\" header=\"0\" left=\"1\" right=\"2\" top=\"3\" />"),
            std::string::npos);
  EXPECT_EQ(Count(xml, "width=\"61200\""), 1u);
  EXPECT_NE(xml.find("<hp:secPr masterPageCnt=\"0\" memoShapeIDRef=\"0\" outlineShapeIDRef=\"0\" spaceColumns=\"0\" "
                     "tabStop=\"0\" textDirection=\"HORIZONTAL\" textVerticalWidthHead=\"0\">"),
            std::string::npos);

  HwpxColumnDef columns;
  columns.SetCount(2);
  // The layout sits from bit 10 upwards. A value without a name drops the whole attribute instead
  // of printing an empty one.
  columns.attributes |= 3u << 10;  // layout 3: no name
  // Each pair is width and gap. With unequal sizes every column prints its own hp:colSz, and a
  // negative width passes through unchanged.
  columns.columns = {{100, 5}, {-3, 0}};
  std::string col = Print(*CreateColumnProperties(columns));
  EXPECT_EQ(col, "<hp:colPr colCount=\"2\" sameGap=\"0\" sameSz=\"0\" type=\"NORMAL\"><hp:colSz gap=\"5\" width=\"100\" />"
                 "<hp:colSz gap=\"0\" width=\"-3\" /></hp:colPr>");
  columns.columns.clear();
  EXPECT_EQ(Count(Print(*CreateColumnProperties(columns)), "hp:colSz"), 0u);
  EXPECT_EQ(ColumnTypeFromName(L"NEWSPAPER"), 3u);
  // A name that is not in the table falls back to 0 rather than failing.
  EXPECT_EQ(ColumnLayoutFromName(L"nope"), 0u);

  CHwpxParagraph p(0);
  // Column properties go into the control that is already there, so this placeholder child ends up
  // beside hp:colPr in one hp:ctrl.
  p.NewControl()->AddChild(std::make_shared<CHwpxNode>("hp:x"));
  HwpxColumnDef one;
  one.SetCount(1);
  one.SetSameSize(true);
  p.AddColumnProperties(one);
  ASSERT_EQ(p.CurrentRun()->CountChildren("hp:ctrl"), 1u);
  EXPECT_EQ(Print(*p.CurrentRun()->FindChild("hp:ctrl")),
            "<hp:ctrl><hp:x /><hp:colPr colCount=\"1\" layout=\"LEFT\" sameGap=\"0\" sameSz=\"1\" type=\"NORMAL\" />"
            "</hp:ctrl>");
}

TEST(HwpxSectionBuilder, UnitsAndMargins) {
  // Units are hundredths of a point cut toward zero to a multiple of 5: 10.26 gives 1026, then
  // 1025. For the same reason -0.01 gives 0 and not -5.
  EXPECT_EQ(ToHwpUnit(10.26f), 1025);
  EXPECT_EQ(ToHwpUnitX2(10.26f), 2050);
  EXPECT_EQ(ToHwpUnit(-0.01f), 0);
  EXPECT_EQ(ToHwpUnit(std::nanf("")), 0);
  // Values out of range are clamped to the largest multiple of 5 that fits, 2147483645, with the
  // same limit on the negative side; NaN becomes 0.
  EXPECT_EQ(ToHwpUnit(1e30f), std::numeric_limits<int32_t>::max() / 5 * 5);
  EXPECT_EQ(ToHwpUnit(-1e30f), -(std::numeric_limits<int32_t>::max() / 5) * 5);

  PageGeometry wide;
  wide.pageBox = {0, 0, 1584, 700};
  wide.contentBox = {100, 100, 1000, 500};
  // The context may be null; the margins are stored in the geometry itself. The gaps above and
  // below the content are both 100, which gives the two 97s, and 70 is a tenth of the height 700.
  ComputePageMargins(&wide, nullptr);
  EXPECT_EQ(wide.marginLeft, 0);
  EXPECT_EQ(wide.marginRight, 0);
  EXPECT_FLOAT_EQ(wide.marginTop, 70);  // min(97, 72, 70, 97)
  EXPECT_FLOAT_EQ(wide.marginBottom, 58);

  PageGeometry tight;
  tight.pageBox = {0, 0, 612, 792};
  tight.contentBox = {10, 0, 592, 792};
  CHwpxBuildContext context;
  ComputePageMargins(&tight, &context);
  // The content starts 10 points in, and the margin is 3 less.
  EXPECT_FLOAT_EQ(tight.marginLeft, 7);
  EXPECT_EQ(ToHwpUnit(tight.marginRight), 0);  // 0.0001 points
  EXPECT_FALSE(context.pageRotated);
  // A quarter turn in the page box is reported through the context, not through the geometry.
  tight.pageBox.transform = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  ComputePageMargins(&tight, &context);
  EXPECT_TRUE(context.pageRotated);

  // Widths that differ by less than about a point count as the same page: 0.9 is still equal, 1.1
  // is not. This keeps tiny differences from starting new section properties.
  PageGeometry a = tight, b = tight;
  b.pageBox.width += 0.9f;
  EXPECT_TRUE(SamePageGeometry(a, b));
  b.pageBox.width += 0.2f;
  EXPECT_FALSE(SamePageGeometry(a, b));
}

TEST(HwpxSectionBuilder, ThreeEqualPagesOneSectionFile) {
  TempFolder folder;
  std::string path = folder.path + "/section0.xml";
  {
    CHwpxSectionBuilder builder;
    auto pageRef = LetterPage();
  CIteratorPage& page = *pageRef;
    for (int i = 0; i < 3; ++i) {
      builder.SetPageIndex(i);
      ASSERT_TRUE(builder.BuildPage(page));
      ASSERT_TRUE(builder.WriteSection(nullptr, path));
      // The root must be empty after each save, or the next one would write the earlier pages
      // again.
      EXPECT_TRUE(builder.SectionRoot().Children().empty());
    }
    ASSERT_TRUE(builder.CloseSectionFile());
  }
  std::string text = ReadFile(path);
  EXPECT_EQ(text.rfind("</hs:sec>"), text.size() - 9);
  EXPECT_EQ(Count(text, "</hs:sec>"), 1u);
  // Equal geometry gives one hp:secPr for all three pages, while the page break, the columns and a
  // bookmark named after the page index come with every page.
  EXPECT_EQ(Count(text, "<hp:secPr"), 1u);
  EXPECT_EQ(Count(text, "pageBreak=\"1\""), 3u);
  EXPECT_EQ(Count(text, "<hp:colPr"), 3u);
  for (const char* name : {"name=\"0\"", "name=\"1\"", "name=\"2\""}) EXPECT_EQ(Count(text, name), 1u) << name;
  EXPECT_NE(text.find("<hp:pagePr gutterType=\"LEFT_ONLY\" height=\"79200\" landscape=\"WIDELY\" width=\"61200\">"),
            std::string::npos)
      << text;
  // No placeholder may be left once the section is closed.
  EXPECT_EQ(Count(text, "&#160;"), 0u);
  EXPECT_TRUE(XmllintAccepts(path));

  // Reparsed through the factory, the section prints again the same.
  TiXmlDocument document;
  ASSERT_TRUE(document.LoadFile(path.c_str()));
  // The root element must come back as a CHwpxSection, and printing it has to match the parsed XML
  // exactly.
  std::unique_ptr<CHwpxNode> back = CreateHwpxNodeFromXml(document.RootElement());
  ASSERT_TRUE(back);
  EXPECT_EQ(Print(*back), PrintXml(document.RootElement()));
  EXPECT_NE(dynamic_cast<CHwpxSection*>(back.get()), nullptr);
}

TEST(HwpxSectionBuilder, FirstSaveEndsInThePlaceholderAndZeroPagesCloseEmpty) {
  TempFolder folder;
  std::string path = folder.path + "/section0.xml";
  CHwpxSectionBuilder builder;
  ASSERT_TRUE(builder.WriteSection(nullptr, path));  // no page yet: only the first save
  std::string first = ReadFile(path);
  ASSERT_GE(first.size(), 16u);
  // The placeholder keeps the root from being empty, as TinyXML would print an empty element
  // self-closed, without the end tag that later pages have to go in front of.
  EXPECT_EQ(first.substr(first.size() - 16), "&#160;</hs:sec>\n");
  EXPECT_EQ(first.substr(0, 56), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>");
  ASSERT_TRUE(builder.CloseSectionFile());
  std::string closed = ReadFile(path);
  // Closing takes away 7 characters: the 6 of the placeholder and the line break at the end.
  EXPECT_EQ(closed.size(), first.size() - 7);
  EXPECT_EQ(closed.substr(closed.size() - 10), "></hs:sec>");
  EXPECT_TRUE(XmllintAccepts(path));
}

TEST(HwpxSectionBuilder, GeometryChangesColumnsAndBookmarks) {
  CHwpxSectionBuilder builder;
  CIteratorPage empty;  // 0 x 0 equals the zero start: still gets hp:secPr
  builder.SetPageIndex(-1);
  builder.BuildPage(empty);
  auto letterRef = LetterPage();
  CIteratorPage& letter = *letterRef;
  auto columns = std::make_shared<CIteratorGroup>();
  columns->groupKind = kGroupColumns;
  columns->rect = {0, 0, 400, 100};
  for (int i = 0; i < 2; ++i) {
    auto line = std::make_shared<CIteratorGroup>();
    line->groupKind = kGroupTextLine;
    auto text = std::make_shared<CIteratorText>(L"ab", std::make_shared<CIteratorTextStyle>(), 0);
    // One left and one right edge for each of the two characters.
    text->glyphLeft = {0, 5};
    text->glyphRight = {5, 10};
    line->children.push_back(text);
    auto cell = std::make_shared<CIteratorGroup>();
    cell->children.push_back(line);
    columns->children.push_back(cell);
  }
  // A group that contains nothing but an empty group must not produce a paragraph.
  auto hollow = std::make_shared<CIteratorGroup>();
  hollow->children.push_back(std::make_shared<CIteratorGroup>());
  letter.children = {hollow, columns};
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape. The control character, not allowed in XML, comes out as a plain space in the name.
  letter.pageItems.push_back(std::make_shared<CIteratorBookmark>(L"a\x0B" L"b"));
  builder.SetPageIndex(1);
  builder.BuildPage(letter);
  std::string xml = Print(builder.SectionRoot());
  // The change from 0 x 0 to letter size is what brings the second hp:secPr.
  EXPECT_EQ(Count(xml, "<hp:secPr"), 2u);
  EXPECT_NE(xml.find("<hp:bookmark name=\"-1\" />"), std::string::npos);
  EXPECT_NE(xml.find("<hp:bookmark name=\"a b\" />"), std::string::npos);
  EXPECT_NE(xml.find("<hp:colPr colCount=\"2\" layout=\"LEFT\" sameGap=\"0\" sameSz=\"1\" type=\"NORMAL\" />"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<hp:pagePr gutterType=\"LEFT_ONLY\" height=\"0\" landscape=\"WIDELY\" width=\"0\">"),
            std::string::npos);
  // The columns break reuses the page's paragraph, the hollow group adds
  // none, and each of the two text lines has its own.
  EXPECT_EQ(Count(xml, "<hp:p "), 4u);
  EXPECT_EQ(Count(xml, "columnBreak=\"1\""), 1u);

  HwpxColumnDef record;
  SetColumnsFromChildren(&record, columns->children, 10000);
  EXPECT_TRUE(record.SameSize());
  // The same child listed twice counts as two columns, so the record goes from 2 to 3.
  columns->children.push_back(columns->children[0]);
  SetColumnsFromChildren(&record, columns->children, 10000);
  EXPECT_EQ(record.Count(), 3u);
}

TEST(HwpxSectionBuilder, PreviewTextIsUtf16) {
  TempFolder folder;
  CHwpxSectionBuilder builder;
  ASSERT_TRUE(builder.WritePreviewText(folder.path));
  // The file has no byte order mark, just a space as two bytes, low byte first. The length is
  // passed because the text contains a zero byte. The Preview folder does not exist beforehand, so
  // the call has to create it.
  EXPECT_EQ(ReadFile(folder.path + "/Preview/PrvText.txt"), std::string("\x20\x00", 2));
  std::string path = folder.path + "/p.txt";
  ASSERT_TRUE(WriteWideTextFile(path, L"AB"));
  EXPECT_EQ(ReadFile(path), std::string("A\0B\0", 4));
  // U+1F600 becomes the pair D83D DE00, and the lone surrogate is replaced by FFFD. The cast is
  // needed because a universal character name can't denote a surrogate.
  ASSERT_TRUE(WriteWideTextFile(path, std::wstring(L"\U0001F600") + static_cast<wchar_t>(0xD800)));
  EXPECT_EQ(ReadFile(path), std::string("\x3D\xD8\x00\xDE\xFD\xFF", 6));
  EXPECT_FALSE(WriteWideTextFile("", L"x"));
  // Unlike the preview call, the plain writer does not create missing folders.
  EXPECT_FALSE(WriteWideTextFile(folder.path + "/missing/x.txt", L"x"));
}

TEST(HwpxSectionBuilder, HostileTreesAndUnwritablePaths) {
  CHwpxSectionBuilder builder;
  auto pageRef = LetterPage();
  CIteratorPage& page = *pageRef;
  page.geometry.pageBox.width = std::nanf("");
  page.geometry.contentBox.height = 1e30f;
  auto root = std::make_shared<CIteratorGroup>();
  auto node = root;
  for (int i = 0; i < 10000; ++i) {
    auto next = std::make_shared<CIteratorGroup>();
    next->groupKind = (i % 2) ? kGroupColumns : kGroupStack;
    next->rect = {1e30f, -1e30f, std::nanf(""), 1};
    // Listing the same child twice doubles the paths at every level, so an unlimited walk over
    // 10000 levels would never end. The bookmark at the bottom must therefore not be reached.
    node->children = {next, next};
    node = next;
  }
  node->children.push_back(std::make_shared<CIteratorBookmark>(L"deep"));
  page.children.push_back(root);
  // The same tree is reached through the layer as well, so the limit has to hold there too.
  page.layer = root;
  EXPECT_TRUE(builder.BuildPage(page));
  std::string xml = Print(builder.SectionRoot());
  EXPECT_EQ(Count(xml, "deep"), 0u);
  EXPECT_NE(xml.find("width=\"0\""), std::string::npos);

  EXPECT_FALSE(builder.WriteSection(nullptr, "/nonexistent-dir/section0.xml"));
  // A second attempt after a failed first save must fail as well, and closing with no file written
  // still succeeds.
  EXPECT_FALSE(builder.WriteSection(nullptr, "/nonexistent-dir/section0.xml"));
  EXPECT_TRUE(builder.CloseSectionFile());
  EXPECT_FALSE(builder.WriteSection(nullptr, ""));
  // Takes the chain apart level by level, since letting the shared pointers free 10000 nested
  // groups would recurse as deep and could exhaust the stack. The bookmark at the bottom is not a
  // group, so the cast gives null and ends the loop.
  while (root && !root->children.empty()) {
    auto next = std::dynamic_pointer_cast<CIteratorGroup>(root->children[0]);
    root->children.clear();
    root = next;
  }
}

}  // namespace
}  // namespace hwpx_iterator
