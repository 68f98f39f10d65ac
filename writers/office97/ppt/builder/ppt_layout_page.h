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

#include "layout/export/stored_page_setup.h"

namespace ppt97 {

class CPptFile;
class CPptSlideDrawing;

class CPptLayoutPage final : public CStoredPageSetup {
 public:
  // `largest` receives the largest width and height set on any page.
  CPptLayoutPage(std::shared_ptr<CPptFile> file, std::shared_ptr<LayoutPageSize> largest = nullptr);
  ~CPptLayoutPage() override = default;

  // Slots 0 to 7 and 9 to 15 (CStoredPageSetup): stored only.
  // Slot 8: stored, then clamped by the file (with a slide).
  void SetPageSize(const LayoutPageSize& size) override;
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
};

}  // namespace ppt97
