#pragma once

// Collecting a page's export boxes and giving them their stacking order:
// one frame box per text frame with a direction, word-run boxes for the
// raw lines of frames without one, picture, graphic and table boxes, and
// group boxes for what the layout grouped. Tables may join the page's
// main frame as paragraphs of their own. The stacking pass lifts word
// runs above the graphics they overlap and sends graphics and word runs
// that overlap text far behind it.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/box_builders.h"

class CLayoutPage;

using ExportBoxList = std::vector<std::shared_ptr<CExportBox>>;

// What graphics and word runs overlapping text are lowered by.
inline constexpr int32_t kBehindTextOffset = 0xF000000;

class CExportItemCollector {
 public:
  CExportItemCollector(uint8_t groupingFlag, const CLayoutPage* collectedPage)
      : grouping(groupingFlag), page(collectedPage) {}

  uint8_t grouping;
  // Group boxes by group index; indexes without a group stay empty.
  std::vector<std::shared_ptr<CGroupBox>> groups;
  const CLayoutPage* page;
};

// The frame box of a frame: a paragraph box per paragraph with words, and
// its loose lines (decorated), which go to their group when grouping is on
// and the line has a group number, else to the frame's loose lines.
std::shared_ptr<CFrameBox> BuildFrameBox(CExportItemCollector& collector, const CTextFrame& frame);
// One word-run box per raw line of a frame without direction; a line at an
// angle between the axes in several fonts (SplitSlantedLine) one per piece.
void BuildWordRunBoxes(CExportItemCollector& collector, ExportBoxList& boxes, const CTextFrame& frame);
// The pieces of a line of words at an angle between the axes that change
// font, size, style or colour along it, each a line of its own holding
// copies of its words: a word run takes one font. None for a line in one
// font throughout or holding any other word.
std::vector<std::shared_ptr<const CTextLine>> SplitSlantedLine(const CTextLine& line);
// Picture boxes for the page's picture elements whose fill and stroke
// alphas are both non-zero.
void CollectPictureBoxes(CExportItemCollector& collector, ExportBoxList& boxes, const CFrameBox* frame);
// Graphic boxes for the page's path elements of non-zero width and height.
void CollectGraphicBoxes(CExportItemCollector& collector, ExportBoxList& boxes, const CFrameBox* frame);
// Table boxes for the page's table grids; with a main frame each table
// first tries to join it.
void CollectTableBoxes(CExportItemCollector& collector, ExportBoxList& boxes, CFrameBox* mainFrame);

// Appends `box` to the group of `index`, made on first use.
void AddToGroup(CExportItemCollector& collector, int32_t index, std::shared_ptr<CExportBox> box);
// The group of `index`; null for a negative index or one above
// kMaxExportGroupIndex.
std::shared_ptr<CGroupBox> GetOrCreateGroup(CExportItemCollector& collector, int32_t index);

// Places a box (a table) into a frame: as a paragraph of its own when it
// meets no paragraph, inside the one paragraph it meets when that works;
// false when it overlaps two paragraphs or cannot be placed.
bool TryPlaceInFrame(CFrameBox& frame, const CLayoutPage* page, std::shared_ptr<CExportBox> box);
bool TryPlaceInParagraph(CExportBox& paragraph, const CLayoutPage* page, std::shared_ptr<CExportBox> box);
// A new paragraph (or line) holding only the box, added to the container.
void WrapAsParagraph(CFrameBox& frame, const CLayoutPage* page, std::shared_ptr<CExportBox> box);
void WrapAsLine(CExportBox& paragraph, const CLayoutPage* page, std::shared_ptr<CExportBox> box);

// Ascending z-order, equal z-orders in list order; empty entries last.
void SortByZOrder(ExportBoxList& boxes);

// Lifts word runs above the graphics they overlap, then lowers graphics
// and word runs that overlap text (every graphic and run without the text
// flag) by kBehindTextOffset.
void AssignStackingOrder(ExportBoxList& boxes, bool textFlag);
