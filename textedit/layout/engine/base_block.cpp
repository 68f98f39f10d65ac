/*
 * Carries out the edits of one text block and brings its layout and decoration lines up to date
 * afterwards. Structural edits and range setters work on caret positions and hand the work to the
 * paragraphs, and they do not lay the block out themselves. RelayoutFrom does that: it re-flows
 * the edited paragraph and the later ones, removes paragraphs without lines, stacks the rest, sets
 * the block rectangle and then redraws the underline and strike-through paths. Changes go through
 * commands on an undo group, so the order in which they are recorded matters. Bounds are kept in
 * the frame of the block's direction vectors, while page objects lie in page space, and the frame
 * matrix converts between the two.
 */
#include "textedit/layout/engine/base_block.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/char_classes.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/block_commands.h"
#include "textedit/layout/engine/char_measures.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/hit_test.h"
#include "textedit/layout/engine/layout_fingerprint.h"
#include "textedit/layout/engine/line_field_commands.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/line_tail_check.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/paragraph_range.h"
#include "textedit/layout/engine/run_attribute_setters.h"
#include "textedit/layout/engine/run_edits.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_attributes.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_insertion.h"
#include "textedit/layout/engine/text_run.h"
#include "textedit/layout/engine/undo_group.h"
#include "textedit/layout/object_commands/page_object_commands.h"

namespace textedit {

CBaseBlock::~CBaseBlock() {
  DestroyLastToFirst(&looseLines);
  DestroyLastToFirst(&paragraphs);
}

void CBaseBlock::RebuildLineObjects(CUndoGroup* group) {
  for (auto it = paragraphs.rbegin(); it != paragraphs.rend(); ++it) (*it)->RebuildLineObjects(group);
}

CTextEditPage* GetOwnerModel(const CBaseBlock* block) {
  return block && block->owner ? block->owner->page : nullptr;
}

CPdfiumRect ComputeElementsExtent(CBaseBlock* block) {
  // Built afresh from the paragraphs' extents on each call. The block's own bounds are neither
  // read nor written, so the caller decides whether to store the result.
  return UniteBoxes(block->paragraphs, [](const auto& paragraph) { return GetElementExtent(paragraph.get()); });
}

int32_t AverageElementValue(const CBaseBlock* block) {
  uint32_t sum = 0;
  for (const auto& paragraph : block->paragraphs) {
    uint32_t lineSum = 0;
    for (const auto& line : paragraph->lines) lineSum += static_cast<uint32_t>(GetLineOrderValue(line.get()));
    // The result is a mean of paragraph means, so a paragraph's weight does not depend on its
    // number of lines. The sums are unsigned because they may wrap, which is undefined for signed
    // integers.
    sum += static_cast<uint32_t>(TruncatingMean(lineSum, paragraph->lines.size()));
  }
  return TruncatingMean(sum, block->paragraphs.size());
}

void CBaseBlock::GetRangeAttributes(CTextAttributeRecord* record, uint32_t* mixedMask, const CTextCursor& s,
                                    const CTextCursor& e) {
  CPagePosition a;
  CPagePosition b;
  // The cursors stand between characters, so the range runs from the character after s to the
  // character before e. If either is not found, the record and the mask are left as the caller
  // passed them.
  if (!s.GetCharAfter(&a) || !e.GetCharBefore(&b)) return;
  AccumulateRangeAttributes(a, record, mixedMask, b);
}

// The rebuild of a block's decoration paths: the old paths are dropped
// and one straight stroked path is drawn per stretch of underlined (or
// struck-through) text of one line, colour and base line.

namespace {

// Largest difference in height, in frame units, at which two neighbouring segments still share one
// line.
constexpr float kMergeTolerance = 0.01f;

// One decoration line to be drawn, in frame coordinates. `rect` gives its left and right ends and
// `position` the height at which it is stroked. `color` and `anchor` are borrowed from the page's
// text objects, so a record must not outlive them. The path is inserted before `anchor` in the
// page's list.
struct CDecorationRecord {
  CPdfiumRect rect;
  float thickness = 0.0f;
  float position = 0.0f;
  float baseLine = 0.0f;
  const CPdfiumColor* color = nullptr;
  CPdfiumPageObject* anchor = nullptr;

  // Marks the pending slot as unused. The rectangle must be invalid and all three measures near
  // zero, so a record with a bad box but a real thickness still counts as filled.
  bool IsEmpty() const {
    return !IsRectValid(rect) && std::fabs(thickness) <= kAxisTolerance && std::fabs(position) <= kAxisTolerance &&
           std::fabs(baseLine) <= kAxisTolerance;
  }
};

const CPdfiumColor* FillColorOf(const CTextRunSegment& segment) {
  const CPdfiumPageObject* object = segment.entry.object;
  return object ? object->colorState.GetFillColor() : nullptr;
}

bool SameColor(const CPdfiumColor* a, const CPdfiumColor* b) {
  // Two missing colours match, while a missing one never matches a present one.
  if (a == b) return true;
  if (!a || !b) return false;
  if (*a == *b) return true;
  float ar = 0, ag = 0, ab = 0, br = 0, bg = 0, bb = 0;
  // Colours that differ as objects still match when both convert to the same RGB values. A failed
  // conversion counts as different.
  return a->GetRGB(&ar, &ag, &ab) && b->GetRGB(&br, &bg, &bb) && ar == br && ag == bg && ab == bb;
}

// Ends a stretch: a filled record is moved to the output and the slot is cleared. An empty slot
// adds nothing, so flushing twice in a row does no harm.
void Flush(CDecorationRecord* pending, std::vector<CDecorationRecord>* out) {
  if (!pending->IsEmpty()) out->push_back(*pending);
  *pending = CDecorationRecord();
}

// True when `object` stands at or after `from` in the list (from the
// list's start when `from` is null).
bool IsAtOrAfter(const CPdfiumPageObjects* list, const CPdfiumPageObject* from, const CPdfiumPageObject* object) {
  PdfiumObjectPosition p = from ? list->Find(from) : list->GetHeadPosition();
  for (; p; p = CPdfiumPageObjects::GetNextPosition(p)) {
    if (p->object == object) return true;
  }
  return false;
}

// Extends the pending stretch by the candidate, or closes it and starts a new one when the two do
// not line up. The caller has already flushed on a change of colour, so colour is not compared
// here.
void MergeDecoration(const CDecorationRecord& candidate, const CPdfiumColor* color, const CPdfiumPageObjects* list,
                     CDecorationRecord* pending, std::vector<CDecorationRecord>* out, int which) {
  CDecorationRecord k = candidate;
  k.color = color;
  if (pending->IsEmpty()) {
    *pending = k;
    return;
  }
  const float a = which == 1 ? pending->baseLine : pending->position;
  const float b = which == 1 ? k.baseLine : k.position;
  if (std::fabs(a - b) >= kMergeTolerance) {
    out->push_back(*pending);
    *pending = k;
    return;
  }
  pending->rect.left = std::fmin(pending->rect.left, k.rect.left);
  pending->rect.right = std::fmax(pending->rect.right, k.rect.right);
  pending->rect.bottom = std::fmin(pending->rect.bottom, k.rect.bottom);
  pending->rect.top = std::fmax(pending->rect.top, k.rect.top);
  pending->thickness = std::fmax(pending->thickness, k.thickness);
  // This is a running average in which the newest segment weighs half: 99 and 98 give 98.5, and a
  // third at 97 then gives 97.75.
  pending->position = (pending->position + k.position) * 0.5f;
  pending->baseLine = (pending->baseLine + k.baseLine) * 0.5f;
  pending->color = color;
  // The anchor moves on only if the new object stands at or after the current one in the page's
  // list, so the merged path is placed before the latest of its objects.
  if (list && IsAtOrAfter(list, pending->anchor, k.anchor)) pending->anchor = k.anchor;
}

void CollectLineDecorations(CEditLine* line, const CPdfiumMatrix& frame, CBaseBlock* block,
                            const CPdfiumPageObjects* list, std::vector<CDecorationRecord>* underlines,
                            std::vector<CDecorationRecord>* strikes) {
  // A line without an underlined or struck segment adds nothing; most
  // lines have none, and the blank test below reads every character.
  const bool decorated = std::any_of(line->items.begin(), line->items.end(), [](const auto& item) {
    return std::any_of(item->Segments().begin(), item->Segments().end(), [](const CTextRunSegment& segment) {
      return segment.underline.kind != 0 || segment.strikeThrough.kind != 0;
    });
  });
  if (!decorated) return;
  // The pending underline and the pending strike. They grow side by side, and each can end without
  // the other.
  CDecorationRecord pu, ps;
  bool colorSet = false;
  const CPdfiumColor* color = nullptr;
  for (const auto& item : line->items) {
    // A blank item is passed over without a flush. Two underlined words with a blank between them
    // therefore share one line, which also covers the gap.
    if (item->IsBlank()) continue;
    for (const CTextRunSegment& segment : item->Segments()) {
      // The first segment that is not in a blank item sets the starting colour, even if it has no
      // decoration itself.
      if (!colorSet) {
        color = FillColorOf(segment);
        colorSet = true;
      }
      const bool under = segment.underline.kind != 0;
      const bool strike = segment.strikeThrough.kind != 0;
      if (!under && !strike) {
        Flush(&pu, underlines);
        Flush(&ps, strikes);
        continue;
      }
      // A change of colour ends both kinds of line, because a path has a single stroke colour.
      if (!SameColor(FillColorOf(segment), color)) {
        Flush(&pu, underlines);
        Flush(&ps, strikes);
        color = FillColorOf(segment);
      }
      CPdfiumRect box = GetSegmentBox(segment, frame);
      // The bounds must be valid before the box is cut to them, so they are computed and stored
      // here if needed. Only left and right are cut, which keeps a line from running past the
      // sides of the block.
      if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block);
      box.left = std::fmax(box.left, block->bounds.left);
      box.right = std::fmin(box.right, block->bounds.right);
      const float base = GetSegmentOriginWith(segment, frame).y;
      if (under) {
        CDecorationRecord k;
        k.rect = box;
        // The width stored with the segment can make the line thicker than the computed pattern
        // width, but not thinner.
        k.thickness = std::fmax(GetLinePatternWidth(segment, true), segment.underline.width);
        k.position = base + GetLinePatternOffset(segment, true);
        k.baseLine = base;
        k.anchor = segment.entry.object;
        MergeDecoration(k, color, list, &pu, underlines, 1);
      } else {
        Flush(&pu, underlines);
      }
      if (strike) {
        CDecorationRecord k;
        k.rect = box;
        k.thickness = std::fmax(GetLinePatternWidth(segment, false), segment.strikeThrough.width);
        k.position = base + GetLinePatternOffset(segment, false);
        k.baseLine = base;
        k.anchor = segment.entry.object;
        MergeDecoration(k, color, list, &ps, strikes, 0);
      } else {
        Flush(&ps, strikes);
      }
    }
  }
  // The last stretches are still pending at this point. Flushing them here also means that no
  // stretch continues into the next line.
  Flush(&pu, underlines);
  Flush(&ps, strikes);
}

// The straight stroked path of one decoration record.
std::unique_ptr<CPdfiumPathObject> MakeDecorationPath(const CPdfiumMatrix& frame, const CDecorationRecord& record) {
  auto path = std::make_unique<CPdfiumPathObject>();
  path->fillMode = PdfiumFillMode::kNone;
  path->stroke = true;
  path->graphState.SetLineCap(PdfiumLineCap::kSquare);
  path->graphState.SetLineJoin(PdfiumLineJoin::kMiter);
  path->graphState.SetLineWidth(record.thickness);
  CPdfiumColorState colors = CPdfiumColorState::MakeDefault();
  // Without a colour in the record the default state's stroke colour stays.
  if (record.color) colors.SetStrokeColor(*record.color);
  path->colorState = colors;
  // The record is in frame coordinates and the path goes on the page, so both end points pass
  // through the inverse of the frame.
  const CPdfiumMatrix toPage = frame.GetInverse();
  CPdfiumPathData data;
  data.AppendPoint(toPage.Transform(CPdfiumPoint(record.rect.left, record.position)), PdfiumPathPointType::kMoveTo);
  data.AppendPoint(toPage.Transform(CPdfiumPoint(record.rect.right, record.position)), PdfiumPathPointType::kLineTo);
  *path->path.GetWritable() = std::move(data);
  path->CalcBoundingBox();
  return path;
}

// Draws the record's path before its anchor; the path drawn, or null.
const CPdfiumPageObject* CreateDecorationLine(CBaseBlock* block, const CPdfiumMatrix& frame, CUndoGroup* group,
                                              const CDecorationRecord& record) {
  CTextEditPage* model = GetOwnerModel(block);
  CPdfiumPageObjects* list = model ? model->GetPage() : nullptr;
  if (!list || !record.anchor) return nullptr;
  const PdfiumObjectPosition anchor = list->Find(record.anchor);
  // An anchor that is no longer in the page's list gives no place to insert, so no path is drawn
  // for the record.
  if (!anchor) return nullptr;
  std::unique_ptr<CPdfiumPathObject> path = MakeDecorationPath(frame, record);
  // The raw pointer is taken first, because ownership of the path passes to the command on the
  // next line.
  CPdfiumPageObject* made = path.get();
  RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(list, std::move(path), anchor));
  // The command must have run before this, since the path is looked up in the page's list to get
  // the position that the block holds.
  AttachLinePattern(block, list->Find(made), group);
  return made;
}

// The decoration records of the block's lines: underlines, then strikes.
std::vector<CDecorationRecord> CollectDecorations(CBaseBlock* block, const CPdfiumMatrix& frame) {
  CTextEditPage* model = GetOwnerModel(block);
  const CPdfiumPageObjects* list = model ? model->GetPage() : nullptr;
  std::vector<CDecorationRecord> underlines, strikes;
  for (const auto& paragraph : block->paragraphs) {
    for (const auto& line : paragraph->lines) {
      CollectLineDecorations(line.get(), frame, block, list, &underlines, &strikes);
    }
  }
  // This fixed order matters: HoldsDrawnPaths pairs the records with the drawn paths by index.
  underlines.insert(underlines.end(), strikes.begin(), strikes.end());
  return underlines;
}

// Draws `records` and notes the paths drawn, in turn.
void DrawDecorations(CBaseBlock* block, const CPdfiumMatrix& frame, CUndoGroup* group,
                     const std::vector<CDecorationRecord>& records) {
  // The list is replaced, not extended. A record that could not be drawn leaves no entry, so the
  // counts then differ and the next comparison fails, which leads to a redraw.
  block->drawnLinePatterns.clear();
  for (const CDecorationRecord& record : records) {
    if (const CPdfiumPageObject* made = CreateDecorationLine(block, frame, group, record)) {
      block->drawnLinePatterns.push_back(made);
    }
  }
}

// Compares exactly, without a tolerance, as both paths come from the same construction and equal
// records give equal numbers. A path that lacks its data or a stroke colour is taken as different,
// which costs no more than a redraw.
bool SamePath(const CPdfiumPathObject& a, const CPdfiumPathObject& b) {
  if (a.fillMode != b.fillMode || a.stroke != b.stroke || !(a.matrix == b.matrix) ||
      a.graphState.GetLineWidth() != b.graphState.GetLineWidth() ||
      a.graphState.GetLineCap() != b.graphState.GetLineCap() ||
      a.graphState.GetLineJoin() != b.graphState.GetLineJoin() || !a.path || !b.path) {
    return false;
  }
  const CPdfiumColor* sa = a.colorState.GetStrokeColor();
  const CPdfiumColor* sb = b.colorState.GetStrokeColor();
  if (!sa || !sb || !(*sa == *sb)) return false;
  const auto& pa = a.path->GetPoints();
  const auto& pb = b.path->GetPoints();
  return pa == pb;
}

// Whether the paths the block holds are those that dropping them and
// drawing `records` would give, in the same places of the page's list:
// the paths its last drawing made, each as the record of its turn would
// draw it, standing where the drawing would insert it (before its anchor,
// once the held paths are out of the list).
bool HoldsDrawnPaths(CBaseBlock* block, const CPdfiumMatrix& frame, const std::vector<CDecorationRecord>& records) {
  CTextEditPage* model = GetOwnerModel(block);
  const CPdfiumPageObjects* list = model ? model->GetPage() : nullptr;
  const auto& drawn = block->drawnLinePatterns;
  // No paths to drop and none to draw.
  if (records.empty() && block->linePatterns.empty()) return true;
  // Records, drawn paths and held positions must agree in number before they can be compared one
  // by one.
  if (!list || records.size() != drawn.size() || block->linePatterns.size() != drawn.size()) return false;
  std::set<const CPdfiumPageObject*> held;
  for (PdfiumObjectPosition position : block->linePatterns) {
    if (!position || !position->object) return false;
    held.insert(position->object);
  }
  // Each path of the last drawing must still be among those the block holds.
  for (const CPdfiumPageObject* path : drawn) {
    if (!held.count(path)) return false;
  }
  // The list without the held paths, then each record's turn put before
  // its anchor (as drawing them would), compared with the list.
  std::vector<const CPdfiumPageObject*> order;
  order.reserve(list->GetCount());
  for (PdfiumObjectPosition p = list->GetHeadPosition(); p; p = CPdfiumPageObjects::GetNextPosition(p)) {
    if (!held.count(p->object)) order.push_back(p->object);
  }
  for (size_t k = 0; k < records.size(); ++k) {
    // Plays the drawing through on the copy. If the page holds P, A, B and P is the held path with
    // anchor A, the copy starts as A, B and becomes P, A, B, which matches. Two paths with the
    // same anchor end up in the order of their records.
    const auto at = std::find(order.begin(), order.end(), records[k].anchor);
    if (at == order.end() || !records[k].anchor) return false;
    order.insert(at, drawn[k]);
  }
  size_t i = 0;
  for (PdfiumObjectPosition p = list->GetHeadPosition(); p; p = CPdfiumPageObjects::GetNextPosition(p), ++i) {
    if (i >= order.size() || order[i] != p->object) return false;
  }
  // The loop finds a list that is longer than the copy or differs from it. This test finds one
  // that is shorter.
  if (i != order.size()) return false;
  for (size_t k = 0; k < records.size(); ++k) {
    const CPdfiumPathObject* path = drawn[k]->IsPath() ? drawn[k]->AsPath() : nullptr;
    // The order is right by now, so what remains is whether each path looks as its record would
    // draw it today.
    if (!path || !SamePath(*path, *MakeDecorationPath(frame, records[k]))) return false;
  }
  return true;
}

}  // namespace

void CBaseBlock::DropLinePatterns(CUndoGroup* group) {
  CTextEditPage* model = GetOwnerModel(this);
  if (!model || linePatterns.empty()) return;
  CPdfiumPageObjects* list = model->GetPage();
  // A copy is needed, because the command below empties the set that the loop would otherwise be
  // walking.
  const std::vector<PdfiumObjectPosition> held(linePatterns.begin(), linePatterns.end());
  // The emptying of the set is recorded first, so that its revert runs
  // last, once the paths are back in the page's list.
  RecordCommand(group, std::make_unique<CSetLinePatternsCommand>(TakeModelReference(model), this, CLinePatternSet()));
  for (PdfiumObjectPosition position : held) {
    if (!position) continue;
    // The release comes first in the condition, so it takes place for each position held. The
    // object is taken off the page only if the release returns true and the object is still in the
    // list.
    if (ReleaseLinePatternRef(model, position->object, group) && list && list->Find(position->object)) {
      RecordCommand(group, std::make_unique<CRemovePageObjectCommand>(list, position));
    }
  }
}

void CBaseBlock::BuildLinePatterns(const CPdfiumMatrix& frame, CUndoGroup* group) {
  // Draws without looking at the paths already held. RebuildLinePatterns is the variant that
  // compares first and drops the old ones.
  DrawDecorations(this, frame, group, CollectDecorations(this, frame));
}

void CBaseBlock::RebuildLinePatterns(const CPdfiumMatrix& frame, CUndoGroup* group) {
  // Dropping the held paths leaves the records as they are: their anchors
  // are the lines' own objects, never the paths.
  const std::vector<CDecorationRecord> records = CollectDecorations(this, frame);
  // Paths that already match are left alone, so a re-layout that changes no decoration adds no
  // commands to the undo group.
  if (HoldsDrawnPaths(this, frame, records)) return;
  DropLinePatterns(group);
  DrawDecorations(this, frame, group, records);
}

void CBaseBlock::TransformLinePatterns(const CPdfiumMatrix& matrix, CUndoGroup* group) {
  for (PdfiumObjectPosition position : linePatterns) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(position);
    // Positions without an object, and objects that are not paths, are passed over.
    if (!object || !object->IsPath()) continue;
    RecordObjectMove(group, object, matrix);
  }
}

// The structural edits of a block: deleting the text between two carets
// (joining neighbouring paragraphs) and breaking a paragraph at a caret.

namespace {

CTextPosition LineStartOf(CEditParagraph* paragraph) {
  CTextPosition p;
  p.SetLine(paragraph, 0);
  p.MoveToLineStart();
  return p;
}

CTextPosition LastLineEndOf(CEditParagraph* paragraph) {
  CTextPosition p;
  const int32_t n = static_cast<int32_t>(paragraph->lines.size());
  p.SetLine(paragraph, n > 0 ? n - 1 : 0);
  p.MoveToLineEnd();
  return p;
}

// Deletes the characters between carets a and b of the paragraph.
void DeleteCarets(CEditParagraph* paragraph, CUndoGroup* group, const CTextPosition& a, const CTextPosition& b,
                  bool keepAnchor) {
  CTextPosition first, last;
  // Carets that enclose no characters, or positions that do not fit the paragraph, end the call
  // before anything is recorded.
  if (!CaretRangeToCharRange(a, b, &first, &last)) return;
  if (!first.IsValid(paragraph) || !last.IsValid(paragraph) || last.IsLess(first)) return;
  if (keepAnchor) {
    paragraph->DeleteRangeKeepAnchor(group, first, last);
  } else {
    paragraph->DeleteRangeChars(group, first, last);
  }
}

void DeleteAllItems(CEditParagraph* paragraph, CUndoGroup* group) {
  // Runs from the last line to the first. The emptied lines are removed in one go afterwards, so
  // the indexes stay put during the loop.
  for (size_t i = paragraph->lines.size(); i-- > 0;) DeleteLineItems(paragraph->lines[i].get(), group);
  paragraph->RemoveEmptyLines(group);
}

// Empties a paragraph after its first caret: its range deleted, or all
// its items when the range is empty and the paragraph holds no text.
void EmptyParagraph(CEditParagraph* paragraph, CUndoGroup* group, const CTextPosition& from, const CTextPosition& to) {
  if (!from.IsEqual(to)) {
    DeleteCarets(paragraph, group, from, to, false);
    paragraph->RemoveEmptyLines(group);
  } else if (paragraph->IsEmpty()) {
    DeleteAllItems(paragraph, group);
  }
}

// Records moving lines first.. of `source` to the start of
// `destination` (or its end with `append`), each handed to it.
void MoveLines(CEditParagraph* source, size_t first, CEditParagraph* destination, bool append, CUndoGroup* group) {
  // `first` must not exceed the number of lines, as the subtraction is unsigned and would wrap.
  const size_t count = source->lines.size() - first;
  if (count == 0) return;
  const uint32_t at = append ? static_cast<uint32_t>(destination->lines.size()) : 0u;
  RecordCommand(group, std::make_unique<CMoveLinesCommand>(source, static_cast<uint32_t>(first),
                                                           static_cast<int64_t>(count), destination, at));
  // A line knows its paragraph, so moving it between the vectors is not enough. The owner is
  // changed after the move, when the lines are found in the destination.
  for (size_t i = 0; i < count; ++i) SetLineOwner(destination->lines[at + i].get(), destination, group);
}

// The first segment's text object of the nearest word of another
// paragraph of the block, earlier ones first.
CPdfiumPageObject* NeighbourParagraphObject(const CBaseBlock* block, int32_t index) {
  // All earlier paragraphs are tried, nearest first, before any later one. The paragraph at
  // `index` itself is left out, and within a paragraph the search starts at its first line.
  for (int32_t step : {-1, 1}) {
    for (int32_t i = index + step; i >= 0 && static_cast<size_t>(i) < block->paragraphs.size(); i += step) {
      for (const auto& line : block->paragraphs[static_cast<size_t>(i)]->lines) {
        for (const auto& item : line->items) {
          if (item->IsWord() && item->GetCharCount() > 0) return item->Segments().front().entry.object;
        }
      }
    }
  }
  return nullptr;
}

}  // namespace

// Deletes from the end of the range towards its start, so that positions in earlier paragraphs
// stay usable. A paragraph emptied on the way remains in the block, and RemoveEmptyParagraphs
// takes it out during the next re-layout if it has no lines left.
void CBaseBlock::DeleteRange(CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
  s.CheckValid(this);
  e.CheckValid(this);
  if (!s.IsLess(e)) return;
  // The item at s may disappear with the deletion. A position one step before s is kept instead,
  // and stepping forward from it afterwards finds the place where the two sides meet.
  CPagePosition anchor = s;
  const bool moved = anchor.MoveBackwardBy(this, 1);
  CEditParagraph* start = s.paragraph;
  CEditParagraph* end = e.paragraph;
  if (s.paragraphIndex == e.paragraphIndex) {
    // Within one paragraph no lines change owner, so deleting the characters is enough.
    DeleteCarets(start, group, s, e, true);
  } else {
    // The last paragraph loses the part before e and keeps the rest, which may be joined to the
    // first paragraph below.
    EmptyParagraph(end, group, LineStartOf(end), e);
    for (int32_t i = e.paragraphIndex - 1; i > s.paragraphIndex; --i) {
      CEditParagraph* middle = paragraphs[static_cast<size_t>(i)].get();
      EmptyParagraph(middle, group, LineStartOf(middle), LastLineEndOf(middle));
    }
    const CTextPosition q = LastLineEndOf(start);
    if (!start->IsEmpty()) {
      if (!s.CTextPosition::IsEqual(q)) DeleteCarets(start, group, s, q, true);
    } else if (!s.CTextPosition::IsEqual(q)) {
      DeleteCarets(start, group, s, q, true);
    } else if (!end->IsEmpty()) {
      // The first paragraph has no text but may still hold items. They are cleared only when the
      // last paragraph has text to contribute; with two paragraphs empty of text they stay.
      DeleteAllItems(start, group);
    }
    // Neighbours are joined; paragraphs that had others between them
    // stay apart.
    if (e.paragraphIndex == s.paragraphIndex + 1 && !end->lines.empty()) MoveLines(end, 0, start, true, group);
  }
  // At the start of the block there is nothing before s to step back to, and so no word on the
  // left to join.
  if (!moved) return;
  // The line and item found earlier may be gone, so the anchor is resolved anew against the
  // changed block before it is used.
  anchor.Resolve(this);
  if (!anchor.IsValid(this)) return;
  anchor.MoveForwardBy(this, 1);
  if (anchor.line && anchor.itemIndex >= 0 && static_cast<size_t>(anchor.itemIndex) < anchor.line->items.size()) {
    // Deleting can bring the halves of two words together, which are then joined at this item.
    anchor.line->JoinWords(anchor.itemIndex, group, true);
  }
}

// Puts a new paragraph before or after the caret's one. At the very start of the paragraph an
// empty paragraph goes in front and the text stays where it is. Anywhere else the new paragraph
// follows and takes over the lines after the caret.
void CBaseBlock::InsertParagraphBreak(const CPagePosition& caret, CUndoGroup* group) {
  caret.CheckValid(this);
  CEditParagraph* p = caret.paragraph;
  const int32_t index = caret.paragraphIndex;
  auto made = std::make_unique<CEditParagraph>(this);
  made->CopyFormat(*p);
  // The two spacings have opposite signs, since offsetToNext is measured upwards. An offset of -12
  // stands for a gap of 12 and gives a spaceBefore of 12.
  made->spaceBefore = -p->offsetToNext;
  made->offsetToNext = p->offsetToNext;
  // The pointer is kept for the steps below, because the paragraph itself is moved into the
  // command.
  CEditParagraph* n = made.get();

  const CEditLine* line = caret.line;
  // The test for no lines comes first, since `line` may only be read when the paragraph has one. A
  // charIndex below 0 means the caret stands before the first character of its item.
  const bool atStart = p->lines.empty() ||
                       (caret.lineIndex == 0 && (line->items.empty() || (caret.itemIndex == 0 &&
                                                                         (caret.charIndex < 0 ||
                                                                          caret.GetElementCharCount() == 0))));
  RecordCommand(group, std::make_unique<CInsertParagraphCommand>(this, std::move(made),
                                                                 static_cast<uint32_t>(atStart ? index : index + 1)));
  if (!atStart) {
    // The count is taken before any line moves, and so decides whether lines follow the caret's
    // line.
    const size_t lineCount = p->lines.size();
    const size_t l = static_cast<size_t>(caret.lineIndex);
    const int32_t itemCount = static_cast<int32_t>(line->items.size());
    const bool atLineStart =
        itemCount == 0 || (caret.itemIndex == 0 && (caret.charIndex < 0 || caret.GetElementCharCount() == 0));
    // charIndex names the character before the caret, so in an item of 5 characters the value 4 is
    // its end.
    const bool atLineEnd = itemCount > 0 && caret.itemIndex == itemCount - 1 &&
                           caret.charIndex >= caret.GetElementCharCount() - 1;
    if (atLineStart) {
      // Read before the move, as the value is carried over into the new paragraph's spacing.
      const float before = line->spaceBefore;
      // An empty line with others after it stays behind as the end of the old paragraph. An empty
      // last line moves, which gives the new paragraph a line of its own.
      const bool onlyAfter = itemCount == 0 && l + 1 < lineCount;
      MoveLines(p, onlyAfter ? l + 1 : l, n, false, group);
      // The gap above the moved line is added to both spacings with opposite signs. With 12 and
      // -12 and a line gap of 2 they become 14 and -14.
      RecordCommand(group, std::make_unique<CSetParagraphFormatValueCommand>(
                               ModelReferenceOf(this), n, CSetParagraphFormatValueCommand::kSpaceBefore,
                               n->spaceBefore + before));
      RecordCommand(group, std::make_unique<CSetParagraphFormatValueCommand>(
                               ModelReferenceOf(this), n, CSetParagraphFormatValueCommand::kOffsetToNext,
                               n->offsetToNext - before));
    } else if (atLineEnd && l + 1 < lineCount) {
      // The break falls between two existing lines, so no re-flow is needed and the lines after
      // the caret's line move as they are.
      MoveLines(p, l + 1, n, false, group);
    } else {
      // The re-flow breaks the line at the caret; the part after it is
      // the next line.
      p->Reflow(caret, MakeDirectionTransform(owner ? owner->vectors : CDirectionVectors{{1, 0}, {1, 0}, {0, 1}}),
                group);
      MoveLines(p, l + 1, n, false, group);
    }
    return;
  }
  // A new empty line with an empty styled run.
  RecordCommand(group, std::make_unique<CInsertLineCommand>(n, std::make_unique<CEditLine>(n), 0u));
  CPdfiumPageObject* reference = nullptr;
  if (p->lines.empty()) {
    // The new paragraph now stands at `index`, which has pushed the old one to index + 1. The
    // search therefore starts around the old paragraph, which has no lines to offer.
    reference = NeighbourParagraphObject(this, index + 1);
  } else if (!p->lines[0]->items.empty() && p->lines[0]->items[0]->IsWord()) {
    reference = p->lines[0]->items[0]->Segments().front().entry.object;
  }
  AddAnchorRun(reference, nullptr, CPdfiumMatrix(), n, n->lines[0].get(), group);
}

int64_t CBaseBlock::InsertText(const wchar_t* text, int32_t length, const CPagePosition& caret,
                               const CTextAttributeRecord& attributes, CUndoGroup* group, CEngineDocument* document,
                               CFontSubstitution* substitution) {
  // A caret without a paragraph inserts nothing and returns 0.
  if (!caret.paragraph) return 0;
  return InsertTextAtPosition(caret.paragraph, text, length, caret, attributes, group, document, substitution);
}

// Whole-block geometry: removing emptied paragraphs, stacking the
// paragraphs from the block's top edge, the block's rectangle, fitting
// the paragraphs to a new rectangle and transforming the block.

namespace {

const CDirectionVectors kHorizontal{{1, 0}, {1, 0}, {0, 1}};

const CDirectionVectors& VectorsOf(const CBaseBlock* block) { return block->owner ? block->owner->vectors : kHorizontal; }

CPdfiumRect Unite(const CPdfiumRect& a, const CPdfiumRect& b) {
  return CPdfiumRect::FromLRBT(std::fmin(a.left, b.left), std::fmax(a.right, b.right), std::fmin(a.bottom, b.bottom),
                               std::fmax(a.top, b.top));
}

void MoveParagraphDown(CEditParagraph* paragraph, const CPdfiumPoint& down, float distance, CUndoGroup* group) {
  // The distance is signed: a positive one moves the paragraph along `down`, a negative one moves
  // it back up.
  paragraph->Transform(CPdfiumMatrix(1, 0, 0, 1, down.x * distance, down.y * distance), group);
}

}  // namespace

void SetBlockRect(CBaseBlock* block, const CPdfiumRect& rect, CUndoGroup* group) {
  RecordCommand(group, std::make_unique<CSetBlockRectCommand>(ModelReferenceOf(block), block, rect));
}

void CBaseBlock::RemoveEmptyParagraphs(CUndoGroup* group) {
  RecordRemovalOfEmptyEntries(
      paragraphs, group, [](const CEditParagraph& paragraph) { return paragraph.lines.empty(); },
      [this](uint32_t i) { return std::make_unique<CRemoveParagraphCommand>(this, i); });
}

// Pins the first paragraph to the block's top edge and sets each later one at its spacing below
// those before it. `bounds` must hold the wanted top edge when this is called.
void CBaseBlock::StackParagraphs(const CPdfiumMatrix& frame, CUndoGroup* group) {
  if (paragraphs.empty()) return;
  const CPdfiumPoint down = GetDownVector(VectorsOf(this), frame);
  CEditParagraph* first = paragraphs[0].get();
  CPdfiumRect above = GetElementExtent(first);
  // Smaller errors are left alone, so repeated layouts do not record tiny moves. A first paragraph
  // with its top at 705 in a block with its top at 700 moves down by 5.
  if (std::fabs(above.top - bounds.top) >= kLayoutMoveTolerance) {
    MoveParagraphDown(first, down, above.top - bounds.top, group);
    // Measured again, because the following paragraphs are placed from the new position.
    above = GetElementExtent(first);
  }
  for (size_t i = 1; i < paragraphs.size(); ++i) {
    CEditParagraph* next = paragraphs[i].get();
    const CPdfiumRect box = GetElementExtent(next);
    const float s = paragraphs[i - 1]->offsetToNext;
    // Moving by the spacing's error alone: a paragraph already at its
    // spaced place (overlapping where the spacing asks for it) stays.
    if (std::fabs(above.bottom - box.top + s) >= kLayoutMoveTolerance) {
      // With the text above ending at 500, a spacing of -12 and this paragraph's top at 495, the
      // distance is 495 - 500 + 12 = 7, which brings the top to 488.
      MoveParagraphDown(next, down, box.top - above.bottom - s, group);
    }
    // The union of everything placed so far is carried on, not just the last box. A paragraph that
    // overlaps a taller one thus cannot pull the next one up into it.
    above = Unite(above, GetElementExtent(next));
  }
}

void CBaseBlock::RestackParagraphs(CUndoGroup* group) { StackParagraphs(MakeDirectionTransform(VectorsOf(this)), group); }

void CBaseBlock::UpdateRect(CUndoGroup* group) {
  CPdfiumRect rect;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    const CPdfiumRect box = GetElementExtent(paragraphs[i].get());
    // The first box is taken alone, so the default rectangle does not enter the union. A block
    // without paragraphs gets the default rectangle.
    rect = i == 0 ? box : Unite(rect, box);
  }
  SetBlockRect(this, rect, group);
}

void CBaseBlock::SetRectAndFit(const CPdfiumRect& rect, CUndoGroup* group) {
  SetBlockRect(this, rect, group);
  for (const auto& paragraph : paragraphs) {
    // The content box is worked out from the new rectangle passed in, so it does not depend on
    // what the paragraphs measured before.
    paragraph->FitBoundsToFontSize(paragraph->GetContentBox(rect), group);
  }
}

void CBaseBlock::MaterializeSpaceItems(CUndoGroup* group) {
  for (size_t i = paragraphs.size(); i-- > 0;) paragraphs[i]->MaterializeSpaceItems(group);
}

void CBaseBlock::TransformContent(const CPdfiumMatrix& matrix, CUndoGroup* group) {
  // A copy, since filing the block under another direction at the end may change what its owner
  // gives.
  const CDirectionVectors before = VectorsOf(this);
  const CPdfiumMatrix t0 = MakeDirectionTransform(before);
  CDirectionVectors after = before;
  TransformDirectionVectors(&after, matrix);
  const CPdfiumMatrix t1 = MakeDirectionTransform(after);
  // `matrix` acts in page space. `change` expresses the same step from the old frame to the new
  // one, which is what bounds kept in frame coordinates need.
  const CPdfiumMatrix change = RebaseTransform(t0, matrix, t1);
  for (size_t i = paragraphs.size(); i-- > 0;) TransformParagraphRuns(paragraphs[i].get(), matrix, change, group);
  if (!IsRectValid(bounds)) bounds = ComputeElementsExtent(this);
  SetBlockRect(this, change.TransformRect(bounds), group);
  // The decoration paths are page objects, so they get the plain matrix and not the rebased one.
  TransformLinePatterns(matrix, group);

  // File the block under the direction record of its new vectors.
  if (CTextEditPage* model = GetOwnerModel(this)) model->MoveBlockToDirection(this, after, group);
}

// Laying a block out again after an edit of its text. A paragraph after
// the edited one whose last whole re-flow left it as it was is not
// re-flowed again while its layout inputs stay the same: the re-flow
// would change nothing and record nothing.

namespace {

// The block's rectangle, computed and stored as its cache when not valid.
CPdfiumRect BlockRect(CBaseBlock* block) {
  if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block);
  return block->bounds;
}

CEditParagraph::BoxProvider LineBoxes(CBaseBlock* block, CEditParagraph* paragraph) {
  // The block rectangle is asked for at each call, so a change of bounds while lines are arranged
  // is seen by the next line. The provider holds plain pointers and must not outlive the block or
  // the paragraph.
  return [block, paragraph](CEditLine*, int32_t index) { return paragraph->GetLineBox(BlockRect(block), index); };
}

}  // namespace

// Lets a line that starts inside a table cell use the cell's width. The right edge is only ever
// moved outwards, and left, top and bottom stay as they were.
CPdfiumRect WidenToCell(CBaseBlock* block, const CEditLine* line, const CPdfiumMatrix& frame, CPdfiumRect rect) {
  CTextEditPage* model = GetOwnerModel(block);
  if (!model || !model->GetGridAnalyzer() || !line || line->items.empty() || !line->items.front()) return rect;
  const CPdfiumPoint start = line->items.front()->GetStartPoint();
  for (const auto& grid : model->GetGridAnalyzer()->grids) {
    const int32_t index = grid ? FindGridCellAt(*grid, start) : -1;
    if (index < 0 || static_cast<size_t>(index) >= grid->cells.size()) continue;
    const CPdfiumRect cell = frame.TransformRect(grid->cells[static_cast<size_t>(index)].GetRect());
    const float x = frame.Transform(start).x;
    // The distance from the cell's left edge to the text is kept free on the right as well. In a
    // cell from 100 to 300 with text starting at 110, room is 10 and the right edge becomes 290.
    // Text starting left of the cell gives a room of 0.
    const float room = std::max(x - std::min(cell.left, cell.right), 0.0f);
    const float right = std::max(cell.left, cell.right) - room;
    if (right > rect.right && right > x) rect.right = right;
    // The first grid with a cell at the start point decides, even if its cell did not widen the
    // rectangle.
    break;
  }
  return rect;
}

// Lays the block out after an edit at p. The edited paragraph is re-flowed from near the caret,
// later ones as a whole, and earlier ones are not re-flowed. `only`, when given, limits which
// later paragraphs are considered, while the steps after the loop cover the whole block.
void CBaseBlock::RelayoutFrom(const CPagePosition& p, CUndoGroup* group, std::vector<CEditParagraph*>* only) {
  const CPdfiumMatrix frame = MakeDirectionTransform(owner ? owner->vectors : kHorizontal);
  CEditParagraph* edited = p.paragraph;
  if (edited) {
    CTextPosition from = p;
    if (from.lineIndex == 0) {
      from.MoveToLineStart();
    } else {
      // The re-flow starts a line earlier, because an edit can make room for text to move up to
      // the line before.
      from.MoveToPreviousLineItem(edited);
    }
    // A line index outside the paragraph gives null, for which WidenToCell returns the rectangle
    // unchanged.
    const CEditLine* line = p.lineIndex >= 0 && static_cast<size_t>(p.lineIndex) < edited->lines.size()
                                ? edited->lines[static_cast<size_t>(p.lineIndex)].get()
                                : nullptr;
    // The lines after the edited ones that the re-flow would leave as
    // they are keep their layout (see CLineTailCheck); recorded edits only.
    const CPdfiumRect rect = WidenToCell(this, line, frame, BlockRect(this));
    CLineTailCheck check(edited, frame, rect, static_cast<size_t>(std::max(p.lineIndex, 0)) + 1);
    edited->tailCheck = group ? &check : nullptr;
    edited->RefillInBox(from, frame, rect, group);
    // The check lives on this stack frame, so the paragraph's pointer to it must be cleared before
    // the scope ends.
    edited->tailCheck = nullptr;
    // The stop is asked for after the refill and before arranging, as it depends on what the
    // refill did. Null means that the lines are arranged to the end.
    CEditLine* stop = group ? check.ArrangementStop(BlockRect(this)) : nullptr;
    edited->ArrangeLinesFrom(from, edited->GetLayoutKind(), LineBoxes(this, edited), frame, group, stop);
    if (group) check.Finish(BlockRect(this));
  }
  const size_t start = static_cast<size_t>(std::max(p.paragraphIndex, 0));
  if (start + 1 < paragraphs.size()) {
    // The binary search below needs sorted pointers. This reorders the caller's own list.
    if (only) std::sort(only->begin(), only->end());
    for (size_t i = start + 1; i < paragraphs.size(); ++i) {
      CEditParagraph* paragraph = paragraphs[i].get();
      if (only && !std::binary_search(only->begin(), only->end(), paragraph)) continue;
      // Re-flowing a paragraph is a function of its own layout inputs and
      // the block rectangle: once re-flowing it left them as they were,
      // it does so again until one of them changes, and is skipped.
      const CPdfiumRect rect = BlockRect(this);
      // Without an undo group the fingerprint is 0, which stands for none: the paragraph is then
      // re-flowed on each call and its settled mark is cleared.
      const uint64_t before = group ? LayoutFingerprint(paragraph, frame, rect) : 0;
      if (before != 0 && before == paragraph->settledLayout) continue;
      paragraph->RefillAllInBox(frame, rect, group);
      CTextPosition first;
      paragraph->ArrangeLinesFrom(first, paragraph->GetLayoutKind(), LineBoxes(this, paragraph), frame, group);
      // Settled when the re-flow left every input as it found it (the
      // bounds it sets and sets back included).
      const uint64_t after = group ? LayoutFingerprint(paragraph, frame, BlockRect(this)) : 0;
      // Only a re-flow that changed nothing settles the paragraph. If it changed something, the
      // mark is 0 and the next layout re-flows it once more, after which it can settle.
      paragraph->settledLayout = before != 0 && after == before ? before : 0;
    }
  }
  // The order of these steps matters. Stacking must not see paragraphs without lines, the
  // rectangle comes from the stacked positions, and the decorations are cut to that rectangle and
  // follow the final place of the text.
  RemoveEmptyParagraphs(group);
  StackParagraphs(frame, group);
  SetBlockRect(this, ComputeElementsExtent(this), group);
  RebuildLinePatterns(frame, group);
}

void CBaseBlock::RelayoutBlock(CUndoGroup* group) {
  CPagePosition first;
  first.SetBlock(this, 0);
  first.lineIndex = 0;
  first.itemIndex = 0;
  // Together with the zero indexes this is the caret before the first character of the block.
  first.charIndex = -1;
  first.Resolve(this);
  first.item = nullptr;
  // No list is passed, so every later paragraph is considered. Those that are settled are still
  // skipped.
  RelayoutFrom(first, group);
}

// The block's range operations: the walk over the paragraphs of a caret
// range, the setters that hand each paragraph its character range, and
// the range queries.

namespace {

const CBaseBlock* BlockOf(const CPagePosition& s, const CPagePosition& e) {
  // The start caret is preferred, and the end caret serves when the start has no paragraph. With
  // neither, the walk ends at once.
  if (s.paragraph) return s.paragraph->block;
  if (e.paragraph) return e.paragraph->block;
  return nullptr;
}

CPdfiumMatrix BlockFrame(const CBaseBlock* block) {
  return MakeDirectionTransform(block->owner ? block->owner->vectors : CDirectionVectors{{1, 0}, {1, 0}, {0, 1}});
}

// The caret before the first character of the paragraph's first line,
// and after the last character of its last line.
CTextPosition ParagraphStart(CEditParagraph* paragraph) {
  CTextPosition p;
  p.SetLine(paragraph, 0);
  p.MoveToLineStart();
  return p;
}

CTextPosition ParagraphEnd(CEditParagraph* paragraph) {
  CTextPosition p;
  const int32_t n = static_cast<int32_t>(paragraph->lines.size());
  // Without lines n is 0, and the index stays at 0 instead of becoming -1.
  p.SetLine(paragraph, n > 0 ? n - 1 : 0);
  p.MoveToLineEnd();
  return p;
}

// Checks both carets against the block; true when s lies before e.
bool CheckRange(const CBaseBlock* block, const CPagePosition& s, const CPagePosition& e) {
  s.CheckValid(block);
  e.CheckValid(block);
  return s.IsLess(e);
}

// A paragraph operation over the character range of a caret sub-range.
ParagraphRangeOperation OverCharacters(
    const std::function<void(CEditParagraph*, const CTextPosition&, const CTextPosition&)>& apply) {
  // `apply` is captured by value, as the function passed in is usually a temporary that ends with
  // the call.
  return [apply](CEditParagraph* paragraph, const CTextPosition& a, const CTextPosition& b) {
    CTextPosition first, last;
    if (!CaretRangeToCharRange(a, b, &first, &last)) return;
    // A range of one character has first equal to last and goes through. Only last before first is
    // turned away.
    if (!first.IsValid(paragraph) || !last.IsValid(paragraph) || last.IsLess(first)) return;
    apply(paragraph, first, last);
  };
}

}  // namespace

// The order from last to first suits operations that delete or split, because earlier paragraphs
// keep their indexes. Parts of the range that are empty are not reported, so a paragraph whose
// start and end carets coincide never reaches the operation.
void WalkRunsInRange(const CPagePosition& s, const CPagePosition& e, const ParagraphRangeOperation& operation) {
  const CBaseBlock* block = BlockOf(s, e);
  if (!block) return;
  if (s.paragraphIndex != e.paragraphIndex) {
    if (e.paragraph) {
      const CTextPosition start = ParagraphStart(e.paragraph);
      if (!start.IsEqual(e)) operation(e.paragraph, start, e);
    }
    for (int32_t i = e.paragraphIndex - 1; i > s.paragraphIndex; --i) {
      // An index outside the block's paragraphs is skipped and the walk goes on with the one
      // before it.
      if (i < 0 || static_cast<size_t>(i) >= block->paragraphs.size()) continue;
      CEditParagraph* middle = block->paragraphs[static_cast<size_t>(i)].get();
      const CTextPosition p = ParagraphStart(middle);
      const CTextPosition q = ParagraphEnd(middle);
      if (!p.IsEqual(q)) operation(middle, p, q);
    }
    if (s.paragraph) {
      const CTextPosition q = ParagraphEnd(s.paragraph);
      if (!q.IsEqual(s)) operation(s.paragraph, s, q);
    }
    return;
  }
  if (s.CTextPosition::IsEqual(e)) return;
  operation(s.paragraph, s, e);
}

void CBaseBlock::SetRangeDecoration(uint32_t kind, CUndoGroup* group, const CPagePosition& s,
                                    const CPagePosition& e) {
  // Setters expect s before e. Equal or reversed carets change nothing.
  if (!CheckRange(this, s, e)) return;
  WalkRunsInRange(s, e, OverCharacters([kind, group](CEditParagraph* p, const CTextPosition& a,
                                                     const CTextPosition& b) { p->SetRangeDecoration(kind, group, a, b); }));
}

// Each use defines a member that checks the range and calls the paragraph's method of the same
// name. Capturing by reference works because the walk is over before the parameters go out of
// scope.
#define TEXTEDIT_RANGE_SETTER(Name, Params, Args)                                                        \
  void CBaseBlock::Name(Params, CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {      \
    if (!CheckRange(this, s, e)) return;                                                                  \
    WalkRunsInRange(s, e, OverCharacters([&](CEditParagraph* p, const CTextPosition& a,                   \
                                             const CTextPosition& b) { p->Name(Args, group, a, b); }));     \
  }

// Stands for a comma inside a macro argument, where a real one would start the next argument.
#define TEXTEDIT_COMMA ,
TEXTEDIT_RANGE_SETTER(SetRangeCharSpacing, float spacing, spacing)
TEXTEDIT_RANGE_SETTER(SetRangeWordSpacing, float spacing, spacing)
TEXTEDIT_RANGE_SETTER(SetRangeColor, const CPdfiumColor* fill TEXTEDIT_COMMA const CPdfiumColor* stroke,
                      fill TEXTEDIT_COMMA stroke)
TEXTEDIT_RANGE_SETTER(SetRangeFont, const CFontChange& font, font)
TEXTEDIT_RANGE_SETTER(SetRangeFontSize, float size, size)
TEXTEDIT_RANGE_SETTER(SetRangeFontAndSize, const CFontChange& font TEXTEDIT_COMMA float size,
                      font TEXTEDIT_COMMA size)
TEXTEDIT_RANGE_SETTER(SetRangeRenderMode, uint32_t mode, mode)
TEXTEDIT_RANGE_SETTER(SetRangeScriptPosition, uint32_t script, script)
TEXTEDIT_RANGE_SETTER(SetRangeBoldItalic,
                      bool bold TEXTEDIT_COMMA bool italic TEXTEDIT_COMMA bool nameMatching TEXTEDIT_COMMA
                          CFontSubstitution* substitution,
                      bold TEXTEDIT_COMMA italic TEXTEDIT_COMMA nameMatching TEXTEDIT_COMMA substitution)
#undef TEXTEDIT_COMMA
#undef TEXTEDIT_RANGE_SETTER

void CBaseBlock::SetRangeParagraphValues(uint32_t mask, float p, float q, float r, CUndoGroup* group,
                                         const CPagePosition& s, const CPagePosition& e) {
  if (!CheckRange(this, s, e)) return;
  // The positions are unused, as the values belong to whole paragraphs. OverCharacters still
  // leaves out those with no characters in the range.
  WalkRunsInRange(s, e, OverCharacters([=](CEditParagraph* paragraph, const CTextPosition&, const CTextPosition&) {
                    paragraph->SetFormatValues(mask, group, p, q, r);
                  }));
}

// Removes characters only. Joining the first and last paragraph and the words at the seam is done
// by DeleteRange.
void CBaseBlock::DeleteRangeChars(CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
  if (!CheckRange(this, s, e)) return;
  WalkRunsInRange(s, e, OverCharacters([group](CEditParagraph* p, const CTextPosition& a, const CTextPosition& b) {
                    p->DeleteRangeChars(group, a, b);
                  }));
}

void CBaseBlock::QueryRange(const CPagePosition& a, const CPagePosition& b, const ParagraphQuery& query) {
  a.CheckValid(this);
  b.CheckValid(this);
  const bool reversed = b.IsLess(a);
  const CPagePosition& s = reversed ? b : a;
  const CPagePosition& e = reversed ? a : b;
  // After the swap s is never after e, so equal carets are the one case left with nothing to
  // report.
  if (s.IsEqual(e)) return;
  const CPdfiumMatrix frame = BlockFrame(this);
  WalkRunsInRange(s, e, [&](CEditParagraph* p, const CTextPosition& x, const CTextPosition& y) {
    query(p, x, y, frame);
  });
}

CPdfiumWideString GetTextBetween(CBaseBlock* block, const CPagePosition& a, const CPagePosition& b) {
  a.CheckValid(block);
  b.CheckValid(block);
  const bool reversed = b.IsLess(a);
  const CPagePosition& s = reversed ? b : a;
  const CPagePosition& e = reversed ? a : b;
  if (s.IsEqual(e)) return {};
  const CTextEditPage* model = GetOwnerModel(block);
  const std::wstring separator = model ? model->GetLineSeparator().ToStdWString() : std::wstring(L"\n");
  std::wstring text;
  WalkRunsInRange(s, e, [&](CEditParagraph* p, const CTextPosition& x, const CTextPosition& y) {
    const std::wstring piece = p->GetText(x, y).ToStdWString();
    // Pieces arrive from last to first and are put in front. The separator goes between a piece
    // and the text after it, and is left out while that text is empty.
    text = text.empty() ? piece : piece + separator + text;
  });
  return CPdfiumWideString(text);
}

CEditParagraph* CBaseBlock::HitTestParagraph(const CPdfiumPoint& point, float tolerance) {
  const CPdfiumMatrix frame = owner ? MakeDirectionTransform(owner->vectors) : CPdfiumMatrix();
  // The cached bounds are in frame coordinates, so the page point is converted before it is
  // compared with them.
  const CPdfiumPoint p = frame.Transform(point);
  std::vector<CParagraphHitCandidate> candidates;
  for (const auto& paragraph : paragraphs) {
    if (HitBoxContains(paragraph->GetCachedBounds(), p, tolerance)) candidates.push_back({frame, paragraph.get()});
  }
  // The boxes only narrow down the choice and may overlap. The final pick gets the original page
  // point, with the frame stored in each candidate.
  return PickTopmostParagraph(candidates, point, tolerance);
}

}  // namespace textedit
