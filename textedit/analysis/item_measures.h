#pragma once

// The measures that stages and rules compute from analysis items: bounds,
// texts, style merging, sizes, leaves and font-size statistics. Rectangles
// are in the block's frame. Nothing fails: empty input gives zero
// rectangles, 0 sizes, empty texts and empty references.

#include <memory>
#include <string>

#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/analysis/analysis_item.h"

namespace textedit::analysis {

class CItemGroup;
class CLineItem;
struct TextStyle;

// The first piece's frame box united with every further one.
CPdfiumRect UnionPieceBoxes(const CLineItem& item);
// The zero rectangle without pieces, else UnionPieceBoxes.
CPdfiumRect ComputeItemBounds(const CLineItem& item);
// The cached bounds when valid; otherwise recomputed and stored.
CPdfiumRect GetItemBounds(CLineItem* item);
// GetItemBounds of a line item; the rectangle of a wrapper item.
CPdfiumRect GetItemBounds(const std::shared_ptr<CAnalysisItem>& item);
// GetRect of the first item united with each further one.
CPdfiumRect UnionItemRects(const AnalysisItemList& items);
// The same from `start` on; 0 means the whole list, past the end gives the
// zero rectangle.
CPdfiumRect UnionItemRectsFrom(const AnalysisItemList& items, size_t start);

// The cached text when not empty, else the run elements' texts (or the
// pieces' texts) joined.
std::wstring GetItemText(const CLineItem& item);
std::wstring GetItemText(const std::shared_ptr<CAnalysisItem>& item);
// The joined text without looking at the cache.
std::wstring JoinItemText(const CLineItem& item);

// Merges another style into the item's: differing colours clear both
// colours, sizes more than 10 % apart give 0, differing fonts clear it.
void MergeTextStyle(CLineItem* item, const TextStyle& other);
// Appends the other item's pieces, merges its style and combines the
// kinds (a leader line stays one; a bare number becomes plain).
void AppendItemPieces(CLineItem* item, const CLineItem& other);
// The pieces with the smallest left and the largest right (the first of
// equal ones).
void FindExtremePieces(CLineItem* item);

// The size unit of the alignment and same-line rules.
float GetItemSize(const std::shared_ptr<CAnalysisItem>& item);
float GetItemSpaceWidth(const std::shared_ptr<CAnalysisItem>& item);
// The damped mean of the pieces' space widths: a width counts at least
// 0.7 times the running mean.
float GetMeanPieceWidth(const CLineItem& item);

// The item itself, or a wrapper's first (last) child; one level only.
std::shared_ptr<CAnalysisItem> GetFirstLeafItem(const std::shared_ptr<CAnalysisItem>& item);
std::shared_ptr<CAnalysisItem> GetLastLeafItem(const std::shared_ptr<CAnalysisItem>& item);

// The common size when set, else the most frequent cluster of the run
// elements' sizes (sizes within 10 % share a cluster).
float GetDominantFontSize(const std::shared_ptr<CAnalysisItem>& item);
// The width of the line's runs plus room for a word and a half at either
// end (0 without run elements).
float GetEdgeWordExtent(const std::shared_ptr<CAnalysisItem>& item);
// The mean height of the first leaves of the group's children.
float GetGroupMeanLineHeight(const std::shared_ptr<CItemGroup>& group);
// The mean of the first leaves' sizes; 0 as soon as one has none.
float GetGroupMeanFontSize(const std::shared_ptr<CItemGroup>& group);
// Each size is the first leaf's size when set, else -1; 1.0 when both are
// set, else 0.0.
float GetLeafFontSizes(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b,
                       float* sizeA, float* sizeB);

}  // namespace textedit::analysis
