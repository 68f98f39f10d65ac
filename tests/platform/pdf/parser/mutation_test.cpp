// Seeded byte flips and truncations of corpus files: every mutant loads to
// a status without a crash, a hang or a sanitizer report, and its page tree
// and objects can be walked. The count of mutants per file comes from
// VANTREL_MUTANTS (flips; truncations are a quarter of it), 24 by default
// so that the normal suite stays quick; the sanitizer run sets 200.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/platform/pdf/document/geometry_page.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/test_paths.h"

namespace {

int MutantCount() {
  const char* value = std::getenv("VANTREL_MUTANTS");
  int count = value ? std::atoi(value) : 0;
  return count > 0 ? count : 24;
}

// Loads one mutant and walks what it gives.
void Exercise(const std::string& bytes) {
  CPdfiumParser parser;
  const int status = parser.StartParse(parser_test::NewReader(bytes), false, true);
  ASSERT_GE(status, kPdfiumParseSuccess);
  ASSERT_LE(status, kPdfiumParseCertError);
  CPdfiumDocument* doc = CPdfiumDocument::FromParser(&parser);
  if (!doc) return;
  for (int i = 0; i < doc->GetPageCount(); ++i) {
    document_test::GeometryPage page;
    page.Load(doc, doc->GetPageDictionary(i));
    (void)page.GetDisplayMatrix(0, 0, 100, 100, i);
  }
  const uint32_t last = std::min<uint32_t>(parser.GetXRefSize(), 4000);
  for (uint32_t number = 1; number < last; ++number) {
    (void)doc->GetIndirectType(number);
    CPdfiumObject* object = doc->GetOrParseIndirectObject(number);
    if (object && object->IsStream()) (void)PdfiumDecodeStream(*object->AsStream(), 1 << 22);
    (void)parser.GetObjectSize(number);
  }
}

class Mutation : public ::testing::TestWithParam<const char*> {};

TEST_P(Mutation, FlipsAndTruncationsLoadSafely) {
  const std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(GetParam()));
  ASSERT_FALSE(original.empty());
  std::mt19937 random(20240613u + static_cast<uint32_t>(original.size()));
  const int flips = MutantCount();
  for (int i = 0; i < flips; ++i) {
    std::string bytes(original.begin(), original.end());
    // One to eight bytes changed, most often where the structure is: near
    // the end (cross-reference and trailer) or anywhere.
    const int changes = 1 + static_cast<int>(random() % 8);
    for (int c = 0; c < changes; ++c) {
      size_t at = random() % bytes.size();
      if (random() % 2) at = bytes.size() - 1 - random() % std::min<size_t>(bytes.size(), 2048);
      bytes[at] = static_cast<char>(random() % 256);
    }
    SCOPED_TRACE("flip mutant " + std::to_string(i));
    Exercise(bytes);
  }
  for (int i = 0; i < std::max(1, flips / 4); ++i) {
    const size_t size = random() % original.size();
    SCOPED_TRACE("truncated to " + std::to_string(size));
    Exercise(std::string(original.begin(), original.begin() + static_cast<long>(size)));
  }
}

INSTANTIATE_TEST_SUITE_P(FiveFiles, Mutation,
                         ::testing::Values("qpdf-objstm.pdf", "qpdf-uncompressed.pdf", "mu-annots.pdf",
                                           "qpdf-linearized.pdf", "rl-links-outline.pdf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
