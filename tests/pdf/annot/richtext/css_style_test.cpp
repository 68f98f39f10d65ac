/*
 * Parses CSS declaration text into a CRichTextStyle and composes the style back to text, which
 * puts most expectations into one string per case. Composing hides some states, such as a property
 * that is present but prints nothing, so further tests read the getters and IsPresent directly.
 * The last test covers how two styles are compared, merged, copied and released.
 */
#include "pdf/annot/richtext/css_style.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Starts from a new style on each call, so whatever the result holds came from css.
CRichTextStyle Parsed(const std::string& css) {
  CRichTextStyle style;
  ParseCssStyleUtf8(&style, css);
  return style;
}

TEST(CssStyle, ComposesInPropertyOrder) {
  // The setters run in another order than the expected text, which shows that composing follows a
  // fixed property order. Numbers become words on the way: alignment 2 is center and weight 1 is
  // bold.
  CRichTextStyle style;
  style.SetFontFamily(L"Arial");
  style.SetFontWeight(1);
  style.SetFontSize(12);
  style.SetColor(0xFFFF0000);
  style.SetTextAlign(2);
  EXPECT_EQ(ComposeCssStyleUtf8(style),
            "text-align: center;color: #FF0000;font-size: 12pt;font-weight: bold;font-family: Arial;");
  EXPECT_EQ(ComposeCssStyle(style),
            L"text-align: center;color: #FF0000;font-size: 12pt;font-weight: bold;font-family: Arial;");
  EXPECT_EQ(ComposeCssStyleUtf8(CRichTextStyle()), "");
}

// Declaration lists and the style text each composes back to.
TEST(CssStyle, ParseThenComposeTable) {
  // The weight rule differs by property: font-weight turns 500 into bold and 400 into normal,
  // while the font shorthand reads 500 as normal. The shorthand sets size, weight, style and
  // family together, with size 0 when it finds none; "Optima" comes out as "ima", the part after
  // its letters "pt". Property names are matched by case, unknown properties are skipped, a
  // repeated property takes its last value, and 12px keeps its number as 12pt.
  struct Case {
    const char* css;
    const char* composed;
  } cases[] = {
      {"color: rgb(255, 128, 0); font-weight: 600", "color: #FF8000;font-weight: bold;"},
      {"font-weight: 500", "font-weight: bold;"},
      {"font-weight: 400", "font-weight: normal;"},
      {"font-weight: heavy", "font-weight: normal;"},
      {"font: 500 10pt Arial", "font-size: 10pt;font-weight: normal;font-style: normal;font-family: Arial;"},
      {"font: italic bold 12pt Times New Roman",
       "font-size: 12pt;font-weight: bold;font-style: italic;font-family: Times New Roman;"},
      {"font: bold Arial", "font-size: 0pt;font-weight: bold;font-style: normal;font-family: Arial;"},
      {"font: bold Optima", "font-size: 0pt;font-weight: bold;font-style: normal;font-family: ima;"},
      // "#20B" is a hash token of its own, so a blank stands on each side.
      {"font: 12pt A#20B", "font-size: 12pt;font-weight: normal;font-style: normal;font-family: A  B;"},
      {"text-decoration: underline", "text-decoration: word;"},
      {"text-decoration: underline line-through", "text-decoration: word line-through;"},
      {"text-decoration: none", ""},
      {"vertical-align: -3pt", "vertical-align: -3pt;"},
      {"vertical-align: 0pt", ""},
      {"text-align: right; margin: 0", "text-align: right;"},
      {"text-align: middle", "text-align: left;"},
      {"font-size: 10.5pt", "font-size: 10.5pt;"},
      {"font-size: 0.1pt", "font-size: 0.1pt;"},
      {"font-size: 12px", "font-size: 12pt;"},
      {"font-size: big", "font-size: 0pt;"},
      {"font-family: ", "font-family: ;"},
      {"font-family: Arial, Helvetica", "font-family: Arial , Helvetica;"},
      {"font-family: 'Times New Roman'", "font-family: Times New Roman;"},
      {"font-stretch: condensed", "font-stretch: condensed;"},
      {"font-style: oblique", "font-style: normal;"},
      {"color: #FF0000; color: #00FF00", "color: #00FF00;"},
      {"color: red", "color: #000000;"},
      {"COLOR: #FF0000", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ComposeCssStyleUtf8(Parsed(c.css)), c.composed) << c.css;
}

TEST(CssStyle, ParsedValues) {
  CRichTextStyle a = Parsed("color: rgb(255, 128, 0); font-weight: 600");
  EXPECT_EQ(a.GetColor(), 0xFFFF8000u);
  EXPECT_EQ(a.GetFontWeight(), 1u);
  CRichTextStyle optima = Parsed("font: bold Optima");
  EXPECT_TRUE(optima.IsPresent(kRichFontSize));
  EXPECT_EQ(optima.GetFontSize(), 0.0f);
  EXPECT_EQ(optima.GetFontFamily(), L"ima");
  // This style composes to empty text, as an unset one would; the getters show that the decoration
  // is present with value 0.
  CRichTextStyle none = Parsed("text-decoration: none");
  EXPECT_TRUE(none.IsPresent(kRichTextDecoration));
  EXPECT_EQ(none.GetTextDecoration(), 0u);
  EXPECT_EQ(Parsed("vertical-align: -3pt").GetVerticalAlign(), -3);
  CRichTextStyle margin = Parsed("text-align: right; margin: 0");
  // Starts at 1 because index 0 is text-align, the one property this text sets. The unknown margin
  // must leave the others absent.
  for (uint32_t i = 1; i < kRichPropertyCount; ++i) EXPECT_FALSE(margin.IsPresent(i)) << i;
  EXPECT_EQ(Parsed("color: #FF0000; color: #00FF00").GetColor(), 0xFF00FF00u);
  // Parsing adds to what the style holds.
  CRichTextStyle layered = Parsed("font-size: 9pt");
  ParseCssStyle(&layered, L"color: #0000FF");
  EXPECT_EQ(ComposeCssStyleUtf8(layered), "color: #0000FF;font-size: 9pt;");
}

TEST(CssStyle, HelpersAndOutOfRangeValues) {
  EXPECT_EQ(DecodeNameEscapes("A#20B"), "A B");
  // An escape needs two hex digits after the hash, so "#2" at the end stays as it is, while "#20"
  // above becomes a blank.
  EXPECT_EQ(DecodeNameEscapes("AB#2"), "AB#2");
  EXPECT_EQ(DecodeNameEscapes("plain"), "plain");
  EXPECT_EQ(ParseCssFloat("12px"), 12.0f);
  EXPECT_EQ(ParseCssFloat("x"), 0.0f);
  CRichTextStyle style;
  // A value with no CSS word is left out of the text. Alignment 9 prints nothing, and decoration
  // 12 further down replaces the 4 and leaves the whole style empty.
  style.SetTextAlign(9);
  style.SetTextDecoration(7);
  style.SetTextDecoration(4);
  EXPECT_EQ(ComposeCssStyleUtf8(style), "text-decoration: underline;");
  style.SetTextDecoration(12);
  EXPECT_EQ(ComposeCssStyleUtf8(style), "");
}

TEST(RichTextStyle, EqualityAndMerge) {
  CRichTextStyle a;
  CRichTextStyle b;
  b.SetFontSize(0.0f);
  EXPECT_TRUE(a.IsEqual(b));  // presence is not compared
  a.SetFontSize(12.0f);
  b.SetFontSize(12.0f + 5e-8f);
  EXPECT_TRUE(a.IsEqual(b));
  b.SetFontSize(12.01f);
  EXPECT_FALSE(a.IsEqual(b));

  // Merging fills in absent properties and keeps present ones: the colour stays 112233, the family
  // is taken from other, and the size, set in neither, stays absent.
  CRichTextStyle mine;
  mine.SetColor(0xFF112233);
  CRichTextStyle other;
  other.SetColor(0xFF445566);
  other.SetFontFamily(L"Arial");
  mine.MergeFrom(other);
  EXPECT_EQ(mine.GetColor(), 0xFF112233u);
  EXPECT_EQ(mine.GetFontFamily(), L"Arial");
  EXPECT_FALSE(mine.IsPresent(kRichFontSize));

  // The copy lives on the heap because FreeRichTextStyle releases the style it is handed; owned
  // must not be used after that call.
  auto* owned = new CRichTextStyle(mine);
  EXPECT_TRUE(owned->IsEqual(mine));
  FreeRichTextStyle(owned);
}

}  // namespace
