/*
 * Registers what a slide refers to, in one of two ways. A slide of the package goes to its
 * relationships, the presentation's counters and the package; a slide built ahead sends the same
 * requests to its record. TakePrepared later replays such a record on a slide of the package, and
 * Save numbers the printed text. Pictures come either through ReserveImage followed by
 * CommitImage, or through HoldImage, which does both steps in memory.
 */
#include "writers/pptx/pptx_slide_part.h"

#include <sys/stat.h>

#include "api/file_utils.h"
#include "api/held_bytes_stream.h"
#include "api/utf8_conversion.h"
#include "writers/pptx/slide_xml.h"
#include "writers/pptx/pml/part_roots.h"
#include "writers/pptx/pptx_package.h"
#include "writers/pptx/pptx_presentation_part.h"
#include "writers/ooxml/opc_theme_part.h"
#include "writers/pptx/pptx_relationships.h"
#include "writers/pptx/pptx_slide_ahead.h"
#include "writers/pptx/pptx_slide_layout_part.h"

namespace {

// True for a folder that is not a symbolic link.
bool IsRealFolder(const std::string& path) {
  // lstat does not follow links, so a link that leads to a folder gives false here where stat
  // would give true.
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

// There is no relationships object and both weak references stay empty, so the methods that
// register something must test ahead_ before they look at those.
CPptxSlidePart::CPptxSlidePart(CPptxSlideAhead* ahead)
    : COpcPackagePart(L"/ppt/slides/", L"slide.xml", nullptr),
      root_(std::make_shared<pml::CSlide>(GetDocument())),
      number_(0),
      ahead_(ahead) {
  AppendRootElement(GetDocument(), *root_);
}

void CPptxSlidePart::AddLayoutRelationship(const std::shared_ptr<CPptxSlideLayoutPart>& layout) {
  // Does nothing on a slide built ahead, whose record leaves number 1 free for the layout.
  if (layout && relationships_) relationships_->AddSlideLayout(layout->GetFullPath());
}

// The number is not set aside: with four images counted, every call names image5.jpg until
// CommitImage raises the count. Each reserved picture must therefore be committed before the next
// is reserved.
bool CPptxSlidePart::ReserveImage(std::wstring* partName, std::wstring* filePath) {
  if (ahead_) return false;
  std::shared_ptr<CPptxPresentationPart> presentation = presentation_.lock();
  std::shared_ptr<CPptxPackage> package = package_.lock();
  if (!presentation || !package) return false;
  if (!MakeMediaFolder(*package)) return false;
  *partName = MediaPartName(package->GetPath(), presentation->GetImageCount() + 1);
  *filePath = package->GetFolder() + *partName;
  return true;
}

bool CPptxSlidePart::MakeMediaFolder(const CPptxPackage& package) {
  std::string media;
  std::wstring wideMedia = package.GetFolder() + package.GetPath() + L"media";
  WideToUtf8(wideMedia.data(), wideMedia.size(), &media);
  // An empty result means that the path could not be converted, so there is nothing to test or
  // create.
  if (media.empty()) return false;
  if (IsRealFolder(media)) return true;
  // A package that holds its parts has made no folder on the way.
  package.MakeFoldersFor(MediaPartName(package.GetPath(), 1));
  // The folder itself is tested again, and this test decides the result rather than anything
  // MakeFoldersFor reports.
  return IsRealFolder(media);
}

std::wstring CPptxSlidePart::MediaPartName(const std::wstring& mainFolder, uint64_t number) {
  return mainFolder + L"media/image" + std::to_wstring(number) + L".jpg";
}

// The checks and the registration come before TakeBytes on a slide of the package, because the
// bytes cannot be given back to the stream once they are moved out.
uint64_t CPptxSlidePart::HoldImage(CHeldBytesStream& stream) {
  if (stream.GetSize() <= 0) return 0;
  if (ahead_) return ahead_->HoldImage(stream.TakeBytes());
  std::shared_ptr<CPptxPresentationPart> presentation = presentation_.lock();
  std::shared_ptr<CPptxPackage> package = package_.lock();
  if (!presentation || !package || !relationships_ || !package->HasRoomFor(static_cast<uint64_t>(stream.GetSize())))
    return 0;
  // The name must be formed before CommitImage, which raises the image count that it is derived
  // from.
  const std::wstring partName = MediaPartName(package->GetPath(), presentation->GetImageCount() + 1);
  const uint64_t number = CommitImage(partName);
  if (number == 0) return 0;
  auto file = std::make_shared<minizpp::HeldFile>();
  file->bytes = stream.TakeBytes();
  package->HoldFile(partName, std::move(file));
  return number;
}

uint64_t CPptxSlidePart::CommitImage(const std::wstring& partName) {
  if (ahead_) return 0;
  std::shared_ptr<CPptxPresentationPart> presentation = presentation_.lock();
  if (!presentation || !relationships_) return 0;
  uint64_t number = relationships_->AddImage(partName);
  // Counted only after the relationship exists, so a failure leaves the number for the next
  // picture.
  if (number) presentation->IncrementImageCount();
  return number;
}

uint64_t CPptxSlidePart::GetSlideJumpRelationshipId(uint64_t slide) {
  // The map is keyed by relationship number, so finding an earlier jump to the same slide means
  // comparing the targets one by one.
  for (const auto& [relationship, target] : slideJumps_) {
    if (target == slide) return relationship;
  }
  if (ahead_) {
    uint64_t number = ahead_->AddLink(CPptxSlideAhead::LinkKind::kSlide, {}, slide);
    slideJumps_.emplace(number, slide);
    return number;
  }
  std::shared_ptr<CPptxPackage> package = package_.lock();
  if (!package || !relationships_) return 0;
  // The target is named by its number alone, so the slide need not exist yet.
  uint64_t number = relationships_->AddSlide(package->GetPath() + L"slides/slide" +
                                             std::to_wstring(slide) + L".xml");
  if (!number) return 0;
  slideJumps_.emplace(number, slide);
  // Slide 3 jumping to slide 5 is noted, as slide 5 may never be made; a jump from 3 to 2, or to 3
  // itself, is not.
  if (slide > number_) package->NoteSlideJump(number_, number, slide);
  return number;
}

uint64_t CPptxSlidePart::GetHyperlinkRelationshipId(const std::wstring& url) {
  // Addresses are compared as exact text, so two spellings of one address get two relationships.
  for (const auto& [relationship, target] : hyperlinks_) {
    if (target == url) return relationship;
  }
  if (ahead_) {
    uint64_t number = ahead_->AddLink(CPptxSlideAhead::LinkKind::kHyperlink, url, 0);
    hyperlinks_.emplace(number, url);
    return number;
  }
  if (!package_.lock() || !relationships_) return 0;
  uint64_t number = relationships_->WriteRelationship(url);
  if (number) hyperlinks_.emplace(number, url);
  return number;
}

uint64_t CPptxSlidePart::NextShapeId() {
  if (ahead_) return ahead_->NextShapeId();
  if (std::shared_ptr<CPptxPresentationPart> presentation = presentation_.lock()) {
    return presentation->NextShapeId();
  }
  // Starts at 2 and counts for this slide alone, so these ids are not unique across the
  // presentation.
  return fallbackShapeId_++;
}

void CPptxSlidePart::SetHyperlinkColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (ahead_) {
    ahead_->NoteHyperlinkColor(red, green, blue);
    return;
  }
  std::shared_ptr<CPptxPackage> package = package_.lock();
  if (!package) return;
  std::vector<std::shared_ptr<COpcPart>> parts = package->CopyPartList();
  if (parts.empty()) return;
  // The theme is looked for only at the front of the part list; with another part there, the
  // colour is dropped.
  if (auto theme = std::dynamic_pointer_cast<COpcThemePart>(parts.front())) {
    theme->SetHyperlinkColor(red, green, blue);
  }
}

// The printed text already contains the relationship numbers that the record gave out, so the
// links must be registered again in the same order, starting right after the layout's. Links were
// made distinct when the record was filled, so each address or target adds one relationship here
// too.
void CPptxSlidePart::TakePrepared(CPptxSlideAhead& ahead, const std::vector<std::wstring>& imageParts,
                                  uint64_t firstId) {
  size_t image = 0;
  for (const CPptxSlideAhead::Link& link : ahead.GetLinks()) {
    switch (link.kind) {
      case CPptxSlideAhead::LinkKind::kImage:
        // Needs one name per picture: a picture without a name adds no relationship, and the links
        // after it would get lower numbers than the text uses.
        if (image < imageParts.size()) CommitImage(imageParts[image++]);
        break;
      case CPptxSlideAhead::LinkKind::kHyperlink:
        GetHyperlinkRelationshipId(link.target);
        break;
      case CPptxSlideAhead::LinkKind::kSlide:
        GetSlideJumpRelationshipId(link.slide);
        break;
    }
  }
  for (const CPptxSlideAhead::Color& color : ahead.GetHyperlinkColors()) {
    // Replayed in order, so that when several colours were noted the last one is applied last.
    SetHyperlinkColor(color.red, color.green, color.blue);
  }
  printed_ = ahead.TakePrinted();
  printedFirstId_ = firstId;
}

bool CPptxSlidePart::Save(const std::wstring& workingFolder) {
  if (!printed_.Empty()) {
    // The ids are settled here, before the base class writes the part; until then the text carries
    // the record's placeholder ids.
    SetPrinted(printed_.Numbered(printedFirstId_));
    printed_ = CPptxPrintedSlide();
  }
  return COpcPackagePart::Save(workingFolder);
}
