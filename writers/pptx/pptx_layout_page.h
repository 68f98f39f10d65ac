#pragma once

// CPptxLayoutPage: the builder of one slide. It writes the slide's
// skeleton (the common slide data with its shape tree, then the colour
// mapping override) and appends one element to the shape tree per item
// the page export asks for, so later items lie on top. The page size is
// the writer's (SetPageSize is ignored); margins, distances and the
// vertical flag are kept and handed back only. Word runs are not written
// to slides.

#include <cstdint>
#include <memory>

#include "layout/export/layout_target.h"

class CPptxSlidePart;

namespace pml {
class CCommonSlideData;
}

class CPptxLayoutPage : public ILayoutPage, public std::enable_shared_from_this<CPptxLayoutPage> {
 public:
  // With a null slide the builder writes nothing and makes no items.
  explicit CPptxLayoutPage(std::shared_ptr<CPptxSlidePart> slide);

  LayoutPageSize GetPageSize() override { return {}; }
  int32_t GetLeftMargin() override { return leftMargin_; }
  int32_t GetTopMargin() override { return topMargin_; }
  int32_t GetRightMargin() override { return rightMargin_; }
  int32_t GetBottomMargin() override { return bottomMargin_; }
  int32_t GetHeaderDistance() override { return headerDistance_; }
  int32_t GetFooterDistance() override { return footerDistance_; }
  uint8_t IsVertical() override { return vertical_; }
  void SetPageSize(const LayoutPageSize&) override {}
  void SetLeftMargin(int32_t value) override { leftMargin_ = value; }
  void SetTopMargin(int32_t value) override { topMargin_ = value; }
  void SetRightMargin(int32_t value) override { rightMargin_ = value; }
  void SetBottomMargin(int32_t value) override { bottomMargin_ = value; }
  void SetHeaderDistance(int32_t value) override { headerDistance_ = value; }
  void SetFooterDistance(int32_t value) override { footerDistance_ = value; }
  void SetVertical(uint8_t vertical) override { vertical_ = vertical; }

  std::shared_ptr<ITextLineTarget> AddTextLine() override;
  std::shared_ptr<IPictureTarget> AddPicture() override;
  std::shared_ptr<IShapeTarget> AddShape() override;
  std::shared_ptr<ILayoutGroup> AddGroup() override;
  // A text frame whose text lands on the slide as text boxes.
  std::shared_ptr<ITextFrameTarget> AddTextFrame() override;
  std::shared_ptr<ITableTarget> AddTable() override;
  std::shared_ptr<IWordRunTarget> AddWordRun() override { return nullptr; }

  std::shared_ptr<CPptxSlidePart> GetSlide() const { return slide_; }

 private:
  // The slide's common data ("p:cSld", made when missing).
  std::shared_ptr<pml::CCommonSlideData> SlideData();

  std::shared_ptr<CPptxSlidePart> slide_;
  int32_t leftMargin_ = 0;
  int32_t topMargin_ = 0;
  int32_t rightMargin_ = 0;
  int32_t bottomMargin_ = 0;
  int32_t headerDistance_ = 0;
  int32_t footerDistance_ = 0;
  uint8_t vertical_ = 0;
};
