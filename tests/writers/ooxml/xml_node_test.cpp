// The XML node handle: typed attributes in their lexical forms and ranges,
// readers, children in schema order, prefix rewrite, and handles without a
// node.

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/writers/ooxml/xml_test_util.h"
#include "writers/ooxml/xml_node.h"
#include "writers/ooxml/xml_printer.h"

namespace {

using vantrel::testing::PrintToString;

// The length goes along because names in a rapidxml tree need not end in a null character.
std::string NameOf(const XmlNodeRecord* node) { return std::string(node->name(), node->name_size()); }

// The element's attributes as name=value pairs, in list order.
std::string Attributes(const CXmlNode& node) {
  std::string text;
  // The handle must have a node, since GetNode() is dereferenced unchecked; a missing document
  // does no harm here.
  for (auto* a = node.GetNode()->first_attribute(); a; a = a->next_attribute()) {
    if (!text.empty()) text += ' ';
    text += std::string(a->name(), a->name_size()) + "=" + std::string(a->value(), a->value_size());
  }
  return text;
}

// Names of the children with their order keys: "a:1 b:0".
std::string Children(CXmlDocument& doc, const CXmlNode& node) {
  std::string text;
  // Text nodes are children too and have no name, so they show up as ":0".
  for (auto* c = node.GetNode()->first_node(); c; c = c->next_sibling()) {
    if (!text.empty()) text += ' ';
    // A child that was never given a key reads as 0, so the list cannot tell it from one added
    // with key 0.
    text += NameOf(c) + ":" + std::to_string(doc.GetOrderKey(c));
  }
  return text;
}

// One row of the setter table: set writes the attribute "v" on a new element, and expected is the
// text it must leave there. A null expected differs from an empty one: null means no attribute, ""
// an attribute with an empty value.
struct SetterCase {
  const char* label;
  std::function<void(CXmlNode&)> set;
  const char* expected;  // null: no attribute written
};

// Ranges are tested on the last value accepted and the first one refused, so a limit that moves by
// one fails here.
TEST(XmlNode, TypedSettersWriteTheSchemaForms) {
  // Hex widths pad but never cut: 65 in four digits is 0041, while 0x12345 keeps all five. Bits
  // are written highest first: 5 in four bits is 0101, width 0 gives an empty value, and width 40
  // stops at the 32 bits the number has. Floats and doubles print six decimals, so 1.5 becomes
  // 1.500000. An automatic color ignores its three components and writes auto. Range limits are
  // inclusive: font size 100 is written and 99 is not.
  const SetterCase cases[] = {
      {"string", [](CXmlNode& n) { n.SetAttributeString("v", "a b"); }, "a b"},
      {"wide", [](CXmlNode& n) { n.SetAttributeW("v", L"\u00e9\u4e2d"); }, "\xC3\xA9\xE4\xB8\xAD"},
      {"wchar", [](CXmlNode& n) { n.SetAttributeWChar("v", L'\u20ac'); }, "\xE2\x82\xAC"},
      {"int", [](CXmlNode& n) { n.SetAttributeInt("v", -42); }, "-42"},
      {"int min", [](CXmlNode& n) { n.SetAttributeIntAlt1("v", INT32_MIN); }, "-2147483648"},
      {"non-negative 0", [](CXmlNode& n) { n.SetAttributeNonNegative("v", 0); }, "0"},
      {"non-negative -1", [](CXmlNode& n) { n.SetAttributeNonNegative("v", -1); }, nullptr},
      {"uint", [](CXmlNode& n) { n.SetAttributeUInt("v", 4294967295u); }, "4294967295"},
      {"ulong", [](CXmlNode& n) { n.SetAttributeULong("v", UINT64_MAX); }, "18446744073709551615"},
      {"float 1.5", [](CXmlNode& n) { n.SetAttributeFloat("v", 1.5f); }, "1.500000"},
      {"float -0.25", [](CXmlNode& n) { n.SetAttributeFloat("v", -0.25f); }, "-0.250000"},
      {"float 12", [](CXmlNode& n) { n.SetAttributeFloat("v", 12.0f); }, "12.000000"},
      {"double", [](CXmlNode& n) { n.SetAttributeDouble("v", 13.5); }, "13.500000"},
      {"bool", [](CXmlNode& n) { n.SetAttributeBool("v", false); }, "false"},
      {"bool char", [](CXmlNode& n) { n.SetAttributeBoolChar("v", true); }, "t"},
      {"on off", [](CXmlNode& n) { n.SetAttributeOnOff("v", false); }, "off"},
      {"digit", [](CXmlNode& n) { n.SetAttributeDigit("v", 1); }, "1"},
      {"rel id", [](CXmlNode& n) { n.SetAttributeRelId("v", 12); }, "rId12"},
      {"uchar hex", [](CXmlNode& n) { n.SetAttributeUcharHex("v", 191); }, "BF"},
      {"uchar hex 5", [](CXmlNode& n) { n.SetAttributeUcharHex("v", 5); }, "05"},
      {"short hex", [](CXmlNode& n) { n.SetAttributeShortHex("v", 65); }, "0041"},
      {"short hex wide", [](CXmlNode& n) { n.SetAttributeShortHex("v", 0x12345); }, "12345"},
      {"short hex negative", [](CXmlNode& n) { n.SetAttributeShortHex("v", static_cast<uint32_t>(-1)); }, "FFFFFFFF"},
      {"long hex", [](CXmlNode& n) { n.SetAttributeLongHex("v", 6699); }, "00001A2B"},
      {"hex width", [](CXmlNode& n) { n.SetAttributeHexWidth("v", 0xAB, 6); }, "0000AB"},
      {"bits", [](CXmlNode& n) { n.SetAttributeBits("v", 5, 4); }, "0101"},
      {"bits 0", [](CXmlNode& n) { n.SetAttributeBits("v", 5, 0); }, ""},
      {"bits 40", [](CXmlNode& n) { n.SetAttributeBits("v", 0x80000001u, 40); }, "10000000000000000000000000000001"},
      {"hex color", [](CXmlNode& n) { n.SetAttributeHexColor("v", false, 255, 0, 128); }, "FF0080"},
      {"hex color #", [](CXmlNode& n) { n.SetAttributeHexColor("v", false, 1, 2, 3, "#"); }, "#010203"},
      {"hex color auto", [](CXmlNode& n) { n.SetAttributeHexColor("v", true, 255, 0, 128); }, "auto"},
      {"hex color 4", [](CXmlNode& n) { n.SetAttributeHexColor4("v", 0x10, 0x20, 0xA0, 0xFF, "x"); }, "x1020A0FF"},
      {"coordinate min", [](CXmlNode& n) { n.SetAttributeCoordinate("v", -27273042329600); }, "-27273042329600"},
      {"coordinate below", [](CXmlNode& n) { n.SetAttributeCoordinate("v", -27273042329601); }, nullptr},
      {"coordinate max", [](CXmlNode& n) { n.SetAttributeCoordinate("v", 27273042316900); }, "27273042316900"},
      {"coordinate above", [](CXmlNode& n) { n.SetAttributeCoordinate("v", 27273042316901); }, nullptr},
      {"positive coordinate -1", [](CXmlNode& n) { n.SetAttributePositiveCoordinate("v", -1); }, nullptr},
      {"positive coordinate 0", [](CXmlNode& n) { n.SetAttributePositiveCoordinate("v", 0); }, "0"},
      {"percentage max", [](CXmlNode& n) { n.SetAttributePositiveFixedPercentage("v", 100000); }, "100000"},
      {"percentage above", [](CXmlNode& n) { n.SetAttributePositiveFixedPercentage("v", 100001); }, nullptr},
      {"percentage -1", [](CXmlNode& n) { n.SetAttributePositiveFixedPercentage("v", -1); }, nullptr},
      {"spacing max", [](CXmlNode& n) { n.SetAttributeTextSpacingPoint("v", 158400); }, "158400"},
      {"spacing above", [](CXmlNode& n) { n.SetAttributeTextSpacingPoint("v", 158401); }, nullptr},
      {"text point min", [](CXmlNode& n) { n.SetAttributeTextPoint("v", -400000); }, "-400000"},
      {"text point above", [](CXmlNode& n) { n.SetAttributeTextPoint("v", 400001); }, nullptr},
      {"font size 99", [](CXmlNode& n) { n.SetAttributeTextFontSize("v", 99); }, nullptr},
      {"font size 100", [](CXmlNode& n) { n.SetAttributeTextFontSize("v", 100); }, "100"},
      {"font size above", [](CXmlNode& n) { n.SetAttributeTextFontSize("v", 400001); }, nullptr},
  };
  for (const SetterCase& c : cases) {
    // A new document and element for each row, so no "v" is left over from the row before.
    CXmlDocument doc;
    CXmlNode node = CXmlNode::NewElement(&doc, "e");
    c.set(node);
    // The pointer is tested, not the text: the "bits 0" row expects "" and so compares with "v=".
    if (c.expected) {
      EXPECT_EQ(Attributes(node), std::string("v=") + c.expected) << c.label;
    } else {
      EXPECT_EQ(Attributes(node), "") << c.label;
      // An earlier value survives a value out of range.
      node.SetAttributeString("v", "old");
      // Setting an attribute again takes the old one out, so the range must be checked before that
      // step; checked later, a refused value would cost the element its "old".
      c.set(node);
      EXPECT_EQ(Attributes(node), "v=old") << c.label;
    }
  }
}

// Whatever w:val entries come before it, the last setter leaves a single one at the end of the
// list: neither "1" nor "dup" remains, and the untouched w:x is now first.
TEST(XmlNode, SettingAnAttributeAgainMovesItLast) {
  CXmlDocument doc;
  CXmlNode node = CXmlNode::NewElement(&doc, "w:b");
  node.SetAttributeString("w:val", "1");
  node.SetAttributeString("w:x", "2");
  node.SetAttribute("w:val", "dup", false);
  node.SetAttributeInt("w:val", 3);
  EXPECT_EQ(Attributes(node), "w:x=2 w:val=3");
}

// One bad unit must not cost the rest of the text: the characters around it are kept in each row.
// Stray surrogates vanish, while values beyond the Unicode range become U+FFFD, the bytes EF BF
// BD.
TEST(XmlNode, WideTextIsNeverLostAsAWhole) {
  // The pair D83D DE00 joins to U+1F600, the four bytes F0 9F 98 80. The literals are split before
  // b because b is a hex digit and would be read as part of the escape. The rows with 0x110000 and
  // -1 count on a 32-bit wchar_t; 16 bits could not hold such values.
  struct Case {
    std::wstring text;
    std::string utf8;
  } cases[] = {
      {L"a\xD83D\xDE00" L"b", "a\xF0\x9F\x98\x80" "b"},  // a UTF-16 pair is joined
      {L"a\xD800" L"b", "ab"},                            // a stray surrogate goes
      {L"a\xDC00", "a"},
      {std::wstring(L"a") + static_cast<wchar_t>(0x110000) + L"b", "a\xEF\xBF\xBD" "b"},
      {std::wstring(L"x") + static_cast<wchar_t>(-1), "x\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    CXmlDocument doc;
    CXmlNode node = CXmlNode::NewElement(&doc, "e");
    node.SetAttributeW("v", c.text);
    EXPECT_EQ(node.GetAttribute("v"), c.utf8);
  }
}

// Numbers are read as the C functions do it: leading blanks are skipped, reading stops at the
// first character that does not fit, and the rest is ignored. The default passed in stands for a
// missing attribute only, not for text without a number.
TEST(XmlNode, ReadersFollowTheCReadingRules) {
  CXmlDocument doc;
  CXmlNode node = CXmlNode::NewElement(&doc, "e");
  node.SetAttributeString("int", " 42px");
  node.SetAttributeString("none", "px");
  node.SetAttributeString("neg", "-17");
  node.SetAttributeString("huge", "99999999999");
  // In hex a character that is no digit counts as a zero digit and does not end the number: "1g"
  // is 1 * 16 + 0 = 16, where stopping at g would give 1.
  node.SetAttributeString("hex1", "1g");
  node.SetAttributeString("hex2", "FF");
  node.SetAttributeString("hex3", "");
  // More digits than the result can hold: the leading 1 is shifted out at the top and only the
  // last digit is left, so the value wraps to 1 and is not clamped.
  node.SetAttributeString("hexwrap", "10000000000000001");
  node.SetAttributeString("true", "true");
  node.SetAttributeString("one", "1");
  node.SetAttributeString("float", "  -1.5e2pt");
  node.SetAttributeString("plusfloat", "+0.25");
  // C3 opens a two-byte UTF-8 sequence, but "(" cannot continue it. The wide reader puts U+FFFD
  // for the C3 alone and keeps the "(".
  node.SetAttributeString("bad", "a\xC3(b");
  EXPECT_EQ(node.GetAttributeInt("int", 7), 42);
  // The attribute exists, so its lack of digits reads as 0 and the default 7 is not used; the next
  // line, with no attribute at all, gets the 7.
  EXPECT_EQ(node.GetAttributeInt("none", 7), 0);
  EXPECT_EQ(node.GetAttributeInt("missing", 7), 7);
  EXPECT_EQ(node.GetAttributeInt("neg", 7), -17);
  // Too large for 32 bits, so the result stops at the maximum, unlike the hex reader, which wraps.
  EXPECT_EQ(node.GetAttributeInt("huge", 7), INT32_MAX);
  // The sign is accepted and the value wraps: -17 becomes 4294967279.
  EXPECT_EQ(node.GetAttributeUInt("neg", 7), static_cast<uint32_t>(-17));
  EXPECT_EQ(node.GetAttributeUInt("missing", 7), 7u);
  EXPECT_EQ(node.GetAttributeHex("hex1"), 16u);
  EXPECT_EQ(node.GetAttributeHex("hex2"), 255u);
  EXPECT_EQ(node.GetAttributeHex("hex3"), 0u);
  EXPECT_EQ(node.GetAttributeHex("hexwrap"), 1u);
  EXPECT_EQ(node.GetAttributeHex("missing"), 0u);
  // The word form is not understood: "true" reads as false, and so does a missing attribute, while
  // "1" reads as true.
  EXPECT_FALSE(node.GetAttributeBool("true"));
  EXPECT_TRUE(node.GetAttributeBool("one"));
  EXPECT_FALSE(node.GetAttributeBool("missing"));
  EXPECT_FLOAT_EQ(node.GetAttributeFloat("float", 9), -150.0f);
  EXPECT_FLOAT_EQ(node.GetAttributeFloat("plusfloat", 9), 0.25f);
  EXPECT_FLOAT_EQ(node.GetAttributeFloat("none", 9), 0.0f);
  EXPECT_FLOAT_EQ(node.GetAttributeFloat("missing", 9), 9.0f);
  EXPECT_EQ(node.GetAttributeW("bad"), L"a\uFFFD(b");
  EXPECT_EQ(node.GetAttribute("missing"), "");

  // "int" was set first and heads the list, so reading through the record gives the same 42 as
  // reading by name.
  const XmlAttributeRecord* record = node.GetNode()->first_attribute();
  EXPECT_EQ(CXmlNode::GetAttributeInt(record, 0), 42);
  // The cast picks the overload that takes a record. A null record is treated like a missing
  // attribute and yields the default.
  EXPECT_EQ(CXmlNode::GetAttributeInt(static_cast<const XmlAttributeRecord*>(nullptr), 5), 5);
  EXPECT_EQ(XmlHexToInt(nullptr), 0u);

  CXmlNode valued = CXmlNode::NewElement(&doc, "t", "\xE4\xB8\xAD");
  EXPECT_EQ(valued.GetValueW(), L"\u4e2d");
}

// A keyed child goes in front of the first child whose key is greater, or to the end when there is
// none. Equal keys do not stop the walk, so children of one key keep the order they were added in.
TEST(XmlNode, OrderedChildrenLandAfterEqualKeys) {
  CXmlDocument doc;
  CXmlNode parent = CXmlNode::NewElement(&doc, "p");
  parent.AddChildOrdered("k1", false, 1);
  parent.AddChildOrdered("k3a", false, 3);
  parent.AddChildOrdered("k3b", false, 3);
  parent.AddChildOrdered("k5", false, 5);
  // The walk passes k1, k3a and k3b and stops at k5, the first key above 3, so new3 becomes the
  // last of the threes.
  parent.AddChildOrdered("new3", false, 3);
  EXPECT_EQ(Children(doc, parent), "k1:1 k3a:3 k3b:3 new3:3 k5:5");
  // Key 0 is ordered like the others: k1 is already greater, so the child goes to the front.
  parent.AddChildOrdered("zero", false, 0);
  parent.AddChildOrdered("seven", false, 7);
  EXPECT_EQ(Children(doc, parent), "zero:0 k1:1 k3a:3 k3b:3 new3:3 k5:5 seven:7");

  // Unkeyed children never stop the walk; a keyed child goes before the
  // first greater key wherever they stand.
  CXmlNode mixed = CXmlNode::NewElement(&doc, "m");
  mixed.AddChildOrdered("k4", false, 4);
  mixed.AddChild("plain");
  // k4 is the first greater key, so k2 goes before it. The 9 that follows finds no greater key and
  // lands at the end, behind the unkeyed child.
  mixed.AddChildOrdered("k2", false, 2);
  mixed.AddChildOrdered("k9", false, 9);
  EXPECT_EQ(Children(doc, mixed), "k2:2 k4:4 plain:0 k9:9");

  // Found children keep their place and key; unique replaces.
  EXPECT_EQ(mixed.GetOrAddChildOrdered("k4", 8), mixed.GetNode()->first_node()->next_sibling());
  // The old k4 with key 4 is taken out and a new one added with key 1, which puts it ahead of k2.
  // Unlike the lookup above, a unique add does not keep the old place.
  mixed.AddChildOrdered("k4", true, 1);
  EXPECT_EQ(Children(doc, mixed), "k4:1 k2:2 plain:0 k9:9");

  auto element = std::make_shared<CXmlNode>(CXmlNode::NewElement(&doc, "given"));
  // Only k9 has a key above 3. The unkeyed child just before it is walked past, so the element
  // lands between the two.
  mixed.InsertChildOrderedNode(element, false, 3);
  EXPECT_EQ(Children(doc, mixed), "k4:1 k2:2 plain:0 given:3 k9:9");
  // Neither a null pointer nor a handle without a node adds anything; the list below is the same
  // as before.
  mixed.InsertChildOrderedNode(nullptr, false, 3);
  mixed.InsertChildOrderedNode(std::make_shared<CXmlNode>(), false, 3);
  EXPECT_EQ(Children(doc, mixed), "k4:1 k2:2 plain:0 given:3 k9:9");
}

TEST(XmlNode, ChildLookupAndUniqueAdds) {
  CXmlDocument doc;
  CXmlNode parent = CXmlNode::NewElement(&doc, "p");
  XmlNodeRecord* first = parent.AddChild("x");
  parent.AddChild("y");
  XmlNodeRecord* last = parent.AddChildWithValue("x", "2");
  // The text becomes a data node among the children. It has no name, which is why FindChild("")
  // finds it.
  parent.SetValue("text");
  EXPECT_EQ(parent.FindChild("x"), first);
  EXPECT_EQ(parent.FindLastChild("x"), last);
  EXPECT_EQ(parent.GetChildren("x").size(), 2u);
  EXPECT_EQ(parent.FindChild("")->type(), rapidxml::node_data);
  EXPECT_EQ(parent.FindChild("z"), nullptr);
  EXPECT_EQ(parent.GetOrAddChild("y"), first->next_sibling());

  // Unique removes every "x" there is, the first and the last, before adding one at the end: x, y,
  // x, text becomes y, text, x.
  XmlNodeRecord* fresh = parent.AddChild("x", true);
  EXPECT_EQ(Children(doc, parent), "y:0 :0 x:0");
  EXPECT_EQ(parent.GetNode()->last_node(), fresh);
  // The old record can still be read because removal unlinks a node and does not free it.
  EXPECT_EQ(first->parent(), nullptr);  // removed nodes lose their parent

  XmlNodeRecord* before = parent.AddChildBefore(fresh, "w");
  EXPECT_EQ(before->next_sibling(), fresh);
  // Without a node to insert before, the child goes to the end.
  parent.AddChildWithValueBefore(nullptr, "end", "v");
  EXPECT_EQ(NameOf(parent.GetNode()->last_node()), "end");
  parent.RemoveChildren("x");
  EXPECT_EQ(Children(doc, parent), "y:0 :0 w:0 end:0");
  EXPECT_TRUE(parent.HasChildren());
}

TEST(XmlNode, ANodeWhoseChildrenWereRemovedHasNoLastChild) {
  // The XML library leaves a new node's last child unset: lookups from the
  // end of a node without children find nothing.
  CXmlDocument doc;
  CXmlNode parent = CXmlNode::NewElement(&doc, "p");
  EXPECT_EQ(LastChildOf(parent.GetNode()), nullptr);
  EXPECT_EQ(parent.FindLastChild("x"), nullptr);
  parent.AddChild("x");
  XmlNodeRecord* only = parent.AddChild("x");
  EXPECT_EQ(LastChildOf(parent.GetNode()), only);
  // The node did have a last child a moment ago. The answer must follow from there being no
  // children now, not from a pointer left behind by the removed ones.
  parent.RemoveChildren("x");
  EXPECT_FALSE(parent.HasChildren());
  EXPECT_EQ(LastChildOf(parent.GetNode()), nullptr);
  EXPECT_EQ(parent.FindLastChild("x"), nullptr);
  EXPECT_EQ(LastChildOf(nullptr), nullptr);
}

// Adding a node that already has a parent moves it: it is unlinked from the old place first, so it
// is never in two lists. A move that would put a node below itself must be refused, because the
// tree would then contain a loop and walks through it would not end.
TEST(XmlNode, AppendingMovesANodeAndRefusesCycles) {
  CXmlDocument doc;
  CXmlNode a = CXmlNode::NewElement(&doc, "a");
  CXmlNode b = CXmlNode::FromNode(&doc, a.AddChild("b"));
  CXmlNode c = CXmlNode::FromNode(&doc, b.AddChild("c"));
  EXPECT_EQ(c.AppendChild(a.GetNode()), nullptr);  // an ancestor
  EXPECT_EQ(c.AppendChild(c.GetNode()), nullptr);  // itself
  // The document node is the root of everything and cannot become a child; this is refused like
  // the two cases above.
  EXPECT_EQ(c.AppendChild(doc.GetNode()), nullptr);
  EXPECT_EQ(a.AppendChild(c.GetNode()), c.GetNode());  // moved out of b
  EXPECT_FALSE(b.HasChildren());
  EXPECT_EQ(Children(doc, a), "b:0 c:0");
  auto shared = std::make_shared<CXmlNode>(b);
  // shared is another handle on the same record as b, which is already a child of a. With no node
  // to insert before, it moves from the front to the end, and b, c becomes c, b.
  EXPECT_EQ(a.InsertChildBefore(nullptr, shared), b.GetNode());
  EXPECT_EQ(Children(doc, a), "c:0 b:0");
  EXPECT_EQ(a.AppendChildNode(nullptr), nullptr);
}

// A prefix is what stands before the first colon of an element's name. The rewrite replaces it, or
// adds one where there is none, and reports whether a name changed, except that an empty prefix
// reports success and changes nothing.
TEST(XmlNode, PrefixRewrite) {
  CXmlDocument doc;
  CXmlNode graphic = CXmlNode::NewElement(&doc, "a:graphic");
  CXmlNode data = CXmlNode::FromNode(&doc, graphic.AddChild("a:graphicData"));
  // The attribute has the same prefix as the elements, to show that the rewrite leaves attribute
  // names alone: a:uri is still there in the final print.
  data.SetAttributeString("a:uri", "u");
  data.SetValue("t");
  CXmlNode plain = CXmlNode::FromNode(&doc, graphic.AddChild("blip"));
  // Only the part before the first colon is the prefix, so this name becomes xdr:b:c and keeps its
  // second colon.
  CXmlNode twoColons = CXmlNode::FromNode(&doc, plain.AddChild("a:b:c"));

  std::string before = PrintToString(graphic.GetNode());
  EXPECT_TRUE(graphic.SetPrefixDeep(""));
  EXPECT_EQ(PrintToString(graphic.GetNode()), before);

  // Everything below graphic is renamed, but not graphic itself.
  graphic.SetChildrenPrefixDeep("p");
  EXPECT_EQ(NameOf(graphic.GetNode()), "a:graphic");
  EXPECT_EQ(NameOf(data.GetNode()), "p:graphicData");
  EXPECT_TRUE(graphic.SetPrefixDeep("xdr"));
  EXPECT_EQ(PrintToString(graphic.GetNode()),
            "<xdr:graphic>\n\t<xdr:graphicData a:uri=\"u\">t</xdr:graphicData>\n"
            "\t<xdr:blip>\n\t\t<xdr:b:c/>\n\t</xdr:blip>\n</xdr:graphic>\n");
  EXPECT_FALSE(twoColons.SetPrefix("xdr"));  // already so
  EXPECT_TRUE(twoColons.SetPrefix("q"));
  EXPECT_EQ(NameOf(twoColons.GetNode()), "q:b:c");
}

// A walk that called itself for each level would run out of stack on 300000 nested elements, so
// renaming must go through the tree without recursion. The shorter chain of 2000 levels is then
// printed.
TEST(XmlNode, DeepTreesNeedNoStack) {
  CXmlDocument doc;
  CXmlNode root = CXmlNode::NewElement(&doc, "d");
  CXmlNode node = root;
  for (int i = 0; i < 300000; ++i) node = CXmlNode::FromNode(&doc, node.AddChild("d"));
  EXPECT_TRUE(root.SetPrefixDeep("x"));
  // node is the deepest element, so its new name shows that the rename got all the way down.
  EXPECT_EQ(NameOf(node.GetNode()), "x:d");
  // Cut the chain to a depth whose indentation stays small, and print it.
  CXmlNode cut = root;
  // Indentation grows with the square of the depth: 2000 levels print about 4 million tabs, the
  // whole chain would print about 90 billion.
  for (int i = 0; i < 2000; ++i) cut = CXmlNode::FromNode(&doc, cut.GetNode()->first_node());
  // The children must be named with the new prefix, since the rename above has already changed "d"
  // to "x:d".
  cut.RemoveChildren("x:d");
  std::string printed = PrintToString(root.GetNode());
  EXPECT_EQ(printed.substr(0, 12), "<x:d>\n\t<x:d>");
  EXPECT_EQ(printed.substr(printed.size() - 8), "\n</x:d>\n");
}

// A handle may lack its document, its node or both. Writers then do nothing, functions that add a
// child return null, and readers answer as they do for a missing attribute or child.
TEST(XmlNode, HandlesWithoutNodeDoNothing) {
  CXmlDocument doc;
  CXmlNode empty;
  CXmlNode noNode(&doc, nullptr);
  // The temporary handle is gone after this line, but the element belongs to doc and stays valid.
  CXmlNode noDoc(nullptr, CXmlNode::NewElement(&doc, "e").GetNode());
  EXPECT_EQ(CXmlNode::NewElement(nullptr, "e").GetNode(), nullptr);
  for (CXmlNode* h : {&empty, &noNode}) {
    h->SetAttributeInt("a", 1);
    h->SetValue("x");
    EXPECT_EQ(h->AddChild("c"), nullptr);
    EXPECT_EQ(h->AddChildOrdered("c", true, 2), nullptr);
    EXPECT_EQ(h->FindChild("c"), nullptr);
    EXPECT_TRUE(h->GetChildren("c").empty());
    EXPECT_EQ(h->GetAttributeInt("a", 9), 9);
    EXPECT_EQ(h->GetAttribute("a"), "");
    EXPECT_FALSE(h->HasChildren());
    EXPECT_FALSE(h->SetPrefixDeep("p"));
    EXPECT_EQ(h->GetValueW(), L"");
  }
  // This handle has a real node, but without a document there is nothing to allocate an attribute
  // or child from, so the element stays as it was.
  noDoc.SetAttributeInt("a", 1);
  EXPECT_EQ(noDoc.AddChild("c"), nullptr);
  EXPECT_EQ(Attributes(noDoc), "");
}

}  // namespace

namespace {

// AppendXmlNode adds to the end of the buffer it is given, so an empty one yields the text of this
// node alone.
std::string PrintedNode(const CXmlNode& node) {
  std::vector<char> buffer;
  AppendXmlNode(buffer, node.GetNode());
  return std::string(buffer.begin(), buffer.end());
}

}  // namespace

// Texts kept as an element's own value print exactly as text nodes do.
TEST(XmlNode, AppendedTextPrintsLikeTextNodes) {
  // Empty texts stand alone, first and in the middle, the places where joining texts into one
  // value could print differently from separate text nodes, for instance <t/> against an open and
  // a close tag.
  const std::vector<std::vector<std::string>> cases = {{"a"}, {"a", "b"}, {"a", "", "c"}, {""}, {"", "b"}};
  for (const auto& texts : cases) {
    CXmlDocument doc;
    CXmlNode appended = CXmlNode::NewElement(&doc, "t");
    CXmlNode valued = CXmlNode::NewElement(&doc, "t");
    for (const std::string& text : texts) {
      // Both elements get the same texts in the same order, but by different ways: AppendText
      // grows the element's own value, while SetValue adds a text node on each call.
      appended.AppendText(text);
      valued.SetValue(text);
    }
    EXPECT_EQ(PrintedNode(appended), PrintedNode(valued)) << texts.size();
  }
}
