// The printed form of XML parts, writing over a stream's tail, and the XML
// character rule: whatever bytes a value holds, the part stays well-formed.

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <sstream>
#include <string>

#include "tests/writers/ooxml/xml_test_util.h"
#include "writers/ooxml/xml_node.h"
#include "writers/ooxml/xml_printer.h"

namespace {

using vantrel::testing::AllByteValues;
using vantrel::testing::CheckWellFormed;
using vantrel::testing::PrintToString;

// The whole text goes in as the name of a processing-instruction node with an empty value. The
// printer puts a space between name and value, which is why the expected strings have a space
// before the closing question mark.
constexpr char kDeclaration[] = "xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"";

// A document with the declaration node first, as every package part has.
XmlNodeRecord* AddDeclaration(CXmlDocument& doc) {
  XmlNodeRecord* pi = doc.NewNode(kXmlNodePi, kDeclaration, "");
  doc.GetNode()->append_node(pi);
  return pi;
}

CXmlNode AddRoot(CXmlDocument& doc, const char* name) {
  // NewElement leaves the node outside the tree and append_node puts it last, so a test that wants
  // the declaration on top calls AddDeclaration first.
  CXmlNode root = CXmlNode::NewElement(&doc, name);
  doc.GetNode()->append_node(root.GetNode());
  return root;
}

TEST(XmlPrinter, DocumentForm) {
  CXmlDocument doc;
  AddDeclaration(doc);
  CXmlNode types = AddRoot(doc, "Types");
  types.SetAttributeString("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types");
  CXmlNode def = CXmlNode::FromNode(&doc, types.AddChild("Default"));
  def.SetAttributeString("Extension", "rels");
  def.SetAttributeString("ContentType", "application/xml");
  // The document node prints one line feed of its own after the root's, hence the empty last line,
  // which a print of a single element does not have.
  EXPECT_EQ(PrintToString(doc.GetNode()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
            "\t<Default Extension=\"rels\" ContentType=\"application/xml\"/>\n"
            "</Types>\n"
            "\n");
}

TEST(XmlPrinter, ValuesTextNodesAndChildren) {
  struct Case {
    const char* label;
    void (*build)(CXmlDocument&, CXmlNode&);
    const char* printed;
  } cases[] = {
      {"empty", [](CXmlDocument&, CXmlNode&) {}, "<e/>\n"},
      {"own value", [](CXmlDocument& d, CXmlNode& e) { e = CXmlNode::NewElement(&d, "e", "v"); },
       "<e>v</e>\n"},
      {"value hidden by children",
       [](CXmlDocument& d, CXmlNode& e) {
         // The value given to NewElement belongs to the element itself and is not a text node.
         // Once the element has a child, the children print in its place and v disappears.
         e = CXmlNode::NewElement(&d, "e", "v");
         e.AddChild("c");
       },
       "<e>\n\t<c/>\n</e>\n"},
      {"one text node inline", [](CXmlDocument&, CXmlNode& e) { e.SetValue("t"); }, "<e>t</e>\n"},
      {"two text nodes on two lines",
       [](CXmlDocument&, CXmlNode& e) {
         // SetValue adds a text node and keeps the earlier one. A lone text node prints on the
         // line of its tags; with two, each takes an indented line, which adds whitespace to the
         // element's content.
         e.SetValue("one");
         e.SetValue("two");
       },
       "<e>\n\tone\n\ttwo\n</e>\n"},
      {"nested",
       [](CXmlDocument& d, CXmlNode& e) {
         CXmlNode c = CXmlNode::FromNode(&d, e.AddChild("c"));
         c.AddChildWithValue("g", "x");
         c.SetValue("y");
       },
       "<e>\n\t<c>\n\t\t<g>x</g>\n\t\ty\n\t</c>\n</e>\n"},
      {"quotes",
       [](CXmlDocument&, CXmlNode& e) {
         // The value decides its delimiter: single quotes if it holds a double quote, double
         // quotes otherwise. With both kinds inside, single quotes are used and just the
         // apostrophe is escaped. Text nodes escape both kinds, as the last case shows.
         e.SetAttributeString("a", "say \"hi\"");
         e.SetAttributeString("b", "it's");
         e.SetAttributeString("c", "\"'");
       },
       "<e a='say \"hi\"' b=\"it's\" c='\"&apos;'/>\n"},
      {"markup", [](CXmlDocument&, CXmlNode& e) { e.SetAttributeString("a", "x&y<z>"); },
       "<e a=\"x&amp;y&lt;z&gt;\"/>\n"},
      {"text markup", [](CXmlDocument&, CXmlNode& e) { e.SetValue("a<b & \"c\" 'd'"); },
       "<e>a&lt;b &amp; &quot;c&quot; &apos;d&apos;</e>\n"},
  };
  for (const auto& c : cases) {
    CXmlDocument doc;
    CXmlNode e = CXmlNode::NewElement(&doc, "e");
    c.build(doc, e);
    EXPECT_EQ(PrintToString(e.GetNode()), c.printed) << c.label;
  }
}

TEST(XmlPrinter, OtherNodeTypesOfParsedDocuments) {
  // rapidxml parses in place, so the nodes point into this string, and it is declared before the
  // document to outlive it. Non-destructive parsing writes no terminators, so the printer has to
  // go by the stored sizes: a name read up to a NUL would run on through the rest of the source.
  std::string source =
      "<?xml version=\"1.0\"?><!DOCTYPE r><r><!--note--><![CDATA[a<b]]><?pi go?></r>";
  CXmlDocument doc;
  doc.GetLibraryDocument()->parse<rapidxml::parse_full | rapidxml::parse_non_destructive>(
      source.data());
  EXPECT_EQ(PrintToString(doc.GetNode()),
            "<?xml version=\"1.0\"?>\n<!DOCTYPE r>\n<r>\n\t<!--note-->\n\t<![CDATA[a<b]]>\n"
            "\t<?pi go?>\n</r>\n\n");
}

TEST(XmlPrinter, ChildrenPrintWithoutIndentation) {
  CXmlDocument doc;
  CXmlNode body = CXmlNode::NewElement(&doc, "w:body");
  // Depth counts from the printed children: w:p starts without a tab and w:r below it gets one.
  CXmlNode(&doc, body.AddChild("w:p")).AddChild("w:r");
  body.AddChild("w:p");
  std::ostringstream out;
  std::vector<char> buffer;
  PrintXmlChildren(out, body.GetNode(), buffer);
  EXPECT_EQ(out.str(), "<w:p>\n\t<w:r/>\n</w:p>\n<w:p/>\n");
}

// A root's children printed one by one between its start and end tag, at
// depth 1, give the bytes of the whole document's print: nested children,
// text, values, attributes with quotes and the document's last line feed.
TEST(XmlPrinter, PiecesAddUpToTheWholePrint) {
  CXmlDocument doc;
  XmlNodeRecord* pi = AddDeclaration(doc);
  CXmlNode root = AddRoot(doc, "hs:sec");
  root.SetAttributeString("xmlns:hp", "urn:x");
  root.SetAttributeString("q", "say \"hi\" & <go>");
  CXmlNode p(&doc, root.AddChild("hp:p"));
  CXmlNode run(&doc, p.AddChild("hp:run"));
  CXmlNode(&doc, run.AddChildWithValue("hp:t", "a < b")).SetAttributeInt("n", 1);
  CXmlNode(&doc, run.AddChild("hp:t")).AppendText("x");
  CXmlNode(&doc, CXmlNode(&doc, run.AddChild("hp:ctrl")).AddChild("hp:colPr")).AddChild("deep");
  root.AddChild("hp:p");
  CXmlNode(&doc, root.AddChild("hp:p")).SetValue("text");

  std::vector<char> pieces;
  // The pieces must come in document order with matching depths, 0 for the declaration and the
  // root's tags, 1 for the children. Each ends with its own line feed, so the one pushed last
  // stands for the extra line feed of a document print.
  AppendXmlNodeAt(pieces, pi, 0);
  AppendXmlStartTag(pieces, root.GetNode(), 0);
  for (XmlNodeRecord* child = root.GetNode()->first_node(); child; child = child->next_sibling())
    AppendXmlNodeAt(pieces, child, 1);
  AppendXmlEndTag(pieces, root.GetNode(), 0);
  pieces.push_back('\n');
  EXPECT_EQ(std::string(pieces.begin(), pieces.end()), PrintToString(doc.GetNode()));

  std::vector<char> nested;
  AppendXmlNodeAt(nested, run.GetNode(), 2);
  // Two tabs, eight characters of tag and a line feed make 11 bytes; the end tag has a slash more,
  // so 12.
  EXPECT_EQ(std::string(nested.begin(), nested.begin() + 11), "\t\t<hp:run>\n");
  EXPECT_EQ(std::string(nested.end() - 12, nested.end()), "\t\t</hp:run>\n");
  std::vector<char> none;
  // A null node adds nothing, not even the tab for depth 1.
  AppendXmlStartTag(none, nullptr, 1);
  AppendXmlEndTag(none, nullptr, 1);
  AppendXmlNodeAt(none, nullptr, 1);
  EXPECT_TRUE(none.empty());
}

TEST(XmlPrinter, WritingOverTheTail) {
  CXmlDocument doc;
  CXmlNode p = CXmlNode::NewElement(&doc, "p");
  std::vector<char> buffer;

  std::stringstream stream;
  stream << std::string(100, '.');
  // Writing starts 26 bytes before the end, at offset 74. The print takes 5 bytes, so 21 of the
  // old dots remain: the tail is overwritten, not cut off.
  EXPECT_TRUE(PrintXmlNodeOverTail(stream, p.GetNode(), buffer, 26));
  EXPECT_EQ(stream.str(), std::string(74, '.') + "<p/>\n" + std::string(21, '.'));

  std::stringstream appended;
  appended << "abc";
  PrintXmlNodeOverTail(appended, p.GetNode(), buffer, 0);
  // A tail of 0 appends. This call adds two tabs and a line feed around the given text, while the
  // node print before it starts without indentation.
  WriteXmlTextOverTail(appended, "</w:body>", 0);
  EXPECT_EQ(appended.str(), "abc<p/>\n\t\t</w:body>\n");

  // A tail longer than the stream fails the stream and writes nothing more.
  std::stringstream shortStream;
  shortStream << "xy";
  PrintXmlChildrenOverTail(shortStream, p.GetNode(), buffer, 5);
  // A tail of 0 would fit any stream; nothing is written here because the stream is still in its
  // failed state.
  WriteXmlTextOverTail(shortStream, "z", 0);
  EXPECT_TRUE(shortStream.fail());
  EXPECT_EQ(shortStream.str(), "xy");

  std::stringstream closing;
  closing << "<w:body/>";
  // The old tag is 9 bytes long, so writing starts at offset 0 and the 11 new bytes cover it
  // fully.
  WriteXmlTextOverTail(closing, "<w:body>", 9);
  EXPECT_EQ(closing.str(), "\t\t<w:body>\n");
}

TEST(XmlPrinter, BufferIsLentAndEmptied) {
  CXmlDocument doc;
  CXmlNode p = CXmlNode::NewElement(&doc, "p");
  std::ostringstream out;
  std::vector<char> small;
  PrintXmlNode(out, p.GetNode(), small);
  // A buffer without storage is grown to the printer's capacity, and a larger one keeps its own.
  // Both come back empty with their storage, ready for the next print.
  EXPECT_EQ(small.capacity(), kXmlPrintBufferCapacity);
  EXPECT_TRUE(small.empty());
  std::vector<char> large;
  large.reserve(65536);
  PrintXmlNode(out, p.GetNode(), large);
  EXPECT_EQ(large.capacity(), 65536u);
  EXPECT_TRUE(large.empty());
  EXPECT_EQ(out.str(), "<p/>\n<p/>\n");
}

// Bad UTF-8 gives one U+FFFD per broken sequence, not per byte. E2 82 before x is the start of one
// character and gives one; F4 90 80 80 gives four, because 90 cannot follow F4 and each byte then
// stands alone. Encoded characters that XML forbids, and surrogates, vanish without a replacement.
TEST(XmlPrinter, HostileCharactersAndBadUtf8) {
  struct Case {
    const char* label;
    std::string value;
    // The length 5 keeps the NUL and the b behind it. The surrogate case splits its literal
    // because b would otherwise be read as a further hex digit of the escape.
    std::string printed;
  } cases[] = {
      {"C0 controls go", std::string("a\x01\x1F\0b", 5), "ab"},
      {"tab, LF, CR stay", "a\t\n\rb", "a\t\n\rb"},
      {"two-byte", "\xC3\xA9", "\xC3\xA9"},
      {"four-byte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"truncated lead", "a\xC3", "a\xEF\xBF\xBD"},
      {"stray continuation", "\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"truncated three-byte", "\xE2\x82x", "\xEF\xBF\xBDx"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"encoded surrogate goes", "a\xED\xA0\x80" "b", "ab"},
      {"U+FFFE and U+FFFF go", "\xEF\xBF\xBE\xEF\xBF\xBFz", "z"},
      {"U+FFFD stays", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
      {"C1 stays", "\xC2\x85", "\xC2\x85"},
  };
  for (const Case& c : cases) {
    CXmlDocument doc;
    CXmlNode e = CXmlNode::NewElement(&doc, "e");
    e.SetValue(c.value);
    EXPECT_EQ(PrintToString(e.GetNode()), "<e>" + c.printed + "</e>\n") << c.label;
    CXmlNode a = CXmlNode::NewElement(&doc, "a");
    a.SetAttributeString("v", c.value);
    EXPECT_EQ(PrintToString(a.GetNode()), "<a v=\"" + c.printed + "\"/>\n") << c.label;
  }
}

TEST(XmlPrinter, HostileBytesInEveryValueGiveAWellFormedPart) {
  std::string bytes = AllByteValues();
  CXmlDocument doc;
  AddDeclaration(doc);
  CXmlNode root = AddRoot(doc, "r");
  // Every byte alone, as text and as attribute, and all bytes in one run.
  for (int b = 0; b < 256; ++b) {
    CXmlNode item = CXmlNode::FromNode(&doc, root.AddChild("b"));
    item.SetAttributeString("v", bytes.substr(static_cast<size_t>(b), 1));
    item.SetValue(bytes.substr(static_cast<size_t>(b), 1));
  }
  // In ascending order no byte from C2 up is followed by a continuation byte, so the 128 bytes
  // from 80 up form no valid character in this run.
  root.AddChildWithValue("all", bytes);
  root.SetAttributeString("all", bytes);
  // Every wide value from U+0000 to U+FFFF, lone surrogates included, and a
  // few beyond the last code point.
  std::wstring wide;
  for (int c = 0; c <= 0xFFFF; ++c) wide.push_back(static_cast<wchar_t>(c));
  wide.push_back(static_cast<wchar_t>(0x10FFFF));
  wide.push_back(static_cast<wchar_t>(0x110000));
  CXmlNode(&doc, root.AddChild("wide")).SetAttributeW("v", wide);
  auto result = CheckWellFormed(PrintToString(doc.GetNode()));
  EXPECT_EQ(result.exitCode, 0) << result.messages;
}

TEST(XmlPrinter, LargeRunsStayWhole) {
  CXmlDocument doc;
  AddDeclaration(doc);
  CXmlNode root = AddRoot(doc, "r");
  std::string run;
  for (int i = 0; i < (1 << 20); ++i) run.push_back(static_cast<char>('a' + i % 26));
  // The forbidden character sits inside the run, so the text on both sides of it has to close up:
  // 1048576 characters go in and 1048575 come out.
  run[500000] = '\x02';
  root.AddChildWithValue("t", run);
  std::string printed = PrintToString(doc.GetNode());
  std::string kept = run;
  kept.erase(500000, 1);
  EXPECT_EQ(printed, std::string("<?") + kDeclaration + " ?>\n<r>\n\t<t>" + kept + "</t>\n</r>\n\n");
  auto result = CheckWellFormed(printed);
  EXPECT_EQ(result.exitCode, 0) << result.messages;
}

}  // namespace
