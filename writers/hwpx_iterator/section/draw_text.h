#pragma once

// CHwpxDrawText: the text frame (hp:drawText) a drawing object holds: its
// margins and the paragraphs of its sub-list.

#include <memory>

#include "writers/hwpx_iterator/section/sub_list_holder.h"

namespace hwpx_iterator {

class CHwpxDrawText : public CHwpxSubListHolder {
 public:
  CHwpxDrawText() : CHwpxSubListHolder("hp:drawText") {}
  void SetLastWidth(int32_t width) { SetAttributeInt("lastWidth", width); }
};

// A frame with zero hp:textMargin and a horizontal, top-aligned sub-list.
std::shared_ptr<CHwpxDrawText> CreateDrawText();

}  // namespace hwpx_iterator
