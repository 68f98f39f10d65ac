// Seeded damage through the editing operations: pages of every mutant of
// the mutation corpus are copied into a new document, reordered, deleted
// and saved, their resources pass through object records, and every step
// ends with a result rather than a crash or a hang. VANTREL_MUTANTS raises
// the counts for the sanitizer runs.

#include <gtest/gtest.h>

#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/object_cloner.h"
#include "pdf/model/pdf_name_tree.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/mutation.h"

namespace {

TEST(PageOperationsDamage, DamagedFilesEditAndSaveToAResult) {
  vantrel::testing::ForEachCorpusMutant(16, 4, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    CEngineDocument source;
    const int result = model_test::LoadBytes(source, m.bytes, "user");
    if (result != kEngineLoadSuccess && result != kEngineLoadFormatError) return;
    if (!source.GetPdfDocument()) return;

    CEngineDocument destination;
    destination.CreateNew();
    const int pages = std::min(source.GetPageCount(), 4);
    for (int i = 0; i < pages; ++i) {
      std::shared_ptr<CEnginePage> page = source.GetPage(i);
      if (page) destination.AppendPage(page.get());
      if (page && page->GetPageDict()) {
        std::vector<uint8_t> record;
        if (CObjectCloner(page->GetPageDict()).SaveToBuffer(&record, kArchiveCloneOptions)) {
          CPdfiumObjectList scratch;
          PdfObjectPtr back;
          EXPECT_TRUE(CObjectCloner::LoadFromBuffer(&back, &scratch, record, CloneOptions{}));
        }
      }
    }
    if (destination.GetPageCount() > 1) {
      destination.MovePage(0, destination.GetPageCount() - 1);
      destination.SwapPages(0, 1);
      destination.GetPage(1);
      destination.MarkPageDeleted(1);
    }
    (void)CPdfNameTree("Dests", source.GetPdfDocument()).GetRoot(false);
    CPdfiumMemoryFileWrite out;
    EXPECT_NE(destination.Save(&out, nullptr, nullptr, false, true, true, nullptr), 0);
    EXPECT_EQ(destination.GetPlatformPageCount(), destination.GetPageCount());

    // The damaged document itself: pages moved and saved in both forms.
    if (source.GetPageCount() > 1) source.MovePage(0, 1);
    CPdfiumMemoryFileWrite full;
    (void)source.Save(&full, nullptr, nullptr, false, true, false, nullptr);
    CPdfiumMemoryFileWrite update;
    (void)source.Save(&update, nullptr, nullptr, true, false, false, nullptr);
  });
}

}  // namespace
