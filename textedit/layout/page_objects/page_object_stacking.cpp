/*
 * Changes the drawing order of a page's objects by moving entries of its object list, where the
 * head lies at the back and the tail in front. A move first finds a target entry before which the
 * objects are to stand, with null meaning the end. Steps forward or backward take the target from
 * the nearest entry with an overlapping box, and for a lone object it is then shifted out of any
 * text block it would split. Both kinds of move end in MovePageObjects, which turns down a target
 * among the moved entries and records the command.
 */
#include "textedit/layout/page_objects/page_object_stacking.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "pdf/model/move_page_objects_command.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {

namespace {

using Objects = std::vector<CPdfiumPageObject*>;

// Works only on a list sorted with std::less on the pointers; a null object is never found.
bool Holds(const Objects& sorted, const CPdfiumPageObject* object) {
  return object && std::binary_search(sorted.begin(), sorted.end(), object, std::less<const CPdfiumPageObject*>());
}

// The comparisons are strict, so boxes that only share an edge do not overlap: spans 0 to 10 and
// 10 to 20 give left 10 and right 10. A box without width or height overlaps nothing.
bool Overlap(CPdfiumRect a, CPdfiumRect b) {
  a.Normalize();
  b.Normalize();
  const float left = std::max(a.left, b.left);
  const float right = std::min(a.right, b.right);
  const float bottom = std::max(a.bottom, b.bottom);
  const float top = std::min(a.top, b.top);
  return left < right && bottom < top;
}

// Calls `visit` with every segment object of the block until it answers
// false.
template <typename Visit>
bool VisitBlockObjects(const CBaseBlock* block, Visit visit) {
  for (const auto& paragraph : block->paragraphs) {
    for (const auto& line : paragraph->lines) {
      for (const auto& item : line->items) {
        for (const CTextRunSegment& segment : item->Segments()) {
          if (segment.entry.object && !visit(segment.entry.object)) return false;
        }
      }
    }
  }
  return true;
}

// The first block of the model, directions and blocks in order, with a
// segment naming `object`; null for none or an object that is not text.
const CBaseBlock* BlockOfObject(const CTextEditPage* model, const CPdfiumPageObject* object) {
  if (!model || !object || !object->IsText()) return nullptr;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      // The visitor answers false at the match, so a walk cut short means the block names the
      // object.
      const bool found = !VisitBlockObjects(block.get(), [&](const CPdfiumPageObject* o) { return o != object; });
      if (found) return block.get();
    }
  }
  return nullptr;
}

PdfiumObjectPosition FirstHolding(const CPdfiumPageObjects* list, const Objects& sorted, bool fromEnd) {
  if (!list || sorted.empty()) return nullptr;
  for (PdfiumObjectPosition p = fromEnd ? list->GetTailPosition() : list->GetHeadPosition(); p;
       p = fromEnd ? p->prev : p->next) {
    const CPdfiumPageObject* object = p->object;
    if (object && object->IsText() && Holds(sorted, object)) return p;
  }
  return nullptr;
}

// One forward adjustment (see AdjustTargetToBlock).
PdfiumObjectPosition AdjustForward(const CTextEditPage* model, const CPdfiumPageObjects* list,
                                   PdfiumObjectPosition t) {
  // The decision rests on the nearest entry with an object before the target. If that is text of a
  // block, the target goes behind the block's top object; otherwise it moves only when it is
  // itself text of a block and not the block's bottom object. With entries P, B1, B2, Q and target
  // B2, B1 leads to the top B2 and the answer Q.
  PdfiumObjectPosition before = t->prev;
  while (before && !before->object) before = before->prev;
  const CBaseBlock* block = before ? BlockOfObject(model, before->object) : nullptr;
  if (!block) {
    block = BlockOfObject(model, t->object);
    if (!block || FindBlockBottomObject(list, block) == t) return t;
  }
  PdfiumObjectPosition top = FindBlockTopObject(list, block);
  return top ? top->next : t;
}

}  // namespace

// The answer is an insertion target, not simply the object found: going forward it is the entry
// after the overlapping one, going backward the overlapping one itself. When nothing overlaps, it
// is null (the end) or the head, so the step goes all the way.
PdfiumObjectPosition FindNextOverlappingObject(const CPdfiumPageObjects* list, PdfiumObjectPosition p, bool forward) {
  if (!list || !p || !p->object) return nullptr;
  const CPdfiumRect box = p->object->GetBBox();
  if (forward) {
    for (PdfiumObjectPosition q = p->next; q; q = q->next) {
      if (q->object && Overlap(box, q->object->GetBBox())) return q->next;
    }
    return nullptr;
  }
  for (PdfiumObjectPosition q = p->prev; q; q = q->prev) {
    if (q->object && Overlap(box, q->object->GetBBox())) return q;
  }
  return list->GetHeadPosition();
}

PdfiumObjectPosition FindBlockBottomObject(const CPdfiumPageObjects* list, const CBaseBlock* block) {
  return block ? FirstHolding(list, CollectBlockTextObjects(block), false) : nullptr;
}

PdfiumObjectPosition FindBlockTopObject(const CPdfiumPageObjects* list, const CBaseBlock* block) {
  return block ? FirstHolding(list, CollectBlockTextObjects(block), true) : nullptr;
}

PdfiumObjectPosition AdjustTargetToBlock(const CTextEditPage* model, PdfiumObjectPosition t, bool fromEnd) {
  if (!t || !model) return t;
  const CPdfiumPageObjects* list = model->GetPage();
  // Going backward, the target moves down to the block's lowest text object, so that the moved
  // object lands beneath the whole block.
  if (!fromEnd) {
    const CBaseBlock* block = BlockOfObject(model, t->object);
    if (!block) return t;
    PdfiumObjectPosition bottom = FindBlockBottomObject(list, block);
    return bottom ? bottom : t;
  }
  // Past one block the target may fall among the objects of another one
  // drawn interleaved with it; every block is passed at most once.
  size_t blocks = 0;
  for (const auto& direction : model->GetDirections()) blocks += direction->blocks.size();
  // A target that AdjustForward leaves alone ends the loop, and the block count bounds it
  // otherwise; a null target means the end and needs no further pass.
  for (size_t k = 0; t && k <= blocks; ++k) {
    PdfiumObjectPosition next = AdjustForward(model, list, t);
    if (next == t) break;
    t = next;
  }
  return t;
}

std::vector<CPdfiumPageObject*> CollectBlockTextObjects(const CBaseBlock* block) {
  // An object named by several segments is kept once, and the set's order is the one Holds needs.
  std::set<CPdfiumPageObject*, std::less<CPdfiumPageObject*>> unique;
  if (block) {
    VisitBlockObjects(block, [&](CPdfiumPageObject* object) {
      unique.insert(object);
      return true;
    });
  }
  return Objects(unique.begin(), unique.end());
}

std::vector<PdfiumObjectPosition> CollectObjectPositions(std::vector<CPdfiumPageObject*> objects,
                                                         const CPdfiumPageObjects* list, int32_t mode) {
  (void)mode;
  std::vector<PdfiumObjectPosition> result;
  std::sort(objects.begin(), objects.end(), std::less<CPdfiumPageObject*>());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  if (!list) return result;
  // Runs from front to back, so the result is ordered tail first, and stops as soon as as many
  // entries as objects are found.
  for (PdfiumObjectPosition p = list->GetTailPosition(); p && result.size() < objects.size(); p = p->prev) {
    if (Holds(objects, p->object)) result.push_back(p);
  }
  return result;
}

std::vector<CPdfiumPageObject*> CollectLinePatternObjects(const CTextEditPage* model) {
  Objects objects;
  if (!model) return objects;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (PdfiumObjectPosition p : block->linePatterns) {
        if (p && p->object) objects.push_back(p->object);
      }
    }
  }
  return objects;
}

bool IsLinePatternObject(const CTextEditPage* model, const CPdfiumPageObject* object) {
  Objects objects = CollectLinePatternObjects(model);
  std::sort(objects.begin(), objects.end(), std::less<CPdfiumPageObject*>());
  return Holds(objects, object);
}

bool MovePageObjects(PdfiumObjectPosition t, const std::vector<PdfiumObjectPosition>& positions,
                     CPdfiumPageObjects* list, CUndoGroup* group, PdfiumObjectPosition* out) {
  PdfiumObjectPosition unused = nullptr;
  if (!out) out = &unused;
  *out = t;
  if (!list || positions.empty()) return false;
  const std::set<PdfiumObjectPosition> moving(positions.begin(), positions.end());
  // Entries cannot be placed before one of themselves; this also ends a move to the back for an
  // object already at the head.
  if (moving.count(t)) return false;
  if (!t) {
    // Already in front: the last entries of the list are the moved ones.
    bool inFront = true;
    PdfiumObjectPosition p = list->GetTailPosition();
    // Compares as many entries from the tail as there are to move: in A, B, C, D with C and D
    // moving, both match and nothing is recorded.
    for (size_t k = 0; k < moving.size(); ++k, p = p ? p->prev : nullptr) {
      if (!p || !moving.count(p)) {
        inFront = false;
        break;
      }
    }
    if (inFront) return false;
  }
  PdfiumObjectPosition anchor = nullptr;
  bool findAnchor = !t;
  // With a target, *out becomes the first entry after it that stays: moving D before B in A, B, C,
  // D gives C.
  if (t) {
    PdfiumObjectPosition p = t->next;
    while (p && moving.count(p)) p = p->next;
    *out = p;
    findAnchor = !p;
  }
  if (findAnchor) {
    // The last entry that stays is noted before the command changes the list, and what follows it
    // is read afterwards. Moving B to the end of A, B, C, D notes D, whose next entry then holds
    // B.
    anchor = list->GetTailPosition();
    while (anchor && moving.count(anchor)) anchor = anchor->prev;
  }
  std::unique_ptr<CMovePageObjectsCommand> command = CMovePageObjectsCommand::Create(list, positions, list, t);
  if (!command) return false;
  int32_t applied = 0;
  RecordCommand(group, std::move(command), &applied);
  if (!*out) *out = anchor ? anchor->next : list->GetHeadPosition();
  return applied != 0;
}

bool MoveObjectInStack(const CTextEditPage* model, CPdfiumPageObject* object, StackingMove move, CUndoGroup* group,
                       PdfiumObjectPosition* out) {
  // Objects that the model keeps as line patterns of a block are not moved on their own.
  if (!model || !object || IsLinePatternObject(model, object)) return false;
  CPdfiumPageObjects* list = model->GetPage();
  PdfiumObjectPosition p = list ? list->Find(object) : nullptr;
  if (!p) return false;
  PdfiumObjectPosition t = nullptr;
  switch (move) {
    case StackingMove::kToFront:
      break;
    case StackingMove::kToBack:
      t = list->GetHeadPosition();
      break;
    case StackingMove::kForward:
      t = AdjustTargetToBlock(model, FindNextOverlappingObject(list, p, true), true);
      break;
    case StackingMove::kBackward:
      t = AdjustTargetToBlock(model, FindNextOverlappingObject(list, p, false), false);
      break;
  }
  return MovePageObjects(t, {p}, list, group, out);
}

bool MoveBlockInStack(const CTextEditPage* model, const CBaseBlock* block, StackingMove move, CUndoGroup* group,
                      PdfiumObjectPosition* out) {
  if (!model || !block) return false;
  CPdfiumPageObjects* list = model->GetPage();
  const bool front = move == StackingMove::kToFront || move == StackingMove::kForward;
  std::vector<PdfiumObjectPosition> positions =
      CollectObjectPositions(CollectBlockTextObjects(block), list, front ? 1 : 0);
  if (positions.empty()) return false;
  PdfiumObjectPosition t = nullptr;
  switch (move) {
    case StackingMove::kToFront:
      break;
    case StackingMove::kToBack: {
      // Before the first entry that does not move: the block's objects
      // already at the back stay there.
      const std::set<PdfiumObjectPosition> moving(positions.begin(), positions.end());
      t = list->GetHeadPosition();
      while (t && moving.count(t)) t = t->next;
      if (!t) return false;
      break;
    }
    case StackingMove::kForward:
      // The search starts at the block's top object and uses that object's box alone; no text
      // object of the block lies further on, so the block cannot meet itself.
      t = FindNextOverlappingObject(list, FindBlockTopObject(list, block), true);
      break;
    case StackingMove::kBackward:
      t = FindNextOverlappingObject(list, FindBlockBottomObject(list, block), false);
      break;
  }
  return MovePageObjects(t, positions, list, group, out);
}

}  // namespace textedit
