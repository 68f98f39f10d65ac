#pragma once

// The root of header.xml (hh:head) and its direct children: hh:beginNum,
// hh:refList with the seven reference lists, hh:compatibleDocument with
// hh:layoutCompatibility, hh:docOption with hh:linkinfo.

#include <cstdint>
#include <memory>

#include "writers/hwpx_iterator/model/hwpx_node.h"

namespace hwpx_iterator {

// The seven lists of a reference list, in the order the OWPML schema lists
// them (and the written header keeps).
enum class HwpxRefListKind {
  kFontFaces,
  kBorderFills,
  kCharProperties,
  kTabProperties,
  kNumberings,
  kParaProperties,
  kStyles,
};

class CHwpxBeginNum : public CHwpxNode {
 public:
  CHwpxBeginNum() : CHwpxNode("hh:beginNum") {}
  static std::unique_ptr<CHwpxBeginNum> CreateDefaultBeginNum(IHwpxCloneOwner* owner);
  void SetPage(int32_t v) { SetAttributeInt("page", v); }
  void SetFootnote(int32_t v) { SetAttributeInt("footnote", v); }
  void SetEndnote(int32_t v) { SetAttributeInt("endnote", v); }
  void SetPic(int32_t v) { SetAttributeInt("pic", v); }
  void SetTbl(int32_t v) { SetAttributeInt("tbl", v); }
  void SetEquation(int32_t v) { SetAttributeInt("equation", v); }
};

class CHwpxRefList : public CHwpxNode {
 public:
  CHwpxRefList() : CHwpxNode("hh:refList") {}
  // Numberings, styles and tab properties, each with its default entry.
  static std::unique_ptr<CHwpxRefList> CreateDefaultRefList(IHwpxCloneOwner* owner);
  // The list of `kind`, added empty when missing.
  CHwpxNode* GetList(HwpxRefListKind kind);
  bool AddToList(HwpxRefListKind kind, std::shared_ptr<CHwpxNode> element, IHwpxCloneOwner* owner);
  size_t CountItems(HwpxRefListKind kind) { return GetList(kind)->Children().size(); }
  // With an owner: a new reference list holding the copy of each of the
  // seven lists (missing ones made empty here first), in schema order.
  std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner) override;
};

class CHwpxCompatibleDocument : public CHwpxNode {
 public:
  CHwpxCompatibleDocument() : CHwpxNode("hh:compatibleDocument") {}
  static std::unique_ptr<CHwpxCompatibleDocument> CreateCompatibleDocument();
  void SetTargetProgram(const std::wstring& v) { SetAttribute("targetProgram", v); }
};

class CHwpxLayoutCompatibility : public CHwpxNode {
 public:
  CHwpxLayoutCompatibility() : CHwpxNode("hh:layoutCompatibility") {}
};

class CHwpxLinkInfo : public CHwpxNode {
 public:
  CHwpxLinkInfo() : CHwpxNode("hh:linkinfo") {}
  static std::unique_ptr<CHwpxLinkInfo> CreateLinkInfo();
  void SetPageInherit(bool v) { SetAttributeBool("pageInherit", v); }
  void SetFootnoteInherit(bool v) { SetAttributeBool("footnoteInherit", v); }
};

class CHwpxDocOption : public CHwpxNode {
 public:
  CHwpxDocOption() : CHwpxNode("hh:docOption") {}
  static std::unique_ptr<CHwpxDocOption> CreateDocOption();
};

class CHwpxHeadElement : public CHwpxNode {
 public:
  // hh:head with the ten namespace declarations and version 1.1.
  CHwpxHeadElement();
  void SetSecCnt(int32_t v) { SetAttributeInt("secCnt", v); }
  // The children of a head for writing: secCnt 1 when `packageMode`, then
  // begin numbers, a default reference list, compatibility and options.
  void FillHead(IHwpxCloneOwner* owner, bool packageMode);
  CHwpxBeginNum* GetBeginNum();
  CHwpxRefList* GetRefList();
  CHwpxCompatibleDocument* GetCompatibleDocument();
  CHwpxDocOption* GetDocOption();
};

// Registers the factory makers of every header element class.
void RegisterHwpxHeaderNodes();

}  // namespace hwpx_iterator
