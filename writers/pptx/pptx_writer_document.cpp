#include "writers/pptx/pptx_writer_document.h"

#include <algorithm>
#include <cstdio>

#include "api/document_properties.h"
#include "api/file_utils.h"
#include "api/std_file_stream.h"
#include "api/utf8_conversion.h"
#include "api/worker_threads.h"
#include "layout/export/page_exporter.h"
#include "layout/export/unit_rounding.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/layout_page.h"
#include "writers/pptx/pml/part_roots.h"
#include "writers/pptx/pptx_layout_target.h"
#include "writers/pptx/pptx_package.h"
#include "writers/pptx/pptx_presentation_part.h"
#include "writers/pptx/pptx_slide_ahead.h"
#include "writers/pptx/pptx_slide_layout_part.h"
#include "writers/pptx/pptx_slide_master_part.h"
#include "writers/pptx/pptx_slide_part.h"
#include "writers/pptx/slide_geometry.h"

CPptxWriterDocument::CPptxWriterDocument() = default;

CPptxWriterDocument::~CPptxWriterDocument() {
  target_.reset();
  package_.reset();
}

namespace {

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  WideToUtf8(text.data(), text.size(), &narrow);
  return narrow;
}

// The first layout of the first master, which every slide is linked to.
std::shared_ptr<CPptxSlideLayoutPart> FirstLayout(const CPptxPackage& package) {
  if (package.GetSlideMasters().empty()) return nullptr;
  const std::shared_ptr<CPptxSlideMasterPart>& master = package.GetSlideMasters().front();
  if (!master || master->GetLayouts().empty()) return nullptr;
  return master->GetLayouts().front();
}

}  // namespace

bool CPptxWriterDocument::Open(const std::wstring& folder) {
  target_.reset();
  layoutPath_.clear();
  // The parts stay in memory until the save: a conversion then makes and
  // removes no file or folder for them.
  package_ = CreatePptxPackage(folder, true);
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
  if (auto layout = FirstLayout(*package_)) layoutPath_ = layout->GetFullPath();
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

bool CPptxWriterDocument::PreparesSlides() const { return WorkerThreadCount() >= kWholePagesAheadFromThreads; }

void CPptxWriterDocument::PreparePage(CLayoutPage& page) const {
  if (!PreparesSlides()) return;
  page.writerAhead = CPptxSlideAhead::Build(page, layoutPath_);
}

bool CPptxWriterDocument::WritePage(CLayoutPage* page) {
  if (!target_ || !page) return false;
  if (auto* slide = dynamic_cast<CPptxSlideAhead*>(page->writerAhead.get())) {
    if (WritePreparedSlide(*slide)) return true;
    // A page that kept only its slide (its lane let go of the rest) has
    // nothing left to export.
    if (!page->GetContext()) return false;
  }
  auto exporter = std::make_shared<CPageExporter>(target_, std::wstring());
  exporter->KeepPicturesInMemory();
  AddPageExtent(page);
  return exporter->ExportPage(page);
}

bool CPptxWriterDocument::WritePreparedSlide(CPptxSlideAhead& slide) {
  if (!package_ || layoutPath_.empty() || slide.GetLayoutPath() != layoutPath_) return false;
  std::shared_ptr<CPptxPresentationPart> presentation = package_->GetPresentation();
  std::shared_ptr<CPptxSlideLayoutPart> layout = FirstLayout(*package_);
  if (!presentation || !layout || layout->GetFullPath() != layoutPath_ || !slide.Take()) return false;
  std::vector<std::wstring> parts;
  if (!PlacePictures(slide, presentation->GetImageCount(), &parts)) return false;
  AddPageExtent(slide.GetDeviceBox());
  std::shared_ptr<CPptxSlidePart> part = package_->AddSlide();
  if (!part) {
    // As a page whose export gets no slide: nothing is written.
    RemovePlacedPictures(parts);
    return true;
  }
  part->AddLayoutRelationship(layout);
  part->TakePrepared(slide, parts, presentation->TakeShapeIds(slide.GetShapeIdCount()));
  return true;
}

bool CPptxWriterDocument::PlacePictures(const CPptxSlideAhead& slide, uint64_t imageCount,
                                        std::vector<std::wstring>* parts) {
  for (const CPptxSlideAhead::Link& link : slide.GetLinks()) {
    if (link.kind != CPptxSlideAhead::LinkKind::kImage) continue;
    // A picture without bytes cannot be placed.
    if (!link.picture || link.picture->bytes.empty()) {
      RemovePlacedPictures(*parts);
      return false;
    }
    std::wstring name = CPptxSlidePart::MediaPartName(package_->GetPath(), imageCount + parts->size() + 1);
    // Held until the save within the budget, else written as a file.
    bool placed = false;
    if (package_->HasRoomFor(link.picture->bytes.size())) {
      package_->HoldFile(name, link.picture);
      placed = true;
    } else if (CPptxSlidePart::MakeMediaFolder(*package_)) {
      CStdFileStream file(package_->GetFolder() + name, std::ios::out | std::ios::binary | std::ios::trunc);
      const auto size = static_cast<int64_t>(link.picture->bytes.size());
      placed = file.Write(link.picture->bytes.data(), size) == size && file.Flush();
    }
    if (!placed) {
      RemovePlacedPictures(*parts);
      return false;
    }
    parts->push_back(std::move(name));
  }
  return true;
}

void CPptxWriterDocument::RemovePlacedPictures(const std::vector<std::wstring>& parts) {
  for (const std::wstring& name : parts) {
    package_->DropHeldFile(name);
    std::remove(Narrow(package_->GetFolder() + name).c_str());
  }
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

