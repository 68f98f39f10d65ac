/*
 * Declares thin typed layers over the generic node classes for styles and tabs. Each setter stores
 * its value directly as an attribute, so the objects hold no data of their own. Items are created,
 * filled through the setters and then handed to their list, or for a tab item to its hh:tabPr.
 */
#pragma once

// Styles (hh:styles, hh:style) and tab properties (hh:tabProperties,
// hh:tabPr, hh:tabItem) of the header. Neither list has a typed copy: both
// copy through XML.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/model/hwpx_node.h"

namespace hwpx_iterator {

// Has setters only. The type is free text, and the three references are plain numbers that aren't
// checked against the lists they point into.
class CHwpxStyle : public CHwpxIdItem {
 public:
  explicit CHwpxStyle(int32_t id) : CHwpxIdItem("hh:style", id) {}
  // The "Normal" paragraph style.
  static std::unique_ptr<CHwpxStyle> CreateDefaultStyle(int32_t id);
  void SetType(const std::wstring& v) { SetAttribute("type", v); }
  void SetName(const std::wstring& v) { SetAttribute("name", v); }
  void SetEngName(const std::wstring& v) { SetAttribute("engName", v); }
  void SetParaPrIDRef(int64_t v) { SetAttributeLong("paraPrIDRef", v); }
  void SetCharPrIDRef(int64_t v) { SetAttributeLong("charPrIDRef", v); }
  void SetNextStyleIDRef(int64_t v) { SetAttributeLong("nextStyleIDRef", v); }
  void SetLangID(int64_t v) { SetAttributeLong("langID", v); }
  void SetLockForm(bool v) { SetAttributeBool("lockForm", v); }
};

class CHwpxStyles : public CHwpxItemList {
 public:
  // The first tag is the list's own element, the second the element of its items.
  CHwpxStyles() : CHwpxItemList("hh:styles", "hh:style") {}
  static std::unique_ptr<CHwpxStyles> CreateDefaultStyles(IHwpxCloneOwner* owner);
  // Takes any node by shared pointer, ignores the owner and returns what AddItem returns.
  bool AddStyle(std::shared_ptr<CHwpxNode> style, IHwpxCloneOwner*) { return AddItem(std::move(style)); }
};

// Derives from the plain node, not from CHwpxIdItem, so unlike a style or hh:tabPr it is built
// without an id.
class CHwpxTabItem : public CHwpxNode {
 public:
  CHwpxTabItem() : CHwpxNode("hh:tabItem") {}
  static std::unique_ptr<CHwpxTabItem> CreateDefaultTabItem();
  void SetLeader(const std::wstring& v) { SetAttribute("leader", v); }
  void SetType(const std::wstring& v) { SetAttribute("type", v); }
  void SetPos(int32_t v) { SetAttributeInt("pos", v); }
};

class CHwpxTabPr : public CHwpxIdItem {
 public:
  explicit CHwpxTabPr(int32_t id) : CHwpxIdItem("hh:tabPr", id) {}
  static std::unique_ptr<CHwpxTabPr> CreateDefaultTabPr(int32_t id);
  void SetAutoTabLeft(bool v) { SetAttributeBool("autoTabLeft", v); }
  void SetAutoTabRight(bool v) { SetAttributeBool("autoTabRight", v); }
  // Uses AddChild because hh:tabPr is an item with children, not a CHwpxItemList.
  void AddTabItem(std::shared_ptr<CHwpxNode> item) { AddChild(std::move(item)); }
};

class CHwpxTabProperties : public CHwpxItemList {
 public:
  CHwpxTabProperties() : CHwpxItemList("hh:tabProperties", "hh:tabPr") {}
  static std::unique_ptr<CHwpxTabProperties> CreateDefaultTabProperties(IHwpxCloneOwner* owner);
  bool AddTabPr(std::shared_ptr<CHwpxNode> tabPr, IHwpxCloneOwner*) { return AddItem(std::move(tabPr)); }
};

}  // namespace hwpx_iterator
