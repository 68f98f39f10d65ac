// Family names for display: standard names keep their family, other names
// take the family of the installed face matching finds, without tag or
// style suffix.

#include <gtest/gtest.h>

#include "fonts/family_names.h"
#include "fonts/font_face.h"
#include "fonts/font_mapper.h"
#include "fonts/pdf_font.h"
#include "tests/fonts/font_fixture.h"

namespace {

// Checks the family a font is shown under, using face descriptions built by hand and fonts read
// from a small generated PDF. Each description carries one name as both face and PostScript name,
// and reuses it as the family when no family is given. The first test sends these descriptions
// through the family and style functions. The second loads font objects 5 and 6 of a document and
// reads their base font names.
std::shared_ptr<CFontFace> Named(const std::wstring& name, const std::wstring& family = L"") {
  std::shared_ptr<CFontFace> face = CFontFace::Create();
  face->SetFontType(2);
  face->SetFaceName(name);
  face->SetPostScriptName(name);
  face->SetFamilyName(family.empty() ? name : family);
  return face;
}

TEST(FamilyNames, NormalizedFamilies) {
  CFontMapper::Release();
  const struct {
    const wchar_t* name;
    const wchar_t* family;
    const wchar_t* normalized;
  } cases[] = {
      {L"Helvetica-Bold", L"", L"Helvetica"},
      {L"Times-Bold", L"", L"Times"},
      {L"ABCDEF+Qwerty-Bold", L"", L"Qwerty"},       // nothing installed: its own name
      {L"Arial-Helvetica", L"Arial Family", L"Arial Family"},  // holds a standard family: its family
      {L"LiberationSans-Bold", L"", L"Liberation Sans"},     // the installed family
      {L"ArialMT", L"", L"Arial"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetNormalizedFamilyName(Named(c.name, c.family)), c.normalized) << c.name;
  EXPECT_EQ(GetNormalizedFamilyName(nullptr), L"");

  std::shared_ptr<CFontFace> bold = Named(L"Courier-BoldOblique");
  // The flags agree with the -BoldOblique suffix. The suffix must go from the name while both
  // styles are still reported.
  bold->SetBold(true);
  bold->SetItalic(true);
  FamilyNameAndStyle style = GetFamilyNameAndStyle(bold);
  EXPECT_EQ(style.name, L"Courier");
  EXPECT_TRUE(style.bold);
  EXPECT_TRUE(style.italic);
  FamilyNameAndStyle none = GetFamilyNameAndStyle(nullptr);
  EXPECT_EQ(none.name, L"");
  EXPECT_FALSE(none.bold || none.italic);
}

TEST(FamilyNames, UntaggedBaseFontName) {
  auto document = fonttest::LoadDocument(fonttest::FontPagePdf(
      {"<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Liberation#20Sans >>",
       "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] /CharProcs << >> >>"}));
  ASSERT_NE(document, nullptr);
  // In a PDF name #20 is an escaped space, so ABCDEF+Liberation#20Sans loses its tag and reads
  // Liberation Sans. Object 6 has no BaseFont and gives the same empty answer as a null font.
  EXPECT_EQ(GetUntaggedBaseFontName(fonttest::LoadFont(*document, 5)), L"Liberation Sans");
  EXPECT_EQ(GetUntaggedBaseFontName(fonttest::LoadFont(*document, 6)), L"");
  EXPECT_EQ(GetUntaggedBaseFontName(nullptr), L"");
}

}  // namespace
