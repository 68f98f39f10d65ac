// The public PDF/A object: part and conformance codes, refused arguments,
// the refusals of level A for an untagged document and of an encrypted
// one (each with its code, the document's own metadata kept), and the
// document slot without a loaded document.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_pdfa_converter.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/test_paths.h"

namespace {

std::string Stream(const std::string& dict, const std::string& data) { return model_test::StreamObject(dict, data); }

// The packet names only dc:format and no PDF/A part or conformance. A refused conversion must
// therefore read back 0 for both, and the packet can be compared byte for byte afterwards.
const char kPacket[] =
    "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
    "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:format>application/pdf</dc:format></rdf:Description>"
    "</rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";

// A one-page document with the metadata packet above (object 4) and the
// content `content` (object 5); `more` from object 6 on.
PdfRef<IPdfDocument> Load(const std::string& content, const std::vector<std::string>& more = {}) {
  // The position in this list gives the object number, from 1 on, and the references in the texts
  // depend on it: the fourth body is the metadata that the catalog names as 4 0 R. Keep the order
  // when adding a body.
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 5 0 R /Resources << /Font << /F1 6 0 R >> >> >>",
      Stream("/Type /Metadata /Subtype /XML", kPacket), Stream("", content)};
  // The first extra body becomes object 6, which the page names as font /F1. Content that shows
  // text therefore needs a font passed in `more`, while content that only fills a rectangle can
  // leave it out.
  bodies.insert(bodies.end(), more.begin(), more.end());
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<model_test::MemoryHostStream> stream(new model_test::MemoryHostStream(model_test::BuildPdf(bodies).bytes));
  EXPECT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  return document;
}

class PdfPdfAConverterTest : public ::testing::Test {
 protected:
  // googletest runs this once before the first test of the suite, so the tests need no wiring call
  // of their own.
  static void SetUpTestSuite() { WireLibrary(); }
};

TEST_F(PdfPdfAConverterTest, PartAndConformanceCodes) {
  // The last two fields are what GetPart and GetConformance must return after the call. A refused
  // row expects 0 in both, while code 4 is accepted and reads back as kPdfAConformanceNone.
  const struct {
    int32_t part;
    uint32_t conformance;
    bool result;
    uint32_t error;
    uint32_t partAfter;
    uint32_t conformanceAfter;
  } cases[] = {
      {2, kPdfAConformanceB, true, PdfErrorCode::kSuccess, 2, kPdfAConformanceB},
      {3, kPdfAConformanceU, true, PdfErrorCode::kSuccess, 3, kPdfAConformanceU},
      {2, 4, true, PdfErrorCode::kSuccess, 2, kPdfAConformanceNone},
      // Level A of an untagged document is refused, never claimed.
      {2, kPdfAConformanceA, false, PdfErrorCode::kFormatError, 0, 0},
      {0, kPdfAConformanceB, false, PdfErrorCode::kInvalidArgument, 0, 0},
      {2, 0, false, PdfErrorCode::kInvalidArgument, 0, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::to_string(test.part) + "/" + std::to_string(test.conformance));
    // Each row gets a new document. A conversion that succeeded would leave its part and
    // conformance behind, and the refused rows after it could no longer expect 0.
    PdfRef<IPdfDocument> document = Load("0 0 10 10 re f");
    PdfRef<IPdfPdfAConverter> converter(document->GetPdfAConverter());
    ASSERT_TRUE(converter);
    EXPECT_EQ(converter->Convert(test.part, test.conformance, nullptr), test.result);
    // Read straight after Convert and before the getters, so that the code still belongs to the
    // conversion.
    EXPECT_EQ(GetPdfLastError(), test.error);
    EXPECT_EQ(converter->GetPart(), test.partAfter);
    EXPECT_EQ(converter->GetConformance(), test.conformanceAfter);
  }
}

TEST_F(PdfPdfAConverterTest, FailedConversionKeepsTheOriginalMetadata) {
  // Level A asked of an untagged document: refused, the packet stays.
  PdfRef<IPdfDocument> document = Load("BT /F1 12 Tf 10 10 Td (a) Tj ET",
                                       {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
  PdfRef<IPdfPdfAConverter> converter(document->GetPdfAConverter());
  ASSERT_TRUE(converter);
  EXPECT_FALSE(converter->Convert(2, kPdfAConformanceA, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kFormatError);
  // The public interface does not show the metadata stream, so the test steps down to the engine's
  // document. The cast is unchecked and relies on NewPdfDocument having made a CPdfDocument.
  CPdfiumDocument* pdf = static_cast<CPdfDocument*>(document.Get())->GetEngineDocument()->GetPdfDocument();
  const CPdfiumStream* metadata = pdf->GetRoot()->GetStreamFor("Metadata");
  ASSERT_TRUE(metadata);
  EXPECT_EQ(converter->GetPart(), 0u);
  EXPECT_EQ(converter->GetConformance(), 0u);
  // Number 4 shows that the catalog still points at the stream from the file and not at a
  // replacement. The byte comparison below covers the other case, the same object with new
  // contents.
  EXPECT_EQ(metadata->GetObjNum(), 4u);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(metadata->GetDecodedData(1 << 20, &bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kPacket);
}

TEST_F(PdfPdfAConverterTest, EncryptedDocumentIsRefusedWithItsOwnCode) {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<model_test::MemoryHostStream> stream(
      new model_test::MemoryHostStream(vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("enc-aes-128.pdf"))));
  // The user password opens the file, so the refusal below comes from the conversion and not from
  // a document that failed to load.
  ASSERT_EQ(document->Load(stream.Get(), "user", 4), kPdfLoadSuccess);
  PdfRef<IPdfPdfAConverter> converter(document->GetPdfAConverter());
  ASSERT_TRUE(converter);
  // Part 2 with level B is the pair that the plain document in PartAndConformanceCodes converts
  // with, so only the encryption can account for this refusal.
  EXPECT_FALSE(converter->Convert(2, kPdfAConformanceB, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
}

TEST_F(PdfPdfAConverterTest, DocumentWithoutFileGivesNoConverter) {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  // The object exists but was neither loaded nor created anew. The slot answers null and sets
  // kInvalidOperation instead of giving a converter with nothing behind it.
  EXPECT_EQ(document->GetPdfAConverter(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
}

}  // namespace
