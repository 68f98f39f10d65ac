// The rebuild of a block's decoration paths: the old paths are dropped
// and one straight stroked path is drawn per stretch of underlined (or
// struck-through) text of one line, colour and base line.

#include <algorithm>
#include <cmath>
#include <vector>

#include "pdf/model/transform_page_object_command.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/block_commands.h"
#include "textedit/layout/direction_geometry.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/page_object_commands.h"
#include "textedit/layout/segment_geometry.h"
#include "textedit/layout/text_edit_page.h"
#include "textedit/layout/undo_group.h"

namespace textedit {

namespace {

// Heights closer than this, in frame units, count as one, so that rounding does not split a
// decoration into several paths.
constexpr float kMergeTolerance = 0.01f;

// One stretch of underline or strike-through while it grows over the segments, in frame
// coordinates. `anchor` is the text object whose list position is handed to the insertion of the
// new path.
struct CDecorationRecord {
  CPdfiumRect rect;
  float thickness = 0.0f;
  float position = 0.0f;
  float baseLine = 0.0f;
  const CPdfiumColor* color = nullptr;
  CPdfiumPageObject* anchor = nullptr;

  // All four tests must hold: a record with an invalid rectangle but a thickness or height of its
  // own still counts as a stretch.
  bool IsEmpty() const {
    return !IsRectValid(rect) && std::fabs(thickness) <= kAxisTolerance && std::fabs(position) <= kAxisTolerance &&
           std::fabs(baseLine) <= kAxisTolerance;
  }
};

const CPdfiumColor* FillColorOf(const CTextRunSegment& segment) {
  const CPdfiumPageObject* object = segment.entry.object;
  return object ? object->colorState.GetFillColor() : nullptr;
}

// Two missing colours are equal, a missing and a present one are not. Colours that differ as
// values still match when both convert to the same RGB, so a change of colour space alone does not
// split a line.
bool SameColor(const CPdfiumColor* a, const CPdfiumColor* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  if (*a == *b) return true;
  float ar = 0, ag = 0, ab = 0, br = 0, bg = 0, bb = 0;
  return a->GetRGB(&ar, &ag, &ab) && b->GetRGB(&br, &bg, &bb) && ar == br && ag == bg && ab == bb;
}

// Ends the current stretch and resets it; calling it with nothing pending is harmless, which lets
// the collector flush at each break without asking.
void Flush(CDecorationRecord* pending, std::vector<CDecorationRecord>* out) {
  if (!pending->IsEmpty()) out->push_back(*pending);
  *pending = CDecorationRecord();
}

// True when `object` stands at or after `from` in the list (from the
// list's start when `from` is null).
bool IsAtOrAfter(const CPdfiumPageObjects* list, const CPdfiumPageObject* from, const CPdfiumPageObject* object) {
  // Without a start position the loop does not run and the answer is false, so the caller keeps
  // the anchor it has.
  PdfiumObjectPosition p = from ? list->Find(from) : list->GetHeadPosition();
  for (; p; p = CPdfiumPageObjects::GetNextPosition(p)) {
    if (p->object == object) return true;
  }
  return false;
}

void MergeDecoration(const CDecorationRecord& candidate, const CPdfiumColor* color, const CPdfiumPageObjects* list,
                     CDecorationRecord* pending, std::vector<CDecorationRecord>* out, int which) {
  CDecorationRecord k = candidate;
  k.color = color;
  if (pending->IsEmpty()) {
    *pending = k;
    return;
  }
  // Underlines compare base lines, so fonts of different size on one base line share a path even
  // though their underline offsets differ. Strike-throughs compare the drawn height itself, so a
  // different font size starts a new path.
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
  // A running mean, in which later segments weigh more: offsets -1, -2, -2 give -1.5 and then
  // -1.75. The thickness above takes the largest value instead.
  pending->position = (pending->position + k.position) * 0.5f;
  pending->baseLine = (pending->baseLine + k.baseLine) * 0.5f;
  pending->color = color;
  // The anchor moves only forward in the page list, so it ends at the last of the merged text
  // objects even when reading order and list order differ.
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
  // The underline and the strike-through grow independently: a segment with only one of them ends
  // the stretch of the other.
  CDecorationRecord pu, ps;
  bool colorSet = false;
  const CPdfiumColor* color = nullptr;
  for (const auto& item : line->items) {
    // Skipped without a flush, so a blank between two underlined words does not break the path;
    // the merged rectangle spans the gap. Blanks at the end of the line add no length.
    if (item->IsBlank()) continue;
    for (const CTextRunSegment& segment : item->Segments()) {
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
      // A new fill colour ends both stretches, since a path is stroked in a single colour.
      if (!SameColor(FillColorOf(segment), color)) {
        Flush(&pu, underlines);
        Flush(&ps, strikes);
        color = FillColorOf(segment);
      }
      CPdfiumRect box = GetSegmentBox(segment, frame);
      // The clamp below needs a valid rectangle, so missing bounds are worked out from the block's
      // elements first.
      if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block);
      // Only the ends along the line are cut to the block; the height of the box stays as
      // measured.
      box.left = std::fmax(box.left, block->bounds.left);
      box.right = std::fmin(box.right, block->bounds.right);
      const float base = GetSegmentOriginWith(segment, frame).y;
      if (under) {
        CDecorationRecord k;
        k.rect = box;
        // The wider of the computed width and the one stored on the segment wins.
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
  Flush(&pu, underlines);
  Flush(&ps, strikes);
}

void CreateDecorationLine(CBaseBlock* block, const CPdfiumMatrix& frame, CUndoGroup* group,
                          const CDecorationRecord& record) {
  CTextEditPage* model = GetOwnerModel(block);
  CPdfiumPageObjects* list = model ? model->GetPage() : nullptr;
  // A stretch without a text object still in the page list has no place to go and is not drawn.
  if (!list || !record.anchor) return;
  const PdfiumObjectPosition anchor = list->Find(record.anchor);
  if (!anchor) return;
  auto path = std::make_unique<CPdfiumPathObject>();
  path->fillMode = PdfiumFillMode::kNone;
  path->stroke = true;
  path->graphState.SetLineCap(PdfiumLineCap::kSquare);
  path->graphState.SetLineJoin(PdfiumLineJoin::kMiter);
  path->graphState.SetLineWidth(record.thickness);
  CPdfiumColorState colors = CPdfiumColorState::MakeDefault();
  if (record.color) colors.SetStrokeColor(*record.color);
  path->colorState = colors;
  // The record is in frame coordinates, while the path's points are stored in page space.
  const CPdfiumMatrix toPage = frame.GetInverse();
  CPdfiumPathData data;
  data.AppendPoint(toPage.Transform(CPdfiumPoint(record.rect.left, record.position)), PdfiumPathPointType::kMoveTo);
  data.AppendPoint(toPage.Transform(CPdfiumPoint(record.rect.right, record.position)), PdfiumPathPointType::kLineTo);
  *path->path.GetWritable() = std::move(data);
  path->CalcBoundingBox();
  // Kept because ownership moves into the command on the next line. The insertion is applied as it
  // is recorded, so the lookup after it finds the object's new position.
  CPdfiumPageObject* made = path.get();
  RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(list, std::move(path), anchor));
  AttachLinePattern(block, list->Find(made), group);
}

}  // namespace

void CBaseBlock::DropLinePatterns(CUndoGroup* group) {
  CTextEditPage* model = GetOwnerModel(this);
  if (!model || linePatterns.empty()) return;
  CPdfiumPageObjects* list = model->GetPage();
  // A copy, because the command recorded next empties the set this loop would otherwise walk.
  const std::vector<PdfiumObjectPosition> held(linePatterns.begin(), linePatterns.end());
  // The emptying of the set is recorded first, so that its revert runs
  // last, once the paths are back in the page's list.
  RecordCommand(group, std::make_unique<CSetLinePatternsCommand>(TakeModelReference(model), this, CLinePatternSet()));
  for (PdfiumObjectPosition position : held) {
    if (!position) continue;
    // A path with other uses left stays on the page: a count of 2 drops to 1 and nothing is
    // removed. The lookup skips a path that is no longer in the list.
    if (ReleaseLinePatternRef(model, position->object, group) && list && list->Find(position->object)) {
      RecordCommand(group, std::make_unique<CRemovePageObjectCommand>(list, position));
    }
  }
}

// Collects the whole block before inserting anything, so the anchor search walks a list without
// the new paths. Existing paths are not dropped here; called alone, this adds a second set beside
// them.
void CBaseBlock::BuildLinePatterns(const CPdfiumMatrix& frame, CUndoGroup* group) {
  CTextEditPage* model = GetOwnerModel(this);
  const CPdfiumPageObjects* list = model ? model->GetPage() : nullptr;
  std::vector<CDecorationRecord> underlines, strikes;
  for (const auto& paragraph : paragraphs) {
    for (const auto& line : paragraph->lines) {
      CollectLineDecorations(line.get(), frame, this, list, &underlines, &strikes);
    }
  }
  for (const CDecorationRecord& record : underlines) CreateDecorationLine(this, frame, group, record);
  for (const CDecorationRecord& record : strikes) CreateDecorationLine(this, frame, group, record);
}

void CBaseBlock::RebuildLinePatterns(const CPdfiumMatrix& frame, CUndoGroup* group) {
  DropLinePatterns(group);
  BuildLinePatterns(frame, group);
}

// Moves the existing paths in place, leaving the block's set and the use counts as they are.
// Entries that are not paths are passed over.
void CBaseBlock::TransformLinePatterns(const CPdfiumMatrix& matrix, CUndoGroup* group) {
  for (PdfiumObjectPosition position : linePatterns) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(position);
    if (!object || !object->IsPath()) continue;
    auto command = CTransformPageObjectCommand::Create(object, matrix);
    if (command && group) {
      group->Reserve();
      group->Add(std::move(command));
    }
  }
}

}  // namespace textedit
