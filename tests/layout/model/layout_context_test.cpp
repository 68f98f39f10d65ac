// The layout context: the writer-type table, the settings each output kind
// adds, binding a document with its properties, and the OCR start.

#include <gtest/gtest.h>

#include <array>

#include "api/utf8_conversion.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_ocr_recognizer.h"
#include "pdf/model/engine_document.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/test_paths.h"

namespace {

// Records what the context tells the recogniser.
class RecordingRecognizer : public ILayoutOcrRecognizer {
 public:
  // The argument is the answer EnsureEngine will give, so a test can play an engine that starts or
  // one that refuses.
  explicit RecordingRecognizer(bool starts) : starts_(starts) {}
  void SetOutputKind(uint32_t kind) override { kind_ = kind; }
  void SetLayoutFlag(uint8_t flag) override { flag_ = flag; }
  bool EnsureEngine(IPdfUnknown* parameters, uint64_t option) override {
    ++starts;
    parameters_ = parameters;
    option_ = option;
    return starts_;
  }

  // The starting values are ones the tests never expect from a call, so they show that the context
  // told nothing. flag_ is an int because the uint8_t a caller passes could not hold -1.
  uint32_t kind_ = 0xFFFF;
  int flag_ = -1;
  int starts = 0;
  IPdfUnknown* parameters_ = nullptr;
  uint64_t option_ = 0;

 private:
  bool starts_;
};

TEST(LayoutContextTest, WriterTypesMapToOutputKinds) {
  // The index is the writer type and the entry its output kind. Types 0 and 14 have no kind of
  // their own and give back the caller's fallback, here 99. Several types share a kind: 1 and 11
  // both give 4.
  const std::array<uint32_t, 16> kinds = {99, 4, 8, 6, 2, 1, 7, 10, 11, 5, 3, 4, 9, 6, 99, 7};
  for (int32_t type = 0; type < 16; ++type) {
    EXPECT_EQ(OutputKindForWriterType(type, 99), kinds[type]) << "type " << type;
  }
  // Types below 0 or above 15 must take the fallback too, not read past the table.
  EXPECT_EQ(OutputKindForWriterType(-1, 3), 3u);
  EXPECT_EQ(OutputKindForWriterType(16, 3), 3u);
}

TEST(LayoutContextTest, EachOutputKindAddsItsSettings) {
  struct Case {
    uint32_t kind;
    uint32_t layoutEnabled;
    std::array<uint8_t, 4> options;
    uint32_t wholePage;
    uint8_t renderWithText;
    int recognizerFlag;  // -1: not told
  };
  // Kind 10 is listed twice because it alone is tried with layout off: it then renders with text,
  // and with layout on it does not. Kinds 8 and 9 tell the recogniser 0, kinds 3 to 7, 11 and 12
  // tell it 1, and kinds 0, 1, 2 and 10 leave its flag alone.
  const Case cases[] = {
      {1, 1, {1, 0, 0, 0}, 1, 0, -1},  {2, 1, {1, 0, 0, 1}, 1, 1, -1}, {3, 1, {1, 0, 0, 0}, 0, 0, 1},
      {4, 1, {1, 0, 0, 0}, 0, 0, 1},   {5, 1, {1, 0, 0, 0}, 0, 0, 1},  {6, 1, {1, 0, 0, 0}, 0, 0, 1},
      {7, 1, {1, 0, 0, 0}, 0, 0, 1},   {11, 1, {1, 0, 0, 0}, 0, 0, 1}, {8, 1, {1, 1, 1, 0}, 0, 0, 0},
      {9, 1, {1, 1, 1, 0}, 0, 0, 0},   {10, 1, {0, 0, 0, 0}, 0, 0, -1}, {10, 0, {0, 0, 0, 0}, 0, 1, -1},
      {0, 1, {0, 0, 0, 0}, 0, 0, -1},  {12, 1, {1, 0, 0, 0}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " layout " + std::to_string(c.layoutEnabled));
    CLayoutContext context;
    auto recognizer = std::make_shared<RecordingRecognizer>(true);
    // The recogniser and the layout switch are set before the output kind, because SetOutputKind
    // passes the kind and flag on to the recogniser and its result for kind 10 depends on the
    // switch.
    context.SetRecognizer(recognizer);
    context.SetLayoutEnabled(c.layoutEnabled);
    context.SetOutputKind(c.kind);
    EXPECT_EQ(context.outputKind, c.kind);
    EXPECT_EQ(recognizer->kind_, c.kind);
    EXPECT_EQ(context.options, c.options);
    EXPECT_EQ(context.wholePagePicture, c.wholePage);
    EXPECT_EQ(context.renderWithText, c.renderWithText);
    EXPECT_EQ(recognizer->flag_, c.recognizerFlag);
  }
}

TEST(LayoutContextTest, SecondKindOnlyAddsItsOwnSettings) {
  CLayoutContext context;
  auto recognizer = std::make_shared<RecordingRecognizer>(true);
  context.SetRecognizer(recognizer);
  context.SetOutputKind(2);
  context.SetOutputKind(8);
  context.SetOutputKind(4);
  // Kind 2 brings options [0] and [3], the whole-page picture and rendering with text; kind 8 adds
  // [1] and [2]; kind 4 adds nothing new here. The recogniser's flag is not summed up but
  // overwritten: 8 sends 0, then 4 sends 1.
  EXPECT_EQ(context.options, (std::array<uint8_t, 4>{1, 1, 1, 1}));
  EXPECT_EQ(context.wholePagePicture, 1u);
  EXPECT_EQ(context.renderWithText, 1);
  EXPECT_EQ(recognizer->flag_, 1);
  // A kind outside the table clears only option [0].
  context.SetOutputKind(0);
  EXPECT_EQ(context.options, (std::array<uint8_t, 4>{0, 1, 1, 1}));
  EXPECT_EQ(context.wholePagePicture, 1u);
}

TEST(LayoutContextTest, DefaultsAreThoseOfAFreshConversion) {
  CLayoutContext context;
  EXPECT_EQ(context.outputKind, 0u);
  EXPECT_EQ(context.layoutEnabled, 1u);
  EXPECT_EQ(context.resolution, 96);
  EXPECT_EQ(context.linksEnabled, 1);
  EXPECT_EQ(context.keepPictures, 1);
  EXPECT_EQ(context.rasterizeText, 0);
  EXPECT_EQ(context.orderCounter, 0u);
  EXPECT_EQ(context.options, (std::array<uint8_t, 4>{0, 0, 0, 0}));
  context.SetDebugFolder(L"/tmp/dump");
  context.SetRasterizeTextOption(1);
  EXPECT_EQ(context.debugFolder, L"/tmp/dump");
  EXPECT_EQ(context.rasterizeText, 1);
}

// pdfinfo's raw field of a corpus file as a wide string.
std::wstring InfoField(const std::map<std::string, std::string>& fields, const std::string& key) {
  // A key pdfinfo does not print gives an empty string, which is also what the context must hold
  // for a property the document lacks.
  auto it = fields.find(key);
  std::wstring wide;
  if (it != fields.end()) Utf8ToWide(it->second.data(), it->second.size(), &wide);
  return wide;
}

TEST(LayoutContextTest, OpenDocumentCopiesThePropertiesAndCountsPages) {
  for (const char* file : {"lo-report.pdf", "gs-pdfa2.pdf", "rl-text-lists.pdf", "tex-article.pdf"}) {
    SCOPED_TRACE(file);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, file), kEngineLoadSuccess);
    std::map<std::string, std::string> fields =
        model_test::PdfinfoFields(vantrel::testing::CorpusPath(file), "", true);
    CLayoutContext context;
    // On success the return value is the page count, so callers must tell failure by -1 and not by
    // zero or non-zero.
    EXPECT_EQ(context.OpenDocument(&document), std::stoi(fields["Pages"]));
    EXPECT_EQ(context.document, &document);
    EXPECT_EQ(context.properties[kLayoutPropertyTitle], InfoField(fields, "Title"));
    EXPECT_EQ(context.properties[kLayoutPropertyAuthor], InfoField(fields, "Author"));
    EXPECT_EQ(context.properties[kLayoutPropertySubject], InfoField(fields, "Subject"));
    EXPECT_EQ(context.properties[kLayoutPropertyKeywords], InfoField(fields, "Keywords"));
    EXPECT_EQ(context.properties[kLayoutPropertyCreator], InfoField(fields, "Creator"));
    EXPECT_EQ(context.properties[kLayoutPropertyProducer], InfoField(fields, "Producer"));
    EXPECT_EQ(context.properties[kLayoutPropertyCreationDate], InfoField(fields, "CreationDate"));
    EXPECT_EQ(context.properties[kLayoutPropertyModDate], InfoField(fields, "ModDate"));
  }
}

TEST(LayoutContextTest, OpenDocumentFailsWithoutDocumentOrOcrEngine) {
  CLayoutContext context;
  EXPECT_EQ(context.OpenDocument(nullptr), -1);

  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "lo-report.pdf"), kEngineLoadSuccess);
  struct Case {
    bool hasRecognizer;
    bool starts;
    int result;
  };
  // With OCR on, opening fails both without a recogniser and with one whose engine does not start.
  // The 3 of the last case is the page count of lo-report.pdf.
  for (const Case& c : {Case{false, false, -1}, Case{true, false, -1}, Case{true, true, 3}}) {
    CLayoutContext ocr;
    auto recognizer = std::make_shared<RecordingRecognizer>(c.starts);
    if (c.hasRecognizer) ocr.SetRecognizer(recognizer);
    ocr.ocrEnabled = 1;
    ocr.ocrOption = 0x1234;
    EXPECT_EQ(ocr.OpenDocument(&document), c.result);
    // The document is bound even when the OCR start fails, but the properties are copied only
    // after it has succeeded. A caller that got -1 can therefore find a document set and the
    // producer still empty.
    EXPECT_EQ(ocr.document, &document);
    EXPECT_EQ(ocr.properties[kLayoutPropertyProducer].empty(), c.result < 0);
    if (c.hasRecognizer) {
      // One opening makes one attempt: a refused start is not repeated.
      EXPECT_EQ(recognizer->starts, 1);
      EXPECT_EQ(recognizer->option_, 0x1234u);
    }
  }
}

}  // namespace
