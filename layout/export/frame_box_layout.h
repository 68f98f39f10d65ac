#pragma once

// CFrameBoxLayout: one line box of a writer text frame (or a piece of a
// line, or a table cell's text) laid out in writer units: the writer
// box's bounds, z-order and vertical flag, the line's extent and the space
// left after it, spacer paragraphs before children far from the previous
// one, and the children (word blocks and tables) handed to their
// exporters with the area still free. The layout is the paragraph
// exporters' owner: they take its new paragraphs and its rotation.

#include <cstdint>
#include <memory>

#include "layout/export/layout_target.h"
#include "layout/export/paragraph_owner.h"

class CExportBox;
class IBoxTarget;
class ITableCellTarget;
class IWriterParagraph;
struct CExportContext;

class CFrameBoxLayout final : public IParagraphOwner {
 public:
  CFrameBoxLayout(const CExportContext& context, std::shared_ptr<IBoxTarget> boxTarget,
                  std::shared_ptr<ITableCellTarget> cellTarget, const LayoutRect& area, bool fixedBox, bool noExtent);
  ~CFrameBoxLayout() override;
  CFrameBoxLayout(const CFrameBoxLayout&) = delete;
  CFrameBoxLayout& operator=(const CFrameBoxLayout&) = delete;

  // Places the box and walks the frame's children; false when the export
  // context has no target or there is neither a box nor a cell target.
  bool LayoutChildren(const CExportBox& frame);
  // Bounds, extent, trailing space, z-order and vertical flag of the box
  // target; the cell target's bounds.
  void PlaceBox(const CExportBox& frame);

  // The frame's rotation, kept by LayoutChildren.
  int32_t GetRotation() const override { return rotation_; }
  uint8_t GetVertical() const { return vertical_; }
  // A new paragraph of the box target, else of the cell target; nothing
  // without either.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;

  // Points a word-processing print sets the box's text below its top (a
  // table cell's top border), handed to the paragraph exporters.
  float printOffset = 0.0f;
  // The box is the first column of a band of several, for a writer whose
  // reader starts every column of a band below the space before of the
  // band's first paragraph (Word 97): the gap before the first child gets a
  // spacer paragraph whatever its size, so that the band's first paragraph
  // has no space before and each further column's own space before counts
  // from the band's top.
  bool leadSpacer = false;

 private:
  const CExportContext& context_;
  std::shared_ptr<IBoxTarget> boxTarget_;
  std::shared_ptr<ITableCellTarget> cellTarget_;
  LayoutRect box_;
  // The box's upper edge as placed (writer units).
  int32_t placedTop_ = 0;
  bool fixedBox_;
  bool noExtent_;
  int32_t rotation_ = 0;
  uint8_t vertical_ = 0;
};
