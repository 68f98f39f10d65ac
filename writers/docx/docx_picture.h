#pragma once

// CDocxPicture: a picture of the page as a VML image shape ("#_x0000_t75")
// whose v:imagedata refers through a relationship to the picture's bytes,
// stored as "word/media/image<n>.jpg". A page-level picture sits in a
// w:pict of its own in the anchor paragraph's current run (which gets a
// w:rPr with w:noProof) and is placed on the page in points; a picture of a
// group is a shape of the group's v:group, placed in the group's
// hundredths of a point.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/graphic_targets.h"

class CDocxLayoutTarget;
class IBinaryStream;

class CDocxPicture final : public IPictureTarget {
 public:
  // A picture on the page.
  explicit CDocxPicture(std::weak_ptr<CDocxLayoutTarget> target);
  // A picture of the group whose rectangle is `groupBounds`.
  CDocxPicture(std::weak_ptr<CDocxLayoutTarget> target, const LayoutRect& groupBounds);
  ~CDocxPicture() override = default;

  // Slots 0 to 3: the rectangle in twips (left, top, right, bottom from the
  // page's top-left corner) and the z-index.
  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zIndex_; }
  void SetZOrder(int32_t zOrder) override { zIndex_ = zOrder; }
  // Slot 6: the picture's name, kept; the bytes come from the stream.
  void SetName(const std::wstring& name) override { name_ = name; }
  // Slot 7: Write with the stream; the pixel size is not needed.
  void SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) override;

  // Places the shape and stores the picture. False, and nothing written,
  // without target, package or anchor paragraph, for a missing, empty or
  // oversized stream, and when the picture cannot be stored; true when it
  // was placed, and also when a group member finds no group (nothing is
  // written then). A page built ahead keeps the stream to store at its
  // turn.
  bool Write(const std::shared_ptr<IBinaryStream>& stream);
  const std::wstring& GetName() const { return name_; }

 private:
  std::weak_ptr<CDocxLayoutTarget> target_;
  int32_t zIndex_ = 0;
  LayoutRect bounds_;
  LayoutRect groupBounds_;
  bool inGroup_ = false;
  std::wstring name_;
};
