#pragma once

// CHwpxSubListHolder: an element that keeps its paragraphs in an
// hp:subList child (table cells and text frames).

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/section/paragraph.h"

namespace hwpx_iterator {

struct HwpxSubListInfo {
  std::string textDirection = "HORIZONTAL";
  std::string lineWrap = "BREAK";
  std::string vertAlign = "TOP";
  int64_t linkListIDRef = 0;
  int64_t linkListNextIDRef = 0;
  int32_t textWidth = 0;
  int32_t textHeight = 0;
  bool hasTextRef = false;
  bool hasNumRef = false;
};

class CHwpxSubListHolder : public CHwpxParaList {
 public:
  explicit CHwpxSubListHolder(std::string tag) : CHwpxParaList(std::move(tag)) {}

  // The first hp:subList child, added when there is none.
  CHwpxNode* GetSubList();
  void SetSubListInfo(const HwpxSubListInfo& info);
  // Appends `paragraph` inside the hp:subList.
  void AddParagraph(std::shared_ptr<CHwpxParagraph> paragraph, IHwpxCloneOwner* owner) override;
  void SetEditable(bool editable) { SetAttributeBool("editable", editable); }
};

}  // namespace hwpx_iterator
