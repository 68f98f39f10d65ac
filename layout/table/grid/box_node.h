#pragma once

// CBoxNode: one node of a box tree: a filled box, a group of adjacent
// boxes merged into a band, or the root that stands for the page; with
// the boxes painted inside it (children), a group's merged boxes
// (members) and the lines that lie on it. CSourcedRuling is such a line
// with the page object that drew it.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/table/grid/ruling_line.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumPathObject;

enum BoxNodeFlags : uint32_t {
  kBoxRoot = 1,
  kBoxGroup = 2,          // made by merging adjacent boxes
  kBoxMixedColours = 4,   // a group whose members differ in colour
  kBoxSameAsParent = 8,   // the colour of what it lies on: its outline is not visible
};

struct CSourcedRuling {
  CRulingLine line;
  CRulingSource source;
};

struct CBoxNode {
  CBoxNode() = default;
  CBoxNode(const CBoxNode&) = delete;
  CBoxNode& operator=(const CBoxNode&) = delete;
  // Destroys the subtree without recursing, however deep it is.
  ~CBoxNode();

  // Painting order among siblings: a larger id was painted later.
  int32_t id = -1;
  // Fill colour 0xRRGGBB.
  uint32_t colour = 0xFFFFFF;
  uint32_t flags = 0;
  CPdfiumRect rect;
  uint32_t extra = 0;
  // The filled path; null for a group and the root.
  const CPdfiumPathObject* source = nullptr;
  CBoxNode* parent = nullptr;
  std::vector<std::unique_ptr<CBoxNode>> children;
  std::vector<std::unique_ptr<CBoxNode>> members;
  std::vector<CSourcedRuling> horizontalLines;
  std::vector<CSourcedRuling> verticalLines;

  bool Has(uint32_t flag) const { return (flags & flag) != 0; }
};
