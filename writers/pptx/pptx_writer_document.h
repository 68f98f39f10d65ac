#pragma once

// CPptxWriterDocument: the state of the PowerPoint writer's presentation:
// the package, the layout target that adds one slide per page, the slide
// size (the largest page width and, apart, the largest page height seen),
// the temporary folder of the pages' picture files and the running number
// of those files. It also writes the fixed presentation defaults.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"

class CLayoutPage;
class CPptxLayoutTarget;
class CPptxPackage;
class CPptxSlideAhead;
struct CDocumentProperties;

class CPptxWriterDocument {
 public:
  CPptxWriterDocument();
  // Removes the media folder with its files, then releases the layout
  // target and the package (which removes its working folder).
  ~CPptxWriterDocument();
  CPptxWriterDocument(const CPptxWriterDocument&) = delete;
  CPptxWriterDocument& operator=(const CPptxWriterDocument&) = delete;

  // A new package in `folder` (replacing an earlier one) with the
  // presentation defaults, the stored master, layouts and theme, in stream
  // mode with option 2, and a new layout target on it. False, with no
  // package or target left, when the folders cannot be made or the stored
  // parts cannot be loaded.
  bool Open(const std::wstring& folder);
  // One page as one slide; false without a layout target. A page whose
  // slide was built ahead (PreparePage) takes that slide, numbered on from
  // the slides before it; a page without one, or whose pictures cannot be
  // put in place, is exported here, but for a page that kept only its
  // slide (no layout context left), which fails.
  bool WritePage(CLayoutPage* page);
  // Builds the page's slide on the calling thread into the page's
  // `writerAhead` (CPptxSlideAhead), touching nothing of this document's
  // but the layout part name fixed at Open; nothing below four worker
  // threads (WorkerThreadCount).
  void PreparePage(CLayoutPage& page) const;
  // Whether PreparePage builds slides: from kWholePagesAheadFromThreads
  // worker threads on.
  bool PreparesSlides() const;
  // Ends the presentation: document properties (those set in
  // `properties`, the fixed values for the rest), view, table-style and
  // presentation properties, and the slide size. Nothing without a package.
  void Close(const CDocumentProperties& properties);

  // Grows the slide size to the page's device width and height (points
  // x 12700, truncated).
  void AddPageExtent(CLayoutPage* page);
  void AddPageExtent(const CPdfiumRect& deviceBox);
  int32_t GetSlideWidth() const { return slideWidth_; }
  int32_t GetSlideHeight() const { return slideHeight_; }

  CPptxPackage* GetPackage() const { return package_.get(); }
  std::shared_ptr<CPptxLayoutTarget> GetLayoutTarget() const { return target_; }

  // The fixed defaults of every presentation (presentation.xml at Open,
  // the others at Close). The part builders answer false without their
  // part.
  void WritePresentationDefaults();
  void WriteDocPropsDefaults(const CDocumentProperties& properties);
  bool WriteViewPropsDefaults();
  bool WriteTableStylesDefaults();
  bool WritePresPropsDefaults();

 private:
  // Writes the slide built ahead, its slide size from the page box it
  // read; false, with nothing registered, when it does not belong to this
  // package or its pictures cannot be put in place.
  bool WritePreparedSlide(CPptxSlideAhead& slide);
  // Puts the slide's pictures in the package, named on from `imageCount`:
  // held until the save while the package has room, else written into the
  // media folder; their part names. False, with none left in place, when
  // one cannot be written.
  bool PlacePictures(const CPptxSlideAhead& slide, uint64_t imageCount, std::vector<std::wstring>* parts);
  // Lets go of the pictures PlacePictures put in place.
  void RemovePlacedPictures(const std::vector<std::wstring>& parts);

  std::shared_ptr<CPptxPackage> package_;
  // The part name of the layout every slide is linked to; empty without a
  // package.
  std::wstring layoutPath_;
  int32_t slideWidth_ = 0;
  int32_t slideHeight_ = 0;
  std::shared_ptr<CPptxLayoutTarget> target_;
};
