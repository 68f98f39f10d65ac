/*
 * Builds an empty text frame whose margins are written out as zeros and whose sub-list starts at
 * the top, ready for a caller to add paragraphs.
 */
#include "writers/hwpx_iterator/section/draw_text.h"

namespace hwpx_iterator {

std::shared_ptr<CHwpxDrawText> CreateDrawText() {
  auto frame = std::make_shared<CHwpxDrawText>();
  auto margin = std::make_shared<CHwpxNode>("hp:textMargin");
  margin->SetAttributeInt("left", 0);
  margin->SetAttributeInt("right", 0);
  margin->SetAttributeInt("top", 0);
  margin->SetAttributeInt("bottom", 0);
  frame->AddChild(std::move(margin), true);
  HwpxSubListInfo info;
  info.vertAlign = "TOP";
  frame->SetSubListInfo(info);
  return frame;
}

}  // namespace hwpx_iterator
