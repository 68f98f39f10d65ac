// Damaged copies of corpus files that other readers open: the rebuild
// ends streams at "endstream" without a line break before it, finds the
// catalog without a trailer, and the object reader keeps what parses of a
// damaged dictionary. Each case is checked against qpdf and mutool on the
// same bytes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/platform/pdf/parser/recovery_reference.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/test_paths.h"

namespace {

std::string CorpusBytes(const std::string& name) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
  return std::string(bytes.begin(), bytes.end());
}

// Replaces the first `from` after `after` (from the start when empty) by
// `to`; fails the test when it is not there.
std::string Replace(std::string bytes, const std::string& from, const std::string& to, const std::string& after = "") {
  const size_t start = after.empty() ? 0 : bytes.find(after);
  const size_t at = start == std::string::npos ? start : bytes.find(from, start);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

// The first in-use entry of the last classic cross-reference table, moved
// on by one byte.
std::string FirstOffsetPlusOne(std::string bytes) {
  const size_t table = bytes.rfind("\nxref");
  const size_t entry = bytes.find(" 00000 n", table);
  EXPECT_NE(entry, std::string::npos);
  const size_t start = entry - 10;
  const long offset = std::stol(bytes.substr(start, 10)) + 1;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%010ld", offset);
  bytes.replace(start, 10, digits);
  return bytes;
}

std::string BadStartXRef(std::string bytes) {
  const size_t at = bytes.rfind("startxref");
  return bytes.substr(0, at) + "startxref\n99999999\n%%EOF\n";
}

struct Case {
  const char* name;
  const char* file;
  std::function<std::string(std::string)> damage;
  int pages;  // what qpdf and mutool both count on the damaged bytes
};

class Recovery : public ::testing::TestWithParam<Case> {};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

TEST_P(Recovery, OpensWithThePagesOtherReadersFind) {
  const Case& c = GetParam();
  const std::string bytes = c.damage(CorpusBytes(c.file));
  const std::string path = recoverytest::WriteMutant(std::string(c.name) + ".pdf", bytes);
  EXPECT_EQ(recoverytest::MutoolPages(path), c.pages);
  // qpdf gives up on a file without any trailer.
  if (std::string(c.file) != "dmg-no-xref.pdf") {
    EXPECT_EQ(recoverytest::QpdfPages(path), c.pages);
  }
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(parser_test::NewReader(bytes), false, true), kPdfiumParseSuccess);
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetPageCount(), c.pages);
  for (int i = 0; i < document->GetPageCount(); ++i) EXPECT_NE(document->GetPageDictionary(i), nullptr) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, Recovery,
    ::testing::Values(
        // Ghostscript writes stream data straight into "endstream" and gives
        // Length as a reference, which the rebuild cannot resolve yet.
        Case{"gs_offset_plus_one", "gs-manpage.pdf", FirstOffsetPlusOne, 4},
        Case{"gs_startxref_past_the_end", "gs-manpage.pdf", BadStartXRef, 4},
        // No cross-reference and no trailer: the catalog is found.
        Case{"no_trailer", "dmg-no-xref.pdf", [](std::string b) { return b; }, 3},
        // One bad byte in a page dictionary's reference or key.
        Case{"bad_contents_reference", "qpdf-uncompressed.pdf",
             [](std::string b) { return Replace(b, "/Contents 6 0 R", "/Contents 6\xec" "0 R"); }, 3},
        Case{"bad_media_box_key", "qpdf-uncompressed.pdf",
             [](std::string b) { return Replace(b, "/MediaBox", "}ediaBox", "\n11 0 obj"); }, 3}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

std::string TwoPageFile(const std::string& pages, const std::string& secondPage) {
  return parser_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", pages,
                                "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>", secondPage,
                                "<< /Length 0 >>\nstream\n\nendstream"})
      .bytes;
}

TEST(Recovery, PageTreesLeadingToUnreadablePagesKeepThem) {
  struct Tree {
    const char* name;
    std::string bytes;
  };
  const std::string pages = "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 300 400] >>";
  const Tree trees[] = {
      // The second page's object does not parse: it stays as an empty page.
      {"unreadable_kid", TwoPageFile(pages, "<< /Type /Page /Parent 2 0 R /Contents (")},
      // The Kids key is damaged: the file's page objects are found.
      {"damaged_kids_key", TwoPageFile("<< /Type /Pages /Kid\xd7 [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 300 400] >>",
                                       "<< /Type /Page /Parent 2 0 R >>")},
  };
  for (const Tree& t : trees) {
    SCOPED_TRACE(t.name);
    const std::string path = recoverytest::WriteMutant(std::string(t.name) + ".pdf", t.bytes);
    EXPECT_EQ(recoverytest::QpdfPages(path), 2);
    EXPECT_EQ(recoverytest::MutoolPages(path), 2);
    CPdfiumParser parser;
    ASSERT_EQ(parser.StartParse(parser_test::NewReader(t.bytes), false, true), kPdfiumParseSuccess);
    CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
    ASSERT_EQ(document->GetPageCount(), 2);
    for (int i = 0; i < 2; ++i) {
      const CPdfiumDictionary* page = document->GetPageDictionary(i);
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->GetNameFor("Type"), "Page");
      EXPECT_EQ(page->GetObjNum(), static_cast<uint32_t>(3 + i));
    }
    EXPECT_EQ(document->GetPageDictionary(1)->GetObjectFor("Contents"), nullptr);
  }
}

TEST(Recovery, DamagedPageEntriesLeaveThePageWithWhatParses) {
  // The page whose Contents reference is damaged keeps its box and has no
  // contents; the one whose MediaBox key is damaged keeps its contents and
  // inherits the box of its parent.
  const std::string original = CorpusBytes("qpdf-uncompressed.pdf");
  {
    CPdfiumParser parser;
    const std::string bytes = Replace(original, "/Contents 6 0 R", "/Contents 6\xec" "0 R");
    ASSERT_EQ(parser.StartParse(parser_test::NewReader(bytes), false, true), kPdfiumParseSuccess);
    const CPdfiumDictionary* page = CPdfiumDocument::FromParser(&parser)->GetPageDictionary(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetObjectFor("Contents"), nullptr);
    EXPECT_NE(page->GetArrayFor("MediaBox"), nullptr);
    EXPECT_EQ(page->GetNameFor("Type"), "Page");
  }
  {
    CPdfiumParser parser;
    const std::string bytes = Replace(original, "/MediaBox", "}ediaBox", "\n11 0 obj");
    ASSERT_EQ(parser.StartParse(parser_test::NewReader(bytes), false, true), kPdfiumParseSuccess);
    CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
    int damaged = 0;
    for (int i = 0; i < document->GetPageCount(); ++i) {
      const CPdfiumDictionary* page = document->GetPageDictionary(i);
      ASSERT_NE(page, nullptr);
      EXPECT_NE(page->GetObjectFor("Contents"), nullptr) << i;
      damaged += page->GetArrayFor("MediaBox") == nullptr;
    }
    EXPECT_EQ(damaged, 1);
  }
}

}  // namespace
