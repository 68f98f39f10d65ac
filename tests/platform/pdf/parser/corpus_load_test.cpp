// Loads every corpus file and compares status, rebuilt flag and page count
// with the expected table and with qpdf.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/platform/pdf/parser/corpus_files.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

struct Expected {
  int status;
  bool rebuilt;
};

// Files that do not load plainly; every other file loads with status 0,
// not rebuilt.
const std::map<std::string, Expected>& Exceptions() {
  static const std::map<std::string, Expected> table = {
      {"dmg-empty.pdf", {kPdfiumParseFormatError, false}},
      {"dmg-not-a-pdf.pdf", {kPdfiumParseFormatError, false}},
      {"dmg-truncated.pdf", {kPdfiumParseFormatError, true}},
      {"dmg-no-xref.pdf", {kPdfiumParseSuccess, true}},
      {"dmg-bad-xref.pdf", {kPdfiumParseSuccess, true}},
      {"dmg-bad-length.pdf", {kPdfiumParseSuccess, true}},
      {"dmg-junk-prefix.pdf", {kPdfiumParseSuccess, true}},
      // Loaded without a password: only the owner-only files (empty user
      // password) open.
      {"enc-aes-128.pdf", {kPdfiumParsePasswordError, false}},
      {"enc-aes-256.pdf", {kPdfiumParsePasswordError, false}},
      {"enc-rc4-128.pdf", {kPdfiumParsePasswordError, false}},
      {"enc-rc4-40.pdf", {kPdfiumParsePasswordError, false}},
  };
  return table;
}

int QpdfPageCount(const std::string& path) {
  vantrel::testing::ToolResult result = vantrel::testing::RunTool({"qpdf", "--show-npages", path});
  return result.output.empty() ? -1 : std::atoi(result.output.c_str());
}

// The page count of `mutool info`; -1 when it reports none.
int MutoolPageCount(const std::string& path) {
  vantrel::testing::ToolResult result = vantrel::testing::RunTool({"mutool", "info", path});
  const size_t at = result.output.find("\nPages: ");
  return at == std::string::npos ? -1 : std::atoi(result.output.c_str() + at + 8);
}

class CorpusLoad : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusLoad, StatusRebuiltFlagAndPageCount) {
  const std::string& name = GetParam();
  const std::string path = vantrel::testing::CorpusPath(name);
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  ASSERT_TRUE(reader);
  CPdfiumParser parser;
  const int status = parser.StartParse(reader.release(), false, true);
  Expected expected{kPdfiumParseSuccess, false};
  if (auto it = Exceptions().find(name); it != Exceptions().end()) expected = it->second;
  EXPECT_EQ(status, expected.status);
  EXPECT_EQ(parser.IsRebuilt(), expected.rebuilt);
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  if (status == kPdfiumParseSuccess) {
    ASSERT_NE(document, nullptr);
    // qpdf gives up on files without any trailer; mutool then tells.
    const int qpdf = QpdfPageCount(path);
    EXPECT_EQ(document->GetPageCount(), qpdf >= 0 ? qpdf : MutoolPageCount(path));
    for (int i = 0; i < document->GetPageCount(); ++i) EXPECT_NE(document->GetPageDictionary(i), nullptr) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(AllFiles, CorpusLoad, ::testing::ValuesIn(parser_test::AllCorpusFiles()),
                         parser_test::CorpusTestName);

TEST(CorpusLoad, DamagedFilesKeepTheirDocumentAndTables) {
  // Cut before its catalog, the file has objects but nothing to open: the
  // document and the tables stay for the caller's own repair.
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(vantrel::testing::CorpusPath("dmg-truncated.pdf"));
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(reader.release(), false, true), kPdfiumParseFormatError);
  ASSERT_NE(parser.GetDocument(), nullptr);
  EXPECT_GT(parser.GetCrossRef().GetInUseCount(), 10u);
  EXPECT_EQ(parser.GetRootObjNum(), 0u);
}

TEST(CorpusLoad, FileWithoutTrailerTakesTheCatalogItFinds) {
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(vantrel::testing::CorpusPath("dmg-no-xref.pdf"));
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(reader.release(), false, true), kPdfiumParseSuccess);
  EXPECT_TRUE(parser.IsRebuilt());
  CPdfiumObject* catalog = parser.GetDocument()->GetOrParseIndirectObject(parser.GetRootObjNum());
  ASSERT_NE(catalog, nullptr);
  EXPECT_EQ(catalog->GetDict()->GetNameFor("Type"), "Catalog");
  EXPECT_EQ(CPdfiumDocument::FromParser(&parser)->GetPageCount(), 3);
}

}  // namespace
