#pragma once

// The container export boxes of text: frames (kind 0), paragraphs (1) and
// lines (2), whose source is their text frame and whose z-order is that of
// the item they were built for, and groups (7) of elements the layout
// grouped. Containers keep their children ordered along the frame's
// rotation; groups keep them in insertion order.

#include <memory>
#include <optional>
#include <vector>

#include "layout/export/export_box.h"
#include "platform/pdf/page/pdfium_color.h"

class CTextFrame;

class CContainerBox : public CExportBox {
 public:
  // Unites the device rectangle with the child's (taking the child's while
  // empty), when the box has a source; refreshes the order copies.
  void ExtendBounds(int32_t childZOrder, const CPdfiumRect& childDevice) override;
  // Inserts the child before the first child that the container's order
  // puts after it (equal keys keep insertion order), then ExtendBounds.
  void AddChild(std::shared_ptr<CExportBox> child) override;

  const CTextFrame* frame;
  uint8_t vertical = 0;

 protected:
  CContainerBox(ExportBoxKind kind, const CTextFrame* textFrame, int32_t z, const CLayoutPage* boxPage);

 private:
  // Set once a child's key compares with nothing: insertion then walks.
  bool unordered_ = false;
};

class CParagraphBox final : public CContainerBox {
 public:
  CParagraphBox(const CTextFrame* textFrame, int32_t z, const CLayoutPage* boxPage)
      : CContainerBox(ExportBoxKind::kParagraph, textFrame, z, boxPage) {}
};

class CLineBox final : public CContainerBox {
 public:
  // A line box without decoration: no colours, code 255, width 0.
  CLineBox(const CTextFrame* textFrame, int32_t z, const CLayoutPage* boxPage)
      : CContainerBox(ExportBoxKind::kLine, textFrame, z, boxPage) {}

  // True when the rule width is not 0 and the rule colour has a value;
  // the bytes are its RGB (0 when it has none, or when false).
  bool GetRuleColor(uint8_t* red, uint8_t* green, uint8_t* blue) const;
  // True when the fill colour has a value, converts to RGB and is not
  // white.
  bool GetFillColor(uint8_t* red, uint8_t* green, uint8_t* blue) const;
  bool HasDecoration() const;

  std::optional<CPdfiumColor> fillColor;
  std::optional<CPdfiumColor> ruleColor;
  uint32_t decorationCode = 255;
  float ruleWidth = 0.0f;
};

class CFrameBox final : public CContainerBox {
 public:
  CFrameBox(const CTextFrame* textFrame, int32_t z, const CLayoutPage* boxPage)
      : CContainerBox(ExportBoxKind::kFrame, textFrame, z, boxPage) {}

  // Appends without ordering and without changing the bounds.
  void AddLooseLine(std::shared_ptr<CLineBox> line) { looseLines.push_back(std::move(line)); }

  // Set on the page's main frame, which is written as one writer frame.
  uint8_t mainFrame = 0;
  // Lines of the frame outside every paragraph.
  std::vector<std::shared_ptr<CLineBox>> looseLines;
};

class CGroupBox final : public CExportBox {
 public:
  // An empty group with the rotation of the page's elements.
  explicit CGroupBox(const CLayoutPage* boxPage);
  // Z-order the larger of its own and the child's; rectangle the union.
  void ExtendBounds(int32_t childZOrder, const CPdfiumRect& childDevice) override;
  // Appends the child, then ExtendBounds.
  void AddChild(std::shared_ptr<CExportBox> child) override;
};

// The rectangle united with another, taking the other while it is empty.
void UniteDeviceRect(CPdfiumRect* rect, const CPdfiumRect& other);

// True when the line (or line piece) has word blocks and each of them is
// one line of the page.
bool HoldsSingleLines(const CExportBox& line);
