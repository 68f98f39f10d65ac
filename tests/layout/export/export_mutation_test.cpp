// Damaged corpus files: every mutant whose first page loads is captured,
// laid out and exported to a docx and a pptx recording writer and to a
// recording workbook, each in bounded time; the sanitizer build runs it
// with the full mutant counts.

#include <gtest/gtest.h>

#include <filesystem>

#include "layout/export/page_exporter.h"
#include "layout/export/sheet_exporter.h"
#include "layout/pipeline/page_image_builder.h"
#include "tests/layout/export/corpus_layout.h"
#include "tests/support/mutation.h"
#include "tests/support/recording_layout_target.h"
#include "tests/support/recording_workbook.h"
#include "tests/support/test_paths.h"

namespace {

TEST(ExportMutation, DamagedPagesExportToEveryKindOfWriter) {
  const std::string folder = vantrel::testing::ScratchDir();
  const std::wstring media(folder.begin(), folder.end());
  uint64_t pictures = 0;
  vantrel::testing::ForEachCorpusMutant(4, 2, [&](const std::string& file, const vantrel::testing::Mutant& m) {
    const std::string bytes(m.bytes.begin(), m.bytes.end());
    auto doc = capturetest::CapturedDocument::FromBytes(bytes, file.rfind("enc-", 0) == 0 ? "user" : nullptr);
    if (!doc->IsOpen() || doc->PageCount() == 0) return;
    std::shared_ptr<CPageImageBuilder> builder;
    CLayoutPage* page = export_test::LayOutCorpusPage(*doc, 0, &builder);
    if (!page) return;
    for (uint32_t kind : {kLayoutTargetDocx, kLayoutTargetPptx}) {
      auto log = std::make_shared<export_test::CallLog>(false);
      auto exporter =
          std::make_shared<CPageExporter>(export_test::MakeRecordingLayoutTarget(kind, log), media, pictures);
      EXPECT_TRUE(exporter->ExportPage(page)) << file << " " << m.description;
      pictures = exporter->GetPictureNumber();
    }
    auto sheet = std::make_shared<CSheetExporter>(0);
    sheet->SetWorkbook(export_test::MakeRecordingWorkbook(export_test::WorkbookUnits::kSpreadsheetMl,
                                                          std::make_shared<export_test::CallLog>(false)));
    EXPECT_TRUE(sheet->ExportPage(page)) << file << " " << m.description;
  });
  std::filesystem::remove_all(folder);
}

}  // namespace
