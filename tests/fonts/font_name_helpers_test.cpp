// Subset tags, style suffixes, the standard fonts and the wide replace.

#include <gtest/gtest.h>

#include "fonts/font_name_helpers.h"

namespace {

// Runs the font name helpers over tables of inputs and expected results. The tag and suffix
// helpers exist for narrow and wide strings, so each row goes through both forms and the wide
// result is compared with the narrow one. The remaining tests cover lookups among the standard PDF
// fonts and a replace-all on wide text. The names in the rows are ASCII, which lets them be
// widened character by character.
struct NameCase {
  const char* in;
  const char* out;
};

TEST(FontNameHelpers, StripSubsetTag) {
  // Capitals alone on one side of the plus sign are dropped as a tag, whatever their number here:
  // AB+Arial, Arial+XYZ and +Arial all give Arial. One small letter or digit in that part keeps
  // the name whole, and ABCDEF+ leaves nothing.
  const NameCase cases[] = {
      {"Arial", "Arial"},       {"Abcdef+Arial", "Abcdef+Arial"}, {"ABCDEF+Arial", "Arial"},
      {"AB+Arial", "Arial"},    {"Arial+", "Arial"},              {"Arial+XYZ", "Arial"},
      {"Arial+Bold", "Arial+Bold"}, {"+Arial", "Arial"},          {"ABCDE1+Arial", "ABCDE1+Arial"},
      {"ABCDEF+", ""},   {"", ""},
  };
  for (const NameCase& c : cases) {
    std::string narrow = c.in;
    StripSubsetTag(&narrow, "+");
    EXPECT_EQ(narrow, c.out) << c.in;
    std::wstring wide(narrow.begin(), narrow.end());
    std::string in = c.in;
    std::wstring wideIn(in.begin(), in.end());
    StripSubsetTag(&wideIn, L"+");
    EXPECT_EQ(wideIn, wide) << c.in;
  }
  // Letters outside A to Z are never upper case, whatever the locale.
  std::wstring accented = L"\u00C9BCDEF+Arial";
  StripSubsetTag(&accented, L"+");
  EXPECT_EQ(accented, L"\u00C9BCDEF+Arial");
  // The literal is split because a hex escape takes in every hex digit after it, and B, C, D, E
  // and F are all hex digits.
  std::string latin1 = "\xC9" "BCDEF+Arial";
  StripSubsetTag(&latin1, "+");
  EXPECT_EQ(latin1, "\xC9" "BCDEF+Arial");
}

TEST(FontNameHelpers, StripStyleSuffix) {
  // The cut needs a separator followed by a style word: Gill-Sans and Arial Narrow stay whole. In
  // A-B,Light the name is cut at the hyphen, not at the comma, which leaves A.
  const NameCase cases[] = {
      {"Helvetica-Bold", "Helvetica"},  {"Times New Roman,BoldItalic", "Times New Roman"},
      {"Arial Narrow", "Arial Narrow"}, {"Arial-BoldMT", "Arial"},
      {"Arial,Italic", "Arial"},        {"Gill-Sans", "Gill-Sans"},
      {"A-B,Light", "A"},       {"Myriad-MediumCond", "Myriad"},
  };
  for (const NameCase& c : cases) {
    std::string narrow = c.in;
    StripStyleSuffix(&narrow);
    EXPECT_EQ(narrow, c.out) << c.in;
    std::string in = c.in;
    std::wstring wide(in.begin(), in.end());
    StripStyleSuffix(&wide);
    EXPECT_EQ(wide, std::wstring(narrow.begin(), narrow.end())) << c.in;
  }
}

TEST(FontNameHelpers, StandardNames) {
  EXPECT_TRUE(IsBase14Name("ABCDEF+Helvetica"));
  EXPECT_TRUE(IsBase14Name(L"ZapfDingbats"));
  EXPECT_FALSE(IsBase14Name("helvetica"));
  EXPECT_FALSE(IsBase14Name(L"Helvetica-Narrow"));
  EXPECT_TRUE(ContainsBase14Family(L"Arial-Helvetica"));
  EXPECT_TRUE(ContainsBase14Family("Times-Roman,Bold"));
  // Times is recognised by its regular name, Times-Roman, so Times-Bold does not count as holding
  // the family.
  EXPECT_FALSE(ContainsBase14Family("Times-Bold"));

  EXPECT_EQ(Base14RegularName(L"ZapfDingbats"), L"ZapfDingbats");
  EXPECT_EQ(Base14RegularName(L"Courier-Oblique"), L"Courier");
  EXPECT_EQ(Base14RegularName(L"ABCDEF+Times-BoldItalic"), L"Times-Roman");
  EXPECT_EQ(Base14RegularName(L"Arial"), L"");

  // A style can be added only to a regular standard name. Helvetica-Bold asked for bold gives an
  // empty result, and so does Symbol, which has no bold face. With no style asked for, the regular
  // name comes back.
  const struct {
    const wchar_t* name;
    bool bold, italic;
    const wchar_t* styled;
  } styled[] = {
      {L"Times-Roman", false, true, L"Times-Italic"},    {L"Courier", true, true, L"Courier-BoldOblique"},
      {L"Helvetica", true, false, L"Helvetica-Bold"},    {L"Helvetica-Bold", true, false, L""},
      {L"Symbol", true, false, L""},                     {L"Symbol", false, false, L"Symbol"},
      {L"Times-Roman", false, false, L"Times-Roman"},    {L"Arial", false, false, L""},
  };
  for (const auto& c : styled) EXPECT_EQ(Base14StyledName(c.name, c.bold, c.italic), c.styled) << c.name;

  // The first flag returns the family alone and the second shortens Times-Roman to Times. With
  // only the second set, the rest of the name stays, hence Times,Bold.
  EXPECT_EQ(Base14FamilyInName(L"Times-Roman,Bold", false, true), L"Times,Bold");
  EXPECT_EQ(Base14FamilyInName(L"Times-Roman,Bold", false, false), L"Times-Roman,Bold");
  EXPECT_EQ(Base14FamilyInName(L"Arial-Helvetica", true, true), L"Helvetica");
  EXPECT_EQ(Base14FamilyInName(L"Times-Roman", true, false), L"Times-Roman");
  EXPECT_EQ(Base14FamilyInName(L"Arial", true, true), L"");
  EXPECT_EQ(Base14FamilyOf(L"Times-Roman"), L"Times");
  EXPECT_EQ(Base14FamilyOf(L"Helvetica"), L"Helvetica");
  EXPECT_EQ(Base14FamilyOf(L"Times-Bold"), L"");
}

TEST(FontNameHelpers, ReplaceAllWideNeverSearchesItsReplacement) {
  const struct {
    const wchar_t* text;
    const wchar_t* search;
    const wchar_t* replacement;
    const wchar_t* result;
  } cases[] = {
      {L"aaa", L"a", L"aa", L"aaaaaa"},         {L"aaa", L"", L"b", L"aaa"},
      {L"Arial Black", L" ", L"", L"ArialBlack"}, {L"abab", L"ab", L"b", L"bb"},
      {L"", L"a", L"b", L""},                    {L"xyz", L"xyz", L"", L""},
  };
  for (const auto& c : cases) {
    std::wstring text = c.text;
    // The search goes on after the inserted text. Replacing a with aa would otherwise never end;
    // here aaa becomes six letters. An empty search string leaves the text alone.
    ReplaceAllWide(&text, c.search, c.replacement);
    EXPECT_EQ(text, c.result) << c.text;
  }
}

}  // namespace
