#include "writers/office97/ppt_export.h"

#include "api/utf8_conversion.h"
#include "layout/export/page_exporter.h"
#include "writers/office97/ppt/builder/ppt_layout_target.h"
#include "writers/office97/ppt/ppt_file.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"

namespace office97 {

namespace {

// Binary, read, write, truncate: a new file.
constexpr int32_t kNewFileMode = 52;

}  // namespace

CPptExport::CPptExport() : target_(ppt97::CreatePptLayoutTarget()) {
  if (!target_->GetFile()) target_.reset();
}

CPptExport::~CPptExport() = default;

bool CPptExport::RunPage(CLayoutPage* page) {
  if (!target_ || !page) return false;
  if (mediaFolder_.empty()) {
    const std::string& folder = PrivateFolder();
    if (!folder.empty()) Utf8ToWide(folder.data(), folder.size(), &mediaFolder_);
  }
  auto exporter = std::make_shared<CPageExporter>(target_, mediaFolder_, pictureNumber_);
  const bool exported = exporter->ExportPage(page);
  pictureNumber_ = exporter->GetPictureNumber();
  return exported;
}

int32_t CPptExport::Save() {
  if (!target_) return 0;
  LayoutPageSize largest = target_->GetLargestPageSize();
  target_->GetFile()->SetSlideSize(largest.width, largest.height);
  const std::string path = MakeOutputPath("tmp.ppt");
  if (path.empty()) return 0;
  int32_t result = 0;
  {
    auto storage = CreateCompoundStorage(0, path, kNewFileMode);
    if (!storage || !storage->IsOpen()) return 0;
    result = target_->Save(storage);
  }
  if (result == 0) RemoveOutput();
  return result;
}

}  // namespace office97
