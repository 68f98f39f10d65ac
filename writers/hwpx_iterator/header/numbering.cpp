/*
 * Builds the child nodes of footnote and endnote properties and the default numbering definitions.
 * Each note setter turns one info record into a fresh child node, and CreateNoteProperties calls
 * all five with default values. The numbering defaults nest: the list holds one numbering, which
 * holds one paragraph head. Ownership moves upward at each step, from the factory's unique pointer
 * into the parent.
 */
#include "writers/hwpx_iterator/header/numbering.h"

namespace hwpx_iterator {

// The attribute key is spelled supscript, unlike the field it is filled from.
void CHwpxNoteProperties::SetAutoNumFormat(const HwpxAutoNumFormatInfo& info) {
  auto node = std::make_shared<CHwpxNode>("hp:autoNumFormat");
  node->SetAttribute("type", info.type);
  node->SetAttributeBool("supscript", info.superscript);
  AddChild(std::move(node), true);
}

void CHwpxNoteProperties::SetNoteLine(const HwpxNoteLineInfo& info) {
  auto node = std::make_shared<CHwpxNode>("hp:noteLine");
  node->SetAttribute("type", info.type);
  node->SetAttributeInt("length", info.length);
  // The record holds whole millimetres in a byte; the cast gives SetWidthMm the float it works
  // with.
  node->SetWidthMm(static_cast<float>(info.width));
  node->SetAttributeColor("color", info.color);
  AddChild(std::move(node), true);
}

void CHwpxNoteProperties::SetNoteSpacing(const HwpxNoteSpacingInfo& info) {
  auto node = std::make_shared<CHwpxNode>("hp:noteSpacing");
  node->SetAttributeInt("betweenNotes", info.betweenNotes);
  node->SetAttributeInt("belowLine", info.belowLine);
  node->SetAttributeInt("aboveLine", info.aboveLine);
  AddChild(std::move(node), true);
}

void CHwpxNoteProperties::SetNoteNumbering(const HwpxNoteNumberingInfo& info) {
  auto node = std::make_shared<CHwpxNode>("hp:numbering");
  node->SetAttribute("type", info.type);
  node->SetAttributeInt("newNum", info.newNum);
  AddChild(std::move(node), true);
}

void CHwpxNoteProperties::SetNotePlacement(const HwpxNotePlacementInfo& info) {
  auto node = std::make_shared<CHwpxNode>("hp:placement");
  node->SetAttribute("place", info.place);
  node->SetAttributeBool("beneathText", info.beneathText);
  AddChild(std::move(node), true);
}

// The flag only picks the tag; footnotes and endnotes get the same defaults.
std::unique_ptr<CHwpxNoteProperties> CHwpxNoteProperties::CreateNoteProperties(bool isFootnote) {
  auto notes = std::make_unique<CHwpxNoteProperties>(isFootnote);
  notes->SetAutoNumFormat({L"DIGIT", true});
  // The values follow the member order of HwpxNoteLineInfo: length -1, type, width 4, then black.
  // Reordering the struct would change their meaning here.
  notes->SetNoteLine({-1, L"SOLID", 4, {0, 0, 0}});
  notes->SetNoteSpacing({0, 0, 0});
  notes->SetNoteNumbering({L"CONTINUOUS", 1});
  notes->SetNotePlacement({L"EACH_COLUMN", false});
  return notes;
}

// Describes a level 1 head counted in digits. It refers to character property 0, the id CHwpxHead
// gives to the first entry of an empty list, and sets no format text.
std::unique_ptr<CHwpxParaHead> CHwpxParaHead::CreateDefaultParaHead() {
  auto head = std::make_unique<CHwpxParaHead>();
  head->SetStart(0);
  head->SetLevel(1);
  head->SetAlign(L"LEFT");
  head->SetUseInstWidth(true);
  head->SetAutoIndent(false);
  head->SetWidthAdjust(0);
  head->SetTextOffsetType(L"PERCENT");
  head->SetTextOffset(0);
  head->SetNumFormat(L"DIGIT");
  head->SetCharPrIDRef(0);
  return head;
}

// Only one head is added, so the default covers level 1 alone.
std::unique_ptr<CHwpxNumbering> CHwpxNumbering::CreateDefaultNumbering(int32_t id) {
  auto numbering = std::make_unique<CHwpxNumbering>(id);
  numbering->AddParaHead(CHwpxParaHead::CreateDefaultParaHead());
  numbering->SetNumberingStart(0);
  return numbering;
}

// The single numbering gets id 1, not 0. The owner is not used, as nothing is cloned here.
std::unique_ptr<CHwpxNumberings> CHwpxNumberings::CreateDefaultNumberings(IHwpxCloneOwner*) {
  auto list = std::make_unique<CHwpxNumberings>();
  list->AddItem(CHwpxNumbering::CreateDefaultNumbering(1));
  return list;
}

}  // namespace hwpx_iterator
