#pragma once

// The body of a section file: the section root hs:sec, paragraphs (hp:p),
// their runs (hp:run) and what a run holds. A paragraph keeps its current
// run and current control; all content goes into the current run until
// StartRun begins another.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/model/hwpx_node.h"
#include "writers/hwpx_iterator/section/hyperlink_field.h"

namespace hwpx_iterator {

class CHwpxSecPr;
struct HwpxColumnDef;

struct HwpxLineSeg {
  uint32_t textpos = 0;
  int32_t vertpos = 0;
  int32_t vertsize = 0;
  int32_t textheight = 0;
  int32_t baseline = 0;
  int32_t spacing = 0;
  int32_t horzpos = 0;
  int32_t horzsize = 0;
  uint32_t flags = 0;
};

// Flags: bit 0 highlight, bit 1 hyperlink.
struct HwpxTextStyle {
  HwpxColor highlight;
  HwpxLinkInfo link;
  uint32_t flags = 0;
};

class CHwpxParagraph : public CHwpxIdItem {
 public:
  explicit CHwpxParagraph(int64_t id) : CHwpxIdItem("hp:p", static_cast<int32_t>(id)) {}

  void SetParaPrIDRef(int64_t v) { SetAttributeLong("paraPrIDRef", v); }
  void SetStyleIDRef(int64_t v) { SetAttributeLong("styleIDRef", v); }
  void SetPageBreak(bool b) { SetAttributeBool("pageBreak", b); }
  void SetColumnBreak(bool b) { SetAttributeBool("columnBreak", b); }
  int64_t GetParaPrIDRef() const { return GetAttributeLong("paraPrIDRef"); }

  CHwpxNode* StartRun();
  CHwpxNode* EnsureRun();
  void SetRunCharPrIDRef(int64_t v);
  CHwpxNode* NewControl();
  CHwpxNode* EnsureControl();
  CHwpxNode* CurrentRun() const { return run_; }
  CHwpxNode* CurrentControl() const { return control_; }

  CHwpxNode* AddText(const std::wstring& text);
  // A text with its highlight marks and, for an active link, a hyperlink
  // field around it numbered from `counters` (no field without counters).
  CHwpxNode* AddStyledText(const std::wstring& text, const HwpxTextStyle& style, HwpxFieldCounters* counters);
  void AddMarkpenBegin(CHwpxNode* t, const HwpxTextStyle& style);
  void AddMarkpenEnd(CHwpxNode* t);
  void AddLineBreak();
  void AddSecPr(std::shared_ptr<CHwpxSecPr> secPr);
  void AddColumnProperties(const HwpxColumnDef& columns);
  void AddPicture(std::shared_ptr<CHwpxNode> pic);
  void AddShapeObject(std::shared_ptr<CHwpxNode> obj);
  void AddTable(std::shared_ptr<CHwpxNode> tbl);
  void AddBookmark(const std::wstring& name);
  void AddHyperlinkBegin(CHwpxNode* t, const HwpxLinkInfo& link, HwpxFieldCounters* counters);
  void AddHyperlinkEnd(CHwpxNode* t, const HwpxLinkInfo& link, HwpxFieldCounters* counters);

  CHwpxNode* EnsureLineSegArray();
  void AddLineSeg(const HwpxLineSeg& seg);

 private:
  CHwpxNode* lineSegArray_ = nullptr;
  CHwpxNode* run_ = nullptr;
  CHwpxNode* control_ = nullptr;
};

// A new paragraph with paraPrIDRef 0, styleIDRef 0, no page or column break.
std::unique_ptr<CHwpxParagraph> CreateHwpxParagraph(int64_t id);

// An element whose children are paragraphs.
class CHwpxParaList : public CHwpxNode {
 public:
  explicit CHwpxParaList(std::string tag) : CHwpxNode(std::move(tag)) {}
  // Appends `paragraph`; null is ignored. The owner argument is not read.
  virtual void AddParagraph(std::shared_ptr<CHwpxParagraph> paragraph, IHwpxCloneOwner* owner);
  CHwpxParagraph* AddNewParagraph(IHwpxCloneOwner* owner);
};

// hs:sec with the ten OWPML namespace declarations.
class CHwpxSection : public CHwpxParaList {
 public:
  CHwpxSection();
};

std::unique_ptr<CHwpxSection> CreateHwpxSection();

// The last child of `node` tagged `tag`, or null.
CHwpxNode* FindLastChild(const CHwpxNode* node, const std::string& tag);

}  // namespace hwpx_iterator
