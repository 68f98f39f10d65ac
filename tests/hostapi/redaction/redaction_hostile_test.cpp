// Bad input for the applier: damaged corpus files, a 14,400-point page with
// far-reaching curves, clips without paths, singular matrices, deep form
// nesting, and mutated fixtures. Every run ends with 0 or -1 and a file
// that qpdf reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/public/pdf_annotation.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_comment.h"
#include "api/public/pdf_annotation_properties.h"
#include "hostapi/document/pdf_document.h"
#include "tests/hostapi/redaction/redaction_test_support.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/mutation.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "lib/library_wiring.h"

namespace {

using namespace redaction_test;
using pageobj_test::Loaded;
using pageobj_test::LoadBytes;

// Feeds extreme and damaged PDFs to the redaction applier and accepts 0 and -1 as its clean
// results. Hand-built pages go through ApplyBytes, which also saves the document and has qpdf
// check it; damaged corpus files and mutated fixtures are loaded directly, and there the return
// value is what is checked. The result -2 comes from the test helpers and means that no page or
// annotation collection was reached. In the corpus and mutation tests a refused load just skips
// the input, since refusing bad bytes is a valid outcome.
const std::string kShading =
    "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 400 0] /Function << /FunctionType 2 /Domain [0 1] "
    "/C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>";

int ApplyBytes(const std::string& bytes) {
  Loaded doc = LoadBytes(bytes);
  // Uses the same -2 as ApplyPage, so a fixture that did not open cannot be mistaken for an
  // applier result.
  if (!doc.pages) return -2;
  PdfRef<IPdfRedactionApplier> applier = NewApplier(doc.document.Get());
  const int result = ApplyPage(applier.Get(), doc.pages.Get(), 0);
  const std::string saved = SaveToScratch(doc.document.Get(), "hostile.pdf");
  // qpdf exits with 2 on errors and with 3 when it has only warnings, so warnings pass. Each case
  // overwrites the same hostile.pdf, so the check has to run before the next save.
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", saved}).exitCode == 2, false);
  return result;
}

TEST(RedactionHostile, HugePagesFarCurvesEmptyClipsAndSingularMatrices) {
  Redact redact;
  // PdfRect lists left, right, bottom, top: this is the square from (100, 100) to (300, 300).
  redact.rect = {100, 300, 100, 300};
  Redact huge = redact;
  huge.rect = {0, 14400, 0, 14400};
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Extra objects are numbered from 5, which is why the resources name 5 0 R. A matrix starting 0
  // 0 0 0 collapses everything to the point (150, 150), inside the redaction; 1 0 0 0 0 0 flattens
  // the shape onto a line. Both have determinant 0 and no inverse. In the last case each side is
  // about 3e38, still a finite float, but width times height overflows to infinity.
  const Case cases[] = {
      {"14,400 pt page with far curves",
       PageWithRedactions("1 0 0 RG 0 0 1 rg 0 0 m 1e7 1e7 -1e7 1e7 14400 0 c 14400 14400 l h B "
                          "0 0 m 1e30 1e30 -1e30 1e30 1 1 c S",
                          {huge, redact}, "", {}, "0 0 14400 14400")},
      {"clip without paths", PageWithRedactions("q W n /Sh1 sh Q q 0 0 m W n /Sh1 sh Q", {redact},
                                                "/Shading << /Sh1 5 0 R >>", {kShading})},
      {"singular path matrix", PageWithRedactions("q 0 0 0 0 150 150 cm 0 0 100 100 re f Q q 1 0 0 0 0 0 cm "
                                                  "0 0 100 100 re S Q",
                                                  {redact})},
      {"singular form matrix",
       PageWithRedactions("q 0 0 0 0 150 150 cm /Fm1 Do Q", {redact}, "/XObject << /Fm1 5 0 R >>",
                          {"<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Length 18 >>\nstream\n"
                           "0 0 100 100 re f\n\nendstream"})},
      {"form drawing itself",
       PageWithRedactions("q 1 0 0 1 120 120 cm /Fm1 Do Q", {redact}, "/XObject << /Fm1 5 0 R >>",
                          {"<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /Fm1 5 "
                           "0 R >> >> /Length 34 >>\nstream\n0 0 50 50 re f q .5 0 0 .5 10 10 cm /Fm1 Do Q\nendstream"})},
      {"not finite area", PageWithRedactions("0 0 100 100 re f BT /F1 12 Tf 10 10 Td (x) Tj ET",
                                             {Redact{{0, 3e38f, -3e38f, 50}, {}, "", true}})},
  };
  for (const Case& c : cases) {
    const int result = ApplyBytes(c.bytes);
    // A result of -2 fails here, because these fixtures are well-formed enough to open and must
    // reach the applier.
    EXPECT_TRUE(result == 0 || result == -1) << c.name << ": " << result;
  }
}

TEST(RedactionDamage, DamagedCorpusPagesEndCleanly) {
  WireLibrary();
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    // rfind with start position 0 can match at the beginning alone, so this is a prefix test.
    if (name.rfind("dmg-", 0) != 0) continue;
    const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
    PdfRef<IPdfDocument> document(NewPdfDocument());
    PdfRef<model_test::MemoryHostStream> stream(
        new model_test::MemoryHostStream(std::string(bytes.begin(), bytes.end())));
    if (document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) continue;
    PdfRef<IPdfPages> pages(document->GetPages());
    PdfRef<IPdfRedactionApplier> applier = NewApplier(document.Get());
    const int32_t count = pages ? pages->GetCount() : 0;
    // Three pages per file bound the run time; a null page collection gives count 0 and skips the
    // loop.
    for (int32_t i = 0; i < count && i < 3; ++i) {
      PdfRef<IPdfPage> page(pages->GetPage(i));
      PdfRef<IPdfPageAnnotations> list(page ? page->GetAnnotationList() : nullptr);
      if (!list) continue;
      // The annotation is made through the public objects, so damaged pages need no redactions of
      // their own. Each step may yield null on a damaged page, and the chain passes that null on
      // until the check below skips the page.
      PdfRef<IPdfAnnotationEntry> at(list->CreateAnnotation(23));
      PdfRef<IPdfComment> comment(at ? at->GetComment() : nullptr);
      PdfRef<IPdfAnnotation> annotation(comment ? comment->GetAnnotation() : nullptr);
      if (!annotation) continue;
      PdfRef<IPdfAnnotationProperties> properties(annotation->GetProperties());
      const PdfRect rect{50, 400, 50, 700};
      properties->SetRect(&rect);
      // Goes through the single-annotation entry point, whereas the other tests apply a page's
      // whole collection with ApplyRedactions.
      const int result = applier->ApplyRedaction(page.Get(), annotation.Get(), nullptr, false);
      EXPECT_TRUE(result == 0 || result == -1) << name << " page " << i;
    }
  }
}

TEST(RedactionMutation, MutatedFixturesEndCleanly) {
  Redact redact;
  redact.rect = {100, 300, 100, 300};
  // 4 x 4 pixels with 3 bytes each make the 48 bytes of data that Length declares.
  const std::string image = "<< /Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace /DeviceRGB "
                            "/BitsPerComponent 8 /Length 48 >>\nstream\n" +
                            std::string(48, '\x40') + "\nendstream";
  // The first image covers exactly the redacted square, 100 to 300 both ways; the rectangle from
  // 50 to 350 surrounds it, and the text starts inside it. The second image is turned by 45
  // degrees, so its edges are not parallel to the redaction.
  const std::string original = PageWithRedactions(
      "q 200 0 0 200 100 100 cm /Im1 Do Q 1 0 0 RG 0 0 1 rg 50 50 300 300 re B BT /F1 30 Tf 120 200 Td (Secret) Tj "
      "ET q 0.7 0.7 -0.7 0.7 200 100 cm /Im1 Do Q",
      {redact}, "/XObject << /Im1 5 0 R >>", {image});
  int flips = 0, truncations = 0;
  vantrel::testing::MutantCounts(40, 10, &flips, &truncations);
  const auto mutants = vantrel::testing::MakeMutants(std::vector<uint8_t>(original.begin(), original.end()), 52,
                                                     flips, truncations);
  for (const auto& mutant : mutants) {
    WireLibrary();
    PdfRef<IPdfDocument> document(NewPdfDocument());
    PdfRef<model_test::MemoryHostStream> stream(
        new model_test::MemoryHostStream(std::string(mutant.bytes.begin(), mutant.bytes.end())));
    if (document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) continue;
    PdfRef<IPdfPages> pages(document->GetPages());
    if (!pages || pages->GetCount() < 1) continue;
    PdfRef<IPdfRedactionApplier> applier = NewApplier(document.Get());
    const int result = ApplyPage(applier.Get(), pages.Get(), 0);
    // Here -2 is accepted too: a mutation may leave a document that loads and counts a page but
    // cannot deliver that page or its annotations.
    EXPECT_TRUE(result == 0 || result == -1 || result == -2) << mutant.description;
  }
}

}  // namespace
