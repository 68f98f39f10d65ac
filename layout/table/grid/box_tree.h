#pragma once

// CBoxTree: what a page's filled rectangles look like once painted, built
// during one collection walk: later fills hide earlier ones, a fill inside
// another is nested in it, adjacent fills of equal size join into bands,
// and the seam between two joined fills of different colours is a line of
// its own. Thin fills and lines lie on the boxes they cross.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "layout/table/grid/box_node.h"
#include "layout/table/grid/grid_box.h"
#include "layout/table/grid/grid_tolerances.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/page/pdfium_page_objects.h"

class CBoxTree {
 public:
  // An empty tree (only the root) reading `tolerances`, which must outlive
  // it.
  explicit CBoxTree(const CGridTolerances& tolerances);
  CBoxTree(const CBoxTree&) = delete;
  CBoxTree& operator=(const CBoxTree&) = delete;

  CBoxNode& Root() { return *root_; }
  const CBoxNode& Root() const { return *root_; }
  const CGridTolerances& Tolerances() const { return tolerances_; }

  // The tree's own id counter, for boxes below the top level and all
  // boxes of form-field mode.
  int32_t nextId = 0;
  // Nodes made and lines stored so far, against grid_limits' caps.
  size_t nodesMade = 0;
  size_t linesStored = 0;

 private:
  const CGridTolerances& tolerances_;
  std::unique_ptr<CBoxNode> root_;
};

// Results of AddPathToBoxTree.
enum BoxTreeStatus : int {
  kBoxTreeDone = 0,
  kBoxTreeNoPath = -1,
  kBoxTreeStroked = -2,
  kBoxTreeNotFilled = -3,
  kBoxTreeNoRectangle = -4,
  kBoxTreeNoNode = -6,
  kBoxTreeShortLine = -7,
};

// Puts the rectangles of a filled path (met at list position `position`
// under walk layer `layerIndex`) into the tree: thin ones as lines, others
// as boxes with id `id` (-1: the tree's next id).
int AddPathToBoxTree(CBoxTree& tree, const CPdfiumPathObject* path, PdfiumObjectPosition position,
                     const CPdfiumMatrix& walk, uint32_t layerIndex, int32_t id);
// Inserts a box below `node`: into the child that contains it, over the
// children it covers (they are destroyed), and merged with adjacent
// siblings.
int InsertBox(CBoxTree& tree, const CGridBox& box, const CPdfiumPathObject* path, CBoxNode* node, int32_t id);
// Inserts a line below `node`: the part over a child it crosses goes into
// that child, the rest stays; a line the colour of what it lies on is
// dropped.
int InsertHorizontalLine(CBoxTree& tree, const CSourcedRuling& line, const CPdfiumPathObject* path, CBoxNode* node);
int InsertVerticalLine(CBoxTree& tree, const CSourcedRuling& line, const CPdfiumPathObject* path, CBoxNode* node);
// Merges two boxes lying side by side or stacked with edges aligned into
// one group (returned, with both consumed), recording the seam between
// them; null (both untouched) when they do not merge.
std::unique_ptr<CBoxNode> MergeAdjacentBoxes(std::unique_ptr<CBoxNode>& a, std::unique_ptr<CBoxNode>& b,
                                             const CGridTolerances& tolerances);
// Destroys a node with its children and members.
void DestroyBoxNode(std::unique_ptr<CBoxNode> node);
