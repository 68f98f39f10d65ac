// The shared style test of words: which fields must agree for two words
// to share one run.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "layout/model/text_style.h"
#include "layout/model/text_word.h"
#include "platform/pdf/page/pdfium_color_space.h"

namespace {

// Components run from 0 to 1. Two calls with the same numbers give separate colour objects, which
// lets the tests show that colours match by content.
CPdfiumColor Rgb(float r, float g, float b) {
  CPdfiumColor color(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB));
  const float values[] = {r, g, b};
  color.SetValue(values);
  return color;
}

// The second text colour and the background stay unset, so cases that set them compare a set
// colour with an unset one.
CTextWord BaseWord() {
  CTextWord word;
  word.fontName = L"Liberation Serif";
  word.secondFontName = L"Liberation Serif";
  word.fontSize = 12.0f;
  word.textColor = Rgb(0, 0, 0);
  word.text = L"word";
  return word;
}

TEST(TextStyleTest, WordsShareAStyleWhenTheComparedFieldsAgree) {
  struct Case {
    const char* change;
    std::function<void(CTextWord&)> apply;
    bool same;
  };
  // Three groups: fields the style test ignores (style bits, text, box), fields that must agree,
  // and colours. A size of 12.001 against 12 already splits a run, so sizes are not rounded before
  // comparing. Unset is a value of its own: black set as the second colour differs from none,
  // though neither need look different on the page.
  const std::vector<Case> cases = {
      {"nothing", [](CTextWord&) {}, true},
      {"style bits", [](CTextWord& w) { w.styleBits = kTextStyleBold | kTextStyleUnderline; }, true},
      {"text and geometry", [](CTextWord& w) { w.text = L"other"; w.rect = CPdfiumRect::FromLRBT(1, 2, 3, 4); }, true},
      {"font name", [](CTextWord& w) { w.fontName = L"Liberation Sans"; }, false},
      {"second font name", [](CTextWord& w) { w.secondFontName = L"Arial"; }, false},
      {"font size", [](CTextWord& w) { w.fontSize = 12.001f; }, false},
      {"vertical", [](CTextWord& w) { w.vertical = true; }, false},
      {"enclosure", [](CTextWord& w) { w.enclosure = kTextEnclosureCircle; }, false},
      {"text colour", [](CTextWord& w) { w.textColor = Rgb(1, 0, 0); }, false},
      {"text colour unset", [](CTextWord& w) { w.textColor = CPdfiumColor(); }, false},
      {"same text colour again", [](CTextWord& w) { w.textColor = Rgb(0, 0, 0); }, true},
      {"second colour set", [](CTextWord& w) { w.secondTextColor = Rgb(0, 0, 0); }, false},
      {"background set", [](CTextWord& w) { w.backgroundColor = Rgb(1, 1, 0); }, false},
  };
  const CTextWord base = BaseWord();
  for (const Case& c : cases) {
    // A fresh word for each case keeps one change from carrying over into the next.
    CTextWord other = BaseWord();
    c.apply(other);
    // Checked in both orders, since the answer must not depend on which word comes first.
    EXPECT_EQ(IsSameTextStyle(base, other), c.same) << c.change;
    EXPECT_EQ(IsSameTextStyle(other, base), c.same) << c.change;
  }
}

TEST(TextStyleTest, ColoursCompareBySpaceAndValues) {
  CTextWord a = BaseWord();
  CTextWord b = BaseWord();
  a.backgroundColor = Rgb(1, 1, 0);
  b.backgroundColor = Rgb(1, 1, 0);
  EXPECT_TRUE(IsSameTextStyle(a, b));
  // The same grey in another space is another colour.
  CPdfiumColor gray(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceGray));
  // The backgrounds were just shown to agree, so the text colour alone turns the answer.
  b.textColor = gray;
  EXPECT_FALSE(IsSameTextStyle(a, b));
}

}  // namespace
