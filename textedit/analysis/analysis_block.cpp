/*
 * Sets up and empties the state of one text area and answers questions about its direction.
 * Initialising replaces the direction and context and drops old items, so a block can be used
 * again; clearing leaves the direction as it was.
 */
#include "textedit/analysis/analysis_block.h"

#include <cmath>

#include "textedit/analysis/block_context.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

namespace {
// Directions whose cross product is below this are parallel.
constexpr float kParallelTolerance = 1.1920929e-7f;
}  // namespace

void InitAnalysisBlock(AnalysisBlock* block, const BlockDirection& direction,
                       const std::shared_ptr<BlockContext>& context) {
  block->direction = direction;
  block->context = context;
  block->groups.clear();
  block->pieces.clear();
  block->lineItems.clear();
}

void ClearAnalysisBlock(AnalysisBlock* block) {
  block->groups.clear();
  block->pieces.clear();
  block->lineItems.clear();
  block->context.reset();
}

bool IsDirectionRotated(const AnalysisBlock* block) {
  if (block == nullptr) return false;
  const CPdfiumPoint& u = block->direction.xAxis;
  const CPdfiumPoint& v = block->direction.advance;
  // Opposite directions count as parallel: (1, 0) and (-1, 0) give 0, so not rotated. The negated
  // comparison makes a NaN product count as rotated.
  return !(std::fabs(u.x * v.y - u.y * v.x) < kParallelTolerance);
}

const BlockDirection& GetBlockDirection(const AnalysisBlock& block) { return block.direction; }

CPdfiumMatrix GetBlockTransform(const AnalysisBlock* block) {
  return block == nullptr ? CPdfiumMatrix() : block->direction.transform;
}

}  // namespace textedit::analysis
