// Copies of a file loaded from the seed of its first load: every object,
// the page list and the trailer read as the first load reads them, on
// corpus files (encrypted ones with their password) and on several
// threads at once; a file that is not the seed's is refused, and the seed
// keeps nothing of the document it came from.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/platform/pdf/parser/corpus_files.h"
#include "tests/platform/pdf/parser/corpus_load.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using parser_test::BuildPdf;
using parser_test::NewReader;

using Load = parser_test::CorpusLoad;

// The first load of corpus file `name`.
std::unique_ptr<Load> LoadFile(const std::string& name) { return parser_test::LoadCorpusFile(name); }

std::shared_ptr<const CPdfiumOpenSeed> SeedOf(Load& load) {
  std::vector<uint32_t> pages;
  load.doc->GetWalkedPageNumbers(&pages);
  return load.parser.MakeSeed(std::move(pages));
}

// A copy of corpus file `name` loaded from `seed`.
std::unique_ptr<Load> LoadCopy(const std::string& name, const std::shared_ptr<const CPdfiumOpenSeed>& seed,
                               const std::string& password) {
  return parser_test::LoadCorpusFileWith(name, password, seed);
}

std::string Written(CPdfiumDocument* doc, uint32_t objNum) { return parser_test::WrittenObject(doc, objNum); }

std::string WrittenTrailer(const CPdfiumParser& parser) {
  std::string out;
  PdfiumSerializeObject(parser.GetTrailer(), &out);
  return out;
}

// Every object, page and trailer entry of `copy` against `first`; the
// differences, one line each.
std::string Differences(Load& first, Load& copy) {
  std::string found;
  if (copy.status != first.status) found += "status\n";
  if (!copy.doc || !first.doc) return found + "no document\n";
  if (copy.doc->GetPageCount() != first.doc->GetPageCount()) found += "page count\n";
  for (int i = 0; i < first.doc->GetPageCount() && i < copy.doc->GetPageCount(); ++i) {
    CPdfiumDictionary* a = first.doc->GetPageDictionary(i);
    CPdfiumDictionary* b = copy.doc->GetPageDictionary(i);
    if (!a || !b || a->GetObjNum() != b->GetObjNum()) found += "page " + std::to_string(i) + "\n";
  }
  if (WrittenTrailer(copy.parser) != WrittenTrailer(first.parser)) found += "trailer\n";
  if (copy.parser.GetFileVersion() != first.parser.GetFileVersion()) found += "version\n";
  if (copy.parser.GetPermissions() != first.parser.GetPermissions()) found += "permissions\n";
  const uint32_t size = first.parser.GetXRefSize();
  if (copy.parser.GetXRefSize() != size) found += "table size\n";
  for (uint32_t objNum = 1; objNum < size; ++objNum) {
    if (first.parser.GetEntryType(objNum) != copy.parser.GetEntryType(objNum)) found += "entry " + std::to_string(objNum) + "\n";
    if (first.parser.IsObjectFree(objNum)) continue;
    if (Written(first.doc, objNum) != Written(copy.doc, objNum)) found += "object " + std::to_string(objNum) + "\n";
  }
  return found;
}

std::vector<std::string> SeededFiles() {
  std::vector<std::string> names = parser_test::LoadableCorpusFiles();
  for (const char* encrypted : {"enc-aes-128.pdf", "enc-aes-256.pdf", "enc-rc4-128.pdf", "enc-rc4-40.pdf"})
    names.push_back(encrypted);
  return names;
}

class OpenSeedCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(OpenSeedCorpus, CopyReadsEveryObjectAsTheFirstLoad) {
  std::unique_ptr<Load> first = LoadFile(GetParam());
  ASSERT_EQ(first->status, kPdfiumParseSuccess);
  std::shared_ptr<const CPdfiumOpenSeed> seed = SeedOf(*first);
  ASSERT_NE(seed, nullptr);
  std::unique_ptr<Load> copy = LoadCopy(GetParam(), seed, parser_test::CorpusPasswordFor(GetParam()));
  ASSERT_EQ(copy->status, kPdfiumParseSuccess);
  // The page count is qpdf's (exit code 3: it warned about damage).
  const vantrel::testing::ToolResult pages =
      vantrel::testing::RunTool({"qpdf", "--password=" + parser_test::CorpusPasswordFor(GetParam()), "--show-npages",
                                 vantrel::testing::CorpusPath(GetParam())});
  ASSERT_TRUE(pages.exitCode == 0 || pages.exitCode == 3) << pages.exitCode;
  EXPECT_EQ(copy->doc->GetPageCount(), std::stoi(pages.output));
  EXPECT_EQ(Differences(*first, *copy), "");
}

INSTANTIATE_TEST_SUITE_P(Files, OpenSeedCorpus, ::testing::ValuesIn(SeededFiles()), parser_test::CorpusTestName);

TEST(OpenSeed, EncryptedCopyNeedsThePassword) {
  std::unique_ptr<Load> first = LoadFile("enc-aes-256.pdf");
  ASSERT_EQ(first->status, kPdfiumParseSuccess);
  std::shared_ptr<const CPdfiumOpenSeed> seed = SeedOf(*first);
  ASSERT_NE(seed, nullptr);
  for (const char* wrong : {"", "users"}) {
    std::unique_ptr<Load> copy = LoadCopy("enc-aes-256.pdf", seed, wrong);
    EXPECT_EQ(copy->status, kPdfiumParsePasswordError) << wrong;
  }
}

TEST(OpenSeed, AnotherFileIsRefused) {
  // Same size, one byte of the tail changed; then a file of another size.
  const parser_test::BuiltPdf built =
      BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>"});
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(NewReader(built.bytes), false, true), kPdfiumParseSuccess);
  std::shared_ptr<const CPdfiumOpenSeed> seed = parser.MakeSeed({3});
  ASSERT_NE(seed, nullptr);
  std::string changed = built.bytes;
  changed[changed.size() - 3] = 'X';
  for (const std::string& other : {changed, built.bytes + "\n"}) {
    CPdfiumParser copy;
    EXPECT_EQ(copy.StartParseFromSeed(NewReader(other), true, seed), kPdfiumParseFormatError);
    EXPECT_EQ(copy.GetTrailer(), nullptr);
    EXPECT_EQ(copy.GetXRefSize(), 0u);
  }
  CPdfiumParser same;
  EXPECT_EQ(same.StartParseFromSeed(NewReader(built.bytes), true, seed), kPdfiumParseSuccess);
  EXPECT_EQ(CPdfiumDocument::FromParser(&same)->GetPageCount(), 1);
}

TEST(OpenSeed, OutlivesTheDocumentItCameFrom) {
  std::shared_ptr<const CPdfiumOpenSeed> seed;
  std::string trailer;
  {
    std::unique_ptr<Load> first = LoadFile("qpdf-objstm.pdf");
    ASSERT_EQ(first->status, kPdfiumParseSuccess);
    seed = SeedOf(*first);
    trailer = WrittenTrailer(first->parser);
  }
  ASSERT_NE(seed, nullptr);
  std::unique_ptr<Load> copy = LoadCopy("qpdf-objstm.pdf", seed, "");
  ASSERT_EQ(copy->status, kPdfiumParseSuccess);
  EXPECT_EQ(WrittenTrailer(copy->parser), trailer);
  // The trailer's references name the copy's own objects.
  ASSERT_NE(copy->doc->GetRoot(), nullptr);
  EXPECT_EQ(copy->doc->GetRoot()->GetNameFor("Type"), "Catalog");
}

TEST(OpenSeed, PageListThatIsNotTheFilesOwnIsWalkedAgain) {
  // Kids holds a page dictionary directly (no object number of its own)
  // and a reference to a page that cannot be read, which the walk puts in
  // place as an empty page: the seed carries no page list, and the copy
  // finds the same pages by its own walk.
  const parser_test::BuiltPdf built =
      BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                "<< /Type /Pages /Kids [3 0 R << /Type /Page /Parent 2 0 R >> 4 0 R] /Count 3 >>",
                "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Page /Parent 2 0 R /T (unclosed"});
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(NewReader(built.bytes), false, true), kPdfiumParseSuccess);
  CPdfiumDocument* doc = CPdfiumDocument::FromParser(&parser);
  ASSERT_EQ(doc->GetPageCount(), 3);
  std::vector<uint32_t> numbers;
  EXPECT_FALSE(doc->GetWalkedPageNumbers(&numbers));
  std::shared_ptr<const CPdfiumOpenSeed> seed = parser.MakeSeed(numbers);
  ASSERT_NE(seed, nullptr);
  EXPECT_TRUE(seed->GetPageNumbers().empty());
  CPdfiumParser copy;
  ASSERT_EQ(copy.StartParseFromSeed(NewReader(built.bytes), true, seed), kPdfiumParseSuccess);
  CPdfiumDocument* copied = CPdfiumDocument::FromParser(&copy);
  ASSERT_EQ(copied->GetPageCount(), 3);
  EXPECT_NE(copied->GetPageDictionary(1), nullptr);
  EXPECT_EQ(copied->GetPageIndex(3), 0);
}

TEST(OpenSeed, CopiesOnSeveralThreadsShareTheirObjectStreams) {
  // luatex keeps its pages and resources in object streams: four copies
  // read every object at once, decoding each stream for all of them.
  std::unique_ptr<Load> first = LoadFile("real/luatex.pdf");
  ASSERT_EQ(first->status, kPdfiumParseSuccess);
  std::shared_ptr<const CPdfiumOpenSeed> seed = SeedOf(*first);
  ASSERT_NE(seed, nullptr);
  ASSERT_EQ(seed->GetPageNumbers().size(), static_cast<size_t>(first->doc->GetPageCount()));
  std::vector<std::unique_ptr<Load>> copies(4);
  std::vector<std::thread> threads;
  for (std::unique_ptr<Load>& copy : copies) {
    threads.emplace_back([&copy, &seed] {
      copy = LoadCopy("real/luatex.pdf", seed, "");
      if (!copy->doc) return;
      for (uint32_t objNum = 1; objNum < copy->parser.GetXRefSize(); ++objNum) copy->doc->GetOrParseIndirectObject(objNum);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_GT(seed->GetShelf().GetBytes(), 0u);
  for (std::unique_ptr<Load>& copy : copies) EXPECT_EQ(Differences(*first, *copy), "");
}

}  // namespace
