#pragma once

// Stacking order of a page's objects while its text model is open: the
// targets of bringing objects to the front, sending them to the back and
// stepping them one place forward or backward past the next object they
// overlap, and the recorded move itself. The text objects of one block
// move as a unit, a step never leaves an object between the text objects
// of a block, and the blocks' decoration objects stay where they are.
//
// A list position is a node of the page's list in drawing order (the
// first is drawn at the back); null stands for past the last entry.
// Entries without an object are passed over.

#include <cstdint>
#include <vector>

#include "platform/pdf/page/pdfium_page_objects.h"

class CPdfiumPageObject;

namespace textedit {

class CBaseBlock;
class CTextEditPage;
class CUndoGroup;

// The position before which p's object goes when it steps once past the
// next object its box overlaps (touching boxes do not overlap): forward,
// the entry after the first later overlapping object (null when none, or
// when that object is the last); backward, the first earlier overlapping
// entry, else the list's first entry. Null for no list or position, or a
// position without object.
PdfiumObjectPosition FindNextOverlappingObject(const CPdfiumPageObjects* list, PdfiumObjectPosition p, bool forward);
// The first-drawn and the last-drawn entry holding a text object of the
// block; null when there is none or no block.
PdfiumObjectPosition FindBlockBottomObject(const CPdfiumPageObjects* list, const CBaseBlock* block);
PdfiumObjectPosition FindBlockTopObject(const CPdfiumPageObjects* list, const CBaseBlock* block);
// Keeps a stacking target out of the blocks of the model's page. A
// backward target (`fromEnd` clear) on a text object of a block becomes
// the block's first-drawn text object, so that the moved objects go
// below the whole block. A forward target (`fromEnd` set) that falls
// among a block's text objects, or right after one of them, becomes the
// entry after the block's last-drawn text object, so that the moved
// objects go in front of the whole block; a forward target on the
// block's first-drawn text object already lies below it and is kept.
// Any other target is returned unchanged.
PdfiumObjectPosition AdjustTargetToBlock(const CTextEditPage* model, PdfiumObjectPosition t, bool fromEnd);
// Every distinct text object named by a segment of the block, ordered by
// address.
std::vector<CPdfiumPageObject*> CollectBlockTextObjects(const CBaseBlock* block);
// The entries holding `objects`, from the last-drawn down. Both modes (1
// for moves to the front and forward, 0 for moves to the back and
// backward) give the objects' own entries, so that the move carries the
// objects themselves.
std::vector<PdfiumObjectPosition> CollectObjectPositions(std::vector<CPdfiumPageObject*> objects,
                                                         const CPdfiumPageObjects* list, int32_t mode);
// The objects of every decoration (line-pattern) entry of every block, in
// model order, duplicates kept.
std::vector<CPdfiumPageObject*> CollectLinePatternObjects(const CTextEditPage* model);
// True when `object` is one of the blocks' decoration objects.
bool IsLinePatternObject(const CTextEditPage* model, const CPdfiumPageObject* object);

// Moves the objects at `positions` (not empty) before `t` (to the front
// for null), recorded in `group`. Nothing is recorded when `t` is one of
// the positions or the objects already are the last entries of the list
// for a move to the front. *out (optional) receives the entry the host
// is told about: with a target, the first entry after it that does not
// move; else the first moved entry once the move is made. True when a
// move was recorded.
bool MovePageObjects(PdfiumObjectPosition t, const std::vector<PdfiumObjectPosition>& positions,
                     CPdfiumPageObjects* list, CUndoGroup* group, PdfiumObjectPosition* out);

// The stacking moves a host asks for.
enum class StackingMove { kToFront, kToBack, kForward, kBackward };

// Moves one object of the model's page; refuses (false) a decoration
// object of a block, an object not on the page, or no object.
bool MoveObjectInStack(const CTextEditPage* model, CPdfiumPageObject* object, StackingMove move, CUndoGroup* group,
                       PdfiumObjectPosition* out);
// Moves the text objects of a block as one; false when the block has
// none on the page or nothing moved.
bool MoveBlockInStack(const CTextEditPage* model, const CBaseBlock* block, StackingMove move, CUndoGroup* group,
                      PdfiumObjectPosition* out);

}  // namespace textedit
