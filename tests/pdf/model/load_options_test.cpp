// Loading with passwords and handlers, loading at a given cross-reference
// offset, and reading back the section an incremental save appended.

#include <gtest/gtest.h>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/stream_file_reader.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::BuildPdf;
using model_test::LoadBytes;
using model_test::SimplePages;

IPdfiumFileRead* Reader(const std::string& bytes) { return new CPdfiumMemoryFileRead(bytes.data(), bytes.size()); }

std::string CorpusBytes(const std::string& name) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
  return std::string(bytes.begin(), bytes.end());
}

TEST(LoadOptions, NoReader) {
  CEngineDocument document;
  EXPECT_EQ(document.Load(nullptr, nullptr, 0, true), kEngineLoadNoParser);
  EXPECT_EQ(document.LoadAtXRef(nullptr, 10, true, nullptr, 0), kEngineLoadNoParser);
}

TEST(LoadOptions, WrongPasswordThenRightOneReusesTheParser) {
  CEngineDocument document;
  EXPECT_EQ(model_test::LoadCorpus(document, "enc-aes-128.pdf", "nope"), kEngineLoadPasswordError);
  EXPECT_EQ(document.GetPdfDocument(), nullptr);
  const CPdfiumParser* parser = document.GetParser();
  ASSERT_NE(parser, nullptr);
  const std::string password = "userXYZ";
  const std::string bytes = CorpusBytes("enc-aes-128.pdf");
  EXPECT_EQ(document.Load(Reader(bytes), password.data(), 4, true), kEngineLoadSuccess);
  EXPECT_EQ(document.GetParser(), parser);
  EXPECT_EQ(document.GetPassword(), "user");
  EXPECT_FALSE(document.IsOwner());
}

TEST(LoadOptions, APasswordIsNotCarriedToTheNextSource) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "enc-rc4-128.pdf", "user"), kEngineLoadSuccess);
  EXPECT_EQ(document.GetPassword(), "user");
  // Another encrypted file without a password: the earlier one is not tried.
  EXPECT_EQ(model_test::LoadCorpus(document, "enc-rc4-40.pdf"), kEngineLoadPasswordError);
  EXPECT_TRUE(document.GetPassword().empty());
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-tables.pdf"), kEngineLoadSuccess);
  EXPECT_TRUE(document.GetPassword().empty());
  document.SetPassword("later");
  EXPECT_EQ(document.GetPassword(), "later");
}

TEST(LoadOptions, UnsupportedSecurityHandler) {
  CEngineDocument document;
  const std::string bytes =
      BuildPdf(SimplePages(1), "/Root 1 0 R /Encrypt << /Filter /Adobe.PubSec /V 4 >> /ID [<01> <01>]").bytes;
  EXPECT_EQ(LoadBytes(document, bytes), kEngineLoadHandlerError);
  EXPECT_EQ(document.GetPdfDocument(), nullptr);
}

// The offset that the first "startxref" of `bytes` names.
int64_t FirstStartXRef(const std::string& bytes, size_t* end) {
  const size_t keyword = bytes.find("startxref");
  *end = bytes.find("%%EOF", keyword) + 5;
  return std::atoll(bytes.c_str() + keyword + 9);
}

TEST(LoadOptions, LoadAtXRefOpensAnEarlierRevision) {
  const std::string bytes = CorpusBytes("mu-annots.pdf");
  size_t end = 0;
  const int64_t first = FirstStartXRef(bytes, &end);
  CEngineDocument revision;
  ASSERT_EQ(revision.LoadAtXRef(Reader(bytes), first, true, nullptr, 0), kEngineLoadSuccess);
  EXPECT_EQ(revision.GetRepaired(), 0u);
  EXPECT_EQ(revision.GetParser()->GetLastXRefOffset(), first);

  // The same revision as a file of its own, and the whole file.
  const std::string prefix = bytes.substr(0, end);
  const std::string path = vantrel::testing::ScratchDir() + "/first-revision.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, prefix.data(), prefix.size()));
  CEngineDocument alone;
  ASSERT_EQ(LoadBytes(alone, prefix), kEngineLoadSuccess);
  CEngineDocument whole;
  ASSERT_EQ(LoadBytes(whole, bytes), kEngineLoadSuccess);
  ASSERT_EQ(revision.GetPageCount(), model_test::QpdfPageCount(path));
  ASSERT_EQ(alone.GetPageCount(), revision.GetPageCount());
  int annotsRevision = 0, annotsWhole = 0;
  for (int i = 0; i < revision.GetPageCount(); ++i) {
    const CPdfiumArray* annots = revision.GetPage(i)->GetPageDict()->GetArrayFor("Annots");
    const CPdfiumArray* annotsAlone = alone.GetPage(i)->GetPageDict()->GetArrayFor("Annots");
    EXPECT_EQ(annots != nullptr, annotsAlone != nullptr) << i;
    annotsRevision += annots ? static_cast<int>(annots->GetCount()) : 0;
    const CPdfiumArray* latest = whole.GetPage(i)->GetPageDict()->GetArrayFor("Annots");
    annotsWhole += latest ? static_cast<int>(latest->GetCount()) : 0;
  }
  EXPECT_LT(annotsRevision, annotsWhole);

  // The newest section by its offset gives the whole file.
  int64_t last = 0;
  ASSERT_TRUE(whole.GetParser()->FindStartXRef(&last));
  CEngineDocument latest;
  ASSERT_EQ(latest.LoadAtXRef(Reader(bytes), last, true, nullptr, 0), kEngineLoadSuccess);
  EXPECT_EQ(latest.GetPageCount(), whole.GetPageCount());
}

TEST(LoadOptions, LoadAtXRefWithoutASectionThere) {
  const model_test::BuiltPdf pdf = BuildPdf(SimplePages(1));
  CEngineDocument document;
  // No section at the offset: the file is repaired as a whole, and says so.
  EXPECT_EQ(document.LoadAtXRef(Reader(pdf.bytes), static_cast<int64_t>(pdf.offsets[2]), true, nullptr, 0),
            kEngineLoadSuccess);
  EXPECT_EQ(document.GetRepaired(), 1u);
  // "%PDF" must start at offset 1024 at the latest.
  for (size_t junk : {size_t{1024}, size_t{1025}}) {
    const std::string shifted = std::string(junk, ' ') + pdf.bytes;
    const int expected = junk <= 1024 ? kEngineLoadSuccess : kEngineLoadFormatError;
    EXPECT_EQ(document.LoadAtXRef(Reader(shifted), static_cast<int64_t>(pdf.xrefOffset), true, nullptr, 0), expected)
        << junk;
  }
  // Encrypted files open at their offset with the password only.
  const std::string encrypted = CorpusBytes("enc-aes-256.pdf");
  int64_t xref = 0;
  CEngineDocument probe;
  ASSERT_EQ(LoadBytes(probe, encrypted, "user"), kEngineLoadSuccess);
  ASSERT_TRUE(probe.GetParser()->FindStartXRef(&xref));
  EXPECT_EQ(document.LoadAtXRef(Reader(encrypted), xref, true, nullptr, 0), kEngineLoadPasswordError);
  EXPECT_EQ(document.LoadAtXRef(Reader(encrypted), xref, true, "user", kPasswordNulTerminated), kEngineLoadSuccess);
  EXPECT_EQ(document.GetPageCount(), 3);
}

// An incremental update of SimplePages(1): an information dictionary
// (object 4) and a new trailer naming it, with a classic section.
std::string ClassicUpdate(const model_test::BuiltPdf& base, const std::string& size = "5",
                          const std::string& tail = "") {
  std::string update = base.bytes;
  const size_t object = update.size();
  update += "4 0 obj\n<< /Title (Updated) >>\nendobj\n";
  const size_t xref = update.size();
  char entry[32];
  snprintf(entry, sizeof entry, "%010zu 00000 n \n", object);
  update += std::string("xref\n4 1\n") + entry + "trailer\n<< /Size " + size +
            " /Root 1 0 R /Info 4 0 R /Prev " + std::to_string(base.xrefOffset) + " >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n" + tail;
  return update;
}

TEST(LoadOptions, LoadSavedXRefReadsAnAppendedClassicSection) {
  const model_test::BuiltPdf base = BuildPdf(SimplePages(1));
  const std::string update = ClassicUpdate(base);
  for (bool wholeFile : {true, false}) {
    SCOPED_TRACE(wholeFile ? "whole file" : "appended part");
    CEngineDocument document;
    ASSERT_EQ(LoadBytes(document, base.bytes), kEngineLoadSuccess);
    CPdfiumParser* parser = document.GetParser();
    const size_t trailers = parser->GetTrailers().size();
    const std::string given = wholeFile ? update : update.substr(base.bytes.size());
    std::unique_ptr<IPdfiumFileRead, PdfiumFileReadReleaser> reader(Reader(given));
    ASSERT_NE(document.LoadSavedXRef(reader.get(), wholeFile), 0);
    EXPECT_EQ(parser->GetTrailers().size(), trailers + 1);
    EXPECT_EQ(parser->GetInfoObjNum(), 4u);
    EXPECT_EQ(parser->GetCrossRef().GetType(4), PdfiumXRefType::kFile);
    EXPECT_EQ(parser->GetCrossRef().Get(4).pos, static_cast<int64_t>(base.bytes.size()));
    EXPECT_EQ(parser->GetLastXRefOffset(), static_cast<int64_t>(update.find("xref\n4 1")));
    EXPECT_FALSE(parser->IsXRefStream());
    EXPECT_EQ(document.GetPdfDocument()->GetRootObjNum(), 1u);
  }
}

TEST(LoadOptions, LoadSavedXRefRefusals) {
  const model_test::BuiltPdf base = BuildPdf(SimplePages(1));
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"Size 0", ClassicUpdate(base, "0")},
      {"Size above 0x100000", ClassicUpdate(base, "2000000")},
      {"startxref too far from the end", ClassicUpdate(base, "5", "%" + std::string(5000, 'x') + "\n")},
      {"no section there", base.bytes + "startxref\n3\n%%EOF\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CEngineDocument document;
    ASSERT_EQ(LoadBytes(document, base.bytes), kEngineLoadSuccess);
    std::unique_ptr<IPdfiumFileRead, PdfiumFileReadReleaser> reader(Reader(c.bytes));
    EXPECT_EQ(document.LoadSavedXRef(reader.get(), true), 0);
    EXPECT_EQ(document.GetPdfDocument()->GetRootObjNum(), 1u);
  }
  CEngineDocument empty;
  std::unique_ptr<IPdfiumFileRead, PdfiumFileReadReleaser> reader(Reader(base.bytes));
  EXPECT_EQ(empty.LoadSavedXRef(reader.get(), true), 0);
}

TEST(LoadOptions, LoadSavedXRefReadsAnAppendedStreamSection) {
  const model_test::BuiltPdf base = BuildPdf(SimplePages(1));
  std::string update = base.bytes;
  const size_t object = update.size();
  update += "4 0 obj\n<< /Title (Streamed) >>\nendobj\n";
  const size_t xref = update.size();
  // Entries for objects 4 and 5 (W [1 4 1]): type 1 at their offsets.
  std::string rows;
  for (size_t offset : {object, xref}) {
    rows += '\x01';
    for (int shift = 24; shift >= 0; shift -= 8) rows += static_cast<char>((offset >> shift) & 0xFF);
    rows += '\x00';
  }
  update += "5 0 obj\n<< /Type /XRef /Size 6 /W [1 4 1] /Index [4 2] /Root 1 0 R /Info 4 0 R /Prev " +
            std::to_string(base.xrefOffset) + " /Length " + std::to_string(rows.size()) + " >>\nstream\n" + rows +
            "\nendstream\nendobj\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, base.bytes), kEngineLoadSuccess);
  std::unique_ptr<IPdfiumFileRead, PdfiumFileReadReleaser> reader(Reader(update));
  ASSERT_EQ(document.LoadSavedXRef(reader.get(), true), 1);
  CPdfiumParser* parser = document.GetParser();
  EXPECT_TRUE(parser->IsXRefStream());
  EXPECT_EQ(parser->GetInfoObjNum(), 4u);
  EXPECT_EQ(parser->GetCrossRef().Get(4).pos, static_cast<int64_t>(object));
  EXPECT_EQ(parser->GetCrossRef().GetSize(), 6u);
}

}  // namespace
