#pragma once

// The leaf export boxes: a word block (kind 3, a paragraph of the text
// tree), a table (4), a picture (5), a graphic (6) and a word run (8, one
// raw line of a frame without direction). Each takes its rectangles,
// z-order and rotation from its source at construction and again on
// Refresh.

#include <memory>

#include "layout/export/export_box.h"

class CPathElement;
class CTableGrid;
class CTextLine;
class CTextParagraph;

class CLeafBox : public CExportBox {
 public:
  // Recomputes rotation, rectangles and z-order from the source.
  virtual void Refresh() = 0;

 protected:
  using CExportBox::CExportBox;
  // Source rectangle, device rectangle, order copies and z-order from an
  // element.
  void TakeElementGeometry(const CPageElement& element);
};

class CWordBox final : public CLeafBox {
 public:
  CWordBox(const CTextParagraph* block, const CTextFrame* textFrame, const CLayoutPage* boxPage);
  void Refresh() override;
  int32_t ComputeRotation() const override;

  // The block of lines the box stands for.
  const CTextParagraph* word;
  // The frame whose rotation the box follows.
  const CTextFrame* frame;
};

// A line of a frame without direction. A line of words at an angle
// between the axes takes as its device rectangle the box of its text
// before the turn: as long as the text along its baseline and as high
// across it, centred where the text's centre lies on the device, so that
// turning it about its centre by ComputeRotation lays it over the source.
class CWordRunBox final : public CLeafBox {
 public:
  CWordRunBox(const CTextLine* textLine, const CTextFrame* textFrame, const CLayoutPage* boxPage);
  // A box of a line of the box's own (a piece of a frame's line).
  CWordRunBox(std::shared_ptr<const CTextLine> ownLine, const CTextFrame* textFrame, const CLayoutPage* boxPage);
  void Refresh() override;
  int32_t ComputeRotation() const override;

  const CTextLine* line;
  const CTextFrame* frame;

 private:
  std::shared_ptr<const CTextLine> ownLine_;
  // Whether the line lies between the axes, and its turn on the device
  // (clockwise degrees, 0..359, from its words' own angle).
  bool slanted_ = false;
  int32_t slantRotation_ = 0;
};

class CPictureBox final : public CLeafBox {
 public:
  CPictureBox(const CPageElement* picture, const CLayoutPage* boxPage);
  void Refresh() override;

  const CPageElement* element;
};

class CGraphicBox final : public CLeafBox {
 public:
  CGraphicBox(const CPathElement* pathElement, const CLayoutPage* boxPage);
  void Refresh() override;

  const CPathElement* path;
};

class CTableBox final : public CLeafBox {
 public:
  CTableBox(CTableGrid* table, const CLayoutPage* boxPage);
  // Source rectangle from the first to the last column and row edge of
  // the source grid (all zero with fewer than two of either); z-order the
  // largest order number of the cells' text frames, not below 0. A table
  // without source grid keeps everything at zero.
  void Refresh() override;

  CTableGrid* grid;
};

// The rectangle of a table grid's source grid in page space: first to
// last column edge and row edge; all zero with fewer than two edges in a
// direction or without source grid.
CPdfiumRect TableGridRect(const CTableGrid& grid);
