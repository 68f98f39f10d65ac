// Seeded damage through the engine document: every mutant of the mutation
// corpus loads from a host stream to a load result without a crash or a
// hang, its pages and their attributes can be read, and the repair steps
// run on it directly end as well. VANTREL_MUTANTS raises the counts for
// the sanitizer runs.

#include <gtest/gtest.h>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/mutation.h"

namespace {

void Exercise(CEngineDocument& document) {
  for (int i = 0; i < document.GetPageCount(); ++i) {
    std::shared_ptr<CEnginePage> page = document.GetPage(i);
    ASSERT_TRUE(page);
    for (int code = kEngineMediaBox; code <= kEngineArtBox; ++code) (void)page->GetBox(code);
    (void)page->GetRotate();
    (void)page->GetUserUnit();
    (void)page->GetThumb();
    (void)page->GetPageMatrix();
  }
  const CPdfDocInfo info = document.GetInfo();
  (void)info.GetTitle();
  (void)info.GetMetadata();
  (void)info.HasSearchIndex();
}

TEST(Mutation, DamagedFilesLoadToAResult) {
  vantrel::testing::ForEachCorpusMutant(24, 6, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    CEngineDocument document;
    const int result = model_test::LoadBytes(document, m.bytes, "user");
    ASSERT_GE(result, kEngineLoadNoParser);
    ASSERT_LE(result, kEngineLoadHandlerError);
    if (result != kEngineLoadSuccess && result != kEngineLoadFormatError) {
      EXPECT_EQ(document.GetPdfDocument(), nullptr);
      return;
    }
    if (!document.GetPdfDocument()) return;
    Exercise(document);
    // The repair steps on whatever the file holds.
    (void)document.IsObjectTableSound();
    if (document.RebuildCrossReference() && document.RepairTrailer()) {
      document.GetPdfDocument()->ClearPageList();
      (void)document.GetPdfDocument()->LoadDoc();
    }
  });
}

}  // namespace
