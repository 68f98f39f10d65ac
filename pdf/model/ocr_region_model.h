#pragma once

// COcrRegionModel and its undo commands: the steps of recognising the text
// of a page region. PrePerform shows the recognised page in a preview,
// RestorePageRegion marks sub-regions that are to keep their present look
// (a picture of them goes on top of the preview and of the result), and
// Apply replaces the page's objects by the recognised ones. The
// recognition is a callback; the commands refer to the model weakly and
// fail once it is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pdf/model/swap_object_list_command.h"
#include "pdf/model/undo_command.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumImageObject;
class CPdfiumPage;
struct CPdfiumPageObjectNode;

// The recognition: the page, the region and the edit step's context in; a
// page holding the recognised objects out (null on failure).
using OcrRecognizer = std::function<std::unique_ptr<CPdfiumPage>(CPdfiumPage& page, const CPdfiumRect& rect,
                                                                 void* context)>;

struct OcrRestoredRegion {
  CPdfiumRect rect;
  bool restored = false;
};

class COcrRegionModel : public std::enable_shared_from_this<COcrRegionModel> {
 public:
  COcrRegionModel(CPdfiumPage* sourcePage, const CPdfiumRect& rect, OcrRecognizer recognizer);
  ~COcrRegionModel();
  COcrRegionModel(const COcrRegionModel&) = delete;
  COcrRegionModel& operator=(const COcrRegionModel&) = delete;

  CPdfiumPage* GetSourcePage() const { return sourcePage_; }
  // The preview, while the result is not in effect: applying the result
  // sets it aside (it stays with the model, so that undoing the result
  // brings the preview back for the earlier steps to undo theirs).
  CPdfiumPage* GetPreviewPage() const { return applied_ ? nullptr : previewPage_.get(); }
  const CPdfiumRect& GetRect() const { return rect_; }
  const OcrRecognizer& GetRecognizer() const { return recognizer_; }
  std::vector<OcrRestoredRegion>& GetRestoredRegions() { return restored_; }
  bool IsApplied() const { return applied_; }

 private:
  friend class COcrPrePerformCommand;
  friend class COcrApplyCommand;

  CPdfiumPage* sourcePage_;
  std::unique_ptr<CPdfiumPage> previewPage_;
  CPdfiumRect rect_;
  OcrRecognizer recognizer_;
  std::vector<OcrRestoredRegion> restored_;
  bool applied_ = false;
};

// A model of `rect` of `sourcePage`; null without a page or recognizer,
// or for an empty rectangle.
std::shared_ptr<COcrRegionModel> MakeOcrRegionModel(CPdfiumPage* sourcePage, const CPdfiumRect& rect,
                                                    OcrRecognizer recognizer);

// The base of the two steps that exchange a page's object list: the model
// they serve (weakly) and the edit step's context, handed to the
// recogniser.
class COcrSwapStepCommand : public CSwapObjectListCommand {
 public:
  void SetContext(void* context) override { context_ = context; }

 protected:
  explicit COcrSwapStepCommand(const std::weak_ptr<COcrRegionModel>& model);

  bool performed_ = false;
  std::weak_ptr<COcrRegionModel> model_;
  void* context_ = nullptr;
};

class COcrPrePerformCommand : public COcrSwapStepCommand {
 public:
  explicit COcrPrePerformCommand(const std::weak_ptr<COcrRegionModel>& model) : COcrSwapStepCommand(model) {}
  int32_t Apply() override;
  int32_t Revert() override;
};

class COcrApplyCommand : public COcrSwapStepCommand {
 public:
  explicit COcrApplyCommand(const std::weak_ptr<COcrRegionModel>& model) : COcrSwapStepCommand(model) {}
  int32_t Apply() override;
  int32_t Revert() override;
};

class COcrRestoreRegionCommand : public CUndoCommand {
 public:
  COcrRestoreRegionCommand(const std::weak_ptr<COcrRegionModel>& model, const CPdfiumRect& rect);
  ~COcrRestoreRegionCommand() override;
  int32_t Apply() override;
  int32_t Revert() override;

 private:
  bool prepared_ = false;
  std::weak_ptr<COcrRegionModel> model_;
  CPdfiumRect rect_;
  int index_ = -1;
  // Owned while not on the preview page.
  std::unique_ptr<CPdfiumImageObject> picture_;
  CPdfiumPageObjectNode* position_ = nullptr;
};

// The commands of the three steps. An expired model reference throws
// std::bad_weak_ptr.
std::unique_ptr<COcrPrePerformCommand> NewOcrPrePerformCommand(const std::weak_ptr<COcrRegionModel>& model);
std::unique_ptr<COcrApplyCommand> NewPageEditCommand(const std::weak_ptr<COcrRegionModel>& model);
std::unique_ptr<COcrRestoreRegionCommand> NewOcrRestoreRegionCommand(const std::weak_ptr<COcrRegionModel>& model,
                                                                     const CPdfiumRect& rect);
