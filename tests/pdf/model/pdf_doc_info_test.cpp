// The document information handle: the eight properties as pdfinfo reads
// them from the corpus, setters that make the information dictionary,
// text and date encodings, the metadata stream's two homes, the header
// version and the search index.

#include <gtest/gtest.h>

#include <map>

#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_doc_info.h"
#include "platform/pdf/creator/pdfium_creator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::BuildPdf;
using model_test::LoadBytes;
using model_test::SimplePages;

std::string Utf8(const CPdfiumWideString& text) { return text.ToUTF8().ToStdString(); }

using model_test::PdfinfoFields;

TEST(PdfDocInfo, PropertiesAndVersionAgreeWithPdfinfo) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    CEngineDocument document;
    const std::string password = name.rfind("enc-", 0) == 0 ? "owner" : "";
    if (model_test::LoadCorpus(document, name, password.empty() ? nullptr : password.c_str()) != 0) continue;
    SCOPED_TRACE(name);
    // pdfinfo loses the information dictionary of these damaged copies of
    // qpdf-uncompressed, or cannot read them at all.
    const bool damagedCopy = name == "dmg-no-xref.pdf" || name == "dmg-bad-xref.pdf" || name == "dmg-junk-prefix.pdf";
    std::map<std::string, std::string> fields =
        PdfinfoFields(vantrel::testing::CorpusPath(damagedCopy ? "qpdf-uncompressed.pdf" : name), password);
    const CPdfDocInfo info = document.GetInfo();
    EXPECT_EQ(Utf8(info.GetTitle()), fields["Title"]);
    EXPECT_EQ(Utf8(info.GetAuthor()), fields["Author"]);
    EXPECT_EQ(Utf8(info.GetSubject()), fields["Subject"]);
    EXPECT_EQ(Utf8(info.GetKeywords()), fields["Keywords"]);
    EXPECT_EQ(Utf8(info.GetCreator()), fields["Creator"]);
    EXPECT_EQ(Utf8(info.GetProducer()), fields["Producer"]);
    const std::string version = fields["PDF version"];
    ASSERT_EQ(version.size(), 3u);
    EXPECT_EQ(info.GetFileVersion(), static_cast<uint32_t>((version[0] - '0') * 10 + (version[2] - '0')));
  }
}

class LoadedFixture : public ::testing::Test {
 protected:
  void Load(const std::vector<std::string>& bodies, const std::string& trailer = "/Root 1 0 R") {
    ASSERT_EQ(LoadBytes(document_, BuildPdf(bodies, trailer).bytes), kEngineLoadSuccess);
  }
  CPdfDocInfo Info() { return document_.GetInfo(); }
  CPdfiumDictionary* Trailer() { return document_.GetPdfDocument()->GetTrailer(); }
  CPdfiumDictionary* Catalog() { return document_.GetPdfDocument()->GetRoot(); }

  CEngineDocument document_;
};

TEST_F(LoadedFixture, SettersMakeOneInformationDictionary) {
  Load(SimplePages(1));
  const CPdfDocInfo info = Info();
  EXPECT_TRUE(Utf8(info.GetTitle()).empty());
  EXPECT_TRUE(info.GetModDate().IsEmpty());
  info.SetTitle(L"Report");
  const CPdfiumObject* entry = Trailer()->GetObjectFor("Info");
  ASSERT_TRUE(entry && entry->IsReference());
  const uint32_t number = entry->AsReference()->GetRefObjNum();
  info.SetAuthor(L"Ann");
  EXPECT_EQ(Trailer()->GetObjectFor("Info")->AsReference()->GetRefObjNum(), number);
  EXPECT_EQ(Utf8(Info().GetTitle()), "Report");
  EXPECT_EQ(Utf8(Info().GetAuthor()), "Ann");
  EXPECT_EQ(info.GetOrCreateInfo()->GetCount(), 2u);

  // Every setter writes its own key.
  struct Setter {
    void (CPdfDocInfo::*set)(const CPdfiumWideString&) const;
    CPdfiumWideString (CPdfDocInfo::*get)() const;
    const char* key;
  };
  const Setter setters[] = {
      {&CPdfDocInfo::SetTitle, &CPdfDocInfo::GetTitle, "Title"},
      {&CPdfDocInfo::SetAuthor, &CPdfDocInfo::GetAuthor, "Author"},
      {&CPdfDocInfo::SetSubject, &CPdfDocInfo::GetSubject, "Subject"},
      {&CPdfDocInfo::SetKeywords, &CPdfDocInfo::GetKeywords, "Keywords"},
      {&CPdfDocInfo::SetCreator, &CPdfDocInfo::GetCreator, "Creator"},
      {&CPdfDocInfo::SetProducer, &CPdfDocInfo::GetProducer, "Producer"},
  };
  for (const Setter& s : setters) {
    (info.*s.set)(CPdfiumWideString(std::wstring(L"value of ") + CPdfiumWideString::FromUTF8(s.key).ToStdWString()));
    EXPECT_EQ(Utf8((info.*s.get)()), std::string("value of ") + s.key);
    EXPECT_EQ(info.GetOrCreateInfo()->GetStringFor(s.key), std::string("value of ") + s.key);
  }
}

TEST_F(LoadedFixture, TextAndDateEncodings) {
  Load(SimplePages(1));
  const CPdfDocInfo info = Info();
  info.SetSubject(L"");
  EXPECT_TRUE(info.GetOrCreateInfo()->KeyExist("Subject"));
  EXPECT_TRUE(info.GetSubject().IsEmpty());

  const std::wstring greek = L"\u0391\u03b8\u03ae\u03bd\u03b1 \U0001F600";
  info.SetTitle(greek);
  const CPdfiumString* stored = info.GetOrCreateInfo()->GetDirectObjectFor("Title")->AsString();
  ASSERT_NE(stored, nullptr);
  EXPECT_FALSE(stored->IsHex());
  EXPECT_EQ(static_cast<uint8_t>(stored->GetBytes()[0]), 0xFE);
  EXPECT_EQ(static_cast<uint8_t>(stored->GetBytes()[1]), 0xFF);
  EXPECT_EQ(info.GetTitle().ToStdWString(), greek);

  info.SetKeywords(L"caf\u00e9");
  EXPECT_EQ(info.GetOrCreateInfo()->GetStringFor("Keywords"), "caf\xE9");

  const CPdfiumByteString notADate("yesterday\x01", 10);
  info.SetModDate(notADate);
  info.SetCreationDate("D:20240102030405Z");
  EXPECT_EQ(info.GetModDate(), notADate);
  EXPECT_EQ(info.GetCreationDate(), "D:20240102030405Z");
  EXPECT_FALSE(info.GetOrCreateInfo()->GetDirectObjectFor("ModDate")->AsString()->IsHex());
}

TEST_F(LoadedFixture, ReadsAnIndirectEntryAndRemovesInfo) {
  std::vector<std::string> bodies = SimplePages(1);
  bodies.push_back("<< /Title 5 0 R /Producer (tool) >>");
  bodies.push_back("(Indirect title)");
  Load(bodies, "/Root 1 0 R /Info 4 0 R");
  EXPECT_EQ(Utf8(Info().GetTitle()), "Indirect title");
  EXPECT_EQ(Utf8(Info().GetProducer()), "tool");
  Info().RemoveInfo();
  EXPECT_FALSE(Trailer()->KeyExist("Info"));
}

TEST_F(LoadedFixture, MetadataOnlyInTheInformationDictionary) {
  std::vector<std::string> bodies = SimplePages(1);
  bodies.push_back("<< /Metadata 5 0 R >>");
  bodies.push_back("<< /Type /Metadata /Length 3 >>\nstream\nold\nendstream");
  Load(bodies, "/Root 1 0 R /Info 4 0 R");
  const CPdfDocInfo info = Info();
  ASSERT_NE(info.GetMetadata(), nullptr);
  EXPECT_EQ(info.GetMetadata()->GetObjNum(), 5u);

  auto* fresh = new CPdfiumStream();
  info.SetMetadata(fresh);
  EXPECT_NE(fresh->GetObjNum(), 0u);
  EXPECT_EQ(info.GetMetadata(), fresh);
  EXPECT_EQ(info.GetOrCreateInfo()->GetStreamFor("Metadata"), fresh);
  EXPECT_FALSE(Catalog()->KeyExist("Metadata"));

  info.SetMetadata(nullptr);
  EXPECT_FALSE(info.GetOrCreateInfo()->KeyExist("Metadata"));
  EXPECT_FALSE(Catalog()->KeyExist("Metadata"));
  EXPECT_EQ(info.GetMetadata(), nullptr);
}

TEST_F(LoadedFixture, MetadataInTheCatalog) {
  std::vector<std::string> bodies = SimplePages(1);
  bodies[0] = "<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R >>";
  bodies.push_back("<< /Type /Metadata /Length 3 >>\nstream\nold\nendstream");
  Load(bodies);
  const CPdfDocInfo info = Info();
  ASSERT_NE(info.GetMetadata(), nullptr);
  info.SetMetadata(nullptr);
  EXPECT_FALSE(Catalog()->KeyExist("Metadata"));
  EXPECT_EQ(info.GetMetadata(), nullptr);
  EXPECT_FALSE(Trailer()->KeyExist("Info"));
}

TEST_F(LoadedFixture, SearchIndex) {
  std::vector<std::string> bodies = SimplePages(1);
  bodies[0] = "<< /Type /Catalog /Pages 2 0 R /PieceInfo << /Other << >> >> >>";
  Load(bodies);
  const CPdfDocInfo info = Info();
  EXPECT_FALSE(info.HasSearchIndex());
  info.RemoveSearchIndex();
  EXPECT_EQ(Catalog()->GetDictFor("PieceInfo")->GetCount(), 1u);

  Catalog()->GetDictFor("PieceInfo")->SetNewFor<CPdfiumDictionary>("SearchIndex");
  EXPECT_TRUE(info.HasSearchIndex());
  info.RemoveSearchIndex();
  EXPECT_FALSE(info.HasSearchIndex());
  EXPECT_TRUE(Catalog()->GetDictFor("PieceInfo")->KeyExist("Other"));
}

// The properties set through the handle, as pdfinfo reads them from the
// saved file, in full saves and incremental updates.
TEST(PdfDocInfo, SavedPropertiesAsPdfinfoReadsThem) {
  struct Case {
    const char* file;
    const char* password;
    uint32_t flags;
  };
  const Case cases[] = {
      {"lo-report.pdf", nullptr, kPdfiumCreatorNoSourceCopy},
      {"rl-tables.pdf", nullptr, kPdfiumCreatorIncremental},
      {"qpdf-objstm.pdf", nullptr, kPdfiumCreatorIncremental | kPdfiumCreatorObjectStreams},
      {"enc-aes-256.pdf", "owner", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, c.file, c.password), kEngineLoadSuccess);
    const CPdfDocInfo info = document.GetInfo();
    info.SetTitle(L"Jahresbericht f\u00fcr \u0391\u03b8\u03ae\u03bd\u03b1");
    info.SetAuthor(L"\u5f20\u4f1f");
    info.SetSubject(L"Subject (with parentheses) and \\ backslash");
    info.SetKeywords(L"one, two");
    info.SetCreator(L"Vantrel tests");
    info.SetProducer(L"");
    info.SetCreationDate("D:20240102030405+01'00'");
    info.SetModDate("D:20250607080910Z");

    CPdfiumMemoryFileWrite output;
    CPdfiumCreator creator(document.GetPdfDocument());
    ASSERT_TRUE(creator.Start(&output, c.flags));
    int step = 1;
    while (step == 1) step = creator.Continue(nullptr);
    ASSERT_EQ(step, 0);
    const std::string path = vantrel::testing::ScratchDir() + "/saved.pdf";
    ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, output.GetBytes().data(), output.GetBytes().size()));
    std::map<std::string, std::string> fields = PdfinfoFields(path, c.password ? c.password : "", true);
    EXPECT_EQ(fields["Title"], "Jahresbericht f\xC3\xBCr \xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1");
    EXPECT_EQ(fields["Author"], "\xE5\xBC\xA0\xE4\xBC\x9F");
    EXPECT_EQ(fields["Subject"], "Subject (with parentheses) and \\ backslash");
    EXPECT_EQ(fields["Keywords"], "one, two");
    EXPECT_EQ(fields["Creator"], "Vantrel tests");
    EXPECT_EQ(fields["Producer"], "");
    EXPECT_EQ(fields["CreationDate"], "D:20240102030405+01'00'");
    EXPECT_EQ(fields["ModDate"], "D:20250607080910Z");
  }
}

TEST(PdfDocInfo, HeaderVersionAndDocumentsWithoutParser) {
  model_test::PdfParts parts;
  parts.version = "1.4";
  parts.bodies = SimplePages(1);
  CEngineDocument loaded;
  ASSERT_EQ(LoadBytes(loaded, BuildPdf(parts).bytes), kEngineLoadSuccess);
  EXPECT_EQ(loaded.GetInfo().GetFileVersion(), 14u);

  CEngineDocument created;
  created.CreateNew();
  EXPECT_EQ(created.GetInfo().GetFileVersion(), 0u);
  created.GetInfo().RemoveInfo();
  // A new document keeps its information dictionary without a trailer.
  created.GetInfo().SetTitle(L"New");
  created.GetInfo().SetAuthor(L"Me");
  EXPECT_EQ(created.GetInfo().GetTitle().ToUTF8(), "New");
  EXPECT_EQ(created.GetInfo().GetAuthor().ToUTF8(), "Me");
  EXPECT_EQ(created.GetPdfDocument()->GetInfo()->GetCount(), 2u);

  const CPdfDocInfo none(nullptr);
  EXPECT_TRUE(none.GetTitle().IsEmpty());
  none.SetTitle(L"ignored");
  EXPECT_EQ(none.GetOrCreateInfo(), nullptr);
  EXPECT_EQ(none.GetMetadata(), nullptr);
}

}  // namespace
