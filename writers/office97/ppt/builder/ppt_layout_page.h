#pragma once

// CPptLayoutPage: the builder of one slide. Its constructor makes the
// page's slide drawing (a new slide); page attributes are only stored,
// except the size, which the file clamps to 576..32256 and records as the
// slide size. Text lines are top-level text boxes and text frames end in
// one text box per line segment; pictures are picture frames, shapes
// free-form shapes and tables groups of cell boxes and border lines.
// Groups and rotated text are not made.

#include <cstdint>
#include <memory>

#include "layout/export/layout_target.h"

namespace ppt97 {

class CPptFile;
class CPptSlideDrawing;

class CPptLayoutPage final : public ILayoutPage {
 public:
  // `largest` receives the largest width and height set on any page.
  CPptLayoutPage(std::shared_ptr<CPptFile> file, std::shared_ptr<LayoutPageSize> largest = nullptr);
  ~CPptLayoutPage() override = default;

  // Slots 0 to 7.
  LayoutPageSize GetPageSize() override { return pageSize_; }
  int32_t GetLeftMargin() override { return leftMargin_; }
  int32_t GetTopMargin() override { return topMargin_; }
  int32_t GetRightMargin() override { return rightMargin_; }
  int32_t GetBottomMargin() override { return bottomMargin_; }
  int32_t GetHeaderDistance() override { return headerDistance_; }
  int32_t GetFooterDistance() override { return footerDistance_; }
  uint8_t IsVertical() override { return flag_; }
  // Slot 8: stored, then clamped by the file (with a slide).
  void SetPageSize(const LayoutPageSize& size) override;
  // Slots 9 to 15: stored only.
  void SetLeftMargin(int32_t value) override { leftMargin_ = value; }
  void SetTopMargin(int32_t value) override { topMargin_ = value; }
  void SetRightMargin(int32_t value) override { rightMargin_ = value; }
  void SetBottomMargin(int32_t value) override { bottomMargin_ = value; }
  void SetHeaderDistance(int32_t value) override { headerDistance_ = value; }
  void SetFooterDistance(int32_t value) override { footerDistance_ = value; }
  void SetVertical(uint8_t vertical) override { flag_ = vertical; }
  // Slots 16 to 22: empty without a slide.
  std::shared_ptr<ITextLineTarget> AddTextLine() override;
  std::shared_ptr<IPictureTarget> AddPicture() override;
  std::shared_ptr<IShapeTarget> AddShape() override;
  std::shared_ptr<ILayoutGroup> AddGroup() override { return nullptr; }
  std::shared_ptr<ITextFrameTarget> AddTextFrame() override;
  std::shared_ptr<ITableTarget> AddTable() override;
  std::shared_ptr<IWordRunTarget> AddWordRun() override { return nullptr; }

  const std::shared_ptr<CPptSlideDrawing>& GetSlide() const { return slide_; }

 private:
  std::shared_ptr<CPptFile> file_;
  std::shared_ptr<CPptSlideDrawing> slide_;
  std::shared_ptr<LayoutPageSize> largest_;
  LayoutPageSize pageSize_{};
  int32_t leftMargin_ = 0;
  int32_t topMargin_ = 0;
  int32_t rightMargin_ = 0;
  int32_t bottomMargin_ = 0;
  int32_t headerDistance_ = 0;
  int32_t footerDistance_ = 0;
  uint8_t flag_ = 0;
};

}  // namespace ppt97
