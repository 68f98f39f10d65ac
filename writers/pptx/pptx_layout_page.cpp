/*
 * Builds one slide: the constructor writes the skeleton, and each Add method appends an element to
 * the shape tree and returns a writer for it. The methods reach the tree through SlideData, which
 * yields null without a slide or root, and then they return null. Text frames are the exception,
 * as they add no element when made and come back to this page for their content.
 */
#include "writers/pptx/pptx_layout_page.h"

#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/pml/non_visual.h"
#include "writers/pptx/pml/part_roots.h"
#include "writers/pptx/pml/slide_content.h"
#include "writers/pptx/pptx_freeform.h"
#include "writers/pptx/pptx_group.h"
#include "writers/pptx/pptx_picture.h"
#include "writers/pptx/pptx_slide_part.h"
#include "writers/pptx/pptx_table.h"
#include "writers/pptx/pptx_text_box.h"
#include "writers/pptx/pptx_text_frame.h"

CPptxLayoutPage::CPptxLayoutPage(std::shared_ptr<CPptxSlidePart> slide) : slide_(std::move(slide)) {
  std::shared_ptr<pml::CSlide> root = slide_ ? slide_->GetRoot() : nullptr;
  if (!root) return;
  if (auto data = root->AddCSld()) {
    if (auto nonVisual = data->AddNvGrpSpPr()) {
      if (auto properties = nonVisual->AddCNvPr()) {
        // The shape tree itself takes id 1; ids must be unique within a slide, so the items' ids
        // from NextShapeId have to differ from it.
        properties->SetId(1);
        properties->SetName(L"");
      }
      nonVisual->AddCNvGrpSpPr();
      nonVisual->AddNvPr();
    }
    if (auto group = data->AddGrpSpPr()) {
      if (auto transform = group->AddXfrm()) {
        // Offsets and child offsets are equal and the extents are zero, the customary form for a
        // root tree that neither moves nor scales its items.
        transform->SetOffX(0);
        transform->SetOffY(0);
        transform->SetExtCx(0);
        transform->SetExtCy(0);
        transform->SetChOffX(0);
        transform->SetChOffY(0);
        transform->SetChExtCx(0);
        transform->SetChExtCy(0);
      }
    }
  }
  // Comes after the common slide data because the schema puts it there; the slide keeps its
  // master's colour mapping.
  if (auto mapping = root->AddClrMapOvr()) mapping->SetMasterClrMapping(true);
}

std::shared_ptr<pml::CCommonSlideData> CPptxLayoutPage::SlideData() {
  std::shared_ptr<pml::CSlide> root = slide_ ? slide_->GetRoot() : nullptr;
  // Fetches the element the constructor made, so the items join the existing tree instead of
  // starting a second one.
  return root ? root->GetOrAddCSld() : nullptr;
}

std::shared_ptr<ITextLineTarget> CPptxLayoutPage::AddTextLine() {
  auto data = SlideData();
  auto shape = data ? data->AddSp() : nullptr;
  if (!shape || !shape->GetNode()) return nullptr;
  // slide_ needs no null check here, since a shape exists only if slide_ supplied a root.
  return std::make_shared<CPptxTextBox>(std::move(shape), slide_, slide_->NextShapeId());
}

std::shared_ptr<IPictureTarget> CPptxLayoutPage::AddPicture() {
  auto data = SlideData();
  auto picture = data ? data->AddPic() : nullptr;
  if (!picture || !picture->GetNode()) return nullptr;
  return std::make_shared<CPptxPicture>(std::move(picture), slide_, slide_->NextShapeId());
}

std::shared_ptr<IShapeTarget> CPptxLayoutPage::AddShape() {
  auto data = SlideData();
  auto shape = data ? data->AddSp() : nullptr;
  if (!shape || !shape->GetNode()) return nullptr;
  return std::make_shared<CPptxFreeform>(std::move(shape), slide_->NextShapeId());
}

std::shared_ptr<ILayoutGroup> CPptxLayoutPage::AddGroup() {
  auto data = SlideData();
  auto group = data ? data->AddGrpSp() : nullptr;
  if (!group || !group->GetNode()) return nullptr;
  return std::make_shared<CPptxGroup>(std::move(group), slide_, slide_->NextShapeId());
}

std::shared_ptr<ITextFrameTarget> CPptxLayoutPage::AddTextFrame() {
  // shared_from_this needs the page to be owned by a shared_ptr already, otherwise it throws. The
  // frame in turn keeps the page reachable for the text boxes it asks for later.
  return std::make_shared<CPptxTextFrame>(shared_from_this());
}

std::shared_ptr<ITableTarget> CPptxLayoutPage::AddTable() {
  auto data = SlideData();
  auto frame = data ? data->AddGraphicFrame() : nullptr;
  if (!frame || !frame->GetNode()) return nullptr;
  // Receives the page rather than the slide part, so the page must be held by a shared_ptr here
  // too.
  return std::make_shared<CPptxTable>(std::move(frame), shared_from_this(), slide_->NextShapeId());
}
