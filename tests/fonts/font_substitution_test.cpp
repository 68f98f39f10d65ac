// Font substitution: the strategy chains of the match flags, the cleaning
// of match texts, the result caches, the runs of a document's texts and
// the single-face charset default.

#include <gtest/gtest.h>

#include <memory>

#include "fonts/system/wide_text.h"
#include "fonts/charset_default_font_matcher.h"
#include "fonts/dingbats_font_matcher.h"
#include "fonts/document_font_embedders.h"
#include "fonts/embed/font_embedder.h"
#include "fonts/fallback_font_matcher.h"
#include "fonts/font_face.h"
#include "fonts/font_face_list.h"
#include "fonts/font_mapper.h"
#include "fonts/font_matcher_chain.h"
#include "fonts/font_substitution.h"
#include "fonts/glyph_coverage_font_matcher.h"
#include "fonts/match_result_caches.h"
#include "fonts/name_token_font_matcher.h"
#include "fonts/pdf_font.h"
#include "fonts/pdf_font_collection.h"
#include "fonts/similar_font_matcher.h"
#include "fonts/single_face_matching.h"
#include "fonts/standard_name_font_matcher.h"
#include "platform/pdf/font/pdfium_font.h"
#include "tests/fonts/font_fixture.h"

namespace {

// The chain as letters: N name tokens, S standard name, G glyph coverage,
// D Dingbats, M similar name, C charset default, F fallback; "+" after a
// strategy with style fallback.
std::string Describe(const CFontMatcherChain& chain) {
  std::string text;
  for (const std::shared_ptr<CFontMatcher>& strategy : chain.GetStrategies()) {
    CFontMatcher* s = strategy.get();
    if (auto* n = dynamic_cast<CNameTokenFontMatcher*>(s)) text += n->HasStyleFallback() ? "N+" : "N";
    if (dynamic_cast<CStandardNameFontMatcher*>(s)) text += "S";
    if (dynamic_cast<CGlyphCoverageFontMatcher*>(s)) text += "G";
    if (dynamic_cast<CDingbatsFontMatcher*>(s)) text += "D";
    if (auto* m = dynamic_cast<CSimilarFontMatcher*>(s)) text += m->HasStyleFallback() ? "M+" : "M";
    if (auto* c = dynamic_cast<CCharsetDefaultFontMatcher*>(s)) text += c->HasStyleFallback() ? "C+" : "C";
    if (auto* f = dynamic_cast<CFallbackFontMatcher*>(s)) text += f->HasStyleFallback() ? "F+" : "F";
    text += " ";
  }
  return text;
}

TEST(FontSubstitutionChain, FlagsMakeTheirChains) {
  const struct {
    uint32_t flags;
    const char* chain;
  } cases[] = {
      {1338, "N S G D M C+ F+ "}, {1314, "N S M C+ F+ "}, {654, "N S N+ G C F "}, {2, "N S "},
      {0x508, "G S C+ F+ "},      {0, "S "},              {1, "S "},             {8 | 2, "N S G "},
      {2048, "S "},               {16, "D S "},
  };
  for (const auto& c : cases) {
    std::shared_ptr<CFontMatcherChain> chain = CreateFontMatcherChain(c.flags);
    EXPECT_EQ(Describe(*chain), c.chain) << c.flags;
    EXPECT_EQ(chain->GetOptions(), 1u);
    EXPECT_EQ(chain->GetFontSource(), nullptr);
  }
  EXPECT_EQ(FontMatchRegistry().size(), 10u);
}

TEST(FontSubstitutionChain, CleanMatchText) {
  const struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"a\tb", L"a b"},       {L"a \tb", L"a b"},     {L"a\t b", L"a b"},  {L"\ta", L" a"},
      {L"a\t", L"a "},         {L"a\t\tb", L"a b"},    {L"a\r\nb", L"ab"},  {L"\u007f\u0080\u00a0x\u00a1", L"x\u00a1"},
      {L"", L""},              {L"\r\n\u0090", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanMatchText(c.in), c.out) << Utf8FromWide(c.in);
}

std::shared_ptr<CFontFace> Named(const std::wstring& name, uint32_t type = 2) {
  return fonttest::NamedFace(name, type);
}

TEST(FontSubstitutionCaches, FullCachesEvictTheLeastHitEntry) {
  CFontMapper::Release();
  // Twenty names that find nothing fill the similar-name cache; asking the
  // first again finds its empty entry and counts a hit.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(MatchSimilarFont(Named(L"Zq" + std::to_wstring(i)), 1, 1, 0.25f), nullptr);
  std::shared_ptr<CMatchCache> similar = GetMatchResultCache(MatchCacheKind::kSimilarName, true);
  ASSERT_EQ(similar->size(), 20u);
  EXPECT_EQ(MatchSimilarFont(Named(L"Zq0"), 1, 1, 0.25f), nullptr);
  EXPECT_EQ(similar->size(), 20u);
  EXPECT_EQ(similar->front()->hitCount, 1u);
  // A new key evicts an entry with the fewest hits, never the one hit.
  EXPECT_EQ(MatchSimilarFont(Named(L"Zq20"), 1, 1, 0.25f), nullptr);
  EXPECT_EQ(similar->size(), 20u);
  EXPECT_EQ(similar->front()->hitCount, 1u);
  EXPECT_EQ(similar->back()->keyText.find(L"Zq20|"), 0u);
  EXPECT_NE(similar->back()->keyText.find(L"|0.25"), std::wstring::npos);

  for (int i = 0; i < 101; ++i) MatchFontForPdfFont(Named(L"Zn" + std::to_wstring(i)), 1, 1);
  EXPECT_EQ(GetMatchResultCache(MatchCacheKind::kNameToken, true)->size(), 100u);
  // Found families are remembered with their scores and faces.
  std::shared_ptr<IFontInfo> found = MatchFontForPdfFont(Named(L"DejaVuSans"), 0, 1);
  ASSERT_NE(found, nullptr);
  std::shared_ptr<CMatchCache> plain = GetMatchResultCache(MatchCacheKind::kNameToken, false);
  ASSERT_EQ(plain->size(), 1u);
  EXPECT_FALSE(plain->front()->scores.empty());
  EXPECT_EQ(MatchFontForPdfFont(Named(L"DejaVuSans"), 0, 1)->GetPostScriptName(), found->GetPostScriptName());
  EXPECT_EQ(plain->front()->hitCount, 1u);

  // Library stop drops the caches; the next strategies get new ones.
  CFontMapper::Release();
  EXPECT_NE(GetMatchResultCache(MatchCacheKind::kSimilarName, true), similar);
  EXPECT_TRUE(GetMatchResultCache(MatchCacheKind::kSimilarName, true)->empty());
  EXPECT_NE(MatchFontForPdfFont(Named(L"DejaVuSans"), 0, 1), nullptr);
}

class DocumentSubstitution : public ::testing::Test {
 protected:
  void SetUp() override {
    CFontMapper::Release();
    document_ = fonttest::LoadDocument(fonttest::FontPagePdf({}));
    ASSERT_NE(document_, nullptr);
    // The matches are those of fonts as they are: no embedder is made.
    document_->SetPrivateData(kFontEmbedderKey, std::make_unique<CDocumentFontEmbedders>(
                                                    [](CPdfiumFont*, bool) { return std::unique_ptr<CFontEmbedder>(); }));
  }
  std::string Runs(const std::vector<FontMatchRun>& runs) {
    std::string text;
    for (const FontMatchRun& run : runs) {
      text += "[" + Utf8FromWide(run.text.ToStdWString()) + ":" + (run.face ? Utf8FromWide(run.face->GetFaceName()) : "-") + "]";
    }
    return text;
  }
  std::unique_ptr<CEngineDocument> document_;
};

TEST_F(DocumentSubstitution, RunsFollowTheFontsOfTheirCharacters) {
  std::shared_ptr<CFontSubstitution> substitution = GetFontSubstitution(document_.get(), kDocumentMatchFlags);
  ASSERT_NE(substitution, nullptr);
  EXPECT_EQ(GetFontSubstitution(document_.get(), 2), substitution);  // later flags are ignored
  EXPECT_EQ(substitution->GetMatchFlags(), kDocumentMatchFlags);

  std::vector<FontMatchRun> runs = substitution->FindMatches(L"ab\u4e2dc\t\u2714", Named(L"DejaVuSans"));
  // Latin from the DejaVu Sans resource, the ideograph from the GB1 font
  // made for SimSun's stand-in, the check mark from ZapfDingbats.
  EXPECT_EQ(Runs(runs), "[ab:DejaVuSans][\u4e2d:UMingCN][c :DejaVuSans][\u2714:ZapfDingbats]");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].bytes, CPdfiumByteString("ab"));
  EXPECT_EQ(runs[1].face->GetFontType(), 5u);
  EXPECT_EQ(runs[1].bytes.GetLength(), 2u);  // GBK
  EXPECT_EQ(runs[0].face, runs[2].face);
  EXPECT_TRUE(substitution->FindMatches(L"\r\n\u0085", Named(L"DejaVuSans")).empty());

  // Styled matches give the family's face of the asked style, and the
  // flags stay.
  struct {
    const wchar_t* family;
    bool bold, italic;
    const char* runs;
  } const styles[] = {
      {L"Arial", true, true, "[ab:LiberationSans-BoldItalic,BoldItalic]"},
      {L"Arial", true, false, "[ab:LiberationSans-Bold,Bold]"},
      {L"Arial", false, true, "[ab:LiberationSans-Italic,Italic]"},
      {L"DejaVuSerif", true, false, "[ab:DejaVuSerif-Bold,Bold]"},
      // The installed set has no italic DejaVu Serif: nothing of that style.
      {L"DejaVuSerif", false, true, ""},
      {L"DejaVuSerif", true, true, ""},
  };
  for (const auto& c : styles) {
    EXPECT_EQ(Runs(substitution->FindStyledMatches(L"ab", Named(c.family), c.bold, c.italic)), c.runs)
        << Utf8FromWide(c.family) << " bold " << c.bold << " italic " << c.italic;
  }
  EXPECT_EQ(substitution->GetMatchFlags(), kDocumentMatchFlags);
  EXPECT_TRUE(substitution->FindStyledMatches(L"ab", nullptr, false, false).empty());

  document_->Close();
  EXPECT_EQ(document_->GetFontSubstitution(), nullptr);
}

TEST_F(DocumentSubstitution, AMissingCharacterStandsAlone) {
  std::shared_ptr<CFontSubstitution> substitution = GetFontSubstitution(document_.get(), 2);
  // Without charset defaults, nothing shows the ideograph.
  std::vector<FontMatchRun> runs = substitution->FindMatches(L"a\u4e2db", Named(L"DejaVuSans"));
  EXPECT_EQ(Runs(runs), "[a:DejaVuSans][\u4e2d:-][b:DejaVuSans]");
  EXPECT_TRUE(runs[1].bytes.IsEmpty());
}

TEST_F(DocumentSubstitution, StandardNamesBecomeStandardFonts) {
  std::shared_ptr<CFontSubstitution> substitution = GetFontSubstitution(document_.get(), 2);
  std::vector<FontMatchRun> runs = substitution->FindMatches(L"Hi", Named(L"ABCDEF+Helvetica-Bold", 0));
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_NE(runs[0].face, nullptr);
  EXPECT_EQ(runs[0].face->GetFaceName(), L"Helvetica-Bold");
  CPdfiumFont* platform = CPdfFont::GetPlatformFont(runs[0].face);
  ASSERT_NE(platform, nullptr);
  EXPECT_TRUE(platform->IsStandardFont());
}

TEST(CharsetDefaultFont, FindsTheDefaultFamilyOfTheTextsCharset) {
  CFontMapper::Release();
  const struct {
    const wchar_t* text;
    const char* face;
  } cases[] = {
      {L"\u4e2d", "SimSun"},           // 134
      {L"\u3042", "MS-Gothic"},        // 128: Droid Sans Fallback's kana
      {L"Zx", "Helvetica"},           // 0, searched by name tokens
      {L"\u00e9", "ArialUnicodeMS"},  // 1
      {L"\u0416", "Arial-BoldItalicMT"},  // 204: every Arial face overlaps "Arial", the first wins
      // General punctuation alone (a symbol font's bullet, daggers) is no
      // Chinese text: the default charset's family, not SimSun's
      // full-width forms.
      {L"\u2022", "ArialUnicodeMS"},
      {L"\u2020\u2021", "ArialUnicodeMS"},
      {L"\u4e2d\u2022", "SimSun"},  // beside Chinese text it stays Chinese
  };
  for (const auto& c : cases) {
    std::shared_ptr<CFontFace> wanted = Named(L"Nothing");
    std::shared_ptr<IFontInfo> found = MatchCharsetDefaultFont(wanted, c.text, 1, false, 1);
    EXPECT_EQ(found ? Utf8FromWide(found->GetPostScriptName()) : "(none)", c.face) << Utf8FromWide(c.text);
  }
  // A character no default family shows needs the fallback.
  EXPECT_EQ(MatchCharsetDefaultFont(Named(L"Nothing"), L"\U00020021", 1, false, 1), nullptr);
  std::shared_ptr<IFontInfo> last = MatchCharsetDefaultFont(Named(L"Nothing"), L"\U00020021", 1, true, 1);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetPostScriptName(), L"UMingCN");
  EXPECT_EQ(DefaultFamilyOfCharset(7), L"");
}

}  // namespace
