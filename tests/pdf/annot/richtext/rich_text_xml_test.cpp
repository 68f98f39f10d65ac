/*
 * Writes rich text documents as XHTML and reads XHTML back, mostly comparing through Summary,
 * which flattens paragraphs, spans and styles into one string. Reader cases go from text to
 * summary; writer cases compare the exact output, give some of it to xmllint and read it again.
 * Further tests cover style inheritance, reads that fail, very deep input and a fixture of real
 * annotation texts that must survive a second pass unchanged.
 */
#include "pdf/annot/richtext/rich_text_xml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "api/utf8_conversion.h"
#include "pdf/annot/richtext/css_style.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::RunTool;
using vantrel::testing::ScratchDir;
using vantrel::testing::ToolAvailable;

// Ends before the tag is closed, so a test can add ">" and content, or "/>" for a body without
// paragraphs.
constexpr char kBodyStart[] =
    "<?xml version=\"1.0\" ?><body xmlns=\"http://www.w3.org/1999/xhtml\" "
    "xmlns:xfa=\"http://www.xfa.org/schema/xfa-data/1.0/\" xfa:contentType=\"text/html\" "
    "xfa:APIVersion=\"Acrobat:15\" xfa:spec=\"2.0.2\"";

// Each paragraph becomes a pair of square brackets and each span "(text|css)" inside it, so a
// paragraph without spans prints "[]" and a span without style has nothing after the bar.
std::string Summary(const CRichTextDocument& document) {
  std::string out;
  for (const CRichTextParagraph& p : document.GetParagraphs()) {
    out += "[";
    for (const CRichTextSpan& s : p.GetSpans()) {
      std::string text;
      WideToUtf8(s.text.data(), s.text.size(), &text);
      out += "(" + text + "|" + ComposeCssStyleUtf8(s.style) + ")";
    }
    out += "]";
  }
  return out;
}

std::string Read(const std::string& xhtml) {
  CRichTextDocument document;
  // The word "false" keeps a refused read apart from a body without paragraphs, whose summary is
  // an empty string.
  if (!ParseRichTextUtf8(&document, xhtml)) return "false";
  return Summary(document);
}

bool XmllintAccepts(const std::string& xml) {
  std::string path = ScratchDir() + "/body.xml";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before xmllint opens it.
  std::ofstream(path, std::ios::binary) << xml;
  return RunTool({"xmllint", "--noout", path}).exitCode == 0;
}

TEST(RichTextXml, ComposesTheDocumentedExample) {
  CRichTextDocument document;
  CRichTextParagraph paragraph;
  CRichTextSpan hello;
  hello.style.SetFontSize(12);
  hello.style.SetFontWeight(1);
  hello.style.SetFontFamily(L"Arial");
  hello.text = L"Hello ";
  paragraph.AppendSpan(hello);
  // This span has no style, so it is written as bare text without a span element, and it still
  // reads back as a span of its own.
  CRichTextSpan world;
  world.text = L"world & co";
  paragraph.AppendSpan(world);
  document.AppendParagraph(paragraph);
  std::string xhtml = ComposeRichTextUtf8(document);
  EXPECT_EQ(xhtml, std::string(kBodyStart) +
                       "><p><span style=\"font-size: 12pt;font-weight: bold;font-family: Arial;\">Hello </span>"
                       "world &amp; co</p></body>");
  EXPECT_EQ(Read(xhtml), "[(Hello |font-size: 12pt;font-weight: bold;font-family: Arial;)(world & co|)]");
  EXPECT_TRUE(XmllintAccepts(xhtml));
}

TEST(RichTextXml, ReaderTable) {
  // The root must be body and every tag must match. Paragraphs are the p elements directly under
  // body, in either case; a div or loose text there is dropped. Text made only of white space
  // between two spans is dropped too, but " z" keeps its leading blank. A br becomes a span
  // holding "\r", CDATA becomes a span of its own, and nested b and i add up. An empty span with a
  // style is kept.
  struct Case {
    const char* xhtml;
    const char* summary;
  } cases[] = {
      {"", "false"},
      {"not xml", "false"},
      {"<html><body><p>a</p></body></html>", "false"},
      {"<p>a</p>", "false"},
      {"<body><p>a</p></i></body>", "false"},
      {"<body/>", ""},
      {"<body><p>a</p><P>b</P><div>c</div>loose</body>", "[(a|)][(b|)]"},
      {"<body><p><span>a</span> <span>b</span></p></body>", "[(a|)(b|)]"},
      {"<body><p>x <b>y</b> z</p></body>", "[(x |)(y|font-weight: bold;)( z|)]"},
      {"<body><p><i>t</i></p></body>", "[(t|font-style: italic;)]"},
      {"<body><p><i><b>t</b></i></p></body>", "[(t|font-weight: bold;font-style: italic;)]"},
      {"<body><p><b>one</b><b>two</b></p></body>", "[(one|font-weight: bold;)(two|font-weight: bold;)]"},
      {"<body><p><SPAN style='color:#FF0000'>r</SPAN></p></body>", "[(r|color: #FF0000;)]"},
      {"<body><p>a&#13;b&amp;&lt;&#x41;</p></body>", "[(a\rb&<A|)]"},
      {"<body><p><br/>a<![CDATA[c]]></p><p/></body>", "[(\r|)(a|)(c|)][]"},
      // Text after a nested span, inside and after a bold element in a
      // span, and inside other inline elements, is all kept.
      {"<body><p><span>a<span style=\"color:#FF0000\">b</span>c</span>d</p></body>",
       "[(a|)(b|color: #FF0000;)(c|)(d|)]"},
      {"<body><p><span>x<b>y</b>z</span></p></body>", "[(x|)(y|font-weight: bold;)(z|)]"},
      {"<body><p><a href=\"h\">link</a><font>f</font></p></body>", "[(link|)(f|)]"},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- c --><body><p>a</p></body>", "[(a|)]"},
      {"<body><p><span style=\"color:#00FF00\"></span></p></body>", "[(|color: #00FF00;)]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.xhtml), c.summary) << c.xhtml;
}

TEST(RichTextXml, SpansInheritFromParagraphBodyAndDefault) {
  // The nearest level wins for each property: the paragraph's size 14 beats the default 9, the
  // body's family beats Helvetica, and the alignment comes through from the default because no
  // level below sets it.
  CRichTextDocument document;
  CRichTextStyle defaults;
  defaults.SetFontSize(9);
  defaults.SetFontFamily(L"Helvetica");
  defaults.SetTextAlign(1);
  document.SetDefaultStyle(defaults);
  ASSERT_TRUE(ParseRichTextUtf8(&document,
                                "<body style=\"font-family: Body\"><p style=\"font-size: 14pt\">"
                                "<span style=\"color: #0000FF\">s</span></p></body>"));
  EXPECT_EQ(Summary(document), "[(s|text-align: right;color: #0000FF;font-size: 14pt;font-family: Body;)]");
}

TEST(RichTextXml, FailedReadLeavesTheDocument) {
  CRichTextDocument document;
  ASSERT_TRUE(ParseRichTextUtf8(&document, "<body><p>kept</p></body>"));
  // The p element is never closed, so the read fails, and the paragraph from the read before must
  // still be there.
  EXPECT_FALSE(ParseRichTextUtf8(&document, "<body><p>x</body>"));
  EXPECT_FALSE(ParseRichText(&document, L""));
  EXPECT_EQ(Summary(document), "[(kept|)]");
  EXPECT_TRUE(ParseRichText(&document, L"<body><p>\u00e9t\u00e9</p></body>"));
  // Paragraph 0 now holds the new text: a read that succeeds replaces the old paragraphs instead
  // of adding to them.
  EXPECT_EQ(document.GetParagraphs()[0].GetSpans()[0].text, L"\u00e9t\u00e9");
}

TEST(RichTextXml, EscapesCharactersAndAttributes) {
  EXPECT_EQ(EscapeXmlText(L"\r\n\t\"&'<>"), "&#13;&#10;&#9;&quot;&amp;&apos;&lt;&gt;");
  // U+00FF is written as a numeric reference although its neighbour U+00FE goes out as plain
  // UTF-8. U+1F600 on a later line is also a reference, in decimal: 128512.
  EXPECT_EQ(EscapeXmlText(std::wstring(1, wchar_t{0xFF})), "&#255;");
  EXPECT_EQ(EscapeXmlText(std::wstring(1, wchar_t{0xFE})), "\xC3\xBE");
  EXPECT_EQ(EscapeXmlText(L"\U0001F600"), "&#128512;");
  // Characters XML cannot hold are left out, so the output stays well formed.
  std::wstring illegal = L"a";
  // A control character, a noncharacter, a lone surrogate and a value above the Unicode limit of
  // 10FFFF. The braces forbid narrowing, so this compiles only where wchar_t is wider than 16
  // bits.
  for (wchar_t c : {wchar_t{1}, wchar_t{0xFFFE}, wchar_t{0xD800}, wchar_t{0x110000}}) illegal.push_back(c);
  EXPECT_EQ(EscapeXmlText(illegal), "a");

  CRichTextDocument document;
  // The one span here has a colour but no text. The writer leaves it out, so the paragraph is
  // written as "<p/>" and its colour does not come back.
  CRichTextParagraph empty;
  CRichTextSpan blank;
  blank.style.SetColor(0xFF000000);
  empty.AppendSpan(blank);
  document.AppendParagraph(empty);
  CRichTextParagraph odd;
  CRichTextSpan family;
  // A family with double quotes makes the writer put the style attribute in single quotes, so the
  // quotes inside it can stand unescaped.
  family.style.SetFontFamily(L"A&B<\"C\"");
  // The hex escape ends at the x, which is no hex digit, so this is U+0001, x and U+00FF. The
  // first of them is dropped on writing.
  family.text = L"\x01x\u00ff";
  odd.AppendSpan(family);
  document.AppendParagraph(odd);
  std::string xhtml = ComposeRichTextUtf8(document);
  EXPECT_EQ(xhtml, std::string(kBodyStart) +
                       "><p/><p><span style='font-family: A&amp;B&lt;\"C\";'>x&#255;</span></p></body>");
  EXPECT_TRUE(XmllintAccepts(xhtml));
  // Read back, the family goes through the CSS tokenizer again.
  EXPECT_EQ(Read(xhtml), "[][(x\xC3\xBF|font-family: A & B < C;)]");
  EXPECT_EQ(ComposeRichTextUtf8(CRichTextDocument()), std::string(kBodyStart) + "/>");
}

TEST(RichTextXmlHostile, DeepNestingIsRefusedBeforeParsing) {
  std::string deep = "<body><p>";
  for (int i = 0; i < 100000; ++i) deep += "<span>";
  deep += "x</p></body>";
  CRichTextDocument document;
  EXPECT_FALSE(ParseRichTextUtf8(&document, deep));
  // Many elements side by side are accepted: 20000 paragraphs stay only a few levels deep, so
  // depth is what gets limited and not the element count.
  std::string wide = "<body>";
  for (int i = 0; i < 20000; ++i) wide += "<p><span style=\"font: bold 1pt a\">t</span></p>";
  wide += "</body>";
  EXPECT_TRUE(ParseRichTextUtf8(&document, wide));
  EXPECT_EQ(document.GetParagraphs().size(), 20000u);
}

// The RC texts of the free-text and pop-up annotations of real files
// (pdf.js's comments, issue11362, issue13447, bug1811510 and issue16633,
// as qpdf prints them, one per line): each reads, composes into XML that
// xmllint accepts, and reads back to the same spans and styles.
TEST(RichTextXml, FreeTextRichContentsAreStable) {
  std::ifstream fixture(vantrel::testing::SourcePath("tests/pdf/annot/richtext/fixtures/free_text_rc.txt"));
  // Without this check a fixture that cannot be opened would skip the loop, and the fault would
  // show only in the count at the end.
  ASSERT_TRUE(fixture.good());
  int seen = 0;
  std::string rc;
  while (std::getline(fixture, rc)) {
    CRichTextDocument first;
    ASSERT_TRUE(ParseRichTextUtf8(&first, rc)) << rc;
    EXPECT_FALSE(first.GetParagraphs().empty()) << rc;
    std::string composed = ComposeRichTextUtf8(first);
    EXPECT_TRUE(XmllintAccepts(composed)) << composed;
    CRichTextDocument second;
    ASSERT_TRUE(ParseRichTextUtf8(&second, composed));
    EXPECT_EQ(Summary(second), Summary(first)) << rc;
    // The first text written may differ from the fixture's own, so equality is asked between the
    // first and second writing.
    EXPECT_EQ(ComposeRichTextUtf8(second), composed);
    ++seen;
  }
  // Keeps a shortened fixture from passing with fewer texts than expected.
  EXPECT_EQ(seen, 23);
}

}  // namespace
