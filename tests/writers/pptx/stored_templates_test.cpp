// The stored slide master, layouts and theme, and their parsing into the
// package's parts: what the rest of the writer relies on (names, types,
// indices, ids, relationships, root attributes) and the parse's rules.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"
#include "tests/writers/ooxml/xml_test_util.h"
#include "tests/writers/pptx/pptx_test_util.h"
#include "writers/ooxml/opc_theme_part.h"
#include "writers/pptx/embedded_xml.h"
#include "writers/pptx/pptx_package.h"
#include "writers/pptx/stored_templates.h"

namespace {

using namespace vantrel::testing;
using namespace pptx_test;

// Gives the tests an owned string of a stored text, so they can search it and hand it to the
// parser.
std::string Text(StoredTemplate which) { return std::string(StoredTemplateText(which)); }

TEST(StoredTemplates, EveryTextIsWellFormed) {
  std::vector<StoredTemplate> all = {StoredTemplate::kSlideMaster, StoredTemplate::kTheme};
  // Layouts are numbered from 1, so this loop runs up to and including the count. Starting at 0
  // would ask for a layout that the numbering does not have.
  for (size_t k = 1; k <= kStoredLayoutCount; ++k) all.push_back(StoredSlideLayout(k));
  for (StoredTemplate which : all) {
    std::string text = Text(which);
    ASSERT_FALSE(text.empty());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the declaration must be the first bytes, with no byte-order mark or blank before it.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u);
    XmllintResult lint = CheckWellFormed(text, "template.xml");
    EXPECT_EQ(lint.exitCode, 0) << lint.messages;
  }
  // A value that names no stored template gives an empty text, which a caller can test for.
  EXPECT_TRUE(StoredTemplateText(static_cast<StoredTemplate>(13)).empty());
}

TEST(StoredTemplates, MasterListsTheElevenLayoutsAndItsPlaceholders) {
  ParsedXml master(Text(StoredTemplate::kSlideMaster));
  auto* root = master.First("p:sldMaster");
  ASSERT_TRUE(root);
  EXPECT_EQ(AttributeNames(root), (std::vector<std::string>{"xmlns:a", "xmlns:r", "xmlns:p"}));
  // The order counts as well as the names, because the PresentationML schema defines the master's
  // children as a sequence.
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"p:cSld", "p:clrMap", "p:sldLayoutIdLst", "p:txStyles"}));
  auto ids = master.All("p:sldMaster/p:sldLayoutIdLst/p:sldLayoutId");
  ASSERT_EQ(ids.size(), 11u);
  for (int k = 1; k <= 11; ++k) {
    // The ids run from 2147483649 for layout 1 to 2147483659 for layout 11. The unsigned literal
    // keeps the sum out of signed 32-bit range, where it would not fit. The relationship ids count
    // along with the layouts, from rId1 to rId11.
    EXPECT_EQ(Attr(ids[k - 1], "id"), std::to_string(2147483648u + k));
    EXPECT_EQ(Attr(ids[k - 1], "r:id"), "rId" + std::to_string(k));
  }
  // The rows stand in the order of the shapes in the tree. The number that ends each name is one
  // less than the shape's id, and the title's empty idx means that it has no index.
  struct Placeholder {
    const char* id;
    const char* name;
    const char* type;
    const char* idx;
  } expected[] = {{"2", "标题占位符 1", "title", ""},    {"3", "文本占位符 2", "body", "1"},
                  {"4", "日期占位符 3", "dt", "2"},      {"5", "页脚占位符 4", "ftr", "3"},
                  {"6", "灯片编号占位符 5", "sldNum", "4"}};
  auto shapes = master.All("p:sldMaster/p:cSld/p:spTree/p:sp");
  // Stops the test on a wrong count, since the loop below uses the shape's position to index the
  // five expected rows.
  ASSERT_EQ(shapes.size(), 5u);
  for (size_t i = 0; i < shapes.size(); ++i) {
    auto* properties = ParsedXml::Below(shapes[i], "p:nvSpPr/p:cNvPr").front();
    auto* placeholder = ParsedXml::Below(shapes[i], "p:nvSpPr/p:nvPr/p:ph").front();
    EXPECT_EQ(Attr(properties, "id"), expected[i].id);
    EXPECT_EQ(Attr(properties, "name"), expected[i].name);
    EXPECT_EQ(Attr(placeholder, "type"), expected[i].type);
    EXPECT_EQ(Attr(placeholder, "idx"), expected[i].idx);
  }
  EXPECT_EQ(master.All("p:sldMaster/p:txStyles/p:bodyStyle/a:lvl9pPr").size(), 1u);
  // The colour map sends the link colour to the theme's own hlink entry, the one whose value
  // HyperlinkColourRule checks.
  EXPECT_EQ(Attr(master.First("p:sldMaster/p:clrMap"), "hlink"), "hlink");
}

TEST(StoredTemplates, LayoutsHaveTheirTypesNamesAndPlaceholders) {
  struct Layout {
    const char* type;
    const char* name;
    std::vector<std::string> placeholders;  // "type/idx" before the footer three
  } layouts[] = {
      {"title", "标题幻灯片", {"ctrTitle/", "subTitle/1"}},
      {"obj", "标题和内容", {"title/", "/1"}},
      {"secHead", "节标题", {"title/", "body/1"}},
      {"twoObj", "两栏内容", {"title/", "/1", "/2"}},
      {"twoTxTwoObj", "比较", {"title/", "body/1", "/2", "body/3", "/4"}},
      {"titleOnly", "仅标题", {"title/"}},
      {"blank", "空白", {}},
      {"objTx", "内容与标题", {"title/", "/1", "body/2"}},
      {"picTx", "图片与标题", {"title/", "pic/1", "body/2"}},
      {"vertTx", "标题和竖排文字", {"title/", "body/1"}},
      {"vertTitleAndTx", "垂直排列标题与文本", {"title/", "body/1"}},
  };
  for (size_t k = 1; k <= kStoredLayoutCount; ++k) {
    // Row k - 1 describes layout k, so the table has to keep the layouts' order and have a row for
    // each of them.
    const Layout& layout = layouts[k - 1];
    ParsedXml xml(Text(StoredSlideLayout(k)));
    auto* root = xml.First("p:sldLayout");
    ASSERT_TRUE(root) << k;
    EXPECT_EQ(AttributeNames(root),
              (std::vector<std::string>{"xmlns:a", "xmlns:r", "xmlns:p", "type", "preserve"}));
    EXPECT_EQ(Attr(root, "type"), layout.type);
    EXPECT_EQ(Attr(root, "preserve"), "1");
    EXPECT_EQ(Attr(xml.First("p:sldLayout/p:cSld"), "name"), layout.name);
    EXPECT_TRUE(xml.First("p:sldLayout/p:clrMapOvr/a:masterClrMapping"));
    std::vector<std::string> placeholders = layout.placeholders;
    // The date, footer and slide number come last in each layout, with the same indices 10 to 12
    // whatever stands before them. The blank layout therefore still has three shapes.
    for (const char* footer : {"dt/10", "ftr/11", "sldNum/12"}) placeholders.push_back(footer);
    auto shapes = xml.All("p:sldLayout/p:cSld/p:spTree/p:sp");
    ASSERT_EQ(shapes.size(), placeholders.size()) << k;
    for (size_t i = 0; i < shapes.size(); ++i) {
      auto* properties = ParsedXml::Below(shapes[i], "p:nvSpPr/p:cNvPr").front();
      auto* placeholder = ParsedXml::Below(shapes[i], "p:nvSpPr/p:nvPr/p:ph").front();
      // Shape ids start at 2 while the numbers in the names start at 1: the first shape has id 2
      // and a name ending in "1".
      EXPECT_EQ(Attr(properties, "id"), std::to_string(i + 2)) << k;
      std::string name = Attr(properties, "name");
      // Takes what follows the last space. In a name without a space, rfind gives npos, adding 1
      // wraps to 0, and the whole name is compared.
      EXPECT_EQ(name.substr(name.rfind(' ') + 1), std::to_string(i + 1)) << k << name;
      // A missing part leaves its side of the slash empty: "title/" has a type and no index, "/1"
      // an index and no type, which the schema reads as an object placeholder.
      EXPECT_EQ(Attr(placeholder, "type") + "/" + Attr(placeholder, "idx"), placeholders[i]) << k;
    }
  }
}

TEST(StoredTemplates, ThemeNamesItsColoursAndFonts) {
  ParsedXml theme(Text(StoredTemplate::kTheme));
  auto* root = theme.First("a:theme");
  ASSERT_TRUE(root);
  EXPECT_EQ(AttributeNames(root), (std::vector<std::string>{"xmlns:a", "name"}));
  EXPECT_EQ(Attr(root, "name"), "Office 主题");
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a:themeElements", "a:objectDefaults", "a:extraClrSchemeLst"}));
  // This stored blue is what a presentation keeps when no link colour is set, the first case of
  // HyperlinkColourRule.
  EXPECT_EQ(Attr(theme.First("a:theme/a:themeElements/a:clrScheme/a:hlink/a:srgbClr"), "val"), "0000FF");
  EXPECT_EQ(Attr(theme.First("a:theme/a:themeElements/a:clrScheme/a:accent1/a:srgbClr"), "val"), "4F81BD");
  for (const char* font : {"majorFont", "minorFont"}) {
    std::string path = std::string("a:theme/a:themeElements/a:fontScheme/a:") + font;
    EXPECT_EQ(Attr(theme.First(path + "/a:latin"), "typeface"), "Calibri");
    EXPECT_EQ(theme.All(path + "/a:font").size(), 29u);
  }
  // Shapes refer to these styles by their position in the list, and the DrawingML schema asks for
  // at least three entries in each.
  for (const char* list : {"a:fillStyleLst", "a:lnStyleLst", "a:effectStyleLst", "a:bgFillStyleLst"}) {
    auto styles = theme.All(std::string("a:theme/a:themeElements/a:fmtScheme/") + list);
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(ChildNames(styles[0]).size(), 3u) << list;
  }
}

TEST(StoredTemplates, ParsedPartsKeepTheStoredAttributesAndDropTheFormatting) {
  auto package = CreatePptxPackage(Wide(ScratchDir()));
  // The chain stops at the first failure, so a null package is never dereferenced and the theme is
  // loaded only after the templates.
  ASSERT_TRUE(package && package->LoadTemplates() && package->LoadThemeTemplate());
  // The parts are read back from the folder below, so they have to be saved first.
  ASSERT_TRUE(package->SaveParts());
  std::string folder = Narrow(package->GetFolder());
  std::string master = ReadText(folder + "/ppt/slideMasters/slideMaster1.xml");
  ParsedXml parsed(master);
  // The exact list shows that the stored attributes became the root's own, with each namespace
  // declared once.
  EXPECT_EQ(AttributeNames(parsed.First("p:sldMaster")),
            (std::vector<std::string>{"xmlns:a", "xmlns:r", "xmlns:p"}));
  EXPECT_EQ(parsed.All("p:sldMaster/p:sldLayoutIdLst/p:sldLayoutId").size(), 11u);
  // The part is the printer's indented form of the same tree.
  EXPECT_EQ(master.find("\n  <"), std::string::npos);
  ParsedXml layout7(ReadText(folder + "/ppt/slideLayouts/slideLayout7.xml"));
  EXPECT_EQ(Attr(layout7.First("p:sldLayout"), "type"), "blank");
  // The three shapes are the date, footer and slide number; the blank layout has no placeholder of
  // its own.
  EXPECT_EQ(layout7.All("p:sldLayout/p:cSld/p:spTree/p:sp").size(), 3u);
  ParsedXml theme(ReadText(folder + "/ppt/theme/theme1.xml"));
  EXPECT_EQ(AttributeNames(theme.First("a:theme")), (std::vector<std::string>{"xmlns:a", "name"}));
  EXPECT_EQ(Value(theme.First("a:theme/a:themeElements/a:fontScheme/a:majorFont/a:font")).size(), 0u);
  EXPECT_EQ(LintFolder(folder), "");
}

TEST(EmbeddedXml, ParseRules) {
  CXmlDocument document;
  CXmlNode root = CXmlNode::NewElement(&document, "p:sld");
  // Hangs the root under the document node. The calls below all work on this one root, so each
  // expected print includes what the earlier calls left.
  CXmlNode(&document, document.GetNode()).AppendChild(root.GetNode());
  root.SetAttributeString("old", "1");
  root.AddChild("p:kept");
  // Malformed text: nothing changes.
  EXPECT_FALSE(ParseEmbeddedXml(root, "<p:sld a=\"1\"><p:x></p:sld>"));
  // The old attribute and the kept child both survive, so a failed parse leaves no half-applied
  // change.
  EXPECT_EQ(PrintToString(root.GetNode()), "<p:sld old=\"1\">\n\t<p:kept/>\n</p:sld>\n");
  // No element of the root's name: nothing changes.
  EXPECT_TRUE(ParseEmbeddedXml(root, "<p:sldLayout b=\"2\"><p:y/></p:sldLayout>"));
  // Names are compared whole: p:sldLayout begins with p:sld but is not taken. The call still
  // returns true because the text could be read, so true does not mean that anything was added.
  EXPECT_EQ(PrintToString(root.GetNode()), "<p:sld old=\"1\">\n\t<p:kept/>\n</p:sld>\n");
  // Byte-order mark skipped, the first element of the name taken, its
  // attributes replacing the root's, children appended, whitespace
  // dropped, entities read.
  EXPECT_TRUE(ParseEmbeddedXml(root,
                               "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<p:other/>\n"
                               "<p:sld a=\"1\" b=\"x&amp;y\">\n  <p:c>\n    <a:t>t &lt; u</a:t>\n  </p:c>\n</p:sld>"
                               "<p:sld z=\"9\"/>"));
  // The attribute old is gone, while p:kept stays ahead of the appended p:c. The second p:sld,
  // with z, leaves no trace. The entities were decoded on reading and are escaped again by the
  // printer, which indents with tabs.
  EXPECT_EQ(PrintToString(root.GetNode()),
            "<p:sld a=\"1\" b=\"x&amp;y\">\n\t<p:kept/>\n\t<p:c>\n\t\t<a:t>t &lt; u</a:t>\n\t</p:c>\n</p:sld>\n");
  CXmlNode none;
  // A node without an element is refused even though the text is well formed.
  EXPECT_FALSE(ParseEmbeddedXml(none, "<p:sld/>"));
}

// The theme keeps the last non-black link colour; black only when it came
// first.
TEST(StoredTemplates, HyperlinkColourRule) {
  // Each case lists the colours in the order they are set. Red then black stays FF0000, black then
  // blue becomes 0000FF, and of two non-black colours the later wins: 16, 32, 48 is 102030 in
  // hexadecimal.
  struct Case {
    std::vector<std::array<uint8_t, 3>> colors;
    std::string expected;
  } cases[] = {
      {{}, "0000FF"},
      {{{255, 0, 0}, {0, 0, 0}}, "FF0000"},
      {{{0, 0, 0}, {0, 0, 255}}, "0000FF"},
      {{{0, 0, 0}}, "000000"},
      {{{1, 2, 3}, {16, 32, 48}}, "102030"},
  };
  for (const Case& c : cases) {
    // Each case needs a new package, because the rule depends on the colours the theme was given
    // before.
    auto package = CreatePptxPackage(Wide(ScratchDir()));
    ASSERT_TRUE(package && package->LoadTemplates() && package->LoadThemeTemplate());
    // Relies on the theme being the first part in the list after loading; with another part there
    // the cast gives null and the assertion below ends the test.
    auto theme = std::dynamic_pointer_cast<COpcThemePart>(package->CopyPartList().front());
    ASSERT_TRUE(theme);
    for (auto& color : c.colors) theme->SetHyperlinkColor(color[0], color[1], color[2]);
    // Prints the theme's tree from memory, so the colour can be checked without saving the
    // package.
    ParsedXml xml(PrintToString(theme->GetTheme()->GetNode()));
    EXPECT_EQ(Attr(xml.First("a:theme/a:themeElements/a:clrScheme/a:hlink/a:srgbClr"), "val"), c.expected);
  }
}

}  // namespace
