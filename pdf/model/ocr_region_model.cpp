#include "pdf/model/ocr_region_model.h"

#include <utility>

#include "pdf/model/region_picture.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_color_state.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

constexpr float kPictureScale = 4.0f;

// A white filled rectangle that keeps a region out of the recognition.
std::unique_ptr<CPdfiumPathObject> WhiteCover(const CPdfiumRect& rect) {
  auto cover = std::make_unique<CPdfiumPathObject>();
  cover->colorState = CPdfiumColorState::MakeDefault();
  const float white[] = {1.0f, 1.0f, 1.0f};
  cover->colorState.SetFillColor(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB), white);
  cover->graphState.Emplace();
  cover->graphState.SetLineWidth(1.0f);
  cover->path.Emplace()->AppendRect(rect);
  cover->fillMode = PdfiumFillMode::kWinding;
  cover->stroke = false;
  cover->CalcBoundingBox();
  return cover;
}

}  // namespace

COcrRegionModel::COcrRegionModel(CPdfiumPage* sourcePage, const CPdfiumRect& rect, OcrRecognizer recognizer)
    : sourcePage_(sourcePage), rect_(rect), recognizer_(std::move(recognizer)) {}

COcrRegionModel::~COcrRegionModel() = default;

std::shared_ptr<COcrRegionModel> MakeOcrRegionModel(CPdfiumPage* sourcePage, const CPdfiumRect& rect,
                                                    OcrRecognizer recognizer) {
  if (!sourcePage || !recognizer || !(rect.left < rect.right) || !(rect.bottom < rect.top)) return nullptr;
  return std::make_shared<COcrRegionModel>(sourcePage, rect, std::move(recognizer));
}

COcrSwapStepCommand::COcrSwapStepCommand(const std::weak_ptr<COcrRegionModel>& model)
    : CSwapObjectListCommand(std::shared_ptr<COcrRegionModel>(model)->GetSourcePage()), model_(model) {}

// --- PrePerform ---

int32_t COcrPrePerformCommand::Apply() {
  std::shared_ptr<COcrRegionModel> model = model_.lock();
  if (!model || model->applied_) return 0;
  if (performed_) return CSwapObjectListCommand::Apply();
  OcrRecognizer recognizer = model->recognizer_;
  CPdfiumPage* source = model->sourcePage_;
  if (!recognizer || !source) return 0;
  CPdfiumPageObjects* held = GetHeldList();
  held->RemoveAll();
  AppendObjectCopies(source, held);
  std::unique_ptr<CPdfiumPage> preview = recognizer(*source, model->rect_, context_);
  if (!preview) {
    held->RemoveAll();
    return 0;
  }
  model->previewPage_ = std::move(preview);
  SetTarget(model->previewPage_.get());
  SetApplied(true);
  performed_ = true;
  return 1;
}

int32_t COcrPrePerformCommand::Revert() {
  std::shared_ptr<COcrRegionModel> model = model_.lock();
  if (!model || model->applied_) return 0;
  return CSwapObjectListCommand::Revert();
}

// --- Apply ---

int32_t COcrApplyCommand::Apply() {
  std::shared_ptr<COcrRegionModel> model = model_.lock();
  if (!model || model->applied_) return 0;
  if (performed_) {
    model->applied_ = true;
    return CSwapObjectListCommand::Apply();
  }
  CPdfiumPage* source = model->sourcePage_;
  OcrRecognizer recognizer = model->recognizer_;
  if (!source || !recognizer) return 0;
  // Restored regions are covered in white for the recognition and put
  // back, as they look now, on top of its result.
  std::vector<std::unique_ptr<CPdfiumImageObject>> pictures;
  std::vector<PdfiumObjectPosition> covers;
  for (const OcrRestoredRegion& region : model->restored_) {
    if (!region.restored) continue;
    if (auto picture = RenderPageRegionPicture(source, region.rect, kPictureScale)) {
      pictures.push_back(std::move(picture));
    }
    if (PdfiumObjectPosition pos = source->AddTail(WhiteCover(region.rect))) covers.push_back(pos);
  }
  std::unique_ptr<CPdfiumPage> result = recognizer(*source, model->rect_, context_);
  for (auto it = covers.rbegin(); it != covers.rend(); ++it) source->Remove(*it);
  if (!result) return 0;
  for (std::unique_ptr<CPdfiumImageObject>& picture : pictures) result->AddTail(std::move(picture));
  CPdfiumPageObjects* held = GetHeldList();
  held->RemoveAll();
  if (!SwapObjectLists(result.get(), held)) return 0;
  SetTarget(source);
  performed_ = true;
  model->applied_ = true;
  const int32_t applied = CSwapObjectListCommand::Apply();
  if (!applied) model->applied_ = false;
  return applied;
}

int32_t COcrApplyCommand::Revert() {
  std::shared_ptr<COcrRegionModel> model = model_.lock();
  if (!model || !model->applied_) return 0;
  model->applied_ = false;
  return CSwapObjectListCommand::Revert();
}

// --- RestorePageRegion ---

COcrRestoreRegionCommand::COcrRestoreRegionCommand(const std::weak_ptr<COcrRegionModel>& model,
                                                   const CPdfiumRect& rect)
    : model_(std::shared_ptr<COcrRegionModel>(model)), rect_(rect) {}

COcrRestoreRegionCommand::~COcrRestoreRegionCommand() = default;

int32_t COcrRestoreRegionCommand::Apply() {
  std::shared_ptr<COcrRegionModel> model = model_.lock();
  if (!model || model->IsApplied() || !model->GetPreviewPage()) return 0;
  if (position_) return 1;
  std::vector<OcrRestoredRegion>& regions = model->GetRestoredRegions();
  if (!prepared_) {
    picture_ = RenderPageRegionPicture(model->GetSourcePage(), rect_, kPictureScale);
    if (!picture_) return 0;
    regions.push_back({rect_, true});
    index_ = static_cast<int>(regions.size()) - 1;
    prepared_ = true;
  }
  if (!picture_ || index_ < 0 || static_cast<size_t>(index_) >= regions.size()) return 0;
  regions[index_].restored = true;
  position_ = model->GetPreviewPage()->AddTail(std::move(picture_));
  return position_ ? 1 : 0;
}

int32_t COcrRestoreRegionCommand::Revert() {
  std::shared_ptr<COcrRegionModel> model = model_.lock();
  if (!model || model->IsApplied() || !model->GetPreviewPage() || !position_) return 0;
  std::vector<OcrRestoredRegion>& regions = model->GetRestoredRegions();
  if (index_ >= 0 && static_cast<size_t>(index_) < regions.size()) regions[index_].restored = false;
  CPdfiumPageObject* object = model->GetPreviewPage()->Unlink(position_);
  position_ = nullptr;
  picture_.reset(object ? object->AsImage() : nullptr);
  return 1;
}

std::unique_ptr<COcrPrePerformCommand> NewOcrPrePerformCommand(const std::weak_ptr<COcrRegionModel>& model) {
  return std::make_unique<COcrPrePerformCommand>(model);
}

std::unique_ptr<COcrApplyCommand> NewPageEditCommand(const std::weak_ptr<COcrRegionModel>& model) {
  return std::make_unique<COcrApplyCommand>(model);
}

std::unique_ptr<COcrRestoreRegionCommand> NewOcrRestoreRegionCommand(const std::weak_ptr<COcrRegionModel>& model,
                                                                     const CPdfiumRect& rect) {
  return std::make_unique<COcrRestoreRegionCommand>(model, rect);
}
