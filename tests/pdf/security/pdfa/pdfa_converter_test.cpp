// The conversion's order, progress and refusals, and the metadata kept
// across a failed conversion.

#include "pdf/security/pdfa/pdfa_converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_doc_info.h"
#include "pdf/security/pdfa/pdfa_progress_range.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/security/pdfa/pdfa_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// Records every call as "range a b", "pos p" or "step c".
class RecordingSink : public IPdfAProgressSink {
 public:
  // The host end of the progress chain. Position and step calls leave b at 0, and a step code is
  // kept as a float, which holds small integers exactly, so Steps gets the same number back.
  void SetRange(float min, float max) override { calls.push_back({'r', min, max}); }
  void SetPosition(float pos) override { calls.push_back({'p', pos, 0}); }
  void ReportStep(int32_t code) override { calls.push_back({'s', static_cast<float>(code), 0}); }
  struct Call {
    char kind;
    float a;
    float b;
  };
  std::vector<Call> calls;
  std::vector<float> Positions() const {
    std::vector<float> out;
    for (const Call& c : calls) {
      if (c.kind == 'p') out.push_back(c.a);
    }
    return out;
  }
  std::vector<int> Steps() const {
    std::vector<int> out;
    for (const Call& c : calls) {
      if (c.kind == 's') out.push_back(static_cast<int>(c.a));
    }
    return out;
  }
};

TEST(PdfAProgressRange, PageWalkOfTheSecondOfThreePagesReachesTheHostAsAQuarterToAThird) {
  RecordingSink host;
  // Positions 0 to 1 of this range cover 0 to 0.5 of the host, so a position p arrives there as p
  // / 2.
  CPdfAProgressRange pages(&host, 0.0f, 0.5f, 1.0f);
  const float n = 3.0f;
  // The inner range starts halfway through the second page, at 1.5 / 3 = 0.5, and ends with it at
  // 2 / 3. Its position 0 becomes 0.5 and then 0.25 at the host, its position 1 becomes 0.6667 and
  // then 0.3333. The step code passes both levels unchanged.
  CPdfAProgressRange walk(&pages, 1.5f / n, 2.0f / n, 1.0f);
  walk.SetPosition(0.0f);
  walk.SetPosition(1.0f);
  walk.ReportStep(5);
  ASSERT_EQ(host.Positions().size(), 2u);
  EXPECT_NEAR(host.Positions()[0], 0.25f, 1e-6);
  EXPECT_NEAR(host.Positions()[1], 0.33333f, 1e-5);
  EXPECT_EQ(host.Steps(), std::vector<int>{5});
}

TEST(PdfAProgressRange, SetRangeRescalesWithoutReporting) {
  RecordingSink host;
  CPdfAProgressRange range(&host, 0.5f, 1.0f);
  // Only the scale of later positions changes: 5 on a scale of 0 to 10 is halfway through 0.5 to
  // 1.0, so the host gets 0.75.
  range.SetRange(0.0f, 10.0f);
  EXPECT_TRUE(host.calls.empty());
  range.SetPosition(5.0f);
  ASSERT_EQ(host.Positions().size(), 1u);
  EXPECT_FLOAT_EQ(host.Positions()[0], 0.75f);
  // A zero-width range reports its start rather than dividing by zero.
  range.SetRange(3.0f, 3.0f);
  range.SetPosition(1.0f);
  EXPECT_FLOAT_EQ(host.Positions()[1], 0.5f);
}

TEST(PdfAConverter, ThreePagesReportEachPageAndTheDocumentPositionsInOrder) {
  CEngineDocument document;
  const std::string path = pdfa_test::WriteScratch("three.pdf", pdfa_test::BuildPdf(pdfa_test::PageBodies(3)));
  ASSERT_EQ(document.LoadFromPath(path.c_str(), nullptr, 0), 0);
  CPdfAConverter converter(&document);
  converter.Reset();
  converter.SetIdentification(2, 'B');
  RecordingSink host;
  ASSERT_TRUE(converter.Convert(&host));
  ASSERT_FALSE(host.calls.empty());
  // The host learns the scale before it gets a position.
  EXPECT_EQ(host.calls[0].kind, 'r');
  EXPECT_EQ(host.calls[0].a, 0.0f);
  EXPECT_EQ(host.calls[0].b, 1.0f);
  // Each page reports two positions inside the first half of the scale: page i of 3, counted from
  // 0, gives (i + 0.5) / 6 and (i + 1) / 6. The third page ends at 0.5 and the work on the whole
  // document starts at 0.5 again, so that value is expected twice.
  const std::vector<float> expected = {0.5f / 6, 1.0f / 6, 1.5f / 6, 2.0f / 6, 2.5f / 6, 0.5f, 0.5f,
                                       0.6f,     0.7f,     0.75f,    0.8f,     0.85f,    0.9f, 0.95f, 1.0f};
  const std::vector<float> got = host.Positions();
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-5) << i;
  // The pair 2, 1 stands once for each page, between the opening 0 and the document steps that
  // begin with 13. The order is checked too, so moving a conversion step means changing this list.
  EXPECT_EQ(host.Steps(), (std::vector<int>{0, 2, 1, 2, 1, 2, 1, 13, 9, 10, 8, 7, 12, 11, 14}));
  EXPECT_EQ(converter.GetPart(), 2);
  EXPECT_EQ(converter.GetConformance(), 'B');
}

TEST(PdfAConverter, NoPagesGoesStraightToTheMiddle) {
  CEngineDocument document;
  const std::string path = pdfa_test::WriteScratch("one.pdf", pdfa_test::BuildPdf(pdfa_test::PageBodies(1)));
  ASSERT_EQ(document.LoadFromPath(path.c_str(), nullptr, 0), 0);
  ASSERT_TRUE(document.GetPage(0));
  // An empty document is made from a valid one-page file by marking its only page deleted; the
  // count must then be 0, or the page steps would run after all.
  document.MarkPageDeleted(0);
  ASSERT_EQ(document.GetPageCount(), 0);
  CPdfAConverter converter(&document);
  converter.SetIdentification(1, 'B');
  RecordingSink host;
  ASSERT_TRUE(converter.Convert(&host));
  ASSERT_GE(host.Positions().size(), 2u);
  // Without pages the first position is already 0.5, and step 13 follows 0 with no 2, 1 pair
  // between them.
  EXPECT_FLOAT_EQ(host.Positions()[0], 0.5f);
  EXPECT_EQ(host.Steps()[0], 0);
  EXPECT_EQ(host.Steps()[1], 13);
}

TEST(PdfAConverter, EncryptedInputIsRefusedSilentlyAndLeftUnchanged) {
  CEngineDocument document;
  const std::string path = vantrel::testing::CorpusPath("enc-aes-128.pdf");
  // The password is right and loading succeeds, so the refusal tested below comes from the
  // converter and not from the loader.
  ASSERT_EQ(document.LoadFromPath(path.c_str(), "user", 4), 0);
  CPdfiumDictionary* catalog = document.GetPdfDocument()->GetRoot();
  ASSERT_TRUE(catalog);
  const std::vector<CPdfiumByteString> keysBefore = catalog->GetKeys();
  CPdfAConverter converter(&document);
  converter.SetIdentification(2, 'B');
  RecordingSink host;
  ::testing::internal::CaptureStdout();
  // The result is stored and checked only after the capture has ended, so that the message of a
  // failing check does not land in the captured text.
  const bool converted = converter.Convert(&host);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(converted);
  // The reason goes to the caller, not to the console.
  EXPECT_EQ(converter.GetFailure(), CPdfAConverter::Failure::kEncrypted);
  EXPECT_EQ(printed, "");
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(catalog->GetKeys(), keysBefore);
  EXPECT_FALSE(catalog->KeyExist("OutputIntents"));
}

// Files that are not encrypted are converted whatever their trailer looks
// like: stream-indexed, linearized, rebuilt without a cross-reference
// section, or drawing text in a font object that is missing.
TEST(PdfAConverter, OnlyEncryptedFilesAreRefusedAsEncrypted) {
  std::vector<std::string> paths;
  for (const char* name : {"qpdf-objstm.pdf", "qpdf-linearized.pdf", "dmg-no-xref.pdf", "tex-article.pdf"})
    paths.push_back(vantrel::testing::CorpusPath(name));
  std::vector<std::string> bodies = pdfa_test::PageBodies(1);
  // Index 2 is object 3, the page. The two bodies appended below become object 4, the content, and
  // object 5, a null in place of the font that /F1 names.
  bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R "
              "/Resources << /Font << /F1 5 0 R >> >> >>";
  const std::string content = "BT /F1 12 Tf 10 20 Td (Hello world) Tj ET";
  bodies.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  bodies.push_back("null");
  paths.push_back(pdfa_test::WriteScratch("missing-font.pdf", pdfa_test::BuildPdf(bodies)));
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    CEngineDocument document;
    ASSERT_EQ(document.LoadFromPath(path.c_str(), nullptr, 0), 0);
    CPdfAConverter converter(&document);
    converter.SetIdentification(2, 'B');
    EXPECT_TRUE(converter.Convert(nullptr));
    EXPECT_EQ(converter.GetFailure(), CPdfAConverter::Failure::kNone);
  }
  // The text of the missing font is set in an embedded substitute.
  CEngineDocument document;
  ASSERT_EQ(document.LoadFromPath(paths.back().c_str(), nullptr, 0), 0);
  CPdfAConverter converter(&document);
  converter.SetIdentification(2, 'B');
  ASSERT_TRUE(converter.Convert(nullptr));
  const std::string saved = pdfa_test::SaveFull(document, "missing-font-out.pdf");
  EXPECT_NE(vantrel::testing::RunToolUncached({"pdftotext", "-q", saved, "-"}).output.find("Hello world"),
            std::string::npos);
}

// Level A is written only over a structure tree and MarkInfo; an untagged
// document asked for it is refused before anything changes.
TEST(PdfAConverter, LevelANeedsATaggedDocument) {
  // Each catalog but the last lacks a condition: a tree without MarkInfo, MarkInfo without a tree
  // and Marked false are all refused. With one page, the body appended below is object 4, to which
  // StructTreeRoot refers.
  const struct {
    const char* catalogExtra;
    bool tagged;
  } cases[] = {
      {"", false},
      {"/StructTreeRoot 4 0 R", false},
      {"/MarkInfo << /Marked true >>", false},
      {"/StructTreeRoot 4 0 R /MarkInfo << /Marked false >>", false},
      {"/StructTreeRoot 4 0 R /MarkInfo << /Marked true >>", true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.catalogExtra);
    std::vector<std::string> bodies = pdfa_test::PageBodies(1, test.catalogExtra);
    bodies.push_back("<< /Type /StructTreeRoot >>");
    const std::string path = pdfa_test::WriteScratch("tagged.pdf", pdfa_test::BuildPdf(bodies));
    CEngineDocument document;
    ASSERT_EQ(document.LoadFromPath(path.c_str(), nullptr, 0), 0);
    CPdfiumDictionary* catalog = document.GetPdfDocument()->GetRoot();
    const std::vector<CPdfiumByteString> keysBefore = catalog->GetKeys();
    CPdfAConverter converter(&document);
    converter.SetIdentification(2, 'A');
    EXPECT_EQ(converter.Convert(nullptr), test.tagged);
    if (!test.tagged) {
      EXPECT_EQ(converter.GetFailure(), CPdfAConverter::Failure::kUntagged);
      EXPECT_EQ(catalog->GetKeys(), keysBefore);
      // The same document goes to level B.
      converter.SetIdentification(2, 'B');
      // No Reset comes between the two calls: a refusal for level A must leave the document and
      // the converter fit for level B.
      EXPECT_TRUE(converter.Convert(nullptr));
      continue;
    }
    // The structure is carried over.
    const std::string saved = pdfa_test::SaveFull(document, "tagged-out.pdf");
    // Object 1 is the catalog in the file as built, and the test relies on the full save keeping
    // that number.
    const std::string dump = vantrel::testing::RunToolUncached({"qpdf", "--show-object=1", saved}).output;
    EXPECT_NE(dump.find("/StructTreeRoot"), std::string::npos) << dump;
    EXPECT_NE(dump.find("/Marked true"), std::string::npos) << dump;
  }
}

// The constructor accepts a null document; the operations tried here then answer with false or
// null.
TEST(PdfAConverter, WithoutDocumentEveryOperationFails) {
  CPdfAConverter converter(nullptr);
  EXPECT_FALSE(converter.Convert(nullptr));
  EXPECT_FALSE(converter.ConvertPages(nullptr));
  EXPECT_FALSE(converter.Reset());
  EXPECT_FALSE(converter.SaveXmpMetadata());
  EXPECT_FALSE(converter.LoadXmpMetadata());
  EXPECT_EQ(converter.GetRgbOutputProfile(), nullptr);
  EXPECT_EQ(converter.GetGrayColorSpace(), nullptr);
}

// The packet of a file as pdfinfo prints it.
std::string MetadataOf(const std::string& path) {
  return vantrel::testing::RunToolUncached({"pdfinfo", "-meta", path}).output;
}

// Covers the state of a failed conversion without running one: Reset alone removes the packet from
// the document, and restoring has to work after two Resets. A converter that took the current
// packet as the original on each Reset would lose it on the second, when the document has none
// left.
TEST(PdfAConverter, AFailedConversionPutsTheSourcePacketBack) {
  const std::string source = vantrel::testing::CorpusPath("gs-pdfa2.pdf");
  CEngineDocument document;
  ASSERT_EQ(document.LoadFromPath(source.c_str(), nullptr, 0), 0);
  CPdfAConverter converter(&document);
  ASSERT_TRUE(converter.Reset());
  EXPECT_EQ(document.GetInfo().GetMetadata(), nullptr);
  // The failure path of the public entry: Reset again, then put the
  // source's packet back.
  ASSERT_TRUE(converter.Reset());
  ASSERT_TRUE(converter.RestoreOriginalMetadata());
  const std::string saved = pdfa_test::SaveFull(document, "restored.pdf");
  ASSERT_FALSE(saved.empty());
  const std::string before = MetadataOf(source);
  // Guards the comparison below: were there no packet in the source, two empty outputs would also
  // be equal.
  ASSERT_NE(before.find("pdfaid"), std::string::npos);
  EXPECT_EQ(MetadataOf(saved), before);
}

TEST(PdfAConverter, ASecondConversionAfterResetMakesNewProfileObjects) {
  CEngineDocument document;
  const std::string path = pdfa_test::WriteScratch("twice.pdf", pdfa_test::BuildPdf(pdfa_test::PageBodies(1)));
  ASSERT_EQ(document.LoadFromPath(path.c_str(), nullptr, 0), 0);
  CPdfAConverter converter(&document);
  converter.SetIdentification(2, 'B');
  ASSERT_TRUE(converter.Convert(nullptr));
  // Kept across Reset and read again at the end, so the test needs the first stream to outlive the
  // Reset.
  const CPdfiumStream* first = converter.GetRgbOutputProfile();
  ASSERT_TRUE(converter.Reset());
  converter.SetIdentification(2, 'U');
  ASSERT_TRUE(converter.Convert(nullptr));
  EXPECT_NE(converter.GetRgbOutputProfile(), first);
  EXPECT_NE(converter.GetRgbOutputProfile()->GetObjNum(), first->GetObjNum());
}

}  // namespace
