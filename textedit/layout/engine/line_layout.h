#pragma once

// Measuring lines in the frame of their block's direction (bounds cached
// on the line, character pitch, largest size, content-order value), the
// line edits made through commands, the walk of the per-run operations
// over a range of a line, and the characters a space item stands for.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumPageObjects;

namespace textedit {

class CEditLine;
class CEditParagraph;
class CTextEditPage;
class CTextRun;
class CUndoGroup;
struct CScaleRecord;

// The truncating mean of a wrapping 32-bit sum over `count` members: the
// sum sign-extended and divided as unsigned 64-bit numbers, its low 32
// bits kept; 0 for no members.
int32_t TruncatingMean(uint32_t sum, size_t count);

// The line's bounds under `m`, measured from its items (or, with
// `useEntries`, from its text-object entries while it has no items),
// without the cache.
CPdfiumRect MeasureLineBounds(CEditLine* line, const CPdfiumMatrix& m, bool useEntries = false);
// The scale record the line's measures use, seeded from its page model.
void SeedLineScale(const CEditLine* line, CScaleRecord* scale);
// The cached bounds when valid, else measured under `m` and cached.
CPdfiumRect GetLineBoundsInFrame(CEditLine* line, const CPdfiumMatrix& m);
// The same in the line's own frame (the identity for a line without
// owner); measured from items only.
CPdfiumRect GetElementBounds(CEditLine* line);
CPdfiumRect ComputeLineBounds(CEditLine* line);
// The frame of the line's direction; the identity for a detached line.
CPdfiumMatrix GetLineFrame(const CEditLine* line);
float GetLineCharPitch(const CEditLine* line);
float GetLineMaxFontSize(const CEditLine* line);
int32_t GetLineOrderValue(const CEditLine* line);
// True when the line has items and its cache does not hold its first
// item's page box.
bool IsLineBoundsStale(const CEditLine* line);
bool IsLineValueNegative(const CEditLine* line);
bool IsLineValuePositive(const CEditLine* line);
CTextEditPage* GetLineModel(const CEditLine* line);
CPdfiumPageObjects* GetLineModelPage(const CEditLine* line);
bool IsLineVertical(const CEditLine* line);

// Line edits, recorded in `group`.
void SetLineSpacing(CEditLine* line, CUndoGroup* group, float spaceBefore, float offsetToNext);
void SetLineOwner(CEditLine* line, CEditParagraph* paragraph, CUndoGroup* group);
void UpdateLineBounds(CEditLine* line, CUndoGroup* group);
void TransformLineRuns(CEditLine* line, const CPdfiumMatrix& pageMatrix, const CPdfiumMatrix& frameMatrix,
                       CUndoGroup* group);
void TransformLine(CEditLine* line, const CPdfiumMatrix& pageMatrix, CUndoGroup* group);
// Deletes every item, last to first, with their characters.
void DeleteLineItems(CEditLine* line, CUndoGroup* group);

// A per-run operation: (item, first character, last character or -1,
// group, line, item index).
using RunOperation = std::function<void(CTextRun*, int32_t, int32_t, CUndoGroup*, CEditLine*, int32_t)>;
// Calls `operation` on every item of the range from (firstItem,
// firstChar) to (lastItem, lastChar), last item first; lastItem
// 0xFFFFFFFF means the line's last item.
void ForEachRunInRange(CEditLine* line, CUndoGroup* group, uint32_t firstItem, int32_t firstChar, uint32_t lastItem,
                       int32_t lastChar, const RunOperation& operation);
// Deletes the characters of the range, item by item.
void ApplyRunOperation(CEditLine* line, CUndoGroup* group, uint32_t firstItem, int32_t firstChar,
                       uint32_t lastItem, int32_t lastChar);

// The nearest word with text before item `itemIndex` (before = true), or
// else after it; null when there is none.
const CTextRun* FindNeighbourRun(const CEditLine* line, int32_t itemIndex, bool* before, int32_t* neighbourIndex);
// The characters an item counts as: 0 for a word; for a space item 1 in
// a justified paragraph or without neighbour, else its width in spaces
// of the neighbour word.
int32_t GetNonTextItemCharCount(const CEditLine* line, const CTextRun* item, int32_t itemIndex);
// The page point where character `index` of `count` of a space item
// starts.
CPdfiumPoint GetSpaceCharPoint(const CEditLine* line, const CTextRun* item, int32_t count, int32_t index);

}  // namespace textedit
