#include "writers/pptx/pptx_slide_part.h"

#include <sys/stat.h>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "writers/pptx/slide_xml.h"
#include "writers/pptx/pml/part_roots.h"
#include "writers/pptx/pptx_package.h"
#include "writers/pptx/pptx_presentation_part.h"
#include "writers/pptx/pptx_relationships.h"
#include "writers/pptx/pptx_slide_layout_part.h"

namespace {

// True for a folder that is not a symbolic link.
bool IsRealFolder(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

CPptxSlidePart::CPptxSlidePart(const std::shared_ptr<CPptxPackage>& package,
                               const std::shared_ptr<CPptxPresentationPart>& presentation,
                               const std::wstring& folder, const std::wstring& name, uint64_t number)
    : CPptxSlidePart(package, presentation, folder, name, number,
                     std::make_shared<CPptxSlideRelationships>(folder, name)) {}

CPptxSlidePart::CPptxSlidePart(const std::shared_ptr<CPptxPackage>& package,
                               const std::shared_ptr<CPptxPresentationPart>& presentation,
                               const std::wstring& folder, const std::wstring& name, uint64_t number,
                               std::shared_ptr<CPptxSlideRelationships> relationships)
    : COpcPackagePart(folder, name, relationships),
      relationships_(std::move(relationships)),
      root_(std::make_shared<pml::CSlide>(GetDocument())),
      presentation_(presentation),
      package_(package),
      number_(number) {
  AppendRootElement(GetDocument(), *root_);
}

void CPptxSlidePart::AddLayoutRelationship(const std::shared_ptr<CPptxSlideLayoutPart>& layout) {
  if (layout && relationships_) relationships_->AddSlideLayout(layout->GetFullPath());
}

bool CPptxSlidePart::ReserveImage(std::wstring* partName, std::wstring* filePath) {
  std::shared_ptr<CPptxPresentationPart> presentation = presentation_.lock();
  std::shared_ptr<CPptxPackage> package = package_.lock();
  if (!presentation || !package) return false;
  std::wstring mainFolder = package->GetPath();
  std::string media;
  std::wstring wideMedia = package->GetFolder() + mainFolder + L"media";
  WideToUtf8(wideMedia.data(), wideMedia.size(), &media);
  if (media.empty()) return false;
  if (!IsRealFolder(media) && (!CreateDirectories(media) || !IsRealFolder(media))) return false;
  *partName = mainFolder + L"media/image" + std::to_wstring(presentation->GetImageCount() + 1) + L".jpg";
  *filePath = package->GetFolder() + *partName;
  return true;
}

uint64_t CPptxSlidePart::CommitImage(const std::wstring& partName) {
  std::shared_ptr<CPptxPresentationPart> presentation = presentation_.lock();
  if (!presentation || !relationships_) return 0;
  uint64_t number = relationships_->AddImage(partName);
  if (number) presentation->IncrementImageCount();
  return number;
}

uint64_t CPptxSlidePart::GetSlideJumpRelationshipId(uint64_t slide) {
  for (const auto& [relationship, target] : slideJumps_) {
    if (target == slide) return relationship;
  }
  std::shared_ptr<CPptxPackage> package = package_.lock();
  if (!package || !relationships_) return 0;
  uint64_t number = relationships_->AddSlide(package->GetPath() + L"slides/slide" +
                                             std::to_wstring(slide) + L".xml");
  if (!number) return 0;
  slideJumps_.emplace(number, slide);
  if (slide > number_) package->NoteSlideJump(number_, number, slide);
  return number;
}

uint64_t CPptxSlidePart::GetHyperlinkRelationshipId(const std::wstring& url) {
  for (const auto& [relationship, target] : hyperlinks_) {
    if (target == url) return relationship;
  }
  if (!package_.lock() || !relationships_) return 0;
  uint64_t number = relationships_->WriteRelationship(url);
  if (number) hyperlinks_.emplace(number, url);
  return number;
}

uint64_t CPptxSlidePart::NextShapeId() {
  if (std::shared_ptr<CPptxPresentationPart> presentation = presentation_.lock()) {
    return presentation->NextShapeId();
  }
  return fallbackShapeId_++;
}
