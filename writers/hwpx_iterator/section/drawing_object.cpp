/*
 * Writes the outline, fill, shadow and text frame of a shape as child nodes. InitDefaults gives a
 * new object a complete set of attributes, and later calls such as SetLineShape then supply the
 * real values. Fill and text frame are not among the defaults, so they exist only when set.
 */
#include "writers/hwpx_iterator/section/drawing_object.h"

#include "writers/hwpx_iterator/header/border_fill.h"
#include "writers/hwpx_iterator/model/line_end_names.h"
#include "writers/hwpx_iterator/section/draw_text.h"

namespace hwpx_iterator {
namespace {

const char* OutlineStyleName(uint8_t code) {
  static const char* const kNames[] = {"NORMAL", "OUTER", "INNER"};
  return code < 3 ? kNames[code] : "";
}

// The field is six bits wide and can hold up to 63, so codes above 17 are stopped here and give an
// empty name.
const char* LineKindNameOrEmpty(uint32_t code) { return code <= 17 ? LineKindName(code) : ""; }

}  // namespace

void CHwpxDrawingObject::SetLineShape(const HwpxLineInfo& info) {
  auto node = std::make_shared<CHwpxNode>("hp:lineShape");
  if (info.color == 0xFFFFFFFFu) {
    node->SetAttributeNoColor("color");
  } else {
    node->SetAttributeColor("color", HwpxColor::FromValue(info.color));
  }
  node->SetAttributeUInt("width", info.width);
  // Unpacks the fields by shift and mask. For 0x400044 the line kind is 4, the end cap 1 and the
  // head arrow size 1; all the other fields are 0.
  uint32_t p = info.properties;
  node->SetAttributeUtf8("style", LineKindNameOrEmpty(p & 0x3F));
  node->SetAttributeUtf8("endCap", GetLineCapName((p >> 6) & 0xF));
  node->SetAttributeUtf8("headStyle", GetArrowStyleName((p >> 10) & 0x3F));
  node->SetAttributeUtf8("tailStyle", GetArrowStyleName((p >> 16) & 0x3F));
  node->SetAttributeUtf8("headSz", GetArrowSizeName((p >> 22) & 0xF));
  node->SetAttributeUtf8("tailSz", GetArrowSizeName((p >> 26) & 0xF));
  node->SetAttributeBool("headfill", ((p >> 30) & 1) != 0);
  node->SetAttributeBool("tailfill", ((p >> 31) & 1) != 0);
  node->SetAttributeUtf8("outlineStyle", OutlineStyleName(info.outlineStyle));
  node->SetAttributeUInt("alpha", info.alpha);
  AddChild(std::move(node), true);
}

void CHwpxDrawingObject::SetShapeFillBrush(std::shared_ptr<CHwpxNode> brush) {
  CHwpxNode* fill = AddChild(std::make_shared<CHwpxNode>("hc:fillBrush"), true);
  // Uses the node AddChild returned, as the new one has been moved away. A null brush leaves
  // hc:fillBrush without a child from this call.
  if (brush) fill->AddChild(std::move(brush), true);
}

void CHwpxDrawingObject::SetShapeShadow(const HwpxShadowInfo& info) {
  auto node = std::make_shared<CHwpxNode>("hp:shadow");
  // The type is fixed, while colour, offsets and alpha are still written from `info`.
  node->SetAttributeUtf8("type", "NONE");
  node->SetAttributeColor("color", HwpxColor::FromValue(info.color));
  node->SetAttributeUInt("offsetX", info.offsetX);
  node->SetAttributeUInt("offsetY", info.offsetY);
  node->SetAttributeUInt("alpha", info.alpha);
  AddChild(std::move(node), true);
}

void CHwpxDrawingObject::SetDrawText(std::shared_ptr<CHwpxDrawText> drawText) {
  if (drawText) AddChild(std::move(drawText), true);
}

void CHwpxDrawingObject::InitDefaults(const std::wstring& comment) {
  // Two rows of three: the scales are at positions 0 and 4, the shifts at 2 and 5.
  static const float kIdentity[6] = {1, 0, 0, 0, 1, 0};
  SetZOrder(0);
  SetNumberingType(1);
  SetTextWrap(1);
  SetTextFlow(0);
  SetLock(false);
  SetCtrlCh(0);
  SetCtrlId(0);
  SetGroupLevel(0);
  SetInstId(0);
  SetOffset(0, 0);
  SetOrgSz(0, 0);
  SetCurSz(0, 0);
  SetFlip(false, false);
  SetRotationInfo(0, 0, 0, false, true);
  SetRenderingInfo(kIdentity, kIdentity, kIdentity, false, false);
  HwpxSzInfo sz;
  sz.protect = true;
  SetSz(sz);
  HwpxPosInfo pos;
  SetPos(pos);
  SetOutMargin(HwpxMargins{});
  SetShapeComment(comment);
  // The default outline is colour 0 with width 0 and line kind 0, since the no-colour value has to
  // be asked for.
  SetLineShape(HwpxLineInfo{});
  SetShapeShadow(HwpxShadowInfo{});
}

}  // namespace hwpx_iterator
