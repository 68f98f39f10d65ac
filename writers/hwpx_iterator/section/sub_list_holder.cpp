/*
 * Routes sub-list settings and paragraphs of an element into one hp:subList child. Both writers go
 * through GetSubList, so either may come first.
 */
#include "writers/hwpx_iterator/section/sub_list_holder.h"

namespace hwpx_iterator {

CHwpxNode* CHwpxSubListHolder::GetSubList() {
  if (CHwpxNode* found = FindChild("hp:subList")) return found;
  return AddChild(std::make_shared<CHwpxNode>("hp:subList"), true);
}

// Updates the existing list in place, so paragraphs already added stay.
void CHwpxSubListHolder::SetSubListInfo(const HwpxSubListInfo& info) {
  CHwpxNode* list = GetSubList();
  list->SetAttributeUtf8("textDirection", info.textDirection);
  list->SetAttributeUtf8("lineWrap", info.lineWrap);
  list->SetAttributeUtf8("vertAlign", info.vertAlign);
  list->SetAttributeLong("linkListIDRef", info.linkListIDRef);
  list->SetAttributeLong("linkListNextIDRef", info.linkListNextIDRef);
  list->SetAttributeInt("textWidth", info.textWidth);
  list->SetAttributeInt("textHeight", info.textHeight);
  list->SetAttributeBool("hasTextRef", info.hasTextRef);
  list->SetAttributeBool("hasNumRef", info.hasNumRef);
}

void CHwpxSubListHolder::AddParagraph(std::shared_ptr<CHwpxParagraph> paragraph, IHwpxCloneOwner*) {
  // Checked before GetSubList, so a null paragraph does not create an empty list.
  if (!paragraph) return;
  GetSubList()->AddChild(std::move(paragraph), false);
}

}  // namespace hwpx_iterator
