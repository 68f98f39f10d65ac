#pragma once

// The border-fill elements of the header's hh:borderFills list: the list,
// hh:borderFill (four sides and a diagonal, two slash settings, an optional
// solid fill), the slashes and hc:winBrush.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/model/hwpx_node.h"

namespace hwpx_iterator {

// One border line: width index (0.1 mm ... 5 mm), colour, line kind code.
struct BorderLine {
  uint8_t widthIndex = 0;
  HwpxColor color;
  uint32_t kind = 1;
  bool operator==(const BorderLine&) const = default;
};

// Line kind name of `code` (0 "NONE" ... 17 "3D_OPPOSITE"); "NONE" outside.
const char* LineKindName(uint32_t code);
// The code of a line kind name; 0 for a name outside the table.
uint32_t LineKindCode(const std::wstring& name);
// Millimetres of a width index (0.1 for an index outside the table).
float BorderWidthMm(uint8_t index);
// The index whose width differs from `mm` by less than the float epsilon; 0 otherwise.
uint8_t BorderWidthIndex(float mm);

class CHwpxWinBrush : public CHwpxNode {
 public:
  CHwpxWinBrush() : CHwpxNode("hc:winBrush") {}
  static std::unique_ptr<CHwpxWinBrush> CreateWinBrush();
  void SetFaceColor(const HwpxColor& c) { SetAttributeColor("faceColor", c); }
  void SetHatchColor(const HwpxColor& c) { SetAttributeColor("hatchColor", c); }
  void SetAlpha(int32_t alpha) { SetAttributeInt("alpha", alpha); }
  HwpxColor GetFaceColor() const { return GetAttributeColor("faceColor"); }
  HwpxColor GetHatchColor() const { return GetAttributeColor("hatchColor"); }
  int32_t GetAlpha() const { return GetAttributeInt("alpha"); }
  std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner) override;
};

class CHwpxSlash : public CHwpxNode {
 public:
  // Kind 0 hh:slash, 1 hh:backSlash.
  explicit CHwpxSlash(int32_t kind) : CHwpxNode(kind ? "hh:backSlash" : "hh:slash"), slashKind_(kind) {}
  static std::unique_ptr<CHwpxSlash> CreateSlash(int32_t kind);
  void SetIsCrooked(bool v) { SetAttributeBool("isCrooked", v); }
  void SetIsCounter(bool v) { SetAttributeBool("isCounter", v); }
  bool GetIsCrooked() const { return GetAttributeBool("isCrooked"); }
  bool GetIsCounter() const { return GetAttributeBool("isCounter"); }
  std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner) override;

 private:
  int32_t slashKind_;
};

class CHwpxBorderFill : public CHwpxIdItem {
 public:
  explicit CHwpxBorderFill(int32_t id) : CHwpxIdItem("hh:borderFill", id) {}
  // The default element: no 3D, no shadow, centre line NONE, both slashes,
  // the four sides and the diagonal solid black 0.1 mm, no fill.
  static std::unique_ptr<CHwpxBorderFill> CreateBorderFill(int32_t id);

  void SetThreeD(bool v) { SetAttributeBool("threeD", v); }
  void SetShadow(bool v) { SetAttributeBool("shadow", v); }
  void SetCenterLine(uint32_t code) { SetAttributeUtf8("centerLine", LineKindName(code)); }
  void SetBreakCellSeparateLine(bool v) { SetAttributeBool("breakCellSeparateLine", v); }
  void SetSlash(std::shared_ptr<CHwpxNode> slash) { AddChild(std::move(slash), true); }
  void SetBackSlash(std::shared_ptr<CHwpxNode> slash) { AddChild(std::move(slash), true); }
  void SetLeftBorder(const BorderLine& line) { SetLine("hh:leftBorder", line); }
  void SetRightBorder(const BorderLine& line) { SetLine("hh:rightBorder", line); }
  void SetTopBorder(const BorderLine& line) { SetLine("hh:topBorder", line); }
  void SetBottomBorder(const BorderLine& line) { SetLine("hh:bottomBorder", line); }
  void SetDiagonal(const BorderLine& line) { SetLine("hh:diagonal", line); }
  // A new hc:fillBrush holding `brush` replaces the fill.
  void SetFillBrush(std::shared_ptr<CHwpxNode> brush);

  bool GetThreeD() const { return GetAttributeBool("threeD"); }
  bool GetShadow() const { return GetAttributeBool("shadow"); }
  bool GetBreakCellSeparateLine() const { return GetAttributeBool("breakCellSeparateLine"); }
  uint32_t GetCenterLine() const { return LineKindCode(GetAttributeString("centerLine")); }
  CHwpxNode* GetSlash() const { return FindChild("hh:slash"); }
  CHwpxNode* GetBackSlash() const { return FindChild("hh:backSlash"); }
  BorderLine GetLeftBorder() const { return GetLine("hh:leftBorder"); }
  BorderLine GetRightBorder() const { return GetLine("hh:rightBorder"); }
  BorderLine GetTopBorder() const { return GetLine("hh:topBorder"); }
  BorderLine GetBottomBorder() const { return GetLine("hh:bottomBorder"); }
  BorderLine GetDiagonal() const { return GetLine("hh:diagonal"); }
  CHwpxNode* GetWinBrush() const;

  std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner) override;

 private:
  void SetLine(const char* tag, const BorderLine& line);
  BorderLine GetLine(const char* tag) const;
};

class CHwpxBorderFills : public CHwpxItemList {
 public:
  CHwpxBorderFills() : CHwpxItemList("hh:borderFills", "hh:borderFill") {}
  static std::unique_ptr<CHwpxBorderFills> CreateDefaultBorderFills(IHwpxCloneOwner* owner);
  bool Add(std::shared_ptr<CHwpxNode> fill, IHwpxCloneOwner*) { return AddItem(std::move(fill)); }
  std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner) override;
};

}  // namespace hwpx_iterator
