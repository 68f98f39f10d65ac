// The HeaderFooterSettings document: the printed text, the position texts
// and their references, field lists, Bates numbers and the raw-text
// fallback.

#include "pdf/watermark/settings/header_footer_settings_xml.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/pdf/watermark/settings/settings_xml_test_support.h"

namespace {

// The blanks around the equals signs belong to the expected output, since the printed document is
// compared as a whole string.
const char kDeclaration[] = "<?xml version = \"1.0\" encoding = \"UTF-8\" ?>";

// A failed write is reported but does not stop the test, so callers still get whatever text was
// produced.
std::string Written(const CHeaderFooterSettings& settings) {
  std::string text;
  EXPECT_TRUE(WriteHeaderFooterSettingsXml(settings, &text));
  return text;
}

// The text between <Footer><Left> and </Left> of a written document.
std::string FooterLeft(const std::string& text) {
  const size_t band = text.find("<Footer>");
  const size_t start = text.find("<Left>", band);
  if (start == std::string::npos) return "<none>";
  const size_t end = text.find("</Left>", start);
  return text.substr(start + 6, end - start - 6);
}

// Null and parts of another kind both give null, so a test can check presence and kind in one step
// before it reads the text.
const CTextPart* TextOf(const CHeaderFooterPart* part) {
  return part != nullptr && part->GetKind() == HeaderFooterPartKind::kText
             ? static_cast<const CTextPart*>(part)
             : nullptr;
}

TEST(HeaderFooterSettingsXml, DefaultRecordPrintsOneLine) {
  // Nothing is set here, so the expected string fixes the defaults along with the order of
  // elements and attributes. A Font element appears because isText starts out true, and no Bates
  // or CustomData element is printed for unset values.
  CHeaderFooterSettings settings;
  const std::string text = Written(settings);
  EXPECT_EQ(text, std::string(kDeclaration) +
                      "<HeaderFooterSettings version=\"8.0\">"
                      "<Rotation value=\"0\"/><Opacity value=\"1\"/>"
                      "<Font name=\"\" size=\"0\" style=\"0\" align=\"1\"/>"
                      "<Appearance fixedprint=\"0\" onscreen=\"1\" onprint=\"1\"/>"
                      "<PageRange end=\"-1\" odd=\"1\" even=\"1\" start=\"-1\" pages=\"\"/>"
                      "<Color r=\"0\" g=\"0\" b=\"0\"/>"
                      "<Margin left=\"0\" bottom=\"0\" right=\"0\" top=\"0\" margin_unit=\"6\"/>"
                      "<Date/><Page/>"
                      "<Header><Left/><Center/><Right/></Header>"
                      "<Waister><Left/><Center/><Right/></Waister>"
                      "<Footer><Left/><Center/><Right/></Footer>"
                      "</HeaderFooterSettings>");
  EXPECT_EQ(settings_test::XmllintMessages(text), "");
  CHeaderFooterSettings back;
  ASSERT_TRUE(ReadHeaderFooterSettingsXml(text, &back));
  EXPECT_TRUE(back.Equals(settings));
  // Equals ignores the margin unit, so it is checked on its own.
  EXPECT_EQ(back.marginUnit, 6);
  EXPECT_FALSE(back.hasBates);
  EXPECT_EQ(CountPositions(back.positions), 0);
}

TEST(HeaderFooterSettingsXml, PositionTextsWriteAndReadBack) {
  struct Case {
    const char* what;
    std::wstring text;
    const char* written;
    const wchar_t* readBack;  // null: the position reads as null
  };
  // Blanks are written as references, which keeps a text of blanks alone from being lost as
  // formatting. A carriage return is written as two references, CR and LF, and the reader folds
  // the pair back into one CR: A\rB becomes A&#x0D;&#x0A;B and then A\rB again. A bare line feed
  // or tab is written as it is. The text "&amp;" gains a second level of escaping, so it comes
  // back as five characters and not as "&".
  const Case cases[] = {
      {"three spaces", L"   ", "&#x0020;&#x0020;&#x0020;", L"   "},
      {"carriage return", L"A\rB", "A&#x0D;&#x0A;B", L"A\rB"},
      {"line feed", L"A\nB", "A\nB", L"A\nB"},
      {"ampersand", L"A & B", "A&#x0020;&amp;&#x0020;B", L"A & B"},
      {"entity text", L"&amp;", "&amp;amp;", L"&amp;"},
      {"markup characters", L"<b>\"x'", "&lt;b&gt;&quot;x&apos;", L"<b>\"x'"},
      {"empty", L"", "", nullptr},
      {"tab", L"\t", "\t", L"\t"},
  };
  for (const Case& c : cases) {
    CHeaderFooterSettings settings;
    // Index 6 is the footer's left position, the one that FooterLeft cuts out.
    settings.positions[6] = new CTextPart(c.text);
    const std::string text = Written(settings);
    EXPECT_EQ(FooterLeft(text), c.written) << c.what;
    EXPECT_EQ(settings_test::XmllintMessages(text), "") << c.what;
    CHeaderFooterSettings back;
    ASSERT_TRUE(ReadHeaderFooterSettingsXml(text, &back)) << c.what;
    // An empty text does not survive as a part: the position reads back as null, which PartsEqual
    // treats as equal to an empty text.
    if (c.readBack == nullptr) {
      EXPECT_EQ(back.positions[6], nullptr) << c.what;
    } else {
      ASSERT_NE(TextOf(back.positions[6]), nullptr) << c.what;
      EXPECT_EQ(TextOf(back.positions[6])->text, c.readBack) << c.what;
    }
  }
}

TEST(HeaderFooterSettingsXml, NumberPartsReadTheirAttributes) {
  CHeaderFooterSettings settings;
  settings.positions[1] = new CNumberPart(3, 4);
  const std::string text = Written(settings);
  EXPECT_NE(text.find("<Center><Number offset=\"3\" width=\"4\"/></Center>"), std::string::npos);
  CHeaderFooterSettings back;
  ASSERT_TRUE(ReadHeaderFooterSettingsXml(text, &back));
  ASSERT_NE(back.positions[1], nullptr);
  EXPECT_TRUE(back.positions[1]->Equals(settings.positions[1]));
  CHeaderFooterSettings children;
  // The same two values may also come as child elements that carry them in a format attribute. The
  // element names are matched in any case, as Offset and width show.
  ASSERT_TRUE(ReadHeaderFooterSettingsXml(
      "<HeaderFooterSettings><Header><Center><Number><Offset format='7'/><width format='2'/>"
      "</Number></Center></Header></HeaderFooterSettings>",
      &children));
  CNumberPart expected(7, 2);
  EXPECT_TRUE(expected.Equals(children.positions[1]));
}

TEST(HeaderFooterSettingsXml, PageFieldsMoveTheOffsetBehindPageIndex) {
  CHeaderFooterSettings settings;
  // Items of kind 1 are printed as elements named after the field, and items of kind 0 as plain
  // text. Offset is the exception: it becomes an attribute of Page holding its value less one, so
  // "1" is printed as offset="0".
  settings.pageItems = {MakeFieldItem(1, L"PageIndex", "0"), MakeFieldItem(0, L" of ", ""),
                        MakeFieldItem(1, L"PageTotalNum", "n"), MakeFieldItem(1, L"Offset", "1")};
  // The Month format "x" is not a number, so it is written as 0 and reads back as "0", not as "x".
  settings.dateItems = {MakeFieldItem(1, L"Year", "4"), MakeFieldItem(0, L"-", ""),
                        MakeFieldItem(1, L"Month", "x")};
  const std::string text = Written(settings);
  EXPECT_NE(text.find("<Page offset=\"0\"><PageIndex format=\"0\"/> of "
                      "<PageTotalNum format=\"n\"/></Page>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<Date><Year format=\"4\"/>-<Month format=\"0\"/></Date>"),
            std::string::npos);
  CHeaderFooterSettings back;
  ASSERT_TRUE(ReadHeaderFooterSettingsXml(text, &back));
  // Reading adds the one back and puts the Offset item directly behind PageIndex, wherever it
  // stood before. Here it moves from the last place to the second.
  const CFieldItemList expected = {
      MakeFieldItem(1, L"PageIndex", "0"), MakeFieldItem(1, L"Offset", "1"),
      MakeFieldItem(0, L" of ", ""), MakeFieldItem(1, L"PageTotalNum", "n")};
  EXPECT_EQ(back.pageItems, expected);
  EXPECT_EQ(back.dateItems[2], MakeFieldItem(1, L"Month", "0"));

  struct Case {
    const char* page;
    CFieldItemList items;
  };
  // PageIndex brings an Offset item of "1" even without the attribute. Without PageIndex the item
  // goes to the end, and only when the attribute is there: offset='4' gives "5". This attribute
  // name is case-sensitive, so OFFSET adds nothing.
  const Case cases[] = {
      {"<Page><PageIndex/></Page>",
       {MakeFieldItem(1, L"PageIndex", "0"), MakeFieldItem(1, L"Offset", "1")}},
      {"<Page offset='4'>x</Page>", {MakeFieldItem(0, L"x", ""), MakeFieldItem(1, L"Offset", "5")}},
      {"<Page OFFSET='4'>x</Page>", {MakeFieldItem(0, L"x", "")}},
  };
  for (const Case& c : cases) {
    CHeaderFooterSettings read;
    ASSERT_TRUE(ReadHeaderFooterSettingsXml(
        std::string("<HeaderFooterSettings>") + c.page + "</HeaderFooterSettings>", &read));
    EXPECT_EQ(read.pageItems, c.items) << c.page;
  }
}

TEST(HeaderFooterSettingsXml, BatesAndCompositesRoundTrip) {
  CHeaderFooterSettings settings;
  settings.hasBates = true;
  settings.bates = MakeBatesNumbering(6, 100, L"-X", L"ABC", true, true, false);
  // The composite is nested on purpose: the inner one holds the Bates part and a blank, the outer
  // one adds a date part.
  auto* inner = new CCompositePart();
  inner->children = {new CBatesPart(settings.bates), new CTextPart(L" ")};
  auto* outer = new CCompositePart();
  outer->children = {inner, new CDatePart({MakeFieldItem(1, L"Year", "4")})};
  settings.positions[8] = outer;
  // These keys are not valid XML names, so they have to be encoded. The map sorts "<" before "a
  // b", which fixes the order of the attributes expected below.
  settings.customData = {{"a b", "&"}, {"<", "x"}};
  settings.font.text = L"Page";
  settings.marginBottom = 36;
  settings.marginUnit = 2;
  const std::string text = Written(settings);
  EXPECT_NE(text.find("<Bates suffix=\"-X\" prefix=\"ABC\" ndigits=\"6\" start=\"100\" "
                      "everypage=\"1\" increment=\"1\" decrement=\"0\"/>"),
            std::string::npos);
  EXPECT_NE(text.find("<CustomData _x3C_=\"x\" a_x20_b=\"&amp;\"/>"), std::string::npos) << text;
  EXPECT_EQ(settings_test::XmllintMessages(text), "");
  CHeaderFooterSettings back;
  ASSERT_TRUE(ReadHeaderFooterSettingsXml(text, &back));
  // Custom data and the margin unit lie outside Equals, so the comparison further down would not
  // notice their loss.
  EXPECT_EQ(back.customData, settings.customData);
  EXPECT_EQ(back.marginUnit, 2);
  // The nested composite comes back flat: one composite of the leaf parts.
  CCompositePart flat;
  flat.children = {new CBatesPart(settings.bates), new CTextPart(L" "),
                   new CDatePart({MakeFieldItem(1, L"Year", "4")})};
  ASSERT_NE(back.positions[8], nullptr);
  EXPECT_TRUE(flat.Equals(back.positions[8]));
  // The flattened position is what separates the two records: the nested original has two children
  // at the top, the one read back has three.
  EXPECT_FALSE(back.Equals(settings));
  // The old part is released before its slot is overwritten, otherwise it would leak. With the
  // nested original cloned into place, the records must be equal.
  ReleasePositionPart(&back.positions[8]);
  back.positions[8] = settings.positions[8]->Clone();
  EXPECT_TRUE(back.Equals(settings));
  // The composite lives on the stack, so its children are destroyed by hand. Clearing the list
  // then leaves no dangling pointers behind.
  for (CHeaderFooterPart* child : flat.children) child->Destroy();
  flat.children.clear();
  // The text is the same down to the byte, which also covers custom data and the margin unit.
  EXPECT_EQ(Written(back), text);
}

TEST(HeaderFooterSettingsXml, ReadingRulesTable) {
  struct Case {
    const char* what;
    const char* body;
    std::function<bool(const CHeaderFooterSettings&)> check;
  };
  // A Bates element inside a position fills the record's own numbering as well as the part.
  // Unescaped blanks and unknown markup are kept as raw text, so <b>x</b> arrives with its tags. A
  // second Header replaces the whole band, which clears the left position although the second
  // element never mentions it.
  const Case cases[] = {
      {"Bates inside a position", "<Footer><Right><Bates start='5'/></Right></Footer>",
       [](const CHeaderFooterSettings& s) { return s.hasBates && s.positions[8] != nullptr; }},
      {"spaces filled by another producer", "<Header><Left>   </Left></Header>",
       [](const CHeaderFooterSettings& s) {
         return TextOf(s.positions[0]) && TextOf(s.positions[0])->text == L"   ";
       }},
      {"markup of another producer", "<Header><Left><b>x</b></Left></Header>",
       [](const CHeaderFooterSettings& s) {
         return TextOf(s.positions[0]) && TextOf(s.positions[0])->text == L"<b>x</b>";
       }},
      {"empty positions", "<Header><Left/><Center></Center></Header>",
       [](const CHeaderFooterSettings& s) { return CountPositions(s.positions) == 0; }},
      {"later band replaces", "<Header><Left>a</Left></Header><Header><Right>b</Right></Header>",
       [](const CHeaderFooterSettings& s) {
         return s.positions[0] == nullptr && TextOf(s.positions[2]) != nullptr;
       }},
      {"margins any case",
       "<margin LEFT='1.5' bottom='36' Right='2' top='3' margin_unit='3'/>",
       [](const CHeaderFooterSettings& s) {
         return s.marginLeft == 1.5f && s.marginBottom == 36.0f && s.marginUnit == 3;
       }},
  };
  for (const Case& c : cases) {
    // The root name is matched in any case, and the version value is not checked.
    const std::string text =
        std::string("<headerfootersettings version='x'>") + c.body + "</headerfootersettings>";
    CHeaderFooterSettings settings;
    ASSERT_TRUE(ReadHeaderFooterSettingsXml(text, &settings)) << c.what;
    EXPECT_TRUE(c.check(settings)) << c.what;
  }
  CHeaderFooterSettings settings;
  EXPECT_FALSE(ReadHeaderFooterSettingsXml("", &settings));
  // The settings element must be the root itself; it is not searched for deeper in the document.
  EXPECT_FALSE(ReadHeaderFooterSettingsXml("<a><HeaderFooterSettings/></a>", &settings));
}

TEST(HeaderFooterSettingsXml, ClearedTextFlagWritesNoFont) {
  // The cleared flag is expressed by the absence of Font alone. Reading starts from a fresh record
  // whose isText is already true, and a missing Font does not clear it, so the flag comes back
  // set.
  CHeaderFooterSettings settings;
  settings.isText = false;
  const std::string text = Written(settings);
  EXPECT_EQ(text.find("<Font"), std::string::npos);
  CHeaderFooterSettings back;
  ASSERT_TRUE(ReadHeaderFooterSettingsXml(text, &back));
  EXPECT_TRUE(back.isText);
}

}  // namespace
