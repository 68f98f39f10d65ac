#pragma once

// The region treatment of the block analyzer: table cells and rectangle
// regions take the pieces inside them into blocks of their own, which run
// through the pipeline; their groups move into the enclosing block, and
// the areas are recorded as separator boxes of the block's context. A
// rectangle region that frames a single line goes back to the flow.

#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/analysis/analysis_region.h"

namespace textedit::analysis {

struct AnalysisBlock;
struct BlockContext;
class CBlockAnalyzer;
class CTextPiece;

// Regions beyond this many are narrowed first by one extraction against
// their union; at this many and more no region goes back to the flow.
inline constexpr size_t kManyRectRegions = 200;

bool AssignTableRegions(CBlockAnalyzer* analyzer, const std::shared_ptr<AnalysisBlock>& block);
bool AssignRectRegions(CBlockAnalyzer* analyzer, const std::shared_ptr<AnalysisBlock>& block);
bool AnalyzeRegion(CBlockAnalyzer* analyzer, const std::shared_ptr<AnalysisBlock>& block,
                   const std::shared_ptr<CAnalysisRegion>& region);
bool ExtractRegionPieces(const CPdfiumRect& rect, CBlockAnalyzer* analyzer, const std::shared_ptr<AnalysisBlock>& block,
                         const std::shared_ptr<CAnalysisRegion>& region);
bool AnalyzeRegionBlock(CBlockAnalyzer* analyzer, const std::shared_ptr<CAnalysisRegion>& region,
                        const std::shared_ptr<AnalysisBlock>& block);
// False for a region block holding a single line that fills more than 90 %
// of the region's width and 60 % of its height.
bool IsSeparateRegion(const CPdfiumRect& rect, const AnalysisBlock& regionBlock, const CPdfiumMatrix& transform);
// Appends the rectangle, in the block's frame, to the context's first box
// list.
void AddRegionBox(const std::shared_ptr<AnalysisBlock>& block, int32_t kind, const CPdfiumRect& rect);
// A copy of the context whose first box list keeps only the kind-0 boxes.
std::shared_ptr<BlockContext> CopyBlockContext(const std::shared_ptr<AnalysisBlock>& block);
void MoveBlockResults(AnalysisBlock* source, AnalysisBlock* target, bool clearPieces);
// Whether a comes before b: greater order key, inner before outer, then
// smaller top, right, height and width.
bool CompareRegions(const std::shared_ptr<CAnalysisRegion>& a, const std::shared_ptr<CAnalysisRegion>& b);
// Orders the list by CompareRegions with an insertion sort, which stays in
// the list and ends whatever the comparisons answer (they do not form a
// strict weak order for every set of rectangles).
void SortRegions(std::vector<std::shared_ptr<CAnalysisRegion>>* regions);
void SortPiecesByOrder(std::vector<std::shared_ptr<CTextPiece>>* pieces);

}  // namespace textedit::analysis
