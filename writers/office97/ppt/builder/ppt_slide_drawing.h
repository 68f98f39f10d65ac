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
#include <vector>

#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/officeart/sp_container.h"
#include "writers/office97/ppt/records/slides.h"

namespace ppt97 {

class CPptFile;
class CPptPicture;
class CPptShape;
class CPptTable;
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

  // The clusters of 1024 shape ids one slide may hold: a slide of more
  // shapes than those give takes no more.
  static constexpr uint32_t kMaxClustersPerSlide = 64;

  // A new top-level shape record on the slide's shape list; null without a
  // slide or when the slide's ids are used up (after the first 1023, each
  // further 1023 ids come from a cluster of their own).
  std::shared_ptr<officeart::CSpContainerData> CreateShapeRecord();
  // A top-level text box from the plain template; null as above.
  std::shared_ptr<CPptTextBox> CreateTextBox();
  // A top-level picture frame (shape type 75) with a fresh, empty FOPT;
  // null as above.
  std::shared_ptr<CPptPicture> CreatePictureShape();
  // A top-level vector shape from the path template; null as above.
  std::shared_ptr<CPptShape> CreateVectorShape();

  // A new, empty group container appended to the slide's shape list; no
  // shape id is used. Null without a slide.
  std::shared_ptr<officeart::CSpgrContainerData> CreateGroupRecord();
  // A new shape record numbered like a top-level one but not placed; null
  // without a group, without a slide or when the ids are used up.
  std::shared_ptr<officeart::CSpContainerData> CreateMemberShapeRecord(
      const std::shared_ptr<officeart::CSpgrContainerData>& group);
  // Places a member after the last member of its shape type (appended
  // when no member has its type).
  static void AddToGroup(std::vector<officeart::GroupMember>& members,
                         const std::shared_ptr<officeart::CSpContainerData>& shape);
  // Takes a member out of the group (its id stays used); the drawing's
  // shape count follows.
  void RemoveFromGroup(officeart::CSpgrContainerData& group,
                       const std::shared_ptr<officeart::CSpContainerData>& shape);
  // Members of a group; null as for CreateMemberShapeRecord.
  std::shared_ptr<CPptTextBox> CreateMemberTextBox(const std::shared_ptr<officeart::CSpgrContainerData>& group);
  std::shared_ptr<CPptPicture> CreateMemberPicture(const std::shared_ptr<officeart::CSpgrContainerData>& group);
  std::shared_ptr<CPptShape> CreateMemberVectorShape(const std::shared_ptr<officeart::CSpgrContainerData>& group);
  // A line (shape type 20) from the path template, returned as the record.
  std::shared_ptr<officeart::CSpContainerData> CreateMemberLine(
      const std::shared_ptr<officeart::CSpgrContainerData>& group);
  // A table over this drawing; the drawing must be held by a shared
  // pointer (std::bad_weak_ptr otherwise). Null without a slide.
  std::shared_ptr<CPptTable> CreateTableObject();

  const officeart::CFoptRecord& GetPlainTemplate() const { return plainTemplate_; }
  const officeart::CFoptRecord& GetPathTemplate() const { return pathTemplate_; }

 private:
  void StripTemplateShapes();
  // The next shape id with the drawing's counts; false when used up.
  bool NextShapeId(officeart::CSpContainerData& shape);

  std::shared_ptr<CPptFile> file_;
  std::shared_ptr<SlideContainer> slide_;
  officeart::CFoptRecord plainTemplate_;
  officeart::CFoptRecord pathTemplate_;
  uint32_t baseId_ = 0;
  uint32_t lastId_ = 0;
  // The end of the id cluster in use, and the clusters the slide holds.
  uint32_t clusterEnd_ = 0;
  uint32_t clusters_ = 0;
};

}  // namespace ppt97
