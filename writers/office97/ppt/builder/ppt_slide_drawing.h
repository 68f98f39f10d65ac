#pragma once

// CPptSlideDrawing: the slide of one page. It copies the template slide of
// the file's "PowerPoint Document" stream, keeps only its patriarch group
// shape (whose shape id becomes the slide's base, 1024 x (masters + slides
// before it + 1)), harvests the removed shapes' property sets (the line's,
// with a shapePath, as the path template, the text box's as the plain one)
// and appends the slide to the file. Its factories number new shapes base +
// 1, base + 2, ... in the order they are made.
//
// The slide's drawing id is base / 1024, so each slide has its own shape-id
// cluster. A slide whose drawing id would not fit (4096 or more) is refused;
// once a slide's 1023 ids are used, further shapes are refused too, as they
// would take ids of the next slide.

#include <cstdint>
#include <memory>

#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/officeart/sp_container.h"
#include "writers/office97/ppt/records/slides.h"

namespace ppt97 {

class CPptFile;
class CPptPicture;
class CPptShape;
class CPptTextBox;

class CPptSlideDrawing final : public std::enable_shared_from_this<CPptSlideDrawing> {
 public:
  // No slide (HasSlide false) without a file, without a document, when
  // the template slide does not read or the drawing id is too large.
  explicit CPptSlideDrawing(std::shared_ptr<CPptFile> file);
  CPptSlideDrawing(const CPptSlideDrawing&) = delete;
  CPptSlideDrawing& operator=(const CPptSlideDrawing&) = delete;

  bool HasSlide() const { return slide_ != nullptr; }
  const std::shared_ptr<SlideContainer>& GetSlide() const { return slide_; }
  uint32_t GetBaseId() const { return baseId_; }

  // A new top-level shape record on the slide's shape list; null without a
  // slide or when the slide's ids are used up.
  std::shared_ptr<officeart::CSpContainerData> CreateShapeRecord();
  // A top-level text box from the plain template; null as above.
  std::shared_ptr<CPptTextBox> CreateTextBox();
  // A top-level picture frame (shape type 75) with a fresh, empty FOPT;
  // null as above.
  std::shared_ptr<CPptPicture> CreatePictureShape();
  // A top-level vector shape from the path template; null as above.
  std::shared_ptr<CPptShape> CreateVectorShape();

  const officeart::CFoptRecord& GetPlainTemplate() const { return plainTemplate_; }
  const officeart::CFoptRecord& GetPathTemplate() const { return pathTemplate_; }

 private:
  void StripTemplateShapes();

  std::shared_ptr<CPptFile> file_;
  std::shared_ptr<SlideContainer> slide_;
  officeart::CFoptRecord plainTemplate_;
  officeart::CFoptRecord pathTemplate_;
  uint32_t baseId_ = 0;
  uint32_t lastId_ = 0;
};

}  // namespace ppt97
