#pragma once

// CPagesPicture: a picture of a page, written as sf:media with its data
// saved as the next "picture-N.jpg" of the package when SetImage comes.

#include <memory>
#include <string>

#include "layout/export/graphic_targets.h"
#include "writers/pages/pages_drawable_builder.h"

namespace pages {

class CPagesPicture : public IPictureTarget, public CPagesDrawableBuilder {
 public:
  explicit CPagesPicture(const std::shared_ptr<CPagesLayoutTarget>& target) : CPagesDrawableBuilder(target) {}

  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override;
  void SetName(const std::wstring& name) override { name_ = name; }
  void SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) override;

  bool IsWritten() const { return written_; }

 private:
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
  std::wstring name_;
  bool written_ = false;
};

}  // namespace pages
