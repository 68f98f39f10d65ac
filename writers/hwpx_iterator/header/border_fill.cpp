/*
 * Maps border lines, slashes and brushes to child elements and attributes of hh:borderFill and
 * reads them back. Lines travel as small codes: two tables turn a kind or width index into the
 * name or millimetres given to the node, and reverse lookups recover the index. The Create
 * functions build default elements, and a Clone with an owner rebuilds its element through the
 * same getters and setters, so a value without such a pair is not copied.
 */
#include "writers/hwpx_iterator/header/border_fill.h"

#include <cmath>
#include <limits>

namespace hwpx_iterator {

namespace {

// The position of a name is its code, and the same text is written and matched on reading, so
// entries must keep their order and spelling.
constexpr const char* kLineKinds[] = {"NONE",
                                      "SOLID",
                                      "LONG_DOT",
                                      "DOT",
                                      "DASH_DOT",
                                      "DASH_DOT_DOT",
                                      "LONG_DASH",
                                      "CICLE_DOT",
                                      "DOUBLE",
                                      "DOUBLIE_SLIM_THICK",
                                      "DOUBLE_THICK_SLIM",
                                      "SLIM_THICK_SLIM",
                                      "CIRCLE",
                                      "DOUBLE_CIRCLE",
                                      "THICK_3D",
                                      "THICK_3D_OPPOSITE",
                                      "3D",
                                      "3D_OPPOSITE"};
constexpr float kWidths[] = {0.1f, 0.12f, 0.15f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f,
                             0.6f, 0.7f,  1.0f,  1.5f, 2.0f,  3.0f, 4.0f, 5.0f};

}  // namespace

const char* LineKindName(uint32_t code) { return code < std::size(kLineKinds) ? kLineKinds[code] : "NONE"; }

// Widens each table entry character by character, which is enough for these ASCII names. Code 0
// stands both for "NONE" and for an unknown name.
uint32_t LineKindCode(const std::wstring& name) {
  for (uint32_t i = 0; i < std::size(kLineKinds); ++i) {
    const std::string n = kLineKinds[i];
    if (name == std::wstring(n.begin(), n.end())) return i;
  }
  return 0;
}

float BorderWidthMm(uint8_t index) { return index < std::size(kWidths) ? kWidths[index] : kWidths[0]; }

// The inverse of BorderWidthMm for exact table widths: 0.4 gives 6, while 0.45 matches nothing and
// gives 0, the same as 0.1. From 1.5 mm up, neighbouring floats lie at least one epsilon apart, so
// only an identical value matches.
uint8_t BorderWidthIndex(float mm) {
  for (uint8_t i = 0; i < std::size(kWidths); ++i)
    if (std::fabs(kWidths[i] - mm) < std::numeric_limits<float>::epsilon()) return i;
  return 0;
}

std::unique_ptr<CHwpxWinBrush> CHwpxWinBrush::CreateWinBrush() {
  auto brush = std::make_unique<CHwpxWinBrush>();
  brush->SetFaceColor({255, 255, 255});
  brush->SetHatchColor({0, 0, 0});
  brush->SetAlpha(0);
  return brush;
}

std::unique_ptr<CHwpxNode> CHwpxWinBrush::Clone(IHwpxCloneOwner* owner) {
  if (!owner) return CHwpxNode::Clone(nullptr);
  auto copy = std::make_unique<CHwpxWinBrush>();
  copy->SetFaceColor(GetFaceColor());
  copy->SetHatchColor(GetHatchColor());
  copy->SetAlpha(GetAlpha());
  return copy;
}

std::unique_ptr<CHwpxSlash> CHwpxSlash::CreateSlash(int32_t kind) {
  auto slash = std::make_unique<CHwpxSlash>(kind);
  slash->SetIsCounter(false);
  slash->SetIsCrooked(false);
  return slash;
}

std::unique_ptr<CHwpxNode> CHwpxSlash::Clone(IHwpxCloneOwner* owner) {
  if (!owner) return CHwpxNode::Clone(nullptr);
  // The kind picks the tag in the constructor, so it must be passed on for a back slash to stay
  // one.
  auto copy = std::make_unique<CHwpxSlash>(slashKind_);
  copy->SetIsCounter(GetIsCounter());
  copy->SetIsCrooked(GetIsCrooked());
  return copy;
}

std::unique_ptr<CHwpxBorderFill> CHwpxBorderFill::CreateBorderFill(int32_t id) {
  auto fill = std::make_unique<CHwpxBorderFill>(id);
  fill->SetThreeD(false);
  fill->SetCenterLine(0);
  fill->SetShadow(false);
  fill->SetBreakCellSeparateLine(false);
  fill->SetSlash(CHwpxSlash::CreateSlash(0));
  fill->SetBackSlash(CHwpxSlash::CreateSlash(1));
  // Width index 0 is 0.1 mm and kind 1 is SOLID.
  const BorderLine solid{0, {0, 0, 0}, 1};
  // The sides in the order the OWPML schema lists them: left, right, top, bottom.
  fill->SetLeftBorder(solid);
  fill->SetRightBorder(solid);
  fill->SetTopBorder(solid);
  fill->SetBottomBorder(solid);
  fill->SetDiagonal(solid);
  return fill;
}

void CHwpxBorderFill::SetLine(const char* tag, const BorderLine& line) {
  auto node = std::make_shared<CHwpxNode>(tag);
  node->SetAttributeUtf8("type", LineKindName(line.kind));
  node->SetWidthMm(BorderWidthMm(line.widthIndex));
  node->SetAttributeColor("color", line.color);
  AddChild(std::move(node), true);
}

BorderLine CHwpxBorderFill::GetLine(const char* tag) const {
  const CHwpxNode* node = FindChild(tag);
  // A missing side reads as the default line: width index 0 and kind 1.
  if (!node) return BorderLine{};
  // Follows the field order of BorderLine: width index, colour, kind.
  return {BorderWidthIndex(node->GetWidthMm()), node->GetAttributeColor("color"),
          LineKindCode(node->GetAttributeString("type"))};
}

void CHwpxBorderFill::SetFillBrush(std::shared_ptr<CHwpxNode> brush) {
  auto fillBrush = std::make_shared<CHwpxNode>("hc:fillBrush");
  fillBrush->AddChild(std::move(brush));
  AddChild(std::move(fillBrush), true);
}

// Null both without a fill and with a fill that holds no hc:winBrush.
CHwpxNode* CHwpxBorderFill::GetWinBrush() const {
  const CHwpxNode* fill = FindChild("hc:fillBrush");
  return fill ? fill->FindChild("hc:winBrush") : nullptr;
}

// Slashes and brush are copied only when present, while each of the five lines is written even
// when the source lacks it, with the GetLine default.
std::unique_ptr<CHwpxNode> CHwpxBorderFill::Clone(IHwpxCloneOwner* owner) {
  if (!owner) return CHwpxNode::Clone(nullptr);
  auto copy = std::make_unique<CHwpxBorderFill>(Id());
  if (CHwpxNode* slash = GetSlash()) copy->SetSlash(slash->Clone(owner));
  if (CHwpxNode* slash = GetBackSlash()) copy->SetBackSlash(slash->Clone(owner));
  copy->SetLeftBorder(GetLeftBorder());
  copy->SetRightBorder(GetRightBorder());
  copy->SetTopBorder(GetTopBorder());
  copy->SetBottomBorder(GetBottomBorder());
  copy->SetDiagonal(GetDiagonal());
  copy->SetThreeD(GetThreeD());
  copy->SetShadow(GetShadow());
  copy->SetCenterLine(GetCenterLine());
  copy->SetBreakCellSeparateLine(GetBreakCellSeparateLine());
  if (CHwpxNode* brush = GetWinBrush()) copy->SetFillBrush(brush->Clone(owner));
  return copy;
}

std::unique_ptr<CHwpxBorderFills> CHwpxBorderFills::CreateDefaultBorderFills(IHwpxCloneOwner*) {
  auto list = std::make_unique<CHwpxBorderFills>();
  // Id 1 gets a white fill and id 2 none; default character properties refer to id 2.
  std::shared_ptr<CHwpxBorderFill> first = CHwpxBorderFill::CreateBorderFill(1);
  first->SetFillBrush(CHwpxWinBrush::CreateWinBrush());
  list->AddItem(first);
  list->AddItem(CHwpxBorderFill::CreateBorderFill(2));
  return list;
}

std::unique_ptr<CHwpxNode> CHwpxBorderFills::Clone(IHwpxCloneOwner* owner) {
  if (!owner) return CHwpxNode::Clone(nullptr);
  auto copy = std::make_unique<CHwpxBorderFills>();
  // Children that are null or carry another tag are skipped.
  for (const auto& child : Children())
    if (child && child->Tag() == ItemTag()) copy->AddItem(child->Clone(owner));
  return copy;
}

}  // namespace hwpx_iterator
