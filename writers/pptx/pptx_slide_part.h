#pragma once

// CPptxSlidePart: one slide, ppt/slides/slide<n>.xml with its relationships.
// Besides the slide's XML it registers what the slide refers to: its
// layout (always rId1), its pictures (media files numbered through the
// presentation), its external hyperlinks (one relationship per distinct
// address) and its jumps to other slides (one relationship per target
// slide). It reaches the package and the presentation part through weak
// references; when they are gone, nothing more is registered. A slide made
// over a CPptxSlideAhead belongs to no package and registers all of this
// with the record instead (a page's slide built ahead of its turn).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "writers/ooxml/opc_package_part.h"
#include "writers/pptx/pptx_printed_slide.h"

class CHeldBytesStream;
class CPptxPackage;
class CPptxPresentationPart;
class CPptxSlideAhead;
class CPptxSlideLayoutPart;
class CPptxSlideRelationships;

namespace pml {
class CSlide;
}

class CPptxSlidePart : public COpcPackagePart {
 public:
  // Slide `number` (from 1) of `package`, in `folder` under `name`.
  CPptxSlidePart(const std::shared_ptr<CPptxPackage>& package,
                 const std::shared_ptr<CPptxPresentationPart>& presentation, const std::wstring& folder,
                 const std::wstring& name, uint64_t number);

  // A slide of no package whose ids, pictures, links and hyperlink colours
  // go to `ahead`, which outlives it.
  explicit CPptxSlidePart(CPptxSlideAhead* ahead);

  std::shared_ptr<pml::CSlide> GetRoot() const { return root_; }
  std::shared_ptr<CPptxPackage> GetPackage() const { return package_.lock(); }
  std::shared_ptr<CPptxPresentationPart> GetPresentation() const { return presentation_.lock(); }
  uint64_t GetNumber() const { return number_; }

  // The relationship to `layout` (rId1 when it comes first).
  void AddLayoutRelationship(const std::shared_ptr<CPptxSlideLayoutPart>& layout);

  // The next media part of the presentation: its part name
  // (/ppt/media/image<n>.jpg) and the file the caller writes it to. Makes
  // the media folder on first use. Registers nothing: CommitImage does,
  // once the file is complete, so a failed copy leaves no relationship and
  // its number is used again. False when the package or the presentation
  // is gone or the folder cannot be made.
  // A slide built ahead keeps its pictures in memory and has none.
  bool ReserveImage(std::wstring* partName, std::wstring* filePath);
  // Takes the picture bytes of `stream` (moved out): a slide built ahead
  // keeps them for its turn; else the package holds them as the next
  // media part until its save, while it has room for them
  // (COpcPackage::HasRoomFor). The image relationship's number, or 0, with the stream left
  // whole, when the package or the presentation is gone or the budget is
  // spent.
  uint64_t HoldImage(CHeldBytesStream& stream);
  // The image relationship to `partName` (made by ReserveImage), counting
  // the image; its number, 0 when nothing could be registered.
  uint64_t CommitImage(const std::wstring& partName);

  // The relationship of a jump to slide `slide` (from 1), one per target
  // slide; 0 when the package is gone. A jump past this slide is reported
  // to the package, which turns it back into plain text at saving when
  // that slide never comes.
  uint64_t GetSlideJumpRelationshipId(uint64_t slide);
  // The external hyperlink relationship to `url`, one per distinct text;
  // 0 when the package is gone.
  uint64_t GetHyperlinkRelationshipId(const std::wstring& url);

  // The media folder of `package` (ppt/media), made when missing; false
  // when it cannot be made or is not a folder.
  static bool MakeMediaFolder(const CPptxPackage& package);
  // The part name of media file `number` (from 1) under `mainFolder`.
  static std::wstring MediaPartName(const std::wstring& mainFolder, uint64_t number);

  // The id of a new item on the slide (through the presentation, so ids
  // are unique within it).
  uint64_t NextShapeId();

  // The hyperlink colour of the presentation's theme (COpcThemePart).
  void SetHyperlinkColor(uint8_t red, uint8_t green, uint8_t blue);

  // Takes the slide `ahead` built: its relationships in the order it asked
  // for them, its pictures under `imageParts` (media part names, in the
  // order of its pictures, whose files are in place), its hyperlink
  // colours, and its printed text, whose ids are numbered on from
  // `firstId` when the slide is saved. For a slide with its layout
  // relationship and nothing else yet.
  void TakePrepared(CPptxSlideAhead& ahead, const std::vector<std::wstring>& imageParts, uint64_t firstId);

  // A slide taken from a record writes its numbered text, else as any part.
  bool Save(const std::wstring& workingFolder) override;

 private:
  CPptxSlidePart(const std::shared_ptr<CPptxPackage>& package,
                 const std::shared_ptr<CPptxPresentationPart>& presentation, const std::wstring& folder,
                 const std::wstring& name, uint64_t number,
                 std::shared_ptr<CPptxSlideRelationships> relationships);

  std::shared_ptr<CPptxSlideRelationships> relationships_;
  std::shared_ptr<pml::CSlide> root_;
  std::weak_ptr<CPptxPresentationPart> presentation_;
  std::weak_ptr<CPptxPackage> package_;
  uint64_t number_;
  // Relationship number to target slide, and to external address.
  std::map<uint64_t, uint64_t> slideJumps_;
  std::map<uint64_t, std::wstring> hyperlinks_;
  // Ids when the presentation part is gone.
  uint64_t fallbackShapeId_ = 2;
  // The record of a slide built ahead; null for a slide of the package.
  CPptxSlideAhead* ahead_ = nullptr;
  // A taken slide's text and its first id, numbered at the save.
  CPptxPrintedSlide printed_;
  uint64_t printedFirstId_ = 0;
};
