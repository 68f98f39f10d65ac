// The value forms of the element classes (hexadecimal, colours, bits,
// toggles, enumerations with their fallbacks) and the namespace
// declarations of the part roots.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/writers/docx/xml_test_text.h"
#include "writers/docx/wml/abstract_num.h"
#include "writers/docx/wml/bookmark.h"
#include "writers/docx/wml/border.h"
#include "writers/docx/wml/document.h"
#include "writers/docx/wml/enumerations.h"
#include "writers/docx/wml/font.h"
#include "writers/docx/wml/fonts.h"
#include "writers/docx/wml/math.h"
#include "writers/docx/wml/numbering.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/run_properties.h"
#include "writers/docx/wml/section_properties.h"
#include "writers/docx/wml/settings.h"
#include "writers/docx/wml/style.h"
#include "writers/docx/wml/styles.h"
#include "writers/docx/wml/table_cell_properties.h"
#include "writers/docx/wml/table_properties.h"
#include "writers/docx/wml/web_settings.h"

namespace {

using vantrel::testing::AttributeNames;
using vantrel::testing::PrintedXml;
using vantrel::testing::XmllintProblems;
using Names = std::vector<std::string>;

// Checks how numbers, flags and strings given to the element classes turn into attribute text,
// from the name functions up to printed elements, and how the readers turn that text back. Inputs
// outside the known range are mixed in on purpose, because their result differs between
// attributes: some fall back to a named default, others give an empty string. The last test looks
// at the roots of the document parts, whose namespace declarations must cover the prefixes used
// beneath them.
TEST(ValueForms, EnumerationsAndTheirFallbacks) {
  struct Case {
    // An empty expected string is a result in its own right: the justification name for 12 is
    // empty, while the math justification for 9 becomes "center". Do not assume one common
    // fallback when adding an enumeration.
    std::string text, expected;
  } cases[] = {
      {wml::ThemeColorName(14), "none"},
      {wml::ThemeColorName(17), "none"},
      {wml::ThemeColorName(0), "accent1"},
      {wml::BorderName(0), "single"},
      {wml::BorderName(1), ""},
      {wml::PitchName(5), "default"},
      {wml::MathJcName(9), "center"},
      {wml::DisplacedByCustomXmlName(2), ""},
      {wml::LineRuleName(1), "exact"},
      {wml::LineRuleName(2), "atLeast"},
      {wml::LineRuleName(5), "auto"},
      {wml::TabLeaderName(9), "none"},
      {wml::JcName(12), ""},
      {wml::TextDirectionName(4), "tbRl"},
      {wml::PageOrientationName(0), "landscape"},
      {wml::DocGridName(7), "default"},
      {wml::XAlignName(4), "right"},
      {wml::YAlignName(5), "top"},
      {wml::YAlignName(6), ""},
      {wml::TblLayoutTypeName(1), "fixed"},
      {wml::StyleTypeName(2), "paragraph"},
      {wml::StyleTypeName(4), ""},
      {wml::HighlightName(17), ""},
      {wml::VerticalAlignRunName(3), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
  EXPECT_EQ(wml::TextDirectionIndex("tbRlV"), 5u);
  EXPECT_EQ(wml::TextDirectionIndex("lrTbV"), 2u);
  // Matching is exact: a difference in case or a leading space makes the text unknown, and unknown
  // text gives index 0.
  EXPECT_EQ(wml::TextDirectionIndex("TBRL"), 0u);
  EXPECT_EQ(wml::TextDirectionIndex(" tbRl"), 0u);
}

// One element built by a call, and the printed form it must have.
struct FormCase {
  const char* what;
  // The wrapper objects inside the builders are gone once the call returns, so the returned record
  // depends on the document, which must stay alive until the record is printed.
  std::function<XmlNodeRecord*(CXmlDocument&)> build;
  std::string printed;
};

// Narrows a case to a single child, so that the expected text need not repeat the parent around
// it.
XmlNodeRecord* Child(CXmlNode& parent, const char* name) { return parent.FindChild(name); }

TEST(ValueForms, AttributesAreWrittenInTheirSchemaForms) {
  const FormCase cases[] = {
      {"long hex",
       [](CXmlDocument& d) {
         wml::CParagraph p(&d, CXmlNode::NewElement(&d, "w:p").GetNode());
         // Revision ids are padded to eight uppercase digits, so 9 becomes 00000009.
         p.SetRsidR(9);
         p.SetRsidRDefault(0xAB12CD34);
         return p.GetNode();
       },
       "<w:p w:rsidR=\"00000009\" w:rsidRDefault=\"AB12CD34\"/>\n"},
      {"border colours, sizes and toggles",
       [](CXmlDocument& d) {
         wml::CBorder b(&d, "w:top");
         b.SetVal(0);
         b.SetSz(4);
         b.SetSpace(0);
         // With the first argument true the colour is written as "auto" and the components 200,
         // 10, 10 do not appear.
         b.SetColor(true, 200, 10, 10);
         b.SetThemeTint(255);
         b.SetShadow(false);
         return b.GetNode();
       },
       "<w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\" w:themeTint=\"FF\" "
       "w:shadow=\"off\"/>\n"},
      {"run colour and shade",
       [](CXmlDocument& d) {
         wml::CRunProperties r(&d);
         r.SetColorVal(false, 255, 0, 128);
         // The shade joins the value already on the same w:color element and is padded to two
         // digits, 5 becoming 05. The components 255, 0, 128 give FF0080.
         r.SetColorThemeShade(5);
         return Child(r, "w:color");
       },
       "<w:color w:val=\"FF0080\" w:themeShade=\"05\"/>\n"},
      {"twelve cnf bits",
       [](CXmlDocument& d) {
         wml::CTableCellProperties c(&d);
         // The value is written as twelve binary digits. 5 gives 101 at the right end, and the bit
         // at 0x10000 lies above the twelfth digit and is left out.
         c.AddCnfStyle(5 | 0x10000);
         return Child(c, "w:cnfStyle");
       },
       "<w:cnfStyle w:val=\"000000000101\"/>\n"},
      {"table look",
       [](CXmlDocument& d) {
         wml::CTableProperties t(&d);
         // Four hexadecimal digits this time: 0x1F becomes 001F.
         t.AddTblLook(0x1F);
         return Child(t, "w:tblLook");
       },
       "<w:tblLook w:val=\"001F\"/>\n"},
      {"width child",
       [](CXmlDocument& d) {
         wml::CTableProperties t(&d);
         // Type 4 has no name, so w:type is written empty instead of being left out, and the width
         // of 300 is kept.
         t.AddTblInd(4, 300);
         return Child(t, "w:tblInd");
       },
       "<w:tblInd w:w=\"300\" w:type=\"\"/>\n"},
      {"layout written as w:type",
       [](CXmlDocument& d) {
         wml::CTableProperties t(&d);
         t.AddTblLayout(1);
         return Child(t, "w:tblLayout");
       },
       "<w:tblLayout w:type=\"fixed\"/>\n"},
      {"widow control as a digit",
       [](CXmlDocument& d) {
         wml::CParagraphProperties p(&d);
         // False is the digit 0 here, where the toggles of the border and style cases write "off".
         p.AddWidowControl(false);
         return Child(p, "w:widowControl");
       },
       "<w:widowControl w:val=\"0\"/>\n"},
      {"a bare no-proof for true",
       [](CXmlDocument& d) {
         wml::CRunProperties r(&d);
         r.AddNoProof(false);
         // True replaces the earlier false and needs no value: the presence of the element is
         // enough, so no w:val may remain from the first call.
         r.AddNoProof(true);
         return r.GetNode();
       },
       "<w:rPr>\n\t<w:noProof/>\n</w:rPr>\n"},
      {"three language attributes, empty ones too",
       [](CXmlDocument& d) {
         wml::CRunProperties r(&d);
         // The middle argument is the East Asian language; the empty strings on either side still
         // produce their attributes.
         r.AddLang(L"", L"zh-CN", L"");
         return Child(r, "w:lang");
       },
       "<w:lang w:bidi=\"\" w:eastAsia=\"zh-CN\" w:val=\"\"/>\n"},
      {"symbol code padded to four digits",
       [](CXmlDocument& d) {
         wml::CRun r(&d);
         r.AddSym(0xF0, L"Symbol");
         return Child(r, "w:sym");
       },
       "<w:sym w:char=\"00F0\" w:font=\"Symbol\"/>\n"},
      {"breaks leave their defaults out",
       [](CXmlDocument& d) {
         wml::CRun r(&d);
         // The first argument selects w:clear and the second w:type, and 2 is the default of both,
         // which is left out. So (2, 2) is a bare break, (2, 0) has only the type "column" and (0,
         // 1) has both attributes.
         r.AddBreak(2, 2);
         r.AddBreak(2, 0);
         r.AddBreak(0, 1);
         // An unknown clear value is not treated as the default: 7 prints an empty w:clear.
         r.AddBreak(7, 2);
         return r.GetNode();
       },
       "<w:r>\n\t<w:br/>\n\t<w:br w:type=\"column\"/>\n\t<w:br w:clear=\"all\" w:type=\"page\"/>\n"
       "\t<w:br w:clear=\"\"/>\n</w:r>\n"},
      {"tab stops",
       [](CXmlDocument& d) {
         wml::CParagraphProperties p(&d);
         // Both out-of-range codes are 9, yet the alignment becomes empty while the leader becomes
         // "none". The two stops share one w:tabs holder and stay in the order of the calls.
         p.AddTab(9, 720, 9);
         p.AddTab(0, 1440, 6);
         return Child(p, "w:tabs");
       },
       "<w:tabs>\n\t<w:tab w:leader=\"none\" w:pos=\"720\" w:val=\"\"/>\n"
       "\t<w:tab w:leader=\"dot\" w:pos=\"1440\" w:val=\"right\"/>\n</w:tabs>\n"},
      {"font signature of eight-digit fields",
       [](CXmlDocument& d) {
         // The empty name leaves the element without a name attribute, as the expected text shows.
         wml::CFont f(&d, CXmlNode::NewElement(&d, "w:font").GetNode(), L"");
         f.SetSigUsb0(0xE0002AFF);
         f.SetSigCsb1(0);
         // The character set is written in hexadecimal, 134 becoming 86. It and the pitch are
         // added after the signature but stand before it.
         f.AddCharset(134);
         f.AddPitch(3);
         return f.GetNode();
       },
       "<w:font>\n\t<w:charset w:val=\"86\"/>\n\t<w:pitch w:val=\"default\"/>\n"
       "\t<w:sig w:usb0=\"E0002AFF\" w:csb1=\"00000000\"/>\n</w:font>\n"},
      {"style toggles bare, aliases joined",
       [](CXmlDocument& d) {
         wml::CStyle s(&d, 1);
         // The default flag is written as "1" while the custom flag below is written as "on"; the
         // two forms are not interchangeable in the expected text.
         s.SetDefault(true);
         s.SetStyleId("a0");
         s.SetCustomStyle(true);
         // The names are joined with commas into a single value, so one element carries all three.
         s.AddAliases({"one", "two", "three"});
         s.AddSemiHidden(true);
         s.AddLocked(false);
         return s.GetNode();
       },
       "<w:style w:type=\"numbering\" w:default=\"1\" w:styleId=\"a0\" w:customStyle=\"on\">\n"
       "\t<w:aliases w:val=\"one,two,three\"/>\n\t<w:semiHidden/>\n"
       "\t<w:locked w:val=\"off\"/>\n</w:style>\n"},
      {"math justification falls back to center",
       [](CXmlDocument& d) {
         wml::COMathPara m(&d, CXmlNode::NewElement(&d, "m:oMathPara").GetNode());
         // One call creates the m:oMathParaPr holder as well as the m:jc inside it.
         m.SetJustification(9);
         return m.GetNode();
       },
       "<m:oMathPara>\n\t<m:oMathParaPr>\n\t\t<m:jc m:val=\"center\"/>\n\t</m:oMathParaPr>\n"
       "</m:oMathPara>\n"},
  };
  for (const FormCase& c : cases) {
    CXmlDocument doc;
    EXPECT_EQ(PrintedXml(c.build(doc)), c.printed) << c.what;
  }
}

TEST(ValueForms, ReadersGiveWhatWasWrittenOrTheirDefaults) {
  CXmlDocument doc;
  wml::CParagraph p(&doc, CXmlNode::NewElement(&doc, "w:p").GetNode());
  // A missing attribute reads as 0, so a caller cannot tell it from an id that was set to 0.
  EXPECT_EQ(p.GetRsidR(), 0u);
  p.SetRsidR(9);
  EXPECT_EQ(p.GetRsidR(), 9u);
  wml::CSectionProperties s(&doc);
  // With no w:textDirection element the reader gives 1, which differs from the 0 it gives further
  // down for an element whose text it does not know.
  EXPECT_EQ(s.GetTextDirection(), 1u);
  EXPECT_EQ(s.GetPgMarGutter(), 0);
  s.AddTextDirection(4);
  EXPECT_EQ(s.GetTextDirection(), 4u);
  // The text is written past the class setter, which would produce only the known spellings, to
  // show that the reader does not ignore case.
  CXmlNode(&doc, s.FindChild("w:textDirection")).SetAttributeString("w:val", "TBRL");
  EXPECT_EQ(s.GetTextDirection(), 0u);
  s.SetPgSzW(11906);
  s.SetPgMarTop(-20);
  EXPECT_EQ(s.GetPgSzW(), 11906);
  // The w:pgSz element exists by now because the width was set, but the height attribute does not,
  // and that alone gives 0.
  EXPECT_EQ(s.GetPgSzH(), 0);
  // Margins are signed, so -20 must come back unchanged.
  EXPECT_EQ(s.GetPgMarTop(), -20);
  wml::CStyle style(&doc, 0);
  EXPECT_EQ(style.GetStyleId(), "");
}

// The roots of the parts carry their declarations in a fixed order, and
// every prefix mc:Ignorable names is declared.
TEST(ValueForms, PartRootsDeclareTheirNamespaces) {
  CXmlDocument doc;
  struct Root {
    const char* what;
    // The part classes are cut down to their base on the way into this member; the node they refer
    // to is all the loop needs.
    CXmlNode node;
    // The count covers every attribute and not just declarations: mc:Ignorable, and for the
    // document root xml:space, are part of it.
    size_t attributes;
    // Null marks a root that must have no mc:Ignorable; the comparison below turns it into an
    // empty string.
    const char* ignorable;
  } roots[] = {
      {"document", wml::CDocument(&doc), 31, "w14 w15 w16se w16cid wp14"},
      {"numbering", wml::CNumbering(&doc), 9, nullptr},
      {"fonts", wml::CFonts(&doc), 8, "w14 w15 w16se w16cid"},
      {"settings", wml::CSettings(&doc), 13, "w14 w15 w16se w16cid"},
      {"styles", wml::CStyles(&doc), 8, "w14 w15 w16se w16cid"},
      {"web settings", wml::CWebSettings(&doc), 8, "w14 w15 w16se w16cid"},
  };
  for (Root& root : roots) {
    Names names = AttributeNames(root.node);
    EXPECT_EQ(names.size(), root.attributes) << root.what;
    std::string ignorable = root.node.GetAttribute("mc:Ignorable");
    EXPECT_EQ(ignorable, root.ignorable ? root.ignorable : "") << root.what;
    for (size_t at = 0; !ignorable.empty();) {
      size_t end = ignorable.find(' ', at);
      // Takes one prefix at a time. For "w14 w15" the first pass cuts at 3 and continues at 4; the
      // second finds no space, substr stops at the end of the string, and the break below ends the
      // loop.
      std::string prefix = ignorable.substr(at, end - at);
      EXPECT_FALSE(root.node.GetAttribute("xmlns:" + prefix).empty()) << root.what << " " << prefix;
      if (end == std::string::npos) break;
      at = end + 1;
    }
    // A prefixed child makes every declaration count: the root parses.
    root.node.AddChild("w:x");
    EXPECT_EQ(XmllintProblems(PrintedXml(root.node.GetNode())), "") << root.what;
  }
  // Counts do not show order, so the first and last attributes are checked by name.
  EXPECT_EQ(AttributeNames(roots[0].node).front(), "xmlns:wpc");
  EXPECT_EQ(AttributeNames(roots[0].node).back(), "xml:space");
  EXPECT_EQ(AttributeNames(roots[1].node).front(), "xmlns:ve");
  // Wrapping an existing settings node writes the declarations again, once,
  // after its other attributes.
  CXmlNode settings = CXmlNode::NewElement(&doc, "w:settings");
  settings.SetAttributeString("xmlns:w", "old");
  settings.SetAttributeString("extra", "1");
  // The constructor drops the old xmlns:w and appends its own 13 attributes after "extra", which
  // gives the 14 expected below and leaves "extra" in front.
  wml::CSettings wrapped(&doc, settings.GetNode());
  Names names = AttributeNames(wrapped);
  EXPECT_EQ(names.size(), 14u);
  EXPECT_EQ(names.front(), "extra");
  EXPECT_NE(wrapped.GetAttribute("xmlns:w"), "old");
}

}  // namespace
