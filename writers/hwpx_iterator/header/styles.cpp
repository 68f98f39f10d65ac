/*
 * Builds the default style, tab item and tab definition, and the one-item lists that hold them.
 * Each list factory creates its list and puts in a single item from the item factory, ignoring the
 * owner argument.
 */
#include "writers/hwpx_iterator/header/styles.h"

namespace hwpx_iterator {

std::unique_ptr<CHwpxStyle> CHwpxStyle::CreateDefaultStyle(int32_t id) {
  auto style = std::make_unique<CHwpxStyle>(id);
  style->SetType(L"PARA");
  style->SetName(L"Normal");
  style->SetEngName(L"Normal");
  // Paragraph properties 0 is the id that CreateDefaultParaProperties gives its only item.
  style->SetParaPrIDRef(0);
  style->SetCharPrIDRef(0);
  // In the default list the style itself has id 0, so it names itself as the next style.
  style->SetNextStyleIDRef(0);
  style->SetLangID(0);
  style->SetLockForm(false);
  return style;
}

std::unique_ptr<CHwpxStyles> CHwpxStyles::CreateDefaultStyles(IHwpxCloneOwner*) {
  auto list = std::make_unique<CHwpxStyles>();
  list->AddItem(CHwpxStyle::CreateDefaultStyle(0));
  return list;
}

std::unique_ptr<CHwpxTabItem> CHwpxTabItem::CreateDefaultTabItem() {
  auto item = std::make_unique<CHwpxTabItem>();
  item->SetLeader(L"NONE");
  item->SetType(L"LEFT");
  item->SetPos(0);
  return item;
}

std::unique_ptr<CHwpxTabPr> CHwpxTabPr::CreateDefaultTabPr(int32_t id) {
  auto tab = std::make_unique<CHwpxTabPr>(id);
  // The definition starts with one tab item: LEFT, at position 0, with leader NONE.
  tab->AddTabItem(CHwpxTabItem::CreateDefaultTabItem());
  tab->SetAutoTabLeft(true);
  tab->SetAutoTabRight(false);
  return tab;
}

std::unique_ptr<CHwpxTabProperties> CHwpxTabProperties::CreateDefaultTabProperties(IHwpxCloneOwner*) {
  auto list = std::make_unique<CHwpxTabProperties>();
  list->AddItem(CHwpxTabPr::CreateDefaultTabPr(1));
  return list;
}

}  // namespace hwpx_iterator
