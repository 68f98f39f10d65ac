/*
 * Copies the file's template slide, empties it down to its patriarch and fills it with new shapes.
 * The property sets of the removed template shapes become the starting options of the shapes made
 * later. Each shape record passes through NextShapeId, which numbers it and keeps the drawing's
 * count and last id in step; the factories then set type, flags and options and place the record
 * on the slide or in a group. Text boxes are also registered with the file as pending records.
 */
#include "writers/office97/ppt/builder/ppt_slide_drawing.h"

#include "api/binary_stream.h"
#include "writers/office97/officeart/format_error.h"
#include "writers/office97/ppt/builder/ppt_picture.h"
#include "writers/office97/ppt/builder/ppt_shape.h"
#include "writers/office97/ppt/builder/ppt_table.h"
#include "writers/office97/ppt/builder/ppt_text_box.h"
#include "writers/office97/ppt/ppt_file.h"

namespace ppt97 {

namespace {

constexpr uint32_t kShapePath = 0x0144;
constexpr uint32_t kFspBackground = 0x0400;
constexpr uint32_t kIdsPerDrawing = 1024;
constexpr uint16_t kShapeTypeRectangle = 1;
constexpr uint16_t kShapeTypeLine = 20;
constexpr uint16_t kShapeTypePictureFrame = 75;
constexpr uint32_t kMemberFlags = officeart::kFspChild | officeart::kFspHaveAnchor | officeart::kFspHaveSpt;

uint16_t ShapeTypeOf(const officeart::CSpContainerData& shape) { return GetRecordInstance(shape.shapeProp.header); }

}  // namespace

CPptSlideDrawing::CPptSlideDrawing(std::shared_ptr<CPptFile> file) : file_(std::move(file)) {
  if (!file_ || !file_->IsLoaded() || !file_->GetDocumentStream()) return;
  // Counts this slide too: one master and two earlier slides give drawing id 4.
  const uint64_t drawings = static_cast<uint64_t>(file_->GetMasters().size()) + file_->GetSlides().size() + 1;
  // The id is stored in the 12-bit record instance, so too large a value is refused before a
  // cluster is taken or the slide list grows.
  if (drawings > kMaxDrawingId) return;
  const auto& stream = file_->GetDocumentStream();
  // A seek result of 0 means failure only when the wanted offset is not 0 itself.
  if (stream->Seek(file_->GetTemplateSlideOffset(), kBinarySeekStart) == 0 && file_->GetTemplateSlideOffset() != 0)
    return;
  // Read into a local first, so a template that throws halfway leaves slide_ null and no cluster
  // taken.
  auto slide = std::make_shared<SlideContainer>();
  try {
    ReadSlideContainer(*slide, stream);
  } catch (...) {
    return;
  }
  slide_ = std::move(slide);
  // The shape ids follow the cluster the file returns, while the drawing header below gets the
  // drawing id.
  baseId_ = file_->TakeShapeCluster(static_cast<uint32_t>(drawings)) * kIdsPerDrawing;
  lastId_ = baseId_;
  clusterEnd_ = baseId_ + kIdsPerDrawing;
  clusters_ = 1;
  SetRecordInstance(slide_->drawing.drawing.drawingData.header, static_cast<uint32_t>(drawings));
  StripTemplateShapes();
  // Added last, when the slide is stripped; the next slide's drawing id counts this entry.
  file_->GetSlides().push_back(slide_);
}

// Sorts the template's shapes: the group shape stays as patriarch and takes the base id, a shape
// with a path gives the path template, and a remaining non-background shape gives the plain one.
// If several shapes fit one template, the last wins. The shape count falls only for the shapes
// that gave a template.
void CPptSlideDrawing::StripTemplateShapes() {
  auto& drawing = slide_->drawing.drawing;
  auto& members = drawing.groupShape.members;
  for (auto& member : members) {
    auto shape = officeart::GroupMemberAsShape(member);
    if (!shape) continue;
    if (shape->shapeProp.flags & officeart::kFspGroup) {
      shape->shapeProp.spid = baseId_;
      shape->shapeProp.flags |= officeart::kFspPatriarch;
      continue;
    }
    const auto& options = shape->shapePrimaryOptions;
    if (officeart::FindFoptProperty(options.properties, kShapePath) >= 0) {
      pathTemplate_ = options;
      --drawing.drawingData.csp;
    } else if (shape->shapeProp.flags & kFspBackground) {
    } else {
      plainTemplate_ = options;
      --drawing.drawingData.csp;
    }
    member.reset();
  }
  // Keeps just the first member, so the template's patriarch has to come first in the list.
  if (members.size() > 1) members.resize(1);
  drawing.drawingData.spidCur = lastId_;
}

bool CPptSlideDrawing::NextShapeId(officeart::CSpContainerData& shape) {
  if (!slide_) return false;
  // With base 2048 the cluster ends at 3072: shapes get 2049 to 3071, which is 1023 ids, and the
  // next request finds 3072 >= 3072 and moves on.
  if (lastId_ + 1 >= clusterEnd_) {
    // The cluster is used up: the slide goes on in a fresh one (the next
    // slide's cluster comes after it), its first id left unused as the
    // first cluster's goes to the patriarch.
    if (clusters_ >= kMaxClustersPerSlide) return false;
    const uint32_t base = file_->TakeShapeCluster(0) * kIdsPerDrawing;
    lastId_ = base;
    clusterEnd_ = base + kIdsPerDrawing;
    ++clusters_;
  }
  // Headers are set up before the id is filled in, and the factories set type and flags only after
  // this returns; keep that order so the setup cannot undo them.
  officeart::InitSpContainerHeaders(shape);
  auto& drawing = slide_->drawing.drawing;
  ++drawing.drawingData.csp;
  ++lastId_;
  drawing.drawingData.spidCur = lastId_;
  shape.shapeProp.spid = lastId_;
  return true;
}

std::shared_ptr<officeart::CSpContainerData> CPptSlideDrawing::CreateShapeRecord() {
  auto shape = std::make_shared<officeart::CSpContainerData>();
  // The record joins the list only once it has an id, so a refused shape leaves the slide as it
  // was.
  if (!NextShapeId(*shape)) return nullptr;
  slide_->drawing.drawing.groupShape.members.push_back(officeart::MakeGroupMember(shape));
  return shape;
}

std::shared_ptr<officeart::CSpgrContainerData> CPptSlideDrawing::CreateGroupRecord() {
  if (!slide_) return nullptr;
  auto group = std::make_shared<officeart::CSpgrContainerData>();
  officeart::InitSpgrContainerHeader(*group);
  slide_->drawing.drawing.groupShape.members.push_back(officeart::MakeGroupMember(group));
  return group;
}

// The group is only checked for null here. The new record is already in the drawing's shape count,
// so the caller has to place it, or the count exceeds the shapes present.
std::shared_ptr<officeart::CSpContainerData> CPptSlideDrawing::CreateMemberShapeRecord(
    const std::shared_ptr<officeart::CSpgrContainerData>& group) {
  if (!group) return nullptr;
  auto shape = std::make_shared<officeart::CSpContainerData>();
  if (!NextShapeId(*shape)) return nullptr;
  return shape;
}

void CPptSlideDrawing::AddToGroup(std::vector<officeart::GroupMember>& members,
                                  const std::shared_ptr<officeart::CSpContainerData>& shape) {
  // The type is read from the shape's header, so the caller must set it before placing the shape.
  const uint16_t type = ShapeTypeOf(*shape);
  bool seen = false;
  for (auto it = members.begin(); it != members.end(); ++it) {
    auto member = officeart::GroupMemberAsShape(*it);
    if (!member) continue;
    if (ShapeTypeOf(*member) == type) {
      seen = true;
    } else if (seen) {
      // Reached at the first shape of another type after a run of this one: types 1, 1, 20 plus a
      // new 1 become 1, 1, 1, 20, while a new 75 goes to the end. Members that are not shapes are
      // passed over. Inserting invalidates the iterator, hence the immediate return.
      members.insert(it, officeart::MakeGroupMember(shape));
      return;
    }
  }
  members.push_back(officeart::MakeGroupMember(shape));
}

void CPptSlideDrawing::RemoveFromGroup(officeart::CSpgrContainerData& group,
                                       const std::shared_ptr<officeart::CSpContainerData>& shape) {
  auto& members = group.members;
  for (auto it = members.begin(); it != members.end(); ++it) {
    // Matches by pointer, not by id or content; a shape that is not in the group changes nothing,
    // the count included.
    if (officeart::GroupMemberAsShape(*it) != shape) continue;
    members.erase(it);
    // The test for a positive count keeps it from dropping below zero.
    if (slide_ && slide_->drawing.drawing.drawingData.csp > 0) --slide_->drawing.drawing.drawingData.csp;
    return;
  }
}

std::shared_ptr<CPptTextBox> CPptSlideDrawing::CreateMemberTextBox(
    const std::shared_ptr<officeart::CSpgrContainerData>& group) {
  auto shape = CreateMemberShapeRecord(group);
  if (!shape) return nullptr;
  SetRecordInstance(shape->shapeProp.header, kShapeTypeRectangle);
  // Only the child flag is added here, whereas the other member factories add all of kMemberFlags.
  shape->shapeProp.flags |= officeart::kFspChild;
  shape->shapePrimaryOptions = plainTemplate_;
  AddToGroup(group->members, shape);
  auto box = std::make_shared<CPptTextBox>(shape, file_->GetDocument(), true);
  file_->AddPendingRecords(box);
  return box;
}

std::shared_ptr<CPptPicture> CPptSlideDrawing::CreateMemberPicture(
    const std::shared_ptr<officeart::CSpgrContainerData>& group) {
  auto shape = CreateMemberShapeRecord(group);
  if (!shape) return nullptr;
  SetRecordInstance(shape->shapeProp.header, kShapeTypePictureFrame);
  shape->shapeProp.flags |= kMemberFlags;
  shape->shapePrimaryOptions = pathTemplate_;
  // Replaces the header that came with the template: version 3, instance 0, length 0.
  // CPptPicture::WriteImage sets the instance once its properties are appended.
  SetRecordHeader(shape->shapePrimaryOptions.header, 3, 0, officeart::kRecTypeFopt, 0);
  AddToGroup(group->members, shape);
  return std::make_shared<CPptPicture>(file_, shape);
}

std::shared_ptr<CPptShape> CPptSlideDrawing::CreateMemberVectorShape(
    const std::shared_ptr<officeart::CSpgrContainerData>& group) {
  auto shape = CreateMemberShapeRecord(group);
  if (!shape) return nullptr;
  SetRecordInstance(shape->shapeProp.header, kShapeTypeRectangle);
  shape->shapeProp.flags |= kMemberFlags;
  shape->shapePrimaryOptions = pathTemplate_;
  AddToGroup(group->members, shape);
  return std::make_shared<CPptShape>(shape);
}

std::shared_ptr<officeart::CSpContainerData> CPptSlideDrawing::CreateMemberLine(
    const std::shared_ptr<officeart::CSpgrContainerData>& group) {
  auto shape = CreateMemberShapeRecord(group);
  if (!shape) return nullptr;
  SetRecordInstance(shape->shapeProp.header, kShapeTypeLine);
  shape->shapeProp.flags |= kMemberFlags;
  shape->shapePrimaryOptions = pathTemplate_;
  AddToGroup(group->members, shape);
  // No wrapper is made for a line, so the caller fills in the anchor and line properties on the
  // record itself.
  return shape;
}

std::shared_ptr<CPptTable> CPptSlideDrawing::CreateTableObject() {
  if (!slide_) return nullptr;
  return std::make_shared<CPptTable>(shared_from_this());
}

std::shared_ptr<CPptTextBox> CPptSlideDrawing::CreateTextBox() {
  auto shape = CreateShapeRecord();
  if (!shape) return nullptr;
  shape->shapePrimaryOptions = plainTemplate_;
  auto box = std::make_shared<CPptTextBox>(shape, file_->GetDocument(), false);
  file_->AddPendingRecords(box);
  return box;
}

std::shared_ptr<CPptPicture> CPptSlideDrawing::CreatePictureShape() {
  auto shape = CreateShapeRecord();
  if (!shape) return nullptr;
  SetRecordInstance(shape->shapeProp.header, kShapeTypePictureFrame);
  // Clears bit 0x001, sets 0x200 and 0x800 and keeps the rest: 0x005 becomes 0xA04.
  shape->shapeProp.flags = (shape->shapeProp.flags & ~0xA01u) | 0xA00u;
  // No template is copied here, so the property header has to be set up by hand.
  SetRecordHeader(shape->shapePrimaryOptions.header, 3, 0, officeart::kRecTypeFopt, 0);
  return std::make_shared<CPptPicture>(file_, shape);
}

std::shared_ptr<CPptShape> CPptSlideDrawing::CreateVectorShape() {
  auto shape = CreateShapeRecord();
  if (!shape) return nullptr;
  shape->shapePrimaryOptions = pathTemplate_;
  return std::make_shared<CPptShape>(shape);
}

}  // namespace ppt97
