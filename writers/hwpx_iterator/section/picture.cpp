/*
 * Assembles a picture element from attributes and child elements for its clip, rectangle, image
 * reference and effects. CreateDefaultPicture fills everything with neutral values, and a caller
 * then sets what differs, as AddPictureItem does with placement, image reference, wrap and
 * z-order.
 */
#include "writers/hwpx_iterator/section/picture.h"

namespace hwpx_iterator {

// Returns an empty string rather than null for an unknown effect, because AddImg hands the result
// straight on as an attribute value. The parameter is unsigned, so the one upper bound check
// covers the whole array.
const char* PictureEffectName(uint32_t effect) {
  static const char* const kNames[] = {"REAL_PIC", "GRAY_SCALE", "BLACK_WHITE"};
  return effect < 3 ? kNames[effect] : "";
}

void CHwpxPicture::AddImgClip(const int32_t clip[4]) {
  auto node = std::make_shared<CHwpxNode>("hp:imgClip");
  node->SetAttributeInt("left", clip[0]);
  node->SetAttributeInt("top", clip[1]);
  node->SetAttributeInt("right", clip[2]);
  node->SetAttributeInt("bottom", clip[3]);
  AddChild(std::move(node), true);
}

void CHwpxPicture::AddImgRect(const HwpxPoint& p0, const HwpxPoint& p1, const HwpxPoint& p2, const HwpxPoint& p3) {
  auto node = std::make_shared<CHwpxNode>("hp:imgRect");
  AddPointChild(node.get(), "hc:pt0", p0, true);
  AddPointChild(node.get(), "hc:pt1", p1, true);
  AddPointChild(node.get(), "hc:pt2", p2, true);
  AddPointChild(node.get(), "hc:pt3", p3, true);
  AddChild(std::move(node), true);
}

void CHwpxPicture::AddImg(const std::wstring& binaryItemIDRef, int32_t bright, int32_t contrast, uint32_t effect,
                          int32_t alpha) {
  auto node = std::make_shared<CHwpxNode>("hc:img");
  node->SetAttribute("binaryItemIDRef", binaryItemIDRef);
  node->SetAttributeInt("bright", bright);
  node->SetAttributeInt("contrast", contrast);
  node->SetAttributeUtf8("effect", PictureEffectName(effect));
  node->SetAttributeInt("alpha", alpha);
  AddChild(std::move(node), true);
}

void CHwpxPicture::AddEffects() { AddChild(std::make_shared<CHwpxNode>("hp:effects"), true); }

std::shared_ptr<CHwpxPicture> CreateDefaultPicture(int32_t id) {
  // Read as two rows of three, x' = 1x + 0y + 0 and y' = 0x + 1y + 0, so the point (5, 7) stays at
  // (5, 7). The same matrix serves for all three arguments of SetRenderingInfo.
  static const float kIdentity[6] = {1, 0, 0, 0, 1, 0};
  static const int32_t kNoClip[4] = {0, 0, 0, 0};
  auto pic = std::make_shared<CHwpxPicture>(id);
  pic->SetZOrder(0);
  pic->SetNumberingType(1);
  pic->SetTextWrap(1);
  pic->SetTextFlow(0);
  pic->SetLock(false);
  pic->SetCtrlCh(0);
  pic->SetCtrlId(0);
  pic->SetGroupLevel(0);
  pic->SetInstId(0);
  pic->SetReverse(false);
  pic->SetOffset(0, 0);
  pic->SetOrgSz(0, 0);
  pic->SetCurSz(0, 0);
  pic->SetFlip(false, false);
  pic->SetRotationInfo(0, 0, 0, false, true);
  pic->SetRenderingInfo(kIdentity, kIdentity, kIdentity, false, false);
  pic->AddImgClip(kNoClip);
  pic->AddImgRect({0, 0}, {0, 0}, {0, 0}, {0, 0});
  pic->SetInMargin(HwpxMargins{});
  // The id that MakeBinItemId gives for index 0. AddPictureItem calls AddImg again with the id of
  // the file it has stored.
  pic->AddImg(L"image1", 0, 0, 0, 0);
  pic->AddEffects();
  HwpxSzInfo sz;
  sz.protect = true;
  pic->SetSz(sz);
  HwpxPosInfo pos;
  pic->SetPos(pos);
  pic->SetOutMargin(HwpxMargins{});
  pic->SetShapeComment(L"This is Picture.");
  return pic;
}

}  // namespace hwpx_iterator
