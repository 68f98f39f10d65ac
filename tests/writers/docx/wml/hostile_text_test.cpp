// Text the element classes are given straight from PDF pages: control
// characters, non-characters, stray surrogates and very long runs leave
// the printed part well-formed and keep every character XML allows.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/wml_order_checker.h"
#include "tests/writers/docx/xml_test_text.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/bookmark.h"
#include "writers/docx/wml/document.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/run_properties.h"

namespace {

using vantrel::testing::PrintedXml;
using vantrel::testing::XmllintProblems;

// Pushes one string of forbidden and escapable characters through element text and two attribute
// values, and one very long string through a run, then prints the tree for xmllint. Only the
// element text is compared character by character; the attributes just have to leave the output
// well-formed.
TEST(HostileText, IllegalCharactersAreDroppedAndTheRestKept) {
  CXmlDocument doc;
  wml::CDocument root(&doc);
  doc.GetNode()->append_node(root.GetNode());
  auto p = root.AddBody()->AddParagraph();
  std::wstring hostile = L"a";
  hostile += wchar_t(0x0001);
  hostile += L"b";
  hostile += wchar_t(0xFFFE);
  hostile += wchar_t(0xD800);
  hostile += L"c<&>\"'";
  hostile += wchar_t(0xDFFF);
  hostile += wchar_t(0x1F600);
  // A value past U+10FFFF is replaced, not dropped: it comes out as U+FFFD, the bytes EF BF BD
  // that end the expected text.
  hostile += wchar_t(0x110000);
  auto run = p->AddRun();
  run->AddText(hostile, true);
  run->AddRPr()->SetRFontsAscii(hostile);
  p->AddBookmarkStart()->SetName(hostile);

  std::string xml = PrintedXml(doc.GetNode());
  EXPECT_EQ(XmllintProblems(xml), "");
  EXPECT_NE(xml.find("<w:t xml:space=\"preserve\">abc&lt;&amp;&gt;&quot;&apos;\xF0\x9F\x98\x80"
                     "\xEF\xBF\xBD</w:t>"),
            std::string::npos)
      << xml;
  EXPECT_TRUE(vantrel::testing::CheckWmlOrder(xml).empty());
}

TEST(HostileText, AMebibyteRunIsWrittenWhole) {
  CXmlDocument doc;
  wml::CRun run(&doc);
  doc.GetNode()->append_node(run.GetNode());
  std::wstring text(1 << 20, L'x');
  text[12345] = 0x0002;
  // The false flag leaves xml:space out, so every x in the output comes from the text: 1048576
  // characters less the one overwritten by the control character.
  run.AddText(text, false);
  std::string xml = PrintedXml(doc.GetNode());
  // The run alone uses the w prefix without declaring it, so a root that binds the prefix is put
  // around it.
  EXPECT_EQ(XmllintProblems("<w:root xmlns:w=\"urn:w\">" + xml + "</w:root>"), "");
  EXPECT_EQ(std::count(xml.begin(), xml.end(), 'x'), (1 << 20) - 1);
}

}  // namespace
