#pragma once

// CPptxPackage: the Open Packaging Conventions package of one presentation
// while it is written, laid out as files in a working folder of its own
// (see COpcPackage) and zipped when the writer saves.
//
// Parts: [Content_Types].xml, _rels/.rels, docProps/core.xml and app.xml,
// ppt/presentation.xml with its relationships, ppt/viewProps.xml,
// ppt/presProps.xml, ppt/tableStyles.xml, the slide master
// ppt/slideMasters/slideMaster1.xml with the layouts
// ppt/slideLayouts/slideLayout1.xml to slideLayout11.xml, the theme
// ppt/theme/theme1.xml, the slides ppt/slides/slide<n>.xml and their
// pictures ppt/media/image<n>.jpg. The package relationships are rId1 core,
// rId2 app, rId3 the presentation; the presentation's are rId1 view
// properties, rId2 presentation properties, rId3 table styles, rId4 the
// master, rId5 the theme, then one per slide (rId6 for slide 1).
//
// In stream mode every AddSlide first writes the slides made before it,
// and with option 2 also drops them, so only the slide being built stays
// in memory. Always owned by a shared pointer (CreatePptxPackage).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sysbase/pooled_thread.h"
#include "writers/ooxml/opc_package.h"

class CPptxContentTypesPart;
class CPptxPresPropsPart;
class CPptxPresentationPart;
class CPptxSlideMasterPart;
class CPptxSlidePart;
class CPptxTableStylesPart;
class CPptxViewPropsPart;

class CPptxPackage : public COpcPackage, public std::enable_shared_from_this<CPptxPackage> {
 public:
  // The presentation part and the three property parts with their content
  // types and relationships; no folder yet.
  CPptxPackage();
  // Removes the working folder; never throws.
  ~CPptxPackage() override;

  // Stream mode: writes every slide held, in order, and with option 2
  // drops them; false when a slide could not be written (also remembered
  // for SaveParts). Without stream mode nothing happens and the answer is
  // true.
  bool SaveMainPart() override;
  // The base folders, then "ppt" with "_rels", "theme", "slideLayouts",
  // "slideMasters" and their "_rels"; false when any cannot be made.
  bool CreateFolders(const std::wstring& folder) override;
  // Writes every part: the theme, the presentation and its property parts,
  // the master with its layouts, the slides still held, then the standard
  // parts. Jumps to slides that were never made become plain text. False
  // without a required part or when any part, now or at an earlier
  // AddSlide, could not be written.
  bool SaveParts() override;
  // The theme's content type, and its relationships from the presentation
  // and from every master made before it.
  void AddThemePart(const std::shared_ptr<COpcPart>& part) override;

  std::shared_ptr<CPptxPresentationPart> GetPresentation() const { return presentation_; }
  std::shared_ptr<CPptxPresPropsPart> GetPresProps() const { return presProps_; }
  std::shared_ptr<CPptxTableStylesPart> GetTableStyles() const { return tableStyles_; }
  std::shared_ptr<CPptxViewPropsPart> GetViewProps() const { return viewProps_; }
  std::shared_ptr<CPptxContentTypesPart> GetPptxContentTypes() const;
  const std::vector<std::shared_ptr<CPptxSlideMasterPart>>& GetSlideMasters() const { return masters_; }
  // The slides made and not yet dropped.
  const std::vector<std::shared_ptr<CPptxSlidePart>>& GetSlides() const { return slides_; }
  // The number of slides made so far.
  uint64_t GetSlideCount() const { return static_cast<uint64_t>(nextSlideId_ - kFirstSlideId); }

  // Keep the part and register its content type and relationship (the
  // last three only once the presentation part exists).
  void SetPresentation(const std::shared_ptr<CPptxPresentationPart>& part);
  void SetViewProps(const std::shared_ptr<CPptxViewPropsPart>& part);
  void SetPresProps(const std::shared_ptr<CPptxPresPropsPart>& part);
  void SetTableStyles(const std::shared_ptr<CPptxTableStylesPart>& part);

  // A new slide master, related from the presentation and listed with the
  // id 2147483648; null without the presentation part or its
  // relationships.
  std::shared_ptr<CPptxSlideMasterPart> AddSlideMaster();
  // SaveMainPart (with option 2 and more than one thread, WorkerThreadCount,
  // the slides held are written on a helper thread while the new one is
  // built; any save after waits for them, and a failure fails SaveParts),
  // then a new slide (slide<n>.xml, id 255 + n), related
  // from the presentation and listed in its slide id list; null without
  // the presentation part or its relationships or when the slide folders
  // cannot be made (nothing is registered then).
  std::shared_ptr<CPptxSlidePart> AddSlide();

  // The stored master with its eleven layouts, and the stored theme (made
  // after the master, so that the master is related to it). False when a
  // part could not be made or a stored text could not be parsed.
  bool LoadTemplates();
  bool LoadThemeTemplate();

  // A jump from slide `slide` to slide `target` through the slide's
  // relationship `relationship`; checked when the package is saved.
  void NoteSlideJump(uint64_t slide, uint64_t relationship, uint64_t target);

 private:
  static constexpr int32_t kFirstSlideId = 256;

  struct SlideJump {
    uint64_t slide;
    uint64_t relationship;
    uint64_t target;
  };

  // Saves the slides held; with `release` drops them afterwards.
  bool SaveSlides(bool release);
  // In stream mode with option 2: hands the slides held to a helper thread
  // that writes them; SaveMainPart when that cannot be.
  void SaveSlidesAhead();
  // Waits for the slides written on the helper thread, notes a failure and
  // drops them.
  void FinishSlidesAhead();
  // Turns the jumps to slides past the last one back into plain text in
  // the saved slide files.
  bool RemoveJumpsPastLastSlide();

  std::vector<std::shared_ptr<CPptxSlideMasterPart>> masters_;
  std::vector<std::shared_ptr<CPptxSlidePart>> slides_;
  std::shared_ptr<CPptxPresentationPart> presentation_;
  std::shared_ptr<CPptxPresPropsPart> presProps_;
  std::shared_ptr<CPptxTableStylesPart> tableStyles_;
  std::shared_ptr<CPptxViewPropsPart> viewProps_;
  int32_t nextSlideId_ = kFirstSlideId;
  std::vector<SlideJump> jumps_;
  // A slide that could not be written when stream mode saved it.
  bool slideSaveFailed_ = false;
  // The slides being written on the helper thread, and whether all were.
  sysbase::CPooledThread slideWriter_;
  std::vector<std::shared_ptr<CPptxSlidePart>> writingSlides_;
  bool writingSaved_ = true;
};

// A package whose working folder is made inside `folder` (under the
// temporary folder when `folder` names no folder); null when the folders
// cannot be made.
// With `holdParts` its XML parts are held in memory (see
// COpcPackage::HoldPartsInMemory) and no folder is made for them.
std::shared_ptr<CPptxPackage> CreatePptxPackage(const std::wstring& folder, bool holdParts = false);
