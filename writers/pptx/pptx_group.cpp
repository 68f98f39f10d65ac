/*
 * Builds a group shape and adds text boxes, paths and pictures to it. The constructor writes the
 * group's own properties, SetBounds fills in its transforms, and the Add methods append a member
 * element and wrap it in a writer, with ids drawn from the slide so that they share one sequence
 * with the items outside the group.
 */
#include "writers/pptx/pptx_group.h"

#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/pml/non_visual.h"
#include "writers/pptx/pml/slide_content.h"
#include "writers/pptx/pptx_freeform.h"
#include "writers/pptx/pptx_picture.h"
#include "writers/pptx/pptx_slide_part.h"
#include "writers/pptx/pptx_text_box.h"
#include "writers/pptx/slide_geometry.h"

CPptxGroup::CPptxGroup(std::shared_ptr<pml::CGroupShape> group, std::shared_ptr<CPptxSlidePart> slide,
                       uint64_t id)
    : slide_(std::move(slide)), group_(std::move(group)) {
  if (!group_ || !group_->GetNode()) return;
  if (auto nonVisual = group_->AddNvGrpSpPr()) {
    if (auto properties = nonVisual->AddCNvPr()) {
      properties->SetId(id);
      properties->SetName(ItemName(L"Group", id));
    }
    nonVisual->AddCNvGrpSpPr();
    nonVisual->AddNvPr();
  }
  // Made while still empty so that it stands ahead of the members, as the schema requires.
  group_->AddGrpSpPr();
}

void CPptxGroup::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  if (!group_) return;
  // Reuses the element from the constructor; a second one would be invalid.
  auto properties = dml::access::Find<pml::CGroupShapeProperties>(*group_, "p:grpSpPr");
  if (!properties) properties = group_->AddGrpSpPr();
  if (auto transform = properties ? properties->AddXfrm() : nullptr) {
    SetTransformFromRect(transform.get(), bounds, 0);
    // Equal outer and child rectangles give a scale of 1 and no shift: with both offsets at 1000,
    // a member at 1500 is drawn at 1000 + (1500 - 1000) = 1500.
    SetChildTransformFromRect(transform.get(), bounds, 0);
  }
}

std::shared_ptr<ITextLineTarget> CPptxGroup::AddTextLine() {
  if (!group_ || !group_->GetNode() || !slide_) return nullptr;
  auto shape = group_->AddSp();
  if (!shape) return nullptr;
  // The id is taken only once the element exists, so a failed add uses none up.
  return std::make_shared<CPptxTextBox>(std::move(shape), slide_, slide_->NextShapeId());
}

std::shared_ptr<IShapeTarget> CPptxGroup::AddShape() {
  if (!group_ || !group_->GetNode() || !slide_) return nullptr;
  auto shape = group_->AddSp();
  if (!shape) return nullptr;
  return std::make_shared<CPptxFreeform>(std::move(shape), slide_->NextShapeId());
}

std::shared_ptr<IPictureTarget> CPptxGroup::AddPicture() {
  if (!group_ || !group_->GetNode() || !slide_) return nullptr;
  auto picture = group_->AddPic();
  if (!picture) return nullptr;
  return std::make_shared<CPptxPicture>(std::move(picture), slide_, slide_->NextShapeId());
}
