// The CJK text of rl-cjk.pdf, whose CID fonts have predefined CMaps and no
// ToUnicode, decoded through the embedded CMaps and CID -> Unicode tables,
// against what pdftotext prints for the page.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>

#include "platform/pdf/font/pdfium_cmap.h"
#include "platform/pdf/font/pdfium_cmap_tokenizer.h"
#include "platform/pdf/font/pdfium_embedded_cmaps.h"
#include "tests/platform/pdf/font/font_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::RunTool;

struct CidFont {
  std::shared_ptr<const CPdfiumCMap> cmap;
  PdfiumCidCollection collection = PdfiumCidCollection::kUnknown;
};

// The text without ASCII white space and ideographic spaces.
std::string WithoutSpaces(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\xE3\x80\x80") == 0) {
      i += 2;
    } else if (!std::isspace(static_cast<unsigned char>(text[i]))) {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string ShowObject(const std::string& pdf, const std::string& number, bool streamData = false) {
  std::vector<std::string> args = {"qpdf", "--show-object=" + number};
  if (streamData) args.push_back("--filtered-stream-data");
  args.push_back(pdf);
  auto result = RunTool(args);
  EXPECT_EQ(result.exitCode, 0) << number;
  return result.output;
}

TEST(CjkCorpusTest, PredefinedCMapTextMatchesPdftotext) {
  for (auto collection : {PdfiumCidCollection::kGB1, PdfiumCidCollection::kCNS1, PdfiumCidCollection::kJapan1,
                          PdfiumCidCollection::kKorea1}) {
    ASSERT_TRUE(CPdfiumEmbeddedCMaps::LoadEmbeddedCMaps(collection));
  }
  std::string pdf = vantrel::testing::CorpusPath("rl-cjk.pdf");
  std::string page = ShowObject(pdf, "7");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(page, match, std::regex("/Font (\\d+) 0 R")));
  std::string fontDict = ShowObject(pdf, match[1].str());
  ASSERT_TRUE(std::regex_search(page, match, std::regex("/Contents (\\d+) 0 R")));
  std::string content = ShowObject(pdf, match[1].str(), true);

  // Each Type 0 font of the page's resources: its CMap and collection.
  std::map<std::string, CidFont> fonts;
  int mismatched = 0;
  std::regex entry("/(F\\d+) (\\d+) 0 R");
  for (auto it = std::sregex_iterator(fontDict.begin(), fontDict.end(), entry); it != std::sregex_iterator(); ++it) {
    std::string font = ShowObject(pdf, (*it)[2].str());
    std::smatch encoding;
    std::smatch ordering;
    if (!std::regex_search(font, encoding, std::regex("/Encoding /([\\w-]+)")) ||
        !std::regex_search(font, ordering, std::regex("/Ordering \\((\\w+)\\)")) ||
        font.find("/Type0") == std::string::npos) {
      continue;
    }
    CidFont cid{CPdfiumCMap::GetPredefined(encoding[1].str()), PdfiumCidCollectionFromOrdering(ordering[1].str())};
    ASSERT_NE(cid.cmap, nullptr) << encoding[1].str();
    // One font pairs a GB1 CMap with a CNS1 font; pdftotext shows nothing
    // for it, so it is left out here.
    if (cid.cmap->GetCollection() != cid.collection) {
      ++mismatched;
      continue;
    }
    fonts[(*it)[1].str()] = cid;
  }
  EXPECT_EQ(mismatched, 1);
  ASSERT_EQ(fonts.size(), 3u);  // the Chinese, Japanese and Korean fonts

  auto text = RunTool({"pdftotext", "-enc", "UTF-8", pdf, "-"});
  ASSERT_EQ(text.exitCode, 0);
  // pdftotext breaks lines at wide gaps, such as ideographic spaces.
  std::string printed = WithoutSpaces(text.output);

  // Walk the content: "/Fn size Tf" selects a font, "(...) Tj" shows text.
  CPdfiumCMapTokenizer tokenizer(
      {reinterpret_cast<const uint8_t*>(content.data()), content.size()});
  const CidFont* current = nullptr;
  std::string lastName;
  int shown = 0;
  for (PdfiumCMapToken token = tokenizer.Next(); token.type != PdfiumCMapTokenType::kEnd; token = tokenizer.Next()) {
    if (token.type == PdfiumCMapTokenType::kName) lastName = token.value;
    if (token.IsKeyword("Tf")) {
      auto it = fonts.find(lastName);
      current = it == fonts.end() ? nullptr : &it->second;
    }
    if (token.type != PdfiumCMapTokenType::kString || !current) continue;
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(token.value.data()), token.value.size());
    std::u32string decoded;
    for (size_t offset = 0; offset < bytes.size();) {
      uint16_t cid = current->cmap->CIDFromCharCode(current->cmap->GetNextChar(bytes, &offset));
      decoded += CPdfiumEmbeddedCMaps::UnicodeFromCid(current->collection, cid);
    }
    std::string utf8 = WithoutSpaces(fonttest::ToUtf8(decoded));
    EXPECT_NE(printed.find(utf8), std::string::npos) << utf8;
    ++shown;
  }
  EXPECT_GE(shown, 5);
}

}  // namespace
