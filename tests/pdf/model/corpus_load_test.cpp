// Every corpus file loads through a host stream with the expected result,
// the repaired flag where the file had to be repaired, and qpdf's page
// count; the pages' boxes and rotation agree with pdfinfo.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::LoadCorpus;

struct Expected {
  int result = kEngineLoadSuccess;
  bool repaired = false;
  // The file whose pages the loaded document must show (itself when empty).
  std::string sameAs;
};

const std::map<std::string, Expected>& Exceptions() {
  static const std::map<std::string, Expected> table = {
      {"dmg-empty.pdf", {kEngineLoadFormatError, false, ""}},
      {"dmg-not-a-pdf.pdf", {kEngineLoadFormatError, false, ""}},
      {"dmg-truncated.pdf", {kEngineLoadFormatError, false, ""}},
      // No cross-reference and no trailer: only the document's own repair
      // finds the catalog. qpdf and pdfinfo refuse it; its objects are
      // those of qpdf-uncompressed.
      {"dmg-no-xref.pdf", {kEngineLoadSuccess, true, "qpdf-uncompressed.pdf"}},
      {"dmg-bad-xref.pdf", {kEngineLoadSuccess, true, ""}},
      {"dmg-bad-length.pdf", {kEngineLoadSuccess, true, ""}},
      {"dmg-junk-prefix.pdf", {kEngineLoadSuccess, true, ""}},
  };
  return table;
}

bool IsEncrypted(const std::string& name) { return name.rfind("enc-", 0) == 0; }

Expected ExpectedFor(const std::string& name) {
  auto it = Exceptions().find(name);
  return it == Exceptions().end() ? Expected() : it->second;
}

// pdfinfo's boxes and rotation of every page.
struct OraclePage {
  std::map<std::string, CPdfiumRect> boxes;
  int rotation = 0;
};

std::vector<OraclePage> PdfinfoPages(const std::string& path, int pages, const std::string& password) {
  std::vector<std::string> argv = {"pdfinfo", "-box", "-f", "1", "-l", std::to_string(pages)};
  if (!password.empty()) argv.insert(argv.end(), {"-opw", password});
  argv.push_back(path);
  std::istringstream lines(vantrel::testing::RunTool(argv).output);
  std::vector<OraclePage> result(static_cast<size_t>(pages));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string page, what;
    int number = 0;
    if (!(words >> page >> number >> what) || page != "Page" || number < 1 || number > pages) continue;
    OraclePage& entry = result[static_cast<size_t>(number - 1)];
    if (what == "rot:") {
      words >> entry.rotation;
    } else if (what.size() > 4 && what.compare(what.size() - 4, 4, "Box:") == 0) {
      float l, b, r, t;
      if (words >> l >> b >> r >> t) entry.boxes[what.substr(0, what.size() - 1)] = CPdfiumRect::FromPdfArray(l, b, r, t);
    }
  }
  return result;
}

void ExpectSameBox(const CPdfiumRect& actual, const CPdfiumRect& expected, const std::string& what) {
  CPdfiumRect normal = actual;
  normal.Normalize();
  EXPECT_NEAR(normal.left, expected.left, 0.006) << what;
  EXPECT_NEAR(normal.bottom, expected.bottom, 0.006) << what;
  EXPECT_NEAR(normal.right, expected.right, 0.006) << what;
  EXPECT_NEAR(normal.top, expected.top, 0.006) << what;
}

class CorpusLoad : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusLoad, ResultRepairedFlagPagesAndBoxes) {
  const std::string& name = GetParam();
  const Expected expected = ExpectedFor(name);
  const std::string password = IsEncrypted(name) ? "owner" : "";
  CEngineDocument document;
  const int result = LoadCorpus(document, name, password.empty() ? nullptr : password.c_str());
  ASSERT_EQ(result, expected.result);
  EXPECT_EQ(document.GetRepaired(), expected.repaired ? 1u : 0u);
  if (result != kEngineLoadSuccess) {
    EXPECT_EQ(document.GetPdfDocument(), nullptr);
    EXPECT_EQ(document.GetPageCount(), 0);
    return;
  }
  const std::string oracle = vantrel::testing::CorpusPath(expected.sameAs.empty() ? name : expected.sameAs);
  const int pages = model_test::QpdfPageCount(oracle, password);
  ASSERT_EQ(document.GetPageCount(), pages);
  EXPECT_EQ(document.GetPlatformPageCount(), pages);
  const std::vector<OraclePage> reference = PdfinfoPages(oracle, pages, password);
  for (int i = 0; i < pages; ++i) {
    std::shared_ptr<CEnginePage> page = document.GetPage(i);
    ASSERT_TRUE(page) << "page " << i;
    const OraclePage& want = reference[static_cast<size_t>(i)];
    const std::string where = name + " page " + std::to_string(i + 1);
    ExpectSameBox(page->GetMediaBox(), want.boxes.at("MediaBox"), where + " MediaBox");
    ExpectSameBox(page->GetCropBox(), want.boxes.at("CropBox"), where + " CropBox");
    ExpectSameBox(page->GetBleedBox(), want.boxes.at("BleedBox"), where + " BleedBox");
    ExpectSameBox(page->GetTrimBox(), want.boxes.at("TrimBox"), where + " TrimBox");
    ExpectSameBox(page->GetArtBox(), want.boxes.at("ArtBox"), where + " ArtBox");
    EXPECT_EQ(((page->GetRotate() % 360) + 360) % 360, want.rotation) << where;
    EXPECT_EQ(document.GetPageIndex(page.get()), i);
  }
}

INSTANTIATE_TEST_SUITE_P(AllFiles, CorpusLoad, ::testing::ValuesIn(model_test::AllCorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return model_test::ParamName(info.param);
                         });

// The encrypted files with each password: the user password opens them
// without owner rights, the owner password with them, and none at all
// gives result 3 except for the files whose user password is empty.
TEST(CorpusLoad, EncryptedFilesByPassword) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (!IsEncrypted(name)) continue;
    const bool ownerOnly = name.find("-owneronly") != std::string::npos;
    const int pages = model_test::QpdfPageCount(vantrel::testing::CorpusPath(name), "owner");
    struct Case {
      const char* password;
      int result;
      bool owner;
    };
    const Case cases[] = {
        {"user", ownerOnly ? kEngineLoadPasswordError : kEngineLoadSuccess, false},
        {"owner", kEngineLoadSuccess, true},
        {nullptr, ownerOnly ? kEngineLoadSuccess : kEngineLoadPasswordError, false},
        {"wrong", kEngineLoadPasswordError, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(name + " with " + (c.password ? c.password : "no password"));
      CEngineDocument document;
      const int result = LoadCorpus(document, name, c.password);
      ASSERT_EQ(result, c.result);
      if (result != kEngineLoadSuccess) {
        EXPECT_EQ(document.GetPdfDocument(), nullptr);
        continue;
      }
      EXPECT_EQ(document.IsOwner(), c.owner);
      EXPECT_EQ(document.GetPageCount(), pages);
      if (!c.owner) {
        EXPECT_NE(document.GetUserPermissions(), 0xFFFFFFFFu);
      }
    }
  }
}

}  // namespace
