#pragma once

// One text area under analysis: its direction, its context, the pieces that
// come in, the line items of the first stage and the groups that go out.

#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "textedit/analysis/analysis_item.h"

namespace textedit::analysis {

struct BlockContext;
class CItemGroup;
class CTextPiece;

// The base-line direction of the area: the text-space x axis and the
// reading direction (the two vectors the rotation test compares), the up
// direction, and the frame transform the layout pass derived from them
// (page space to a frame whose x axis runs along the line).
struct BlockDirection {
  CPdfiumPoint xAxis;
  CPdfiumPoint advance;
  CPdfiumPoint yAxis;
  CPdfiumMatrix transform;
};

struct AnalysisBlock {
  BlockDirection direction;
  std::shared_ptr<BlockContext> context;
  std::vector<std::shared_ptr<CItemGroup>> groups;
  std::vector<std::shared_ptr<CTextPiece>> pieces;
  AnalysisItemList lineItems;
};

// Copies the direction, keeps the context and empties every list.
void InitAnalysisBlock(AnalysisBlock* block, const BlockDirection& direction,
                       const std::shared_ptr<BlockContext>& context);
// Releases the lists and the context.
void ClearAnalysisBlock(AnalysisBlock* block);
// True when the x axis and the reading direction are not parallel.
bool IsDirectionRotated(const AnalysisBlock* block);
const BlockDirection& GetBlockDirection(const AnalysisBlock& block);
// The frame transform; the identity for a missing block.
CPdfiumMatrix GetBlockTransform(const AnalysisBlock* block);

}  // namespace textedit::analysis
