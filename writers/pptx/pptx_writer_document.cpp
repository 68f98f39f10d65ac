#include "writers/pptx/pptx_writer_document.h"

#include <algorithm>

#include "api/document_properties.h"
#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "layout/export/page_exporter.h"
#include "layout/export/unit_rounding.h"
#include "layout/model/layout_page.h"
#include "writers/pptx/pml/part_roots.h"
#include "writers/pptx/pptx_layout_target.h"
#include "writers/pptx/pptx_package.h"
#include "writers/pptx/pptx_presentation_part.h"
#include "writers/pptx/slide_geometry.h"

CPptxWriterDocument::CPptxWriterDocument() = default;

CPptxWriterDocument::~CPptxWriterDocument() {
  if (!mediaFolder_.empty()) {
    std::string narrow;
    WideToUtf8(mediaFolder_.data(), mediaFolder_.size(), &narrow);
    if (!narrow.empty()) RemoveDirectoryTree(narrow.c_str(), narrow.size());
  }
  target_.reset();
  package_.reset();
}

bool CPptxWriterDocument::Open(const std::wstring& folder) {
  target_.reset();
  package_ = CreatePptxPackage(folder);
  if (!package_) return false;
  WritePresentationDefaults();
  bool loaded = package_->LoadTemplates();
  loaded = package_->LoadThemeTemplate() && loaded;
  if (!loaded) {
    package_.reset();
    return false;
  }
  package_->SetStreamMode(true);
  package_->SetOption2(true);
  target_ = std::make_shared<CPptxLayoutTarget>(package_);
  return true;
}

void CPptxWriterDocument::AddPageExtent(CLayoutPage* page) {
  if (page) AddPageExtent(page->PageToDeviceRect(page->GetPageSize()));
}

void CPptxWriterDocument::AddPageExtent(const CPdfiumRect& box) {
  int32_t width = TruncateToInt32((box.right - box.left) * kEmuPerPoint);
  int32_t height = TruncateToInt32((box.top - box.bottom) * kEmuPerPoint);
  slideWidth_ = std::max(slideWidth_, width);
  slideHeight_ = std::max(slideHeight_, height);
}

bool CPptxWriterDocument::WritePage(CLayoutPage* page) {
  if (!target_ || !page) return false;
  auto exporter = std::make_shared<CPageExporter>(target_, MediaFolder(), nextPicture_);
  AddPageExtent(page);
  bool exported = exporter->ExportPage(page);
  nextPicture_ = exporter->GetPictureNumber();
  return exported;
}

void CPptxWriterDocument::Close(const CDocumentProperties& properties) {
  if (!package_) return;
  WriteDocPropsDefaults(properties);
  WriteViewPropsDefaults();
  WriteTableStylesDefaults();
  WritePresPropsDefaults();
  if (auto presentation = package_->GetPresentation()) {
    if (auto root = presentation->GetRoot()) {
      root->SetSldSzCx(slideWidth_);
      root->SetSldSzCy(slideHeight_);
    }
  }
}

const std::wstring& CPptxWriterDocument::MediaFolder() {
  if (mediaFolder_.empty()) {
    std::string path;
    if (CreateTempDirectory(&path)) Utf8ToWide(path.data(), path.size(), &mediaFolder_);
  }
  return mediaFolder_;
}
