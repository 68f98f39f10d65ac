#pragma once

// CPptPicture: a picture frame shape of a slide. Its image (a JPEG file)
// goes into the file's picture store; the shape gets the client anchor
// from the bounds and the properties protection 0x00800080, pib (the
// store index), pibName (the name as UTF-16 with a zero unit) and pibFlags
// 1. The file and the shape are held weakly.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/graphic_targets.h"
#include "writers/office97/officeart/sp_container.h"

namespace ppt97 {

class CPptFile;

class CPptPicture final : public IPictureTarget {
 public:
  CPptPicture(const std::shared_ptr<CPptFile>& file, const std::shared_ptr<officeart::CSpContainerData>& shape);
  ~CPptPicture() override = default;

  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return static_cast<int32_t>(zOrder_); }
  void SetZOrder(int32_t zOrder) override { zOrder_ = static_cast<uint32_t>(zOrder); }
  void SetName(const std::wstring& name) override { name_ = name; }
  // Writes the picture; nothing (the result false) for an empty stream, a
  // stream that gives fewer bytes than its size, or a vanished shape.
  void SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) override;
  bool WriteImage(const std::shared_ptr<IBinaryStream>& stream);

 private:
  std::weak_ptr<CPptFile> file_;
  std::weak_ptr<officeart::CSpContainerData> shape_;
  LayoutRect bounds_{};
  uint32_t zOrder_ = 0;
  std::wstring name_;
};

}  // namespace ppt97
