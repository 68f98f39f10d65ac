// Font-name tokens, coverage and similarities.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fonts/core_text_family_record.h"
#include "fonts/font_face.h"
#include "fonts/font_name_tokens.h"

namespace {

// Checks how font names are split into tokens and how the tokens are scored against each other.
// Tokenizing can first cut the style suffix and can drop ignorable tokens. Coverage scores one
// token set against another, name similarity multiplies the coverage of both directions and takes
// the best candidate, and record similarity combines the scores of PostScript and family names.
// The later tests compute their expected values with the lower functions, so a fault in tokenizing
// can show up in several of them.
TEST(FontNameTokens, Tokenize) {
  const struct {
    const wchar_t* name;
    bool cut, drop;
    FontTokenSet tokens;
  } cases[] = {
      {L"TimesNewRoman", false, false, {L"New", L"Roman", L"Times"}},
      {L"TimesNewRoman", false, true, {L"Times"}},
      {L"Arial-BoldMT", true, false, {L"Arial"}},
      {L"Arial-BoldMT", false, false, {L"Arial", L"Bold", L"MT"}},
      {L"Arial-BoldMT", false, true, {L"Arial"}},
      {L"ABC,123", false, false, {L"ABC"}},
      {L"Adobe Std", false, true, {L"Adobe", L"Std"}},
      {L"Times New Roman,BoldItalic", true, false, {L"New", L"Roman", L"Times"}},
      {L"a_b.c+d", false, false, {L"a", L"b", L"c", L"d"}},
      {L"x--y", false, false, {L"x", L"y"}},
      {L"123", false, false, {L"123"}},
      {L"", false, false, {L""}},
      {L"\u00e9\u00c9t\u00e9", false, false, {L"\u00e9\u00c9t\u00e9"}},  // no letters beyond ASCII
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TokenizeFontName(c.name, c.cut, c.drop), c.tokens) << c.name << " cut " << c.cut << " drop " << c.drop;
  }
}

TEST(FontNameTokens, IgnorableTokens) {
  // Besides certain words, a run of one or two capitals is ignorable, as is the empty token. Case
  // matters: bold and Ms count as real tokens, as do M1 and the three-letter ABC.
  for (const wchar_t* token : {L"Bold", L"", L"MS", L"PS", L"Std", L"Microsoft", L"A"}) {
    EXPECT_TRUE(IsIgnorableFontToken(token)) << token;
  }
  for (const wchar_t* token : {L"bold", L"Ms", L"ABC", L"Arial", L"M1"}) {
    EXPECT_FALSE(IsIgnorableFontToken(token)) << token;
  }
}

TEST(FontNameTokens, Coverage) {
  // The score is averaged over the second set: one of its two tokens is found, so 0.5. Swapping
  // the arguments can therefore change the result.
  EXPECT_FLOAT_EQ(TokenSetCoverage({L"Arial"}, {L"Arial", L"Unicode"}), 0.5f);
  // A token that merely contains the other earns half a point. In the next check Arial matches
  // fully, but the ignorable MT halves the term, and 0.5 over two tokens is 0.25.
  EXPECT_FLOAT_EQ(TokenSetCoverage({L"Arial"}, {L"ArialMT"}), 0.5f);
  EXPECT_FLOAT_EQ(TokenSetCoverage({L"Arial"}, {L"Arial", L"MT"}), 0.25f);
  EXPECT_FLOAT_EQ(TokenSetCoverage({L"Arial", L"Bold"}, {L"Arial"}), 1.0f);
  EXPECT_FLOAT_EQ(TokenSetCoverage({L"Zapf"}, {L"Arial"}), 0.0f);
}

TEST(FontNameTokens, NameSetSimilarity) {
  EXPECT_FLOAT_EQ(NameSetSimilarity(L"Arial,Bold", {L"Arial"}, true, false), 1.0f);
  // In substring mode a name held inside the other scores from 0.9 upward by the ratio of lengths:
  // 5 letters against 7 give about 0.971.
  EXPECT_FLOAT_EQ(NameSetSimilarity(L"Arial", {L"ArialMT"}, true, false), 0.9f + 0.1f * 5.0f / 7.0f);
  EXPECT_FLOAT_EQ(NameSetSimilarity(L"Arial", {L"Arial"}, false, false), 1.0f);
  EXPECT_FLOAT_EQ(NameSetSimilarity(L"", {L"Arial"}, true, false), 0.0f);
  EXPECT_FLOAT_EQ(NameSetSimilarity(L"Arial", {}, true, false), 0.0f);
  // Without substring mode, only tokens count.
  EXPECT_FLOAT_EQ(NameSetSimilarity(L"Arial", {L"ArialMT"}, false, false), 0.25f);
  // Ignorable tokens halve each term: (3 x 0.5 / 3) squared.
  EXPECT_FLOAT_EQ(NameSetSimilarity(L"Times New Roman", {L"TimesNewRoman"}, false, false), 0.25f);
  EXPECT_FLOAT_EQ(NameSetSimilarity(L"Liberation Sans", {L"LiberationSans"}, false, false), 1.0f);
}

// Names compared again, under every pair of flags and in both orders, keep
// the tokens of their own flags: the coverage product of the names' own
// tokenizations each time.
TEST(FontNameTokens, NameSetSimilarityRepeatedUnderEachFlagPair) {
  const std::wstring name = L"ABCDEF+Times-BoldItalic,Bold";
  const std::set<std::wstring> candidates = {L"TimesNewRomanPS-BoldMT", L"Nimbus Roman Bold"};
  // Works out the answer straight from the tokenizer and the coverage function. Neither candidate
  // contains the name or is contained in it; one that did could take the substring score, and this
  // product would no longer match.
  auto expected = [&](bool cut, bool drop) {
    const FontTokenSet tokens = TokenizeFontName(name, cut, drop);
    float best = 0.0f;
    for (const std::wstring& candidate : candidates) {
      const FontTokenSet other = TokenizeFontName(candidate, cut, drop);
      best = std::max(best, TokenSetCoverage(tokens, other) * TokenSetCoverage(other, tokens));
    }
    return best;
  };
  const std::pair<bool, bool> flags[] = {{true, true}, {false, false}, {true, false}, {false, true}};
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 4; ++i) {
      // The second round walks the pairs backwards, so the results of one pair are also asked for
      // after those of other pairs. Tokens kept under the wrong flags would then give a wrong
      // score.
      const auto [cut, drop] = flags[round == 0 ? i : 3 - i];
      EXPECT_FLOAT_EQ(NameSetSimilarity(name, candidates, cut, drop), expected(cut, drop))
          << "round " << round << " cut " << cut << " drop " << drop;
    }
  }
  // If the flags made no difference to these names, the loop above could not notice a mix-up
  // between them.
  EXPECT_NE(expected(true, true), expected(false, false)) << "the flags change the tokens of these names";
}

TEST(FontNameTokens, FaceRecordSimilarity) {
  auto item = std::make_shared<CCoreTextFamilyRecord>(L"Liberation Sans");
  item->SetPostScriptNames({L"LiberationSans", L"LiberationSans-Bold"});
  std::shared_ptr<CFontFace> face = CFontFace::Create();
  face->SetFontType(2);
  // The subset tag must not lower the score: without it the name equals one of the record's
  // PostScript names.
  face->SetPostScriptName(L"ABCDEF+LiberationSans-Bold");
  face->SetFamilyName(L"Liberation Sans");
  EXPECT_FLOAT_EQ(FaceRecordSimilarity(face, item, false), 1.0f);  // s1 exact, taken as it is

  face->SetPostScriptName(L"LibSans");
  face->SetFamilyName(L"Liberation Sans");
  // LibSans matches no PostScript name exactly, so the family score now counts too. The two are
  // joined as a root mean square, which lies between them and so never exceeds the larger.
  const float s1 = NameSetSimilarity(L"LibSans", item->GetPostScriptNames(), true, false);
  const float s2 = NameSetSimilarity(L"Liberation Sans", {L"Liberation Sans"}, false, false);
  const float s = FaceRecordSimilarity(face, item, false);
  EXPECT_FLOAT_EQ(s, std::sqrt((s1 * s1 + s2 * s2) * 0.5f));
  EXPECT_LE(s, std::max(s1, s2));
  EXPECT_FLOAT_EQ(FaceRecordSimilarity(nullptr, item, false), 0.0f);
  EXPECT_FLOAT_EQ(FaceRecordSimilarity(face, nullptr, false), 0.0f);
}

}  // namespace
