#pragma once

// CPagesLayoutPage: the builder of one page. Making it moves every part
// of the document to a new page. It keeps the page size (clamped to the
// largest page Pages takes), margins and orientation, reports the size to
// the print information and makes the page's element builders.

#include <cstdint>
#include <memory>

#include "layout/export/layout_target.h"

namespace pages {

class CPagesDocumentModel;
class CPagesLayoutTarget;

class CPagesLayoutPage : public ILayoutPage {
 public:
  CPagesLayoutPage(uint32_t number, const std::shared_ptr<CPagesLayoutTarget>& target);

  LayoutPageSize GetPageSize() override { return size_; }
  int32_t GetLeftMargin() override { return left_; }
  int32_t GetTopMargin() override { return top_; }
  int32_t GetRightMargin() override { return right_; }
  int32_t GetBottomMargin() override { return bottom_; }
  int32_t GetHeaderDistance() override { return header_; }
  int32_t GetFooterDistance() override { return footer_; }
  uint8_t IsVertical() override { return vertical_; }
  void SetPageSize(const LayoutPageSize& size) override;
  void SetLeftMargin(int32_t value) override { left_ = value; }
  void SetTopMargin(int32_t value) override { top_ = value; }
  void SetRightMargin(int32_t value) override { right_ = value; }
  void SetBottomMargin(int32_t value) override { bottom_ = value; }
  void SetHeaderDistance(int32_t value) override { header_ = value; }
  void SetFooterDistance(int32_t value) override { footer_ = value; }
  void SetVertical(uint8_t vertical) override { vertical_ = vertical; }

  std::shared_ptr<ITextLineTarget> AddTextLine() override;
  std::shared_ptr<IPictureTarget> AddPicture() override;
  std::shared_ptr<IShapeTarget> AddShape() override;
  std::shared_ptr<ILayoutGroup> AddGroup() override;
  std::shared_ptr<ITextFrameTarget> AddTextFrame() override;
  std::shared_ptr<ITableTarget> AddTable() override;
  std::shared_ptr<IWordRunTarget> AddWordRun() override;

 private:
  std::weak_ptr<CPagesLayoutTarget> target_;
  CPagesDocumentModel* model_ = nullptr;
  LayoutPageSize size_;
  int32_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0, header_ = 0, footer_ = 0;
  uint8_t vertical_ = 0;
};

}  // namespace pages
