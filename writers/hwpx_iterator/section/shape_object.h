#pragma once

// CHwpxShapeObject: the base of tables, pictures and drawing objects. It
// holds the placement attributes (zOrder, numberingType, textWrap, ...) and
// the placement children (hp:sz, hp:pos, hp:offset, ...); setting a child
// again replaces it where it first stood.

#include <cstdint>
#include <string>

#include "writers/hwpx_iterator/model/hwpx_node.h"

namespace hwpx_iterator {

struct HwpxSzInfo {
  uint32_t width = 0;
  std::string widthRelTo = "ABSOLUTE";
  uint32_t height = 0;
  std::string heightRelTo = "ABSOLUTE";
  bool protect = false;
};

// Reference and alignment indices: vertRelTo 0 "PAPER", 1 "PAGE", 2 "PARA";
// horzRelTo 0 "PAPER", 1 "PAGE", 2 "COLUMN", 3 "PARA"; alignments 0 "TOP" /
// "LEFT", 1 "CENTER", 2 "BOTTOM" / "RIGHT", 3 "INSIDE", 4 "OUTSIDE".
struct HwpxPosInfo {
  bool treatAsChar = false;
  bool affectLSpacing = false;
  bool flowWithText = true;
  bool allowOverlap = true;
  bool holdAnchorAndSO = false;
  uint32_t vertRelTo = 0;
  uint32_t horzRelTo = 0;
  uint32_t vertAlign = 0;
  uint32_t horzAlign = 0;
  int32_t vertOffset = 0;
  int32_t horzOffset = 0;
};

struct HwpxMargins {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct HwpxPoint {
  int32_t x = 0;
  int32_t y = 0;
};

class CHwpxShapeObject : public CHwpxIdItem {
 public:
  CHwpxShapeObject(std::string tag, int32_t id) : CHwpxIdItem(std::move(tag), id) {}

  void SetZOrder(int32_t z) { SetAttributeInt("zOrder", z); }
  // 0 "NONE", 1 "PICTURE", 2 "TABLE", 3 "EQUATION".
  void SetNumberingType(uint32_t index);
  // 0 "SQUARE", 1 "TIGHT", 2 "THROUGH", 3 "TOP_AND_BOTTOM".
  void SetTextWrap(uint32_t index);
  // 0 "BOTH_SIDES", 1 "LEFT", 2 "RIGHT", 3 "LARGEST".
  void SetTextFlow(uint32_t index);
  void SetLock(bool lock) { SetAttributeBool("lock", lock); }
  void SetCtrlCh(int32_t v) { SetAttributeInt("ctrlch", v); }
  void SetCtrlId(int64_t v) { SetAttributeLong("ctrlid", v); }
  void SetGroupLevel(int32_t v) { SetAttributeInt("groupLevel", v); }
  void SetInstId(int64_t v) { SetAttributeLong("instid", v); }

  void SetOffset(uint32_t x, uint32_t y);
  void SetOrgSz(uint32_t width, uint32_t height);
  void SetCurSz(uint32_t width, uint32_t height);
  void SetFlip(bool horizontal, bool vertical);
  void SetSz(const HwpxSzInfo& info);
  void SetPos(const HwpxPosInfo& info);
  void SetOutMargin(const HwpxMargins& margins);
  void SetInMargin(const HwpxMargins& margins);
  // Three matrices of six values each: translation, scale, rotation.
  void SetRenderingInfo(const float translation[6], const float scale[6], const float rotation[6], bool matrixDirty,
                        bool backup);
  void SetRotationInfo(int32_t angle, int32_t centerX, int32_t centerY, bool centerDirty, bool rotateImage);
  void SetShapeComment(const std::wstring& text);
};

// "x" and "y" on `node` (nothing for null).
void SetPointAttributes(CHwpxNode* node, const HwpxPoint& point);
// A new `tag` element with "x" and "y", added to `parent`.
CHwpxNode* AddPointChild(CHwpxNode* parent, const std::string& tag, const HwpxPoint& point, bool replaceSameTag);

}  // namespace hwpx_iterator
