// List labels and bullets at the start of a paragraph, and how two labels
// relate.

#include "layout/text/list_prefix.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "layout/model/list_number_format.h"
#include "layout/text/list_runs.h"
#include "layout/text/numbering_catalogue.h"

namespace {

// Turns format pointers into their codes, since a set of pointers is ordered by address and says
// little in a failure message.
std::set<uint32_t> Codes(const std::set<const CListNumbering*>& formats) {
  std::set<uint32_t> codes;
  for (const CListNumbering* format : formats) codes.insert(format->format);
  return codes;
}

class ListPrefix : public ::testing::Test {
 protected:
  // Fills listStart with a marker before matching, so every call in these tests also proves that
  // the matcher leaves that field to others.
  CListPrefixMatch Match(const std::wstring& text) {
    CListPrefixMatch match;
    match.listStart = L"kept";
    MatchListPrefix(&match, catalogue_, text);
    EXPECT_EQ(match.listStart, L"kept") << "listStart is never written";
    return match;
  }

  // One catalogue serves all matches of a test, so the format pointers in two matches refer to the
  // same members and can be compared.
  NumberingCatalogue catalogue_ = BuildNumberingCatalogue();
};

TEST_F(ListPrefix, SplitsBracketNumberAndClosingCharacters) {
  const struct {
    const wchar_t* text;
    bool valid;
    const wchar_t* prefix;
    const wchar_t* number;
    const wchar_t* suffix;
  } cases[] = {
      {L"(3) apples", true, L"(", L"3", L")"},
      {L"3\u3001", true, L"", L"3", L"\u3001"},
      {L"12a", true, L"", L"12", L""},
      {L"1.Introduction", true, L"", L"1", L"."},
      {L"2.1.", true, L"", L"2", L"."},  // the number ends at its first closing character
      {L"(4)\u3001x", true, L"(", L"4", L")\u3001"},
      {L"\uFF085\uFF09", true, L"\uFF08", L"5", L"\uFF09"},
      {L"(5.", false, L"", L"", L""},  // an opening bracket needs its partner
      {L"(5", false, L"", L"", L""},
      {L"\uFF085)", false, L"", L"", L""},
      {L")3", false, L"", L"", L""},
      {L"((3)", false, L"", L"", L""},
      {L"", false, L"", L"", L""},
      {L" 3.", false, L"", L"", L""},
  };
  for (const auto& c : cases) {
    CListPrefixMatch match = Match(c.text);
    EXPECT_EQ(match.valid, c.valid) << c.text;
    EXPECT_EQ(match.prefix, c.prefix) << c.text;
    EXPECT_EQ(match.number, c.number) << c.text;
    EXPECT_EQ(match.suffix, c.suffix) << c.text;
    EXPECT_EQ(match.formats.empty(), !c.valid) << c.text;
  }
  EXPECT_EQ(Codes(Match(L"12a").formats), (std::set<uint32_t>{1}));
  // Both lower-case roman numerals (3) and lower-case letters (5) can read "iv", and both are kept
  // until a neighbouring label decides.
  EXPECT_EQ(Codes(Match(L"iv.").formats), (std::set<uint32_t>{3, 5}));
  // An ordinary capitalized word still matches as an upper-case letter. Turning it down is left to
  // DetectNumberedLists, which looks at what follows the letter.
  EXPECT_EQ(Codes(Match(L"Summary").formats), (std::set<uint32_t>{4}));
}

TEST_F(ListPrefix, ComparesNumbersStrictlyOrLoosely) {
  // The last argument selects the strict comparison, where the second number must be the first
  // plus one. The loose one asks only for matching brackets and a shared format, so 1 and 3, or 3
  // twice, pass.
  std::set<const CListNumbering*> common;
  // «(1)» and «（2）» differ in their brackets.
  EXPECT_FALSE(CompareNumberingPrefixes(Match(L"(1)"), Match(L"\uFF082\uFF09"), &common, false));
  EXPECT_TRUE(common.empty());
  EXPECT_FALSE(CompareNumberingPrefixes(Match(L"1."), Match(L"3."), &common, true));
  EXPECT_TRUE(CompareNumberingPrefixes(Match(L"1."), Match(L"3."), &common, false));
  EXPECT_EQ(Codes(common), (std::set<uint32_t>{1}));
  EXPECT_TRUE(CompareNumberingPrefixes(Match(L"3."), Match(L"3."), &common, false));
  EXPECT_FALSE(CompareNumberingPrefixes(Match(L"3."), Match(L"3."), &common, true));
  // Letters read iv and v as 35 and 22, roman numerals as 4 and 5.
  EXPECT_TRUE(CompareNumberingPrefixes(Match(L"iv."), Match(L"v."), &common, true));
  // As letters, "iv" is 26 + 9 = 35 and "v" is 22, which is no step of one. Only the roman
  // reading, 4 then 5, remains.
  EXPECT_EQ(Codes(common), (std::set<uint32_t>{3}));
  // 0 never starts a strict run.
  EXPECT_FALSE(CompareNumberingPrefixes(Match(L"0."), Match(L"1."), &common, true));
  EXPECT_TRUE(CompareNumberingPrefixes(Match(L"S"), Match(L"T"), &common, true));
}

// Unlike the strict comparison, order does not matter here. The values must still belong to one
// format: "1." and "b." are 1 and 2 but share none.
TEST_F(ListPrefix, AdjacentNumbersStepByOneEitherWay) {
  EXPECT_TRUE(IsAdjacentNumbering(Match(L"3."), Match(L"2.")));
  EXPECT_TRUE(IsAdjacentNumbering(Match(L"2."), Match(L"3.")));
  EXPECT_FALSE(IsAdjacentNumbering(Match(L"2."), Match(L"4.")));
  // Two empty matches count as adjacent, so a true result alone does not show that there are
  // labels.
  EXPECT_TRUE(IsAdjacentNumbering(CListPrefixMatch(), CListPrefixMatch()));
  // One format each, of different codes.
  EXPECT_FALSE(IsAdjacentNumbering(Match(L"1."), Match(L"b.")));
}

TEST(BulletText, BulletCharactersAndSymbolFonts) {
  // In a symbol font an ordinary letter is a bullet, and a private-use character is reduced to its
  // low byte: U+F06C becomes U+006C, "l". The font name may carry a suffix such as "-Regular".
  const struct {
    const wchar_t* font;
    const wchar_t* text;
    bool bullet;
    const wchar_t* bulletText;
  } cases[] = {
      {L"Helvetica", L"\u2022 red", true, L"\u2022"},
      {L"Helvetica", L"\u2212 green", true, L"\u2212"},
      // Only those bullet characters: the marks that symbol-font bullets
      // are written as are the list detection's (IsListBulletText).
      {L"DejaVu Sans", L"\u25AA blue", false, L""},
      {L"DejaVu Sans", L"\u2013 grey", false, L""},
      {L"Symbol", L"\uF06C item", true, L"l"},
      {L"Wingdings-Regular", L"\uF0A7", true, L"\u00A7"},
      {L"Wingdings", L"n", true, L"n"},
      {L"Helvetica", L"n", false, L""},
      {L"wingdings", L"n", false, L""},  // exact case
      // Outside the private-use block the low byte stays with its plane.
      {L"Webdings", L"\U0001F0A1", true, L"\U0001F0A1"},
  };
  for (const auto& c : cases) {
    CBulletInfo info;
    // Old values show that a refused text clears both fields, not just the flag.
    info.fontName = L"old";
    info.bulletText = L"old";
    EXPECT_EQ(IsBulletText(&info, c.font, c.text), c.bullet) << c.text;
    EXPECT_EQ(info.isBullet, c.bullet);
    EXPECT_EQ(info.bulletText, c.bulletText) << c.text;
    EXPECT_EQ(info.fontName, c.bullet ? c.font : L"");
  }
  CBulletInfo untouched;
  untouched.fontName = L"old";
  // Empty text is the exception: the record is left alone, old font name included.
  EXPECT_FALSE(IsBulletText(&untouched, L"Wingdings", L""));
  EXPECT_EQ(untouched.fontName, L"old");
}

}  // namespace
