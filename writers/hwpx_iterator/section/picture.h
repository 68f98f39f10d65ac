#pragma once

// CHwpxPicture: hp:pic, an image of the package's BinData placed on the
// page; its clip, image rectangle and image reference are child elements.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/section/shape_object.h"

namespace hwpx_iterator {

// 0 "REAL_PIC", 1 "GRAY_SCALE", 2 "BLACK_WHITE"; "" otherwise.
const char* PictureEffectName(uint32_t effect);

class CHwpxPicture : public CHwpxShapeObject {
 public:
  explicit CHwpxPicture(int32_t id) : CHwpxShapeObject("hp:pic", id) {}

  void SetReverse(bool v) { SetAttributeBool("reverse", v); }
  // Left, top, right, bottom.
  void AddImgClip(const int32_t clip[4]);
  void AddImgRect(const HwpxPoint& p0, const HwpxPoint& p1, const HwpxPoint& p2, const HwpxPoint& p3);
  void AddImg(const std::wstring& binaryItemIDRef, int32_t bright, int32_t contrast, uint32_t effect, int32_t alpha);
  void AddEffects();
};

// A picture with every required child in place, referring to "image1".
std::shared_ptr<CHwpxPicture> CreateDefaultPicture(int32_t id);

}  // namespace hwpx_iterator
