/*
 * Checks the HWPX element tree: typed attributes, child handling, XML output and input, and the
 * factory that builds nodes from parsed XML. Attributes are kept as wide text, so typed setters
 * and getters meet in that text and the tests compare it directly. Output goes through an escaping
 * step and is in places parsed again with TinyXML, to show that a reader gets the same values
 * back. Hostile input covers forbidden characters and very deep nesting.
 */
#include "writers/hwpx_iterator/model/hwpx_node.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <limits>
#include <sstream>
#include <memory>
#include <string>

#include "tests/writers/hwpx_iterator/model/node_print.h"
#include "writers/hwpx_iterator/model/hwpx_node_factory.h"
#include "writers/hwpx_iterator/model/hwpx_xml_output.h"
#include "writers/hwpx_iterator/model/owpml_namespaces.h"

namespace hwpx_iterator {
namespace {

using node_print::Print;
using node_print::PrintNode;

TEST(HwpxNode, AttributesPrintInNameOrderWithIdAtItsSortedPlace) {
  CHwpxIdItem node("hh:x", 3);
  node.SetAttribute("b", L"2");
  node.SetAttribute("a", L"1");
  node.SetAttributeInt("item", 5);
  // The id comes from the constructor and not from SetAttribute, yet it has to print in its sorted
  // place, between "b" and "item".
  EXPECT_EQ(Print(node), "<hh:x a=\"1\" b=\"2\" id=\"3\" item=\"5\" />");
}

// Numbers are written and read as the wide streams write and read them:
// each form checked against a stream.
TEST(HwpxNode, NumbersMatchTheStreamForms) {
  CHwpxNode node("n");
  // Streams write six significant digits by default, so 123456.7 becomes 123457 and very large or
  // small values use an exponent.
  for (float value : {0.12f, 1e30f, -1.5f, 0.0f, 123456.7f, 1e-7f}) {
    node.SetAttributeFloat("f", value);
    std::wostringstream stream;
    stream << value;
    EXPECT_EQ(node.GetAttributeString("f"), stream.str()) << value;
  }
  // The smallest int64_t has no positive counterpart, so a writer that negates first would
  // overflow.
  node.SetAttributeLong("l", std::numeric_limits<int64_t>::min());
  EXPECT_EQ(node.GetAttributeString("l"), std::to_wstring(std::numeric_limits<int64_t>::min()));
  // The fields print last to first with at least two hex digits and no masking: 0A, 00, then 1FF.
  node.SetAttributeColor("c", {0x1FF, 0, 0xA});
  EXPECT_EQ(node.GetAttributeString("c"), L"#0A001FF");
  // Leading blanks and a sign are accepted and reading stops at the first other character, so "
  // +12x" gives 12. 2147483648 is too big for the 32-bit getter, which answers 0, but fine for the
  // 64-bit one.
  for (const wchar_t* text : {L"12", L" +12x", L"-0", L"", L"-", L"x1", L"2147483647", L"2147483648",
                              L"-2147483648", L"-2147483649", L"9223372036854775807", L"9223372036854775808",
                              L"-9223372036854775808", L"\t-5 6"}) {
    node.SetAttribute("v", text);
    int32_t small = 0;
    int64_t large = 0;
    std::wistringstream smallStream(text), largeStream(text);
    smallStream >> small;
    largeStream >> large;
    // On overflow a stream stores the nearest limit and sets its fail flag; the getters answer 0
    // instead, hence the test of fail().
    EXPECT_EQ(node.GetAttributeInt("v"), smallStream.fail() ? 0 : small) << text;
    EXPECT_EQ(node.GetAttributeLong("v"), largeStream.fail() ? 0 : large) << text;
  }
}

TEST(HwpxNode, TypedSettersStoreTheirTexts) {
  CHwpxNode node("n");
  struct Case {
    const char* name;
    std::wstring expected;
  };
  node.SetAttributeBool("bool", true);
  // A byte is written as a number, so 65 gives "65" and not the letter A.
  node.SetAttributeByte("byte", 65);
  node.SetAttributeColor("c1", {0x56, 0x34, 0x12});
  node.SetAttributeColor("c2", {10, 11, 12});
  node.SetAttributeNoColor("none");
  node.SetAttributeFloat("f1", 0.12f);
  node.SetAttributeFloat("f2", 1000000.0f);
  node.SetAttributeShort("short", -7);
  node.SetWidthMm(0.1f);
  const Case cases[] = {{"bool", L"1"},          {"byte", L"65"},       {"c1", L"#123456"},
                        {"c2", L"#0C0B0A"},      {"none", L"#FFFFFFFF"}, {"f1", L"0.12"},
                        {"f2", L"1e+06"},        {"short", L"-7"},      {"width", L"0.1 mm"}};
  for (const Case& c : cases) EXPECT_EQ(node.GetAttributeString(c.name), c.expected) << c.name;
  // The width is stored with its unit, "0.1 mm", and read back without it.
  EXPECT_FLOAT_EQ(node.GetWidthMm(), 0.1f);
  node.SetAttribute("lc", L"#0c0b0a");
  EXPECT_EQ(node.GetAttributeColor("lc"), (HwpxColor{10, 11, 12}));
  // Missing digits count as zeros on the right: the lone 1 is the high digit of the first pair,
  // 0x10, which belongs to the last field.
  node.SetAttribute("short", L"#1");
  EXPECT_EQ(node.GetAttributeColor("short"), (HwpxColor{0, 0, 0x10}));
  node.SetAttribute("bad", L"x12");
  EXPECT_EQ(node.GetAttributeInt("bad"), 0);
  node.SetAttribute("lead", L"  42abc");
  EXPECT_EQ(node.GetAttributeInt("lead"), 42);
}

TEST(HwpxNode, AttributePathsSelectChildrenByTagAndIndex) {
  CHwpxNode root("r");
  auto first = std::make_shared<CHwpxNode>("c");
  first->SetAttribute("v", L"first");
  auto second = std::make_shared<CHwpxNode>("c");
  second->SetAttribute("v", L"second");
  auto inner = std::make_shared<CHwpxNode>("d");
  inner->SetAttributeInt("n", 9);
  second->AddChild(inner);
  root.AddChild(first);
  root.AddChild(second);
  // The last part of a path is the attribute and the parts before it are child tags. "?n" picks
  // the n-th child with that tag, counted from 0, and no number means the first.
  EXPECT_EQ(root.GetAttributeString("c/v"), L"first");
  EXPECT_EQ(root.GetAttributeString("c?1/v"), L"second");
  EXPECT_EQ(root.GetAttributeInt("c?1/d/n"), 9);
  // An index or tag that does not exist reads as an empty text rather than failing.
  EXPECT_EQ(root.GetAttributeString("c?2/v"), L"");
  EXPECT_EQ(root.GetAttributeString("x/v"), L"");
  CHwpxNode single("r");
  single.AddChild(std::make_shared<CHwpxNode>("c"));
  EXPECT_EQ(single.GetAttributeInt("c?1/v"), 0);
}

TEST(HwpxNode, ReplacingAddKeepsThePositionAndSameObjectChangesNothing) {
  CHwpxNode root("r");
  auto a = std::make_shared<CHwpxNode>("a");
  root.AddChild(a);
  root.AddChild(std::make_shared<CHwpxNode>("b"));
  auto a2 = std::make_shared<CHwpxNode>("a");
  a2->SetAttribute("v", L"2");
  // With true, the child of the same tag is replaced where it stands, so the order of siblings
  // survives. Adding the very same object again changes nothing, and a null child is ignored.
  root.AddChild(a2, true);
  ASSERT_EQ(root.Children().size(), 2u);
  EXPECT_EQ(root.GetChild(0), a2.get());
  root.AddChild(a2, true);
  EXPECT_EQ(root.Children().size(), 2u);
  root.AddChild(nullptr);
  EXPECT_EQ(root.Children().size(), 2u);
}

TEST(HwpxNode, TextGoesAfterElementChildrenAndSpacesPrintAsNbsp) {
  CHwpxNode node("hp:t");
  node.AddChild(std::make_shared<CHwpxNode>("a"));
  node.AddChild(std::make_shared<CHwpxNode>("b"));
  node.SetText(L"x y");
  ASSERT_EQ(node.Children().size(), 3u);
  EXPECT_TRUE(node.GetChild(2)->IsText());
  // Elements go on their own indented lines, but the text follows the last element directly; a
  // line break before it would become part of the content.
  EXPECT_EQ(Print(node), "<hp:t>\n    <a />\n    <b />x&#160;y\n</hp:t>");
  CHwpxNode empty("p");
  empty.AddTextChild(L"");
  // Empty text makes no child, so the element can still print in its short form.
  EXPECT_TRUE(empty.Children().empty());
}

TEST(HwpxXmlOutput, TextEscapingTable) {
  struct Case {
    const char* in;
    bool nbsp;
    const char* out;
  };
  // Ampersands are always escaped, so something that looks like a character reference stays
  // literal. The flag affects spaces alone; a line feed becomes a reference even when it is false.
  const Case cases[] = {
      {"a b", true, "a&#160;b"},
      {"a  b", true, "a&#160;&#160;b"},
      {" < ", true, "&#160;&lt;&#160;"},
      {"a b", false, "a b"},
      {"&#x41;", true, "&amp;#x41;"},
      {"line\nfeed", false, "line&#x0A;feed"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeXmlText(c.in, c.nbsp), c.out) << c.in;
}

TEST(HwpxXmlOutput, CdataPrintsOnItsOwnIndentedLine) {
  std::unique_ptr<TiXmlText> text(NewHwpxXmlText("a<b"));
  text->SetCDATA(true);
  // Depth 2 at four spaces a level makes the eight in front.
  EXPECT_EQ(PrintNode(text.get(), 2), "\n        <![CDATA[a<b]]>\n");
}

TEST(HwpxXmlOutput, HostileCharactersAreDroppedBeforeXml) {
  // A C0 control and a lone surrogate would make the file unreadable or
  // empty the whole text.
  std::wstring text = L"a";
  text.push_back(wchar_t(0x01));
  text.push_back(wchar_t(0xD800));
  text += L"\tb\u00e9";
  // The tab stays because XML 1.0 allows it, and U+00E9 becomes two UTF-8 bytes; the control
  // character and the surrogate vanish without cutting the text short.
  EXPECT_EQ(ToXmlUtf8(text), "a\tb\xC3\xA9");
  CHwpxNode node("n");
  node.SetAttribute("v", text);
  node.SetText(text);
  const std::string printed = Print(node);
  TiXmlDocument doc;
  // Parsing the output again is the real proof, since a single forbidden character could make a
  // reader reject the document.
  doc.Parse(printed.c_str());
  ASSERT_FALSE(doc.Error()) << printed;
  EXPECT_STREQ(doc.RootElement()->Attribute("v"), "a\tb\xC3\xA9");
}

TEST(HwpxXmlOutput, AttributeCharacterReferencesSurviveAsText) {
  CHwpxNode node("n");
  node.SetAttribute("v", L"&#x41;");
  const std::string printed = Print(node);
  TiXmlDocument doc;
  doc.Parse(printed.c_str());
  ASSERT_NE(doc.RootElement(), nullptr) << printed;
  // TinyXML's own encoder passes "&#x...;" through unchanged, which would read back as the letter
  // A; the value must come back as the six characters that were set.
  EXPECT_STREQ(doc.RootElement()->Attribute("v"), "&#x41;");
}

TEST(HwpxNode, ReadingKeepsValuesAlreadyInTheMap) {
  TiXmlDocument doc;
  doc.Parse("<x a=\"xml\" b=\"2\"><y/>text</x>");
  CHwpxNode node("x");
  node.SetAttribute("a", L"mine");
  // Reading fills gaps and does not overwrite: "a" keeps the value set before, while "b" comes
  // from the XML. The element and the text each become a child.
  ASSERT_TRUE(node.ReadXml(doc.RootElement()));
  EXPECT_EQ(node.GetAttributeString("a"), L"mine");
  EXPECT_EQ(node.GetAttributeString("b"), L"2");
  ASSERT_EQ(node.Children().size(), 2u);
  EXPECT_EQ(node.GetText(), L"text");
  EXPECT_FALSE(node.ReadXml(nullptr));
}

TEST(HwpxNode, EqualsIgnoresChildOrderAndLeavesOrderAlone) {
  CHwpxNode a("n"), b("n");
  a.AddChild(std::make_shared<CHwpxNode>("z"));
  a.AddChild(std::make_shared<CHwpxNode>("a"));
  b.AddChild(std::make_shared<CHwpxNode>("a"));
  b.AddChild(std::make_shared<CHwpxNode>("z"));
  EXPECT_TRUE(a.Equals(&b));
  // The two lists hold the same tags in opposite order and must still do so afterwards, so Equals
  // may not sort them in place.
  EXPECT_EQ(a.GetChild(0)->Tag(), "z");
  EXPECT_EQ(b.GetChild(0)->Tag(), "a");
  b.GetChild(1)->SetAttribute("k", L"1");
  EXPECT_FALSE(a.Equals(&b));
  EXPECT_FALSE(a.Equals(nullptr));
  CHwpxIdItem i1("t", 1), i2("t", 2);
  EXPECT_TRUE(i1.Equals(&i2));  // ids built in memory are not in the maps
  EXPECT_FALSE(i1.Equals(&a));
}

// Kind 0 stands for a tag that is not in the table, and a number without a tag gives an empty
// name.
TEST(HwpxNodeFactory, TagTable) {
  EXPECT_EQ(FindHwpxTagKind("hh:charPr"), 6);
  EXPECT_EQ(FindHwpxTagKind("hp:tbl"), 45);
  EXPECT_EQ(FindHwpxTagKind(""), 0);
  EXPECT_EQ(FindHwpxTagKind("hp:unknown"), 0);
  EXPECT_EQ(GetHwpxTagName(32), "hs:sec");
  EXPECT_EQ(GetHwpxTagName(46), "");
  EXPECT_EQ(GetHwpxTagName(99), "");
}

TEST(HwpxNodeFactory, UnknownAndPlainTagsKeepEverything) {
  TiXmlDocument doc;
  doc.Parse("<hp:rect a=\"1\"><hp:x b=\"2\"/>t</hp:rect>");
  std::unique_ptr<CHwpxNode> node = CreateHwpxNodeFromXml(doc.RootElement());
  ASSERT_TRUE(node);
  EXPECT_EQ(node->Tag(), "hp:rect");
  EXPECT_EQ(node->GetAttributeInt("a"), 1);
  // The nested element is reachable by path, so children of an element without special handling
  // are kept along with its attributes and text.
  EXPECT_EQ(node->GetAttributeInt("hp:x/b"), 2);
  EXPECT_EQ(node->GetText(), L"t");
  EXPECT_EQ(CreateHwpxNodeFromXml(nullptr), nullptr);
  std::unique_ptr<CHwpxNode> copy = node->Clone(nullptr);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->Equals(node.get()));
}

TEST(HwpxNodeFactory, HostileDeepNestingStopsAtTheDepthLimit) {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "<a>";
  for (int i = 0; i < 10000; ++i) text += "</a>";
  // Build the chain by hand: TinyXML's own parser recurses per level.
  TiXmlElement root("a");
  TiXmlElement* at = &root;
  // LinkEndChild takes ownership of the new element and returns it, so the loop can step down
  // without recursion.
  for (int i = 0; i < 10000; ++i) at = at->LinkEndChild(new TiXmlElement("a"))->ToElement();
  std::unique_ptr<CHwpxNode> node = CreateHwpxNodeFromXml(&root);
  ASSERT_TRUE(node);
  int depth = 0;
  // Follows the first child down to count levels; fewer than 10,000 shows that the factory cut the
  // chain.
  for (const CHwpxNode* n = node.get(); n && !n->Children().empty(); n = n->GetChild(0)) ++depth;
  EXPECT_LT(depth, 10000);
  // Writing and comparing also have to get through the shortened tree.
  std::unique_ptr<TiXmlNode> xml(node->ToXml());
  EXPECT_TRUE(xml);
  EXPECT_TRUE(node->Equals(node.get()));
}

TEST(OwpmlNamespaces, RootDeclarationsInOrder) {
  const char* expected[] = {"xmlns:ha", "xmlns:hp", "xmlns:hs",  "xmlns:hc", "xmlns:hh",
                            "xmlns:hhs", "xmlns:hm", "xmlns:hpf", "xmlns:dc", "xmlns:opf"};
  // Compares by position, since the declarations are expected in this order.
  for (size_t i = 0; i < 10; ++i) EXPECT_STREQ(kOwpmlRootNamespaces[i].attribute, expected[i]);
  EXPECT_STREQ(kOwpmlRootNamespaces[1].uri, "http://www.hancom.co.kr/hwpml/2011/paragraph");
  EXPECT_STREQ(kOwpmlRootNamespaces[7].uri, "http://www.hancom.co.kr/schema/2011/hpf");
  EXPECT_STREQ(kOwpmlRootNamespaces[9].uri, "http://www.idpf.org/2007/opf/");
  EXPECT_STREQ(kOwpmlVersionNs, "http://www.hancom.co.kr/hwpml/2011/version");
}

}  // namespace
}  // namespace hwpx_iterator
