// Damaged files from other projects' test suites, and files made to show
// the same damage, that qpdf or mutool open: the parser opens them too,
// with at least the pages the better of the two finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/document/pdfium_page_geometry.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/platform/pdf/parser/recovery_reference.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/test_paths.h"

namespace {

// A page tree `depth` Pages nodes deep above its one page, whose MediaBox
// the page inherits from the top.
std::string DeepPageTree(int depth) {
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>"};
  for (int i = 0; i < depth; ++i) {
    const int number = 2 + i;
    std::string node = "<< /Type /Pages /Kids [" + std::to_string(number + 1) + " 0 R] /Count 1";
    node += i == 0 ? " /MediaBox [0 0 300 200]" : " /Parent " + std::to_string(number - 1) + " 0 R";
    bodies.push_back(node + " >>");
  }
  bodies.push_back("<< /Type /Page /Parent " + std::to_string(depth + 1) + " 0 R >>");
  return parser_test::BuildPdf(bodies).bytes;
}

std::string FileBytes(const std::string& path) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

struct DamageCase {
  const char* name;
  std::function<std::string()> bytes;
  float pageWidth;  // of the first page, as qpdf reads it (0: not checked)
};

struct Geometry : CPdfiumPageGeometry {
  Geometry(CPdfiumDocument* document, CPdfiumDictionary* page) { LoadGeometry(document, page); }
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamageRepair : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageRepair, OpensWithThePagesTheBetterReaderFinds) {
  const DamageCase& c = GetParam();
  const std::string bytes = c.bytes();
  const std::string path = recoverytest::WriteMutant(std::string(c.name) + ".pdf", bytes);
  const int expected = std::max(recoverytest::QpdfPages(path), recoverytest::MutoolPages(path));
  ASSERT_GT(expected, 0);
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(parser_test::NewReader(bytes), false, true), kPdfiumParseSuccess);
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(document->GetPageCount(), expected);
  if (c.pageWidth > 0) {
    EXPECT_FLOAT_EQ(Geometry(document, document->GetPageDictionary(0)).GetPageWidth(), c.pageWidth);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamageRepair,
    ::testing::Values(
        // An entry without its generation number, and an Encrypt entry
        // naming an object that is no dictionary: nothing is encrypted.
        DamageCase{"encrypt_entry_no_dictionary",
                   [] { return FileBytes(vantrel::testing::CorpusPath("pdfjs/PDFBOX-4352-0.pdf")); }, 200},
        // Kids is one reference rather than an array, to a page whose
        // dictionary is damaged (qpdf and mutool read it as null).
        DamageCase{"kids_not_an_array",
                   [] { return FileBytes(vantrel::testing::CorpusPath("pdfjs/poppler-937-0-fuzzed.pdf")); }, 0},
        // AES-128 with Length entries of 40 bits (the crypt filter's given
        // as 5 bytes): the key is 16 bytes all the same, as qpdf reads it.
        DamageCase{"aes128_wrong_key_length",
                   [] {
                     return FileBytes(
                         vantrel::testing::SourcePath("tests/platform/pdf/parser/fixtures/aes128-length-40.pdf"));
                   },
                   200},
        DamageCase{"page_tree_1500_deep", [] { return DeepPageTree(1500); }, 300},
        // A cross-reference stream without Length whose only "endstream"
        // follows the file's other objects: its data end at the first
        // object header, and the objects after it stay objects.
        DamageCase{"stream_without_length_before_objects",
                   [] {
                     return std::string(
                         "%PDF-1.4\n4 0 obj\n<< /Type /XRef /Size 5 /Root 1 0 R /W [1 2 1] >>\nstream\nxxxx\n"
                         "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                         "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n"
                         "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>\nendobj\n"
                         "endstream\nendobj\ntrailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n9\n%%EOF\n");
                   },
                   300}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace
