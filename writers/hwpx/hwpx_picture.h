#pragma once

// CHwpxPicture: a picture of a page. When its image arrives it is copied
// into "BinData/image" + number + ".jpg" of the package, listed in the
// manifest, and shown by an hp:pic in a paragraph of its own, anchored to
// that paragraph. An image that cannot be read, or has no bytes, leaves no
// file, no item and no hp:pic.

#include <memory>
#include <string>

#include "layout/export/graphic_targets.h"

namespace hwpx {

class CHwpxLayoutTarget;

class CHwpxPicture : public IPictureTarget {
 public:
  explicit CHwpxPicture(std::shared_ptr<CHwpxLayoutTarget> target) : target_(std::move(target)) {}

  // The size: |right - left| x 5 by |bottom - top| x 5 in HWPUNIT.
  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return {}; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
  // The picture's number; only decimal digits name a file.
  void SetName(const std::wstring& name) override;
  void SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) override;

 private:
  // Copies the stream into the BinData file; false (and no file left) when
  // nothing could be copied.
  bool CopyImage(IBinaryStream& stream, const std::string& path);

  std::shared_ptr<CHwpxLayoutTarget> target_;
  std::string number_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool square_ = false;
  int32_t zOrder_ = 0;
};

}  // namespace hwpx
