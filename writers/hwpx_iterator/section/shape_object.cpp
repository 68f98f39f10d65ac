/*
 * Turns placement values into attributes and child elements of a shape node. Enumerated settings
 * go through Name, which maps an index to its keyword. Sizes, positions, margins and rotation go
 * through SetChild, which puts a new element under the shape and hands it back to be filled. The
 * setters keep no state beyond the node tree, and the free point helpers do the same work for
 * nodes that need not be shapes.
 */
#include "writers/hwpx_iterator/section/shape_object.h"

#include <iterator>
#include <memory>

namespace hwpx_iterator {
namespace {

// The position of a keyword in these tables is the index callers pass, so inserting or reordering
// entries changes what existing callers write.
constexpr const char* kNumberingTypes[] = {"NONE", "PICTURE", "TABLE", "EQUATION"};
constexpr const char* kTextWraps[] = {"SQUARE", "TIGHT", "THROUGH", "TOP_AND_BOTTOM"};
constexpr const char* kTextFlows[] = {"BOTH_SIDES", "LEFT", "RIGHT", "LARGEST"};
// There is no COLUMN entry for the vertical reference, so index 2 is PARA here but COLUMN in
// kHorzRelTo.
constexpr const char* kVertRelTo[] = {"PAPER", "PAGE", "PARA"};
constexpr const char* kHorzRelTo[] = {"PAPER", "PAGE", "COLUMN", "PARA"};
constexpr const char* kVertAlign[] = {"TOP", "CENTER", "BOTTOM", "INSIDE", "OUTSIDE"};
constexpr const char* kHorzAlign[] = {"LEFT", "CENTER", "RIGHT", "INSIDE", "OUTSIDE"};

// N is deduced from the array, so the bound follows the table when entries are added. An index
// past the end gives an empty string: 3 is "PARA" in kHorzRelTo but "" in kVertRelTo.
template <size_t N>
const char* Name(const char* const (&table)[N], uint32_t index) {
  return index < N ? table[index] : "";
}

// Each call starts from a new node, so a setter has to write its whole attribute set; nothing
// carries over from the element it replaces.
CHwpxNode* SetChild(CHwpxNode* parent, const char* tag) {
  return parent->AddChild(std::make_shared<CHwpxNode>(tag), true);
}

// Attributes go out as left, right, top, bottom, while HwpxMargins declares left, top, right,
// bottom; keep that in mind when filling the struct by position.
void SetMarginAttributes(CHwpxNode* node, const HwpxMargins& margins) {
  node->SetAttributeInt("left", margins.left);
  node->SetAttributeInt("right", margins.right);
  node->SetAttributeInt("top", margins.top);
  node->SetAttributeInt("bottom", margins.bottom);
}

// The array parameter is really a pointer, so the length is not checked: the caller must supply
// six readable floats.
void SetMatrix(CHwpxNode* parent, const char* tag, const float values[6]) {
  CHwpxNode* node = SetChild(parent, tag);
  static const char* const kNames[] = {"e1", "e2", "e3", "e4", "e5", "e6"};
  for (int i = 0; i < 6; ++i) node->SetAttributeFloat(kNames[i], values[i]);
}

}  // namespace

// PlaceDrawing passes 1 for "PICTURE", and CreateDefaultTable passes 2 for "TABLE".
void CHwpxShapeObject::SetNumberingType(uint32_t index) {
  SetAttributeUtf8("numberingType", Name(kNumberingTypes, index));
}
// Tables start at 1, "TIGHT"; BuildTable moves those on a layer or a rotated page to 2, "THROUGH".
void CHwpxShapeObject::SetTextWrap(uint32_t index) { SetAttributeUtf8("textWrap", Name(kTextWraps, index)); }
void CHwpxShapeObject::SetTextFlow(uint32_t index) { SetAttributeUtf8("textFlow", Name(kTextFlows, index)); }

// Takes unsigned values, so a caller with a signed position casts it first, as PlaceDrawing does.
void CHwpxShapeObject::SetOffset(uint32_t x, uint32_t y) {
  CHwpxNode* node = SetChild(this, "hp:offset");
  node->SetAttributeUInt("x", x);
  node->SetAttributeUInt("y", y);
}

void CHwpxShapeObject::SetOrgSz(uint32_t width, uint32_t height) {
  CHwpxNode* node = SetChild(this, "hp:orgSz");
  node->SetAttributeUInt("width", width);
  node->SetAttributeUInt("height", height);
}

void CHwpxShapeObject::SetCurSz(uint32_t width, uint32_t height) {
  CHwpxNode* node = SetChild(this, "hp:curSz");
  node->SetAttributeUInt("width", width);
  node->SetAttributeUInt("height", height);
}

void CHwpxShapeObject::SetFlip(bool horizontal, bool vertical) {
  CHwpxNode* node = SetChild(this, "hp:flip");
  node->SetAttributeBool("horizontal", horizontal);
  node->SetAttributeBool("vertical", vertical);
}

void CHwpxShapeObject::SetSz(const HwpxSzInfo& info) {
  CHwpxNode* node = SetChild(this, "hp:sz");
  node->SetAttributeUInt("width", info.width);
  node->SetAttributeUtf8("widthRelTo", info.widthRelTo);
  node->SetAttributeUInt("height", info.height);
  node->SetAttributeUtf8("heightRelTo", info.heightRelTo);
  node->SetAttributeBool("protect", info.protect);
}

// Writes every field of the struct, defaults included, so a caller that changes one value must
// pass the others again. The four index fields are turned into keywords by Name.
void CHwpxShapeObject::SetPos(const HwpxPosInfo& info) {
  CHwpxNode* node = SetChild(this, "hp:pos");
  node->SetAttributeBool("treatAsChar", info.treatAsChar);
  node->SetAttributeBool("affectLSpacing", info.affectLSpacing);
  node->SetAttributeBool("flowWithText", info.flowWithText);
  node->SetAttributeBool("allowOverlap", info.allowOverlap);
  node->SetAttributeBool("holdAnchorAndSO", info.holdAnchorAndSO);
  node->SetAttributeUtf8("vertRelTo", Name(kVertRelTo, info.vertRelTo));
  node->SetAttributeUtf8("horzRelTo", Name(kHorzRelTo, info.horzRelTo));
  node->SetAttributeUtf8("vertAlign", Name(kVertAlign, info.vertAlign));
  node->SetAttributeUtf8("horzAlign", Name(kHorzAlign, info.horzAlign));
  // Offsets are written unsigned: a negative one as its two's complement.
  node->SetAttributeUInt("vertOffset", static_cast<uint32_t>(info.vertOffset));
  // An offset of -100 comes out as 4294967196.
  node->SetAttributeUInt("horzOffset", static_cast<uint32_t>(info.horzOffset));
}

void CHwpxShapeObject::SetOutMargin(const HwpxMargins& margins) {
  SetMarginAttributes(SetChild(this, "hp:outMargin"), margins);
}

void CHwpxShapeObject::SetInMargin(const HwpxMargins& margins) {
  SetMarginAttributes(SetChild(this, "hp:inMargin"), margins);
}

// The matrices are added to the new hp:renderingInfo, not to the shape, so setting it again
// replaces all three together.
void CHwpxShapeObject::SetRenderingInfo(const float translation[6], const float scale[6], const float rotation[6],
                                        bool matrixDirty, bool backup) {
  CHwpxNode* node = SetChild(this, "hp:renderingInfo");
  node->SetAttributeBool("matrixdirty", matrixDirty);
  node->SetAttributeBool("renderinfobackup", backup);
  SetMatrix(node, "hc:transMatrix", translation);
  SetMatrix(node, "hc:scaMatrix", scale);
  SetMatrix(node, "hc:rotMatrix", rotation);
}

void CHwpxShapeObject::SetRotationInfo(int32_t angle, int32_t centerX, int32_t centerY, bool centerDirty,
                                       bool rotateImage) {
  CHwpxNode* node = SetChild(this, "hp:rotationInfo");
  node->SetAttributeInt("angle", angle);
  node->SetAttributeInt("centerX", centerX);
  node->SetAttributeInt("centerY", centerY);
  node->SetAttributeBool("rotatecenterdirty", centerDirty);
  node->SetAttributeBool("rotateimage", rotateImage);
}

// The element is made even for an empty text, which thereby clears an earlier comment.
void CHwpxShapeObject::SetShapeComment(const std::wstring& text) {
  CHwpxNode* node = SetChild(this, "hp:shapeComment");
  if (!text.empty()) node->AddTextChild(text);
}

void SetPointAttributes(CHwpxNode* node, const HwpxPoint& point) {
  if (!node) return;
  node->SetAttributeInt("x", point.x);
  node->SetAttributeInt("y", point.y);
}

// Pass replaceSameTag as false to collect several points under one tag. The attributes are set
// before the add because the move leaves the local pointer empty.
CHwpxNode* AddPointChild(CHwpxNode* parent, const std::string& tag, const HwpxPoint& point, bool replaceSameTag) {
  if (!parent) return nullptr;
  auto node = std::make_shared<CHwpxNode>(tag);
  SetPointAttributes(node.get(), point);
  return parent->AddChild(std::move(node), replaceSameTag);
}

}  // namespace hwpx_iterator
