// The corpus: every font the pages use against pdffonts (name, type,
// embedded, subset, ToUnicode), and the external mapper asked for exactly
// the fonts a file does not embed.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_font_manager.h"
#include "platform/pdf/font/pdfium_font_mapper_interface.h"
#include "tests/platform/pdf/font/corpus_fonts.h"
#include "tests/platform/pdf/font/font_fixture.h"
#include "tests/platform/pdf/parser/corpus_files.h"

namespace {

using fonttest::OpenCorpusPdf;

// Every corpus file that loads, the encrypted ones with their password.
std::vector<std::string> FontCorpus() {
  std::vector<std::string> names;
  for (const std::string& name : parser_test::AllCorpusFiles()) {
    if (name == "dmg-empty.pdf" || name == "dmg-not-a-pdf.pdf" || name == "dmg-truncated.pdf" ||
        name == "dmg-no-xref.pdf") {
      continue;
    }
    names.push_back(name);
  }
  return names;
}

// Records the names it is asked for and never answers.
class RecordingMapper : public IPdfiumFontMapper {
 public:
  FT_Face FindSubstFont(const CPdfiumByteString& face, int32_t, uint32_t, int32_t, int32_t, uint16_t,
                        CPdfiumSubstFont*) override {
    asked.push_back(face.ToStdString());
    return nullptr;
  }
  std::vector<std::string> asked;
};

class CorpusFontTest : public ::testing::TestWithParam<std::string> {
 protected:
  fonttest::PlatformScope platform_;
};

TEST_P(CorpusFontTest, FontsAgreeWithPdffonts) {
  fonttest::OpenedPdf pdf = OpenCorpusPdf(GetParam());
  ASSERT_EQ(pdf.status, 0) << GetParam();
  ASSERT_NE(pdf.document, nullptr);
  std::vector<fonttest::PdffontsRow> rows = fonttest::RunPdffonts(GetParam());
  std::map<uint32_t, fonttest::PdffontsRow> expected;
  for (const fonttest::PdffontsRow& row : rows) expected[row.objNum] = row;

  fonttest::FontCache cache(pdf.document);
  std::vector<fonttest::FoundFont> found = fonttest::CollectFonts(pdf.document);
  std::set<uint32_t> seen;
  for (const fonttest::FoundFont& entry : found) {
    CPdfiumFont* font = cache.Get(entry.dict);
    ASSERT_NE(font, nullptr) << "object " << entry.objNum;
    auto it = expected.find(entry.objNum);
    if (it == expected.end() && fonttest::RefusedByPoppler(GetParam(), entry.objNum)) continue;
    if (it == expected.end()) {
      ADD_FAILURE() << "pdffonts does not list object " << entry.objNum;
      continue;
    }
    seen.insert(entry.objNum);
    const fonttest::PdffontsRow& row = it->second;
    std::string name = font->GetBaseFontName().IsEmpty() ? "[none]" : font->GetBaseFontName().ToStdString();
    EXPECT_EQ(name, row.name) << "object " << entry.objNum;
    EXPECT_EQ(fonttest::PdffontsType(*font), row.type) << row.name;
    EXPECT_EQ(font->IsEmbedded(), row.embedded) << row.name;
    EXPECT_EQ(font->IsSubsetFont(), row.subset) << row.name;
    EXPECT_EQ(font->HasToUnicode(), row.unicode) << row.name;
    // A font that is drawn has a program, its own or a substitute.
    if (!font->IsType3Font()) {
      EXPECT_NE(font->GetFontFile(), nullptr) << row.name;
    }
  }
  for (const auto& [number, row] : expected) EXPECT_TRUE(seen.count(number)) << "not found: " << row.name << " " << number;
}

TEST_P(CorpusFontTest, TheExternalMapperIsAskedForExactlyTheFontsNotEmbedded) {
  RecordingMapper mapper;
  CPdfiumFontManager::Get()->SetExternalMapper(&mapper);
  fonttest::OpenedPdf pdf = OpenCorpusPdf(GetParam());
  ASSERT_EQ(pdf.status, 0);
  fonttest::FontCache cache(pdf.document);
  for (const fonttest::FoundFont& entry : fonttest::CollectFonts(pdf.document)) cache.Get(entry.dict);
  CPdfiumFontManager::Get()->SetExternalMapper(nullptr);

  std::vector<std::string> expected;
  for (const fonttest::PdffontsRow& row : fonttest::RunPdffonts(GetParam())) {
    if (!row.embedded) expected.push_back(row.name);
  }
  for (const fonttest::RefusedFont& font : fonttest::kRefusedByPoppler) {
    if (GetParam() == font.file) expected.push_back(font.name);
  }
  std::sort(expected.begin(), expected.end());
  std::sort(mapper.asked.begin(), mapper.asked.end());
  EXPECT_EQ(mapper.asked, expected);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFontTest, ::testing::ValuesIn(FontCorpus()), parser_test::CorpusTestName);

}  // namespace
