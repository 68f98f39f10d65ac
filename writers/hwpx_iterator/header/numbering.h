/*
 * Declares node classes that write note properties and numbering definitions as attributes and
 * child nodes. Small records carry the note settings into the setters, which copy each field into
 * a new child. For numberings, paragraph heads go into a numbering and numberings into their list,
 * with shared pointers passing the ownership along.
 */
#pragma once

// Footnote and endnote properties (hp:footNotePr, hp:endNotePr) and the
// numbering definitions of the header (hh:numberings, hh:numbering,
// hh:paraHead).

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/model/hwpx_node.h"

namespace hwpx_iterator {

// These records are plain aggregates that CreateNoteProperties fills with brace lists, so the
// order of their members is part of how they are used.
struct HwpxAutoNumFormatInfo {
  std::wstring type;
  bool superscript = false;
};
struct HwpxNoteLineInfo {
  int32_t length = 0;
  std::wstring type;
  // Whole millimetres, so 0 to 255 and no fractions.
  uint8_t width = 0;
  HwpxColor color;
};
struct HwpxNoteSpacingInfo {
  int32_t betweenNotes = 0;
  int32_t belowLine = 0;
  int32_t aboveLine = 0;
};
struct HwpxNoteNumberingInfo {
  std::wstring type;
  // Sixteen bits wide, so at most 32767; it is widened when written as an attribute.
  int16_t newNum = 0;
};
struct HwpxNotePlacementInfo {
  std::wstring place;
  bool beneathText = false;
};

class CHwpxNoteProperties : public CHwpxNode {
 public:
  // The tag is fixed at construction, so one object cannot change between footnote and endnote.
  explicit CHwpxNoteProperties(bool isFootnote) : CHwpxNode(isFootnote ? "hp:footNotePr" : "hp:endNotePr") {}
  // Digits in superscript, a solid black 4 mm note line, no spacing,
  // continuous numbering from 1, placed in each column.
  static std::unique_ptr<CHwpxNoteProperties> CreateNoteProperties(bool isFootnote);
  // Each setter builds a child with its own tag and reads nothing set by the others.
  void SetAutoNumFormat(const HwpxAutoNumFormatInfo& info);
  void SetNoteLine(const HwpxNoteLineInfo& info);
  void SetNoteSpacing(const HwpxNoteSpacingInfo& info);
  void SetNoteNumbering(const HwpxNoteNumberingInfo& info);
  void SetNotePlacement(const HwpxNotePlacementInfo& info);
};

// A thin wrapper whose setters store one attribute each, with no range or keyword checks. A new
// object carries only its tag until they are called; CreateDefaultParaHead fills in the usual set.
class CHwpxParaHead : public CHwpxNode {
 public:
  CHwpxParaHead() : CHwpxNode("hh:paraHead") {}
  static std::unique_ptr<CHwpxParaHead> CreateDefaultParaHead();
  void SetStart(int32_t v) { SetAttributeInt("start", v); }
  void SetLevel(int32_t v) { SetAttributeInt("level", v); }
  void SetAlign(const std::wstring& v) { SetAttribute("align", v); }
  void SetUseInstWidth(bool v) { SetAttributeBool("useInstWidth", v); }
  void SetAutoIndent(bool v) { SetAttributeBool("autoIndent", v); }
  void SetWidthAdjust(int32_t v) { SetAttributeInt("widthAdjust", v); }
  void SetTextOffsetType(const std::wstring& v) { SetAttribute("textOffsetType", v); }
  void SetTextOffset(int32_t v) { SetAttributeInt("textOffset", v); }
  void SetNumFormat(const std::wstring& v) { SetAttribute("numFormat", v); }
  // Takes 64 bits to match the ids that CHwpxHead::GetCharPrId answers.
  void SetCharPrIDRef(int64_t v) { SetAttributeLong("charPrIDRef", v); }
  // Stored as the node's own text, not as an attribute like the other values.
  void SetFormatText(const std::wstring& v) { SetText(v); }
};

class CHwpxNumbering : public CHwpxIdItem {
 public:
  explicit CHwpxNumbering(int32_t id) : CHwpxIdItem("hh:numbering", id) {}
  static std::unique_ptr<CHwpxNumbering> CreateDefaultNumbering(int32_t id);
  // Shares ownership of the head and accepts any node, since its tag is not checked here.
  void AddParaHead(std::shared_ptr<CHwpxNode> head) { AddChild(std::move(head)); }
  void SetNumberingStart(int32_t v) { SetAttributeInt("start", v); }
};

class CHwpxNumberings : public CHwpxItemList {
 public:
  // The first tag is the list's own, the second that of the items it holds.
  CHwpxNumberings() : CHwpxItemList("hh:numberings", "hh:numbering") {}
  static std::unique_ptr<CHwpxNumberings> CreateDefaultNumberings(IHwpxCloneOwner* owner);
  // The owner is ignored and the node itself is handed on, not a clone. The answer is that of
  // AddItem, so a caller should test it before relying on the entry.
  bool AddNumbering(std::shared_ptr<CHwpxNode> numbering, IHwpxCloneOwner*) {
    return AddItem(std::move(numbering));
  }
};

}  // namespace hwpx_iterator
