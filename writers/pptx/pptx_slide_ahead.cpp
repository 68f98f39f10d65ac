#include "writers/pptx/pptx_slide_ahead.h"

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "layout/export/page_exporter.h"
#include "layout/model/layout_page.h"
#include "writers/ooxml/xml_printer.h"
#include "writers/pptx/pptx_layout_target.h"
#include "writers/pptx/pptx_slide_part.h"

std::unique_ptr<CPptxSlideAhead> CPptxSlideAhead::Build(CLayoutPage& page, const std::wstring& layoutPath) {
  if (layoutPath.empty()) return nullptr;
  auto record = std::make_unique<CPptxSlideAhead>();
  record->layoutPath_ = layoutPath;
  record->deviceBox_ = page.PageToDeviceRect(page.GetPageSize());
  auto slide = std::make_shared<CPptxSlidePart>(record.get());
  {
    CPageExporter exporter(CPptxLayoutTarget::OverSlide(slide), std::wstring(), 0);
    exporter.MakeMediaFolderAtFirstPicture([made = record.get()] { return made->MakeStagingFolder(); });
    if (!exporter.ExportPage(&page)) return nullptr;
    record->pictures_ = exporter.GetPictureNumber();
  }
  std::vector<char> text;
  AppendXmlNode(text, slide->GetDocument()->GetNode());
  record->printed_.SetText(std::move(text));
  return record;
}

std::wstring CPptxSlideAhead::MakeStagingFolder() {
  if (!CreateTempDirectory(&folder_)) return {};
  Utf8ToWide(folder_.data(), folder_.size(), &wideFolder_);
  return wideFolder_;
}

CPptxSlideAhead::~CPptxSlideAhead() {
  if (!folder_.empty()) RemoveDirectoryTree(folder_.c_str(), folder_.size());
}

bool CPptxSlideAhead::ReserveImage(std::wstring* filePath) {
  if (wideFolder_.empty()) return false;
  reserved_ = true;
  *filePath = wideFolder_ + L"/image" + std::to_wstring(images_ + 1) + L".jpg";
  return true;
}

uint64_t CPptxSlideAhead::CommitImage(const std::wstring& filePath) {
  ++images_;
  return AddLink(LinkKind::kImage, filePath, 0);
}

uint64_t CPptxSlideAhead::AddLink(LinkKind kind, const std::wstring& target, uint64_t slide) {
  links_.push_back({kind, target, slide});
  // rId1 is the layout's.
  return static_cast<uint64_t>(links_.size()) + 1;
}

