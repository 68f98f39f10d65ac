/*
 * Holds the behaviour of one paragraph: reading its text and format, telling its alignment from
 * its line edges, refilling its lines after an edit, and applying changes or measuring quads over
 * a range. Edits go as commands into the caller's undo group, while bounds and layout kind found
 * on demand are stored directly as caches. The refill takes its measure from the paragraph's
 * bounds, so these must be set before it starts. Range methods hand the work to a line walker,
 * which calls back once for a line with its first and last item and character.
 */
#include "textedit/layout/engine/edit_paragraph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/char_classes.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/char_measures.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/layout_kind_command.h"
#include "textedit/layout/engine/line_alignment_test.h"
#include "textedit/layout/engine/line_arrangement.h"
#include "textedit/layout/engine/line_field_commands.h"
#include "textedit/layout/engine/line_filling.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/line_tail_check.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/paragraph_field_commands.h"
#include "textedit/layout/engine/paragraph_range.h"
#include "textedit/layout/engine/paragraph_reflow.h"
#include "textedit/layout/engine/run_attribute_setters.h"
#include "textedit/layout/engine/run_edits.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/space_text.h"
#include "textedit/layout/engine/text_attributes.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_insertion.h"
#include "textedit/layout/engine/text_position.h"
#include "textedit/layout/engine/text_run.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {

// Drops the lines and resets the format without recording anything, so it suits a paragraph that
// is not yet part of an undoable state.
void CEditParagraph::InitDetached() {
  block = nullptr;
  DestroyLastToFirst(&lines);
  bounds = CPdfiumRect();
  layoutKind = 0;
  spaceBefore = offsetToNext = firstLineIndent = leftIndent = rightIndent = 0.0f;
}

CBaseLineDirection* CEditParagraph::GetLineDirection() const { return block ? block->owner : nullptr; }

// Vertical means that the writing direction differs from the direction's x axis. A paragraph
// without a direction counts as horizontal.
bool CEditParagraph::IsVertical() const {
  const CBaseLineDirection* direction = GetLineDirection();
  if (!direction) return false;
  return !AreDirectionsSame(direction->vectors.xAxis, direction->vectors.advance);
}

// The lines are measured only while the stored rectangle is not valid; a valid but outdated one is
// returned as it is.
CPdfiumRect CEditParagraph::GetCachedBounds() {
  if (IsRectValid(bounds)) return bounds;
  bounds = ComputeBounds();
  return bounds;
}

CPdfiumRect CEditParagraph::ComputeBounds() const {
  return UniteBoxes(lines, [](const auto& line) { return GetElementBounds(line.get()); });
}

void CEditParagraph::RebuildLineObjects(CUndoGroup* group) {
  for (const auto& line : lines) {
    size_t i = 0;
    // Each join removes an item, so the walk ends.
    while (i + 1 < line->items.size()) {
      // The index stays put after a join, so the grown item is tested against its new neighbour:
      // three joinable pieces end up as one item.
      if (!line->JoinWords(static_cast<int32_t>(i), group, true)) ++i;
    }
  }
}

CTextEditPage* GetParagraphModel(const CEditParagraph* paragraph) {
  return paragraph ? GetOwnerModel(paragraph->block) : nullptr;
}

CPdfiumRect GetElementExtent(CEditParagraph* paragraph) {
  if (paragraph->lines.empty()) return CPdfiumRect();
  // The first line alone decides whether the lines are measured afresh. In that case the boxes of
  // stale lines are stored too, while lines with current bounds keep theirs.
  const bool stale = IsLineBoundsStale(paragraph->lines[0].get());
  CPdfiumRect result;
  if (stale) {
    const CBaseLineDirection* direction = paragraph->GetLineDirection();
    const CPdfiumMatrix frame = direction ? MakeDirectionTransform(direction->vectors) : CPdfiumMatrix();
    result = UniteBoxes(paragraph->lines, [&frame](const auto& line) {
      const CPdfiumRect box = MeasureLineBounds(line.get(), frame);
      if (IsLineBoundsStale(line.get())) line->bounds = box;
      return box;
    });
  } else {
    if (IsRectValid(paragraph->bounds)) return paragraph->bounds;
    result = paragraph->ComputeBounds();
  }
  paragraph->bounds = result;
  return result;
}

// The paragraph's text over a range, its format values and its recorded
// geometry and spacing edits.

namespace {

// Caps the blanks written for one space item, so a very wide gap cannot produce an enormous
// string.
constexpr int32_t kMaxSpaceItemText = 256;

// The text of one line call: its items from the first to the last, the
// first from its character fc, the last up to its character lc.
std::wstring LineCallText(const CEditLine* line, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
  const int32_t n = static_cast<int32_t>(line->items.size());
  if (n == 0) return {};
  const int32_t last = li < 0 ? n - 1 : std::min(li, n - 1);
  std::wstring text;
  for (int32_t k = std::max(fi, 0); k <= last; ++k) {
    // Character limits apply to the outer items alone. For items 1 to 3 from character 2 to
    // character 4, item 1 is read from 2 to its end, item 2 whole and item 3 up to 4.
    const int32_t f = k == fi ? fc : 0;
    const int32_t l = k == last ? (li < 0 ? -1 : lc) : -1;
    text += GetElementText(line, k, f, l).ToStdWString();
  }
  return text;
}

}  // namespace

CPdfiumWideString GetElementText(const CEditLine* line, int32_t k, int32_t f, int32_t l) {
  CPdfiumWideString out;
  if (!line || k < 0 || static_cast<size_t>(k) >= line->items.size()) return out;
  const CTextRun* item = line->items[static_cast<size_t>(k)].get();
  if (item->IsWord()) {
    item->GetTextRange(&out, std::max(f, 0), l);
    return out;
  }
  // A space item has no characters of its own, so its width is turned into a number of blanks; the
  // character range is ignored for it.
  const int32_t n = std::min(GetNonTextItemCharCount(line, item, k), kMaxSpaceItemText);
  return CPdfiumWideString(std::wstring(static_cast<size_t>(std::max(n, 0)), L' '));
}

CPdfiumWideString CEditParagraph::GetText(const CTextPosition& a, const CTextPosition& b) const {
  CTextPosition first, last;
  // Carets stand between characters, while the walk needs the characters themselves. A range that
  // holds none yields an empty text.
  if (!CaretRangeToCharRange(a, b, &first, &last)) return {};
  if (!first.IsValid(this) || !last.IsValid(this) || last.IsLess(first)) return {};
  const CTextEditPage* model = GetParagraphModel(this);
  const std::wstring separator = model ? model->GetLineSeparator().ToStdWString() : std::wstring(L"\n");
  std::wstring text;
  WalkLineRange(this, first, last, [&](CEditLine* line, int32_t, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
    std::wstring piece = LineCallText(line, fi, fc, li, lc);
    // Each piece is put in front of what is there, because the walk delivers the lower lines
    // first: "cd" followed by "ab" becomes "ab", separator, "cd". The separator is added only once
    // some text exists, so empty lines at the end leave none behind.
    if (!text.empty()) piece += separator;
    text = piece + text;
  });
  return CPdfiumWideString(text);
}

// The values do not come in the order of the mask bits: p is the left indent, q the first line
// indent and r the right indent. A value whose bit is not set is ignored.
void CEditParagraph::SetFormatValues(uint32_t mask, CUndoGroup* group, float p, float q, float r) {
  if ((mask & 0x7000u) == 0) return;
  if (mask & 0x1000u) RecordCommand(group, std::make_unique<CSetFirstLineIndentCommand>(this, q));
  if (mask & 0x2000u) RecordCommand(group, std::make_unique<CSetLeftIndentCommand>(this, p));
  if (mask & 0x4000u) RecordCommand(group, std::make_unique<CSetRightIndentCommand>(this, r));
}

void TransformParagraphRuns(CEditParagraph* paragraph, const CPdfiumMatrix& pageMatrix,
                            const CPdfiumMatrix& frameChange, CUndoGroup* group) {
  for (size_t i = paragraph->lines.size(); i-- > 0;) {
    TransformLineRuns(paragraph->lines[i].get(), pageMatrix, frameChange, group);
  }
  if (!IsRectValid(paragraph->bounds)) paragraph->bounds = paragraph->ComputeBounds();
  RecordCommand(group, std::make_unique<CSetRectFieldCommand>(paragraph, frameChange.TransformRect(paragraph->bounds)));
}

void CEditParagraph::Transform(const CPdfiumMatrix& pageMatrix, CUndoGroup* group) {
  const CBaseLineDirection* direction = GetLineDirection();
  // A copy, so turning the vectors here leaves the direction itself as it was.
  CDirectionVectors vectors = direction ? direction->vectors : CDirectionVectors{{1, 0}, {1, 0}, {0, 1}};
  const CPdfiumMatrix frame = MakeDirectionTransform(vectors);
  TransformDirectionVectors(&vectors, pageMatrix);
  const CPdfiumMatrix moved = MakeDirectionTransform(vectors);
  // The lines' runs move by the page matrix, but the bounds are kept in the direction's frame. The
  // rebased matrix leads from the frame before the transform to the frame after it.
  TransformParagraphRuns(this, pageMatrix, RebaseTransform(frame, pageMatrix, moved), group);
}

// Widens to the right and keeps the left edge: a rectangle from 10 to 12 with a minimum width of 9
// ends at 19.
void CEditParagraph::SetBoundsMinWidth(const CPdfiumRect& rect, CUndoGroup* group, float width) {
  CPdfiumRect next = rect;
  if (rect.right - rect.left < width) next.right = rect.left + width;
  RecordCommand(group, std::make_unique<CSetRectFieldCommand>(this, next));
}

// Takes the largest font size in the paragraph as the minimum width, so a paragraph keeps room for
// about one character.
void CEditParagraph::FitBoundsToFontSize(const CPdfiumRect& rect, CUndoGroup* group) {
  float width = 0.0f;
  for (const auto& line : lines) {
    for (const auto& item : line->items) {
      for (const CTextRunSegment& segment : item->Segments()) width = std::max(width, GetSegmentFontSize(segment));
    }
  }
  SetBoundsMinWidth(rect, group, width);
}

void CEditParagraph::UpdateBounds(CUndoGroup* group) {
  CPdfiumRect next;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CPdfiumRect box = GetElementBounds(lines[i].get());
    // The first box is taken as it is; uniting it with the zero rectangle would pull the bounds to
    // the origin. Without lines the zero rectangle is recorded.
    if (i == 0) {
      next = box;
    } else {
      next.left = std::fmin(next.left, box.left);
      next.right = std::fmax(next.right, box.right);
      next.bottom = std::fmin(next.bottom, box.bottom);
      next.top = std::fmax(next.top, box.top);
    }
  }
  RecordCommand(group, std::make_unique<CSetRectFieldCommand>(this, next));
}

// The horizontal extent is taken over in either case, the vertical one only on request. Otherwise
// the present top and bottom stay, which RefillLines needs to find the old top again.
void CEditParagraph::SetBoundsFromRect(const CPdfiumRect& rect, CUndoGroup* group, bool vertical) {
  const CPdfiumRect next = CPdfiumRect::FromLRBT(rect.left, rect.right, vertical ? rect.bottom : bounds.bottom,
                                                 vertical ? rect.top : bounds.top);
  RecordCommand(group, std::make_unique<CSetRectFieldCommand>(this, next));
}

void CEditParagraph::SetSpacing(CUndoGroup* group, float before, float toNext) {
  RecordCommand(group, std::make_unique<CSetFloatFieldCommand>(this, CSetFloatFieldCommand::kSpaceBefore, before));
  RecordCommand(group, std::make_unique<CSetFloatFieldCommand>(this, CSetFloatFieldCommand::kOffsetToNext, toNext));
}

void CEditParagraph::MaterializeSpaceItems(CUndoGroup* group) {
  // The namespace is spelled out to reach the function for one line; the bare name would find this
  // method instead.
  for (size_t i = 0; i < lines.size(); ++i) textedit::MaterializeSpaceItems(lines[i].get(), group);
}

// Assigns directly, without undo, and leaves lines, bounds and block alone.
void CEditParagraph::CopyFormat(const CEditParagraph& source) {
  layoutKind = source.layoutKind;
  spaceBefore = source.spaceBefore;
  offsetToNext = source.offsetToNext;
  firstLineIndent = source.firstLineIndent;
  leftIndent = source.leftIndent;
  rightIndent = source.rightIndent;
}

bool CEditParagraph::IsEmpty() const {
  for (const auto& line : lines) {
    for (const auto& item : line->items) {
      // A space item counts as content as soon as it has a width, and a word as soon as it has a
      // character.
      if (item->IsWord() ? item->GetCharCount() > 0 : item->width > 0.0f) return false;
    }
  }
  return true;
}

// The layout kind of a paragraph, read off the geometry of its lines.

namespace {

float AlignmentFactor(const CEditParagraph* paragraph) {
  const CTextEditPage* model = GetParagraphModel(paragraph);
  return model ? model->GetSetting(EditSetting::kAlignmentTolerance) : CTextEditPage::kDefaultSettings[SettingIndex(EditSetting::kAlignmentTolerance)];
}

// The block's cached rectangle, computed and stored when not valid; the
// zero rectangle without a block.
CPdfiumRect BlockRect(CBaseBlock* block) {
  if (!block) return CPdfiumRect();
  if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block);
  return block->bounds;
}

// Runs the pair test on (L0, L1), (L1, L2), ...; the index of the first
// pair that fails, or -1.
int32_t FirstFailingPair(const CEditParagraph& paragraph, const CLineAlignmentTest& test) {
  const auto& lines = paragraph.lines;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    // The result is the index of the upper line of the failing pair. A single line has no pairs
    // and therefore passes.
    if (!test.Test(lines[i].get(), lines[i + 1].get())) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace

bool CEditParagraph::IsRightAligned(const CPdfiumMatrix& frame) {
  const size_t n = lines.size();
  if (n == 0) return false;
  const float f = AlignmentFactor(this);
  if (n == 1) {
    // The block's rectangle comes from this very line then, so its right edge would match whatever
    // the alignment.
    if (block && block->paragraphs.size() == 1) return false;
    const CPdfiumRect k = BlockRect(block);
    CEditLine* line = lines[0].get();
    // The tolerance scales with the line's character pitch: with a factor of 0.5 and a pitch of 6,
    // edges less than 3 apart count as aligned.
    return f * GetLineCharPitch(line) > std::fabs(k.right - GetElementBounds(line).right);
  }
  const int32_t failing = FirstFailingPair(*this, CLineAlignmentTest(frame, f, CLineAlignmentTest::kRightEdges));
  if (failing < 0) return true;
  // A mismatch in the last pair is forgiven when the last line is the narrower one, as the end of
  // a justified paragraph is. With four lines this is failing index 2. Two lines get no such
  // allowance, as their single pair is all the evidence there is.
  if (n > 2 && static_cast<size_t>(failing) == n - 2) {
    const CPdfiumRect a = GetElementBounds(lines[n - 2].get());
    const CPdfiumRect b = GetElementBounds(lines[n - 1].get());
    return a.right - a.left > b.right - b.left;
  }
  return false;
}

bool CEditParagraph::IsLeftAligned(const CPdfiumMatrix& frame) {
  const size_t n = lines.size();
  if (n == 0) return false;
  const float f = AlignmentFactor(this);
  if (n == 1) {
    const CPdfiumRect k = BlockRect(block);
    CEditLine* line = lines[0].get();
    return f * GetLineCharPitch(line) > std::fabs(k.left - GetElementBounds(line).left);
  }
  const CLineAlignmentTest test(frame, f, CLineAlignmentTest::kLeftEdges);
  for (size_t i = 0; i + 1 < n; ++i) {
    if (test.Test(lines[i].get(), lines[i + 1].get())) continue;
    // The first line may start elsewhere because of an indent, provided later pairs exist to show
    // the alignment.
    if (i == 0 && n > 2) continue;
    return false;
  }
  return true;
}

bool CEditParagraph::IsCentered(const CPdfiumMatrix& frame) {
  const size_t n = lines.size();
  // An empty paragraph counts as centred, while the left and right tests refuse it;
  // ComputeLayoutKind therefore returns 3 for it.
  if (n == 0) return true;
  const float f = AlignmentFactor(this);
  if (n == 1) {
    const CPdfiumRect k = BlockRect(block);
    const CPdfiumRect e = GetElementBounds(lines[0].get());
    return f * GetLineCharPitch(lines[0].get()) > std::fabs((k.left + k.right) * 0.5f - (e.left + e.right) * 0.5f);
  }
  return FirstFailingPair(*this, CLineAlignmentTest(frame, f, CLineAlignmentTest::kCentres)) < 0;
}

// The kinds are 1 left, 2 right, 3 centred and 4 justified, the last meaning that both edges line
// up. Left is tested before right and centred, and it is also the answer when no test holds.
uint32_t CEditParagraph::ComputeLayoutKind(const CPdfiumMatrix& frame) {
  const bool right = IsRightAligned(frame);
  const bool left = IsLeftAligned(frame);
  if (right && left) return 4;
  if (left) return 1;
  if (right) return 2;
  return IsCentered(frame) ? 3 : 1;
}

// 0 means not determined yet. The computed kind is stored without an undo record and is then kept,
// even if the lines move, until something sets it anew.
uint32_t CEditParagraph::GetLayoutKind() {
  if (layoutKind != 0) return layoutKind;
  const CBaseLineDirection* direction = GetLineDirection();
  const CPdfiumMatrix frame = direction ? MakeDirectionTransform(direction->vectors) : CPdfiumMatrix();
  layoutKind = ComputeLayoutKind(frame);
  return layoutKind;
}

// The paragraph re-flow every text edit ends with: lines refilled from
// the edited place, the last line spilling into new lines, emptied lines
// removed, lines stacked and the bounds recorded; and the arrangement of
// lines by layout kind.

namespace {

const CDirectionVectors kHorizontal{{1, 0}, {1, 0}, {0, 1}};

CLineExtent ExtentOf(const CPdfiumRect& bounds) { return {bounds.left, bounds.right}; }

bool SameRect(const CPdfiumRect& a, const CPdfiumRect& b) {
  return a.left == b.left && a.right == b.right && a.bottom == b.bottom && a.top == b.top;
}

// The paragraph's bounds set from `rect` (its vertical extent too when
// `vertical`), recorded only when that changes them.
void SetBoundsWhenChanged(CEditParagraph* paragraph, const CPdfiumRect& rect, CUndoGroup* group, bool vertical) {
  // The comparison is exact, so a refill that changes nothing adds no command to the group.
  const CPdfiumRect& b = paragraph->bounds;
  const CPdfiumRect next =
      CPdfiumRect::FromLRBT(rect.left, rect.right, vertical ? rect.bottom : b.bottom, vertical ? rect.top : b.top);
  if (!SameRect(next, b)) paragraph->SetBoundsFromRect(rect, group, vertical);
}

CPdfiumMatrix OwnFrame(const CEditParagraph* paragraph) {
  const CBaseLineDirection* direction = paragraph->GetLineDirection();
  return MakeDirectionTransform(direction ? direction->vectors : kHorizontal);
}

// How far a line of a ragged paragraph may run past `end` into free room:
// up to the right edge of the widest paragraph of its block that stands
// in the same column (its left edge within an em of this one's, its right
// edge at most an em past `end`), short of any page object that is not
// the paragraph's own text and stands beside the line there.
float FreeLineEnd(CEditParagraph* paragraph, CEditLine* line, const CPdfiumMatrix& frame, float end) {
  float edge = end;
  const float em = GetLineMaxFontSize(line);
  const float left = GetElementExtent(paragraph).left;
  if (paragraph->block && em > 0.0f) {
    for (const auto& other : paragraph->block->paragraphs) {
      const CPdfiumRect extent = GetElementExtent(other.get());
      // With an end of 300 and an em of 12, a paragraph that starts in the same column and ends at
      // 308 raises the edge to 308; one that ends at 320 belongs to a wider layout and is ignored.
      if (std::fabs(extent.left - left) <= em && extent.right <= end + em) edge = std::max(edge, extent.right);
    }
  }
  CTextEditPage* model = GetParagraphModel(paragraph);
  CPdfiumPageObjects* page = model ? model->GetPage() : nullptr;
  // With no wider neighbour, or no page to look for obstacles on, the line gets no extra room.
  if (!(edge > end) || !page) return end;
  std::vector<const CPdfiumPageObject*> own;
  for (const auto& l : paragraph->lines) {
    for (const auto& item : l->items) {
      for (const CTextRunSegment& segment : item->Segments()) own.push_back(segment.entry.object);
    }
  }
  // Sorted by address for the binary search below, which runs once for each object on the page.
  std::sort(own.begin(), own.end());
  CPdfiumRect band = GetElementBounds(line);
  band.Normalize();
  for (size_t i = 0; i < page->GetCount(); ++i) {
    const CPdfiumPageObject* object = page->GetObjectByIndex(i);
    if (!object || std::binary_search(own.begin(), own.end(), object)) continue;
    CPdfiumRect box = frame.TransformRect(object->GetBBox());
    box.Normalize();
    // Objects above or below the line, left of its end or beyond the current edge cannot be in the
    // way. The edge shrinks as obstacles are found, so later objects are tested against the
    // narrower room.
    if (box.top <= band.bottom || box.bottom >= band.top || box.right <= end || box.left >= edge) continue;
    // With an end of 300, an obstacle starting at 304 leaves 4 of room, and one that starts at 290
    // and reaches past 300 leaves none. The edge does not drop below the normal end.
    edge = std::max(end, box.left);
  }
  return edge;
}

// What line filling adds to the start of the paragraph's first line and
// of its other lines: the part of each indent past the smaller.
std::pair<float, float> FillIndents(const CEditParagraph& paragraph) {
  const float first = paragraph.firstLineIndent;
  const float left = paragraph.leftIndent;
  // The smaller indent is already taken off by GetContentBox, so only the difference is added
  // here. A first line indent of 20 and a left indent of 5 give 15 and 0; 0 and 18 give 0 and 18.
  return {left > first ? 0.0f : first - left, first < left ? left - first : 0.0f};
}

}  // namespace

void CEditParagraph::ArrangeLinesFrom(const CTextPosition& start, uint32_t kind, const BoxProvider& provider,
                                      const CPdfiumMatrix& frame, CUndoGroup* group, const CEditLine* stop) {
  for (size_t i = static_cast<size_t>(std::max(start.lineIndex, 0)); i < lines.size(); ++i) {
    CEditLine* line = lines[i].get();
    if (stop && line == stop) break;
    if (!line) continue;
    // An empty provider throws, but not before a line needs its box; with no line to arrange it
    // goes unnoticed.
    if (!provider) throw std::bad_function_call();
    const CPdfiumRect target = provider(line, static_cast<int32_t>(i));
    // The last line of a justified paragraph is set flush left; spreading its few words over the
    // full measure would tear them apart.
    const uint32_t lineKind = kind == 4 && i + 1 == lines.size() ? 1u : kind;
    ArrangeLine(line, frame, lineKind, target, group);
  }
  // The new kind is recorded after the lines have been arranged, and the bounds are updated only
  // along with it. A caller that arranges lines in the present kind must see to the bounds itself.
  if (layoutKind != kind) {
    RecordCommand(group, std::make_unique<CSetLayoutKindCommand>(ModelReferenceOf(this), this, kind));
    UpdateBounds(group);
  }
}

int32_t CEditParagraph::SetLayoutKind(uint32_t kind, const BoxProvider& provider, const CPdfiumMatrix& frame,
                                      CUndoGroup* group) {
  CTextPosition first;
  if (layoutKind != kind) {
    ArrangeLinesFrom(first, kind, provider, frame, group);
    return 1;
  }
  // The kind is already the wanted one, so the lines are checked for still showing it. If they do,
  // nothing is recorded.
  const uint32_t computed = ComputeLayoutKind(frame);
  if (computed == layoutKind) return 1;
  // Recording the kind the lines really show makes the stored one differ from the request.
  // ArrangeLinesFrom then records the requested kind again and updates the bounds, and undo passes
  // through both steps.
  RecordCommand(group, std::make_unique<CSetLayoutKindCommand>(ModelReferenceOf(this), this, computed));
  ArrangeLinesFrom(first, kind, provider, frame, group);
  return 1;
}

void CEditParagraph::FillToNewLines(int32_t i, int32_t k, CUndoGroup* group, const CPdfiumMatrix& frame, float a,
                                    float b, bool pull, const float* end) {
  if (i < 0 || static_cast<size_t>(i) >= lines.size()) return;
  CLineExtent extent = ExtentOf(bounds);
  // Lets PushFrom fill to a measure wider than the stored bounds.
  if (end) extent.end = *end;
  // First walks down the existing lines, each filled against the one below it, and stops as soon
  // as FillLine reports that it is done. New lines are made only when the walk arrives at the last
  // line.
  while (static_cast<size_t>(i) + 1 < lines.size()) {
    if (FillLine(lines[static_cast<size_t>(i)].get(), &k, group, frame, extent,
                 lines[static_cast<size_t>(i) + 1].get(), i == 0 ? a : b, b, pull, pull)) {
      return;
    }
    ++i;
    k = 0;
  }
  // Every pass moves at least the overflow of one line; a line cannot
  // spill more often than the paragraph has items.
  size_t items = 0;
  for (const auto& line : lines) items += line->items.size();
  bool firstPass = true;
  for (size_t pass = 0; pass <= items; ++pass) {
    CEditLine* last = lines[static_cast<size_t>(i)].get();
    auto next = std::make_unique<CEditLine>(this);
    const float kept = last->offsetToNext;
    // FillLine works with a provisional gap taken from the one above this line. What it leaves is
    // read into spaced and the old value is put back, so that the command below records the change
    // from the true old offset.
    last->offsetToNext = IsLineValueNegative(last) ? 0.0f : -last->spaceBefore;
    FillLine(last, &k, group, frame, extent, next.get(), i == 0 && firstPass ? a : b, b, pull, pull);
    const float spaced = last->offsetToNext;
    last->offsetToNext = kept;
    // Nothing spilled over, so the prepared line is dropped unused and the offset stays as it was.
    if (next->items.empty()) return;
    RecordCommand(group, std::make_unique<CSetLineOffsetToNextCommand>(last, spaced));
    // The two fields describe the same gap from opposite sides, so they differ in sign: an offset
    // of -4 becomes a space before of 4.
    next->spaceBefore = -last->offsetToNext;
    RecordCommand(group, std::make_unique<CInsertLineCommand>(this, std::move(next), static_cast<uint32_t>(i) + 1));
    ++i;
    k = 0;
    firstPass = false;
  }
}

// Refills from the edited line downwards. The order of the steps matters: fill, remove emptied
// lines, put the first line back at the old top, stack the rest below it, and record the bounds
// last, since the old top is read from them.
void CEditParagraph::RefillLines(const CTextPosition& p, const CPdfiumMatrix& frame, CUndoGroup* group) {
  const auto [a, b] = FillIndents(*this);
  const size_t n = lines.size();
  if (n == 0) return;
  if (n == 1) {
    if (lines[0]->items.empty()) return;
    FillToNewLines(0, p.itemIndex, group, frame, a, b);
  } else {
    const CLineExtent extent = ExtentOf(bounds);
    int32_t k = p.itemIndex;
    const size_t start = static_cast<size_t>(std::max(p.lineIndex, 0));
    size_t i = start;
    size_t m = i;
    bool ended = false;
    bool settled = false;
    while (i + 1 < n && !ended) {
      // Once a line below the edited one is known to fill as before, the lines from there on
      // cannot change and are left alone. The edited line itself is not skipped.
      if (tailCheck && i > start && tailCheck->FillSettled(i, extent)) {
        settled = true;
        break;
      }
      size_t j = i + 1;
      // The line keeps drawing from the lines below while FillLine returns true, so one call can
      // empty several short lines. Running out of lines ends the refill.
      while (FillLine(lines[i].get(), &k, group, frame, extent, lines[j].get(), i == 0 ? a : b, b)) {
        if (++j >= n) {
          ended = true;
          break;
        }
      }
      k = 1;
      ++i;
    }
    m = i;
    if (!settled && tailCheck && m > start && !ended) settled = tailCheck->FillSettled(m, extent);
    // The last line reached may still be too long and spill into new lines. A line emptied on the
    // way is left for RemoveEmptyLines.
    if (!settled && m < lines.size() && !lines[m]->items.empty()) {
      FillToNewLines(static_cast<int32_t>(m), k, group, frame, a, b);
    }
  }
  RemoveEmptyLines(group);
  if (!lines.empty()) {
    const float top = GetElementBounds(lines[0].get()).top;
    // When the first line was emptied and removed, the new first line starts lower. With its top
    // at 690 and the paragraph's at 700, d is -10, and moving by -10 along the down vector raises
    // it by 10.
    if (std::fabs(top - bounds.top) >= kLayoutMoveTolerance) {
      const CBaseLineDirection* direction = GetLineDirection();
      const CPdfiumPoint down = GetDownVector(direction ? direction->vectors : kHorizontal, frame);
      const float d = top - bounds.top;
      TransformLine(lines[0].get(), CPdfiumMatrix(1, 0, 0, 1, down.x * d, down.y * d), group);
    }
  }
  StackLines(frame, group);
  SetBoundsWhenChanged(this, ComputeBounds(), group, true);
}

// A gentler refill for edits while typing: it tries to keep the words on their line and touches
// the lines below only as far as items move. It returns the change in the number of lines, 0 for a
// position outside the paragraph. The lines are not stacked here, in contrast to RefillLines.
int32_t CEditParagraph::PushFrom(const CTextPosition& p, const CPdfiumMatrix& frame, CUndoGroup* group) {
  const size_t before = lines.size();
  if (before == 0 || p.lineIndex < 0 || static_cast<size_t>(p.lineIndex) >= before) return 0;
  const auto [a, b] = FillIndents(*this);
  CLineExtent extent = ExtentOf(bounds);
  const uint32_t kind = GetLayoutKind();
  size_t i = static_cast<size_t>(p.lineIndex);
  int32_t k = std::max(p.itemIndex, 0);
  // A justified line that is not the paragraph's last keeps its words by
  // giving up (or taking) room in its gaps after the edit.
  if (kind == 4 && i + 1 < lines.size() && SpreadAfter(lines[i].get(), k, frame, extent.end, group)) {
    // The line count is unchanged on this path, but the line's box may have changed, so the bounds
    // are still brought up to date.
    SetBoundsWhenChanged(this, ComputeBounds(), group, true);
    return 0;
  }
  // A ragged-right paragraph was set to a measure wider than its widest
  // line: a longer word keeps its line when it fits that measure.
  if (kind == 1) extent.end = std::max(extent.end, raggedEnd);
  // An edit in the first word of a line that now fits at the end of the
  // line above goes back there.
  bool firstWord = true;
  for (int32_t j = 0; j < k && static_cast<size_t>(j) < lines[i]->items.size(); ++j) {
    const CTextRun* item = lines[i]->items[static_cast<size_t>(j)].get();
    // A visible word in front of the edited item means the edit was not in the first word. Blank
    // words and space items do not count.
    if (item && item->IsWord() && !item->IsBlank()) firstWord = false;
  }
  // Words are taken back from a next line only down the chain such a
  // move starts: each line that gave its first word up has room for the
  // next line's. A shorter word alone pulls nothing.
  bool chain = false;
  if (i > 0 && firstWord && FitsAfter(lines[i - 1].get(), lines[i].get(), frame, extent)) {
    --i;
    // Filling resumes behind the last item of the line above, where the returning word will be
    // placed.
    k = static_cast<int32_t>(lines[i]->items.size());
    chain = true;
  }
  // A ragged line that now runs a little long keeps its words: the line
  // takes them in from the replacement on, and only what it cannot take
  // is pushed. A line fitted so before gets its spacing back first.
  CEditLine* edited = lines[i].get();
  // The last line of a justified paragraph is set flush left, so it is treated like a ragged one.
  if (!chain && (kind == 1 || (kind == 4 && i + 1 == lines.size()))) {
    RelaxFittedLine(edited, k, frame, group);
    // A copy, because FillLine moves the index it is given while the original is needed for the
    // fitting and the pushing below.
    int32_t placed = k;
    // Without a next line this merely places the items on the line, so that FitLineEnd measures
    // their true extent.
    FillLine(edited, &placed, group, frame, extent, nullptr, i == 0 ? a : b, b, false, false);
    if (FitLineEnd(edited, k, frame, extent.end, FreeLineEnd(this, edited, frame, extent.end), group)) {
      SetBoundsWhenChanged(this, ComputeBounds(), group, true);
      return 0;
    }
  }
  bool reached = true;
  while (i + 1 < lines.size()) {
    // A line that neither gives nor takes items leaves the lines below it
    // alone.
    bool carried = false;
    FillLine(lines[i].get(), &k, group, frame, extent, lines[i + 1].get(), i == 0 ? a : b, b, chain, false, &carried);
    // A line that passed nothing on ends the push, and the flag then keeps FillToNewLines from
    // running. Otherwise the last line was reached and may have to spill.
    if (!carried) {
      reached = false;
      break;
    }
    k = 1;
    ++i;
  }
  // Does not pull words up, and passes the possibly widened end, since the stored bounds would
  // give the narrower measure.
  if (reached) FillToNewLines(static_cast<int32_t>(i), k, group, frame, a, b, false, &extent.end);
  RemoveEmptyLines(group);
  SetBoundsWhenChanged(this, ComputeBounds(), group, true);
  return static_cast<int32_t>(lines.size()) - static_cast<int32_t>(before);
}

void CEditParagraph::RefillInBox(const CTextPosition& p, const CPdfiumMatrix& frame, const CPdfiumRect& rect,
                                 CUndoGroup* group) {
  // Changes the width only. The top stays, so RefillLines can still move the first line back to
  // it.
  SetBoundsWhenChanged(this, GetContentBox(rect), group, false);
  RefillLines(p, frame, group);
}

void CEditParagraph::RefillAll(const CPdfiumMatrix& frame, CUndoGroup* group) {
  if (lines.empty() || (lines.size() == 1 && lines[0]->items.empty())) return;
  CTextPosition start;
  start.Resolve(this);
  // The start position is moved on by one step before it is used, so the refill begins behind the
  // paragraph's very first position.
  start.StepForward();
  RefillLines(start, frame, group);
}

void CEditParagraph::RefillAllInBox(const CPdfiumMatrix& frame, const CPdfiumRect& rect, CUndoGroup* group) {
  SetBoundsWhenChanged(this, GetContentBox(rect), group, false);
  RefillAll(frame, group);
}

void CEditParagraph::RefillAllInOwnFrame(const CPdfiumRect& rect, CUndoGroup* group) {
  RefillAllInBox(OwnFrame(this), rect, group);
}

void ApplyLineDirectionEdit(CEditParagraph* paragraph, const CTextPosition& p, const CPdfiumRect& rect,
                            CUndoGroup* group) {
  paragraph->RefillInBox(p, OwnFrame(paragraph), rect, group);
}

// The line boxes of a paragraph, the removal of its empty lines and the
// stacking of its lines, and the down vector of a direction.

namespace {

// The cosine term of the quarter turn in GetDownVector. It is not exactly zero, which is why the
// turned vector is snapped to the axes afterwards.
constexpr float kTurnCosine = -4.371139e-08f;

float NonNegative(float x) { return x >= 0.0f ? x : 0.0f; }

// Leaves out the translation, because directions must not be shifted.
CPdfiumPoint ApplyLinear(const CPdfiumMatrix& m, const CPdfiumPoint& p) {
  return CPdfiumPoint(m.a * p.x + m.c * p.y, m.b * p.x + m.d * p.y);
}

}  // namespace

// Takes the advance out of the frame, turns it clockwise by a quarter and maps it back at unit
// length. In an identity frame the advance (1, 0) becomes (0, -1). A frame that cannot be inverted
// is replaced by the identity for the first step, and a vector of no length is returned as it is.
CPdfiumPoint GetDownVector(const CDirectionVectors& vectors, const CPdfiumMatrix& frame) {
  const float det = frame.a * frame.d - frame.b * frame.c;
  const CPdfiumMatrix inverse = det != 0.0f ? frame.GetInverse() : CPdfiumMatrix();
  CPdfiumPoint p = ApplyLinear(inverse, vectors.advance);
  CPdfiumPoint turned(p.x * kTurnCosine + p.y, p.y * kTurnCosine - p.x);
  if (std::fabs(turned.x) <= kAxisTolerance) turned.x = 0.0f;
  if (std::fabs(turned.y) <= kAxisTolerance) turned.y = 0.0f;
  p = ApplyLinear(frame, turned);
  const float length = std::sqrt(p.x * p.x + p.y * p.y);
  return length > 0.0f ? CPdfiumPoint(p.x / length, p.y / length) : p;
}

CPdfiumRect CEditParagraph::GetLineBox(const CPdfiumRect& rect, int32_t index) const {
  return CPdfiumRect::FromLRBT(rect.left + NonNegative(index == 0 ? firstLineIndent : leftIndent),
                               rect.right - NonNegative(rightIndent), rect.bottom, rect.top);
}

// Uses the smaller of the two left indents, so that both kinds of line fit in. FillIndents
// supplies the rest for the lines that start further in.
CPdfiumRect CEditParagraph::GetContentBox(const CPdfiumRect& rect) const {
  return CPdfiumRect::FromLRBT(rect.left + NonNegative(std::min(firstLineIndent, leftIndent)),
                               rect.right - NonNegative(rightIndent), rect.bottom, rect.top);
}

void CEditParagraph::RemoveEmptyLines(CUndoGroup* group) {
  RecordRemovalOfEmptyEntries(
      lines, group, [](const CEditLine& line) { return line.items.empty(); },
      [this](uint32_t i) { return std::make_unique<CRemoveLineCommand>(this, i); });
}

void CEditParagraph::StackLines(const CPdfiumMatrix& frame, CUndoGroup* group) {
  if (lines.empty()) return;
  const CBaseLineDirection* direction = GetLineDirection();
  const CPdfiumPoint down =
      GetDownVector(direction ? direction->vectors : CDirectionVectors{{1, 0}, {1, 0}, {0, 1}}, frame);
  CPdfiumRect above = GetElementBounds(lines[0].get());
  for (size_t i = 1; i < lines.size(); ++i) {
    CEditLine* line = lines[i].get();
    const CPdfiumRect box = GetElementBounds(line);
    const float s = lines[i - 1]->offsetToNext;
    // A line's top belongs at the bottom of the line above plus that line's offset. With a bottom
    // of 100, an offset of -4 and a top at 90, d is -6 and the line rises by 6 to 96. Smaller
    // deviations than the tolerance are left, which avoids needless commands.
    if (std::fabs(above.bottom - box.top + s) >= kLayoutMoveTolerance) {
      const float d = box.top - above.bottom - s;
      TransformLine(line, CPdfiumMatrix(1, 0, 0, 1, down.x * d, down.y * d), group);
    }
    // Measured again after the move, so that a shift carries on to all the lines below. The first
    // line is the fixed point.
    above = GetElementBounds(line);
  }
}

namespace {

constexpr float kContinueTolerance = 1.1920929e-7f;
constexpr float kReversalLimit = 3.1066861f;

// Calls `measure` on the items of one line call, the last item first:
// (item index, first character, last character or -1).
void ForEachItemOfCall(CEditLine* line, int32_t firstItem, int32_t firstChar, int32_t lastItem, int32_t lastChar,
                       const std::function<void(int32_t, int32_t, int32_t)>& measure) {
  const int32_t n = static_cast<int32_t>(line->items.size());
  if (n == 0) return;
  const int32_t l = lastItem < 0 ? n - 1 : lastItem;
  // An impossible range is passed over in silence, so callers need not check it.
  if (l >= n || firstItem > l || firstItem < 0) return;
  if (l == firstItem) {
    measure(l, firstChar, lastChar);
    return;
  }
  // Items 1 to 3 are reported as 3 up to the last character, 2 whole, and 1 from the first
  // character. GetDecorationLines depends on this order from last to first.
  measure(l, 0, lastChar);
  for (int32_t i = l - 1; i > firstItem; --i) measure(i, 0, -1);
  measure(firstItem, firstChar, -1);
}

// True when segment `next` does not continue `segment` on the page: the
// jump between them points back against the writing direction (between
// 90 and 178 degrees) and is longer than `next` itself.
bool IsReversal(const CTextRunSegment& segment, const CTextRunSegment& next) {
  const CPdfiumPoint end = GetSegmentEndPoint(segment);
  const CPdfiumPoint start = GetSegmentStartPoint(next);
  const float dx = start.x - end.x;
  const float dy = start.y - end.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // The next segment starts where this one ends, so it continues it; this also keeps the division
  // below away from zero.
  if (d <= kContinueTolerance) return false;
  CPdfiumMatrix m = GetTextObjectMatrix(segment);
  // Only the direction of writing is wanted, so the object's position is removed from the matrix.
  m.e = 0;
  m.f = 0;
  const CPdfiumPoint r = m.Transform(IsSegmentVertical(segment) ? CPdfiumPoint(0, -100) : CPdfiumPoint(100, 0));
  const float rr = r.x * r.x + r.y * r.y;
  if (rr <= 0.0f) return false;
  // Rounding can push the quotient slightly past 1, for which the arc cosine is not defined.
  const float cosine = std::fmax(-1.0f, std::fmin(1.0f, (dx * r.x + dy * r.y) / std::sqrt(d * d * rr)));
  const float alpha = std::acos(cosine);
  const CPdfiumPoint nextEnd = GetSegmentEndPoint(next);
  const float own = std::hypot(nextEnd.x - start.x, nextEnd.y - start.y);
  // The length test keeps small steps back, such as tight kerning, from counting as a reversal.
  // Jumps that point almost exactly backwards are excluded as well.
  return alpha >= static_cast<float>(M_PI / 2) && alpha < kReversalLimit && d > own;
}

void ExtendRect(CPdfiumRect* box, bool* valid, const CPdfiumPoint& p) {
  // The first point replaces whatever the box held, so a caller restarts a box simply by clearing
  // the flag.
  if (!*valid) {
    box->left = box->right = p.x;
    box->bottom = box->top = p.y;
    *valid = true;
    return;
  }
  box->left = std::fmin(box->left, p.x);
  box->right = std::fmax(box->right, p.x);
  box->bottom = std::fmin(box->bottom, p.y);
  box->top = std::fmax(box->top, p.y);
}

CSelectionQuad MakeQuad(const CPdfiumRect& rect, const CPdfiumMatrix& frame) {
  CSelectionQuad quad;
  MapRectCornersToFrame(rect, frame, quad.points);
  return quad;
}

CPdfiumRect Unite(const CPdfiumRect& a, const CPdfiumRect& b) {
  CPdfiumRect r = a;
  r.left = std::fmin(a.left, b.left);
  r.right = std::fmax(a.right, b.right);
  r.bottom = std::fmin(a.bottom, b.bottom);
  r.top = std::fmax(a.top, b.top);
  return r;
}

// Boxes that do not meet give a rectangle with its edges swapped. Test the result with
// IsEmptyIntersection before using it.
CPdfiumRect Intersect(const CPdfiumRect& a, const CPdfiumRect& b) {
  CPdfiumRect r = a;
  r.left = std::fmax(a.left, b.left);
  r.right = std::fmin(a.right, b.right);
  r.bottom = std::fmax(a.bottom, b.bottom);
  r.top = std::fmin(a.top, b.top);
  return r;
}

// The negated comparisons also treat zero width, zero height and values that are not numbers as
// empty.
bool IsEmptyIntersection(const CPdfiumRect& r) { return !(r.left < r.right) || !(r.bottom < r.top); }

// The measuring state of one selection or decoration query.
struct CRangeMeasure {
  CScaleRecord scale;
  CPdfiumMatrix frame;
  CPdfiumMatrix inverse;

  CRangeMeasure(CEditParagraph* paragraph, const CPdfiumMatrix& f) : frame(f), inverse(f.GetInverse()) {
    const CTextEditPage* model = GetParagraphModel(paragraph);
    // The scale record is set up once for the whole query and reused from character to character.
    // Without a model the descents fall back to 0.5 for vertical and 0.12 for horizontal text.
    InitCachedScaleRecord(&scale, paragraph->IsVertical(), model ? model->GetSetting(EditSetting::kVerticalDescent) : 0.5f,
                          model ? model->GetSetting(EditSetting::kHorizontalDescent) : 0.12f);
  }

  // The descent and ascent points of object character `index` of the
  // segment's object (index past the end: the point after the last).
  void ExtendWithChar(const CTextRunSegment& segment, int32_t index, CPdfiumRect* box, bool* valid) {
    CTextObjectRef ref(segment.entry.object);
    const CPdfiumTextObject* text = ref.GetObject();
    if (!text) return;
    const CPdfiumPoint origin = ref.GetCharOrigin(index, segment.LastIndex(), true);
    CPdfiumPoint descent, ascent;
    // Both points are taken in the query's frame, so the box covers the full height of the font at
    // this character and not just its drawn shape.
    GetCharExtentPointsCached(&scale, text->GetFont(), GetTextObjectMatrix(segment) * frame, origin, &descent,
                              &ascent, text->GetFontSize(), 1.0f);
    ExtendRect(box, valid, descent);
    ExtendRect(box, valid, ascent);
  }
};

// The frame point of object character `index` of the segment's object.
CPdfiumPoint CharPointInFrame(const CTextRunSegment& segment, int32_t index, const CPdfiumMatrix& frame) {
  return CTextObjectRef(segment.entry.object)
      .GetCharOriginOnPage(index, GetTextObjectMatrix(segment) * frame, segment.LastIndex());
}

}  // namespace


void CEditParagraph::DeleteRangeChars(CUndoGroup* group, const CTextPosition& a, const CTextPosition& b) {
  a.CheckValid(this);
  b.CheckValid(this);
  // Remembers a place two steps before the range, which the deletion does not touch. Afterwards
  // one step forward leads to the item in front of the gap, which may now join with the item
  // behind it. Near the paragraph's start there is no such place and no join is tried.
  CTextPosition seam = a;
  uint64_t n = 1;
  bool hasSeam = seam.MoveBackwardInParagraph(this, &n);
  n = 1;
  hasSeam = hasSeam && seam.MoveBackwardInParagraph(this, &n);
  WalkLineRange(this, a, b, [group](CEditLine* line, int32_t, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
    // A negative last item means the end of the line, and the largest unsigned value says the same
    // to the run operation.
    ApplyRunOperation(line, group, static_cast<uint32_t>(fi), fc, li < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(li),
                      lc);
  });
  if (!hasSeam) return;
  n = 1;
  // The deletion may have destroyed the items the position pointed to, so they are looked up anew
  // from its indices before it moves.
  seam.Resolve(this);
  seam.MoveForwardInParagraph(this, &n);
  if (seam.line && seam.itemIndex >= 0 && static_cast<size_t>(seam.itemIndex) < seam.line->items.size()) {
    seam.line->JoinWords(seam.itemIndex, group, true);
  }
}

void CEditParagraph::DeleteRangeKeepAnchor(CUndoGroup* group, const CTextPosition& a, const CTextPosition& b) {
  a.CheckValid(this);
  const CTextRun* remembered = a.item;
  CPdfiumPageObject* reference = nullptr;
  // Taken before the deletion, because the run may be gone afterwards. Its last object serves as
  // the pattern for the anchor.
  if (remembered && remembered->IsWord()) reference = remembered->Segments().back().entry.object;
  DeleteRangeChars(group, a, b);
  if (lines.empty()) return;
  for (const auto& line : lines) {
    for (const auto& item : line->items) {
      // One remaining word is enough to hold the paragraph's place and format, so no anchor is
      // needed.
      if (item->IsWord()) return;
    }
  }
  std::optional<CTextRunSegment> referenceSegment;
  // The range did not start in a word, so the nearest text run in the block has to lend its look.
  if (!reference && block) {
    CPagePosition p;
    int32_t index = -1;
    for (size_t i = 0; i < block->paragraphs.size(); ++i) {
      if (block->paragraphs[i].get() == this) index = static_cast<int32_t>(i);
    }
    p.SetBlock(block, index);
    p.lineIndex = 0;
    p.itemIndex = 0;
    p.charIndex = -1;
    p.Resolve(block);
    bool before = false;
    if (p.FindNearestTextRun(&before) && p.item && p.item->IsWord()) {
      // Picks the segment at the end of the found run that is nearer to this paragraph. It is a
      // copy, so it stays usable when the runs change.
      referenceSegment = before ? p.item->Segments().back() : p.item->Segments().front();
      reference = referenceSegment->entry.object;
    }
  }
  AddAnchorRun(reference, referenceSegment ? &*referenceSegment : nullptr, CPdfiumMatrix(), this, lines[0].get(),
               group);
}

void CEditParagraph::SetRangeDecoration(uint32_t kind, CUndoGroup* group, const CTextPosition& a,
                                        const CTextPosition& b) {
  WalkLineRange(this, a, b,
                [kind, group](CEditLine* line, int32_t, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
                  ApplyRunDecoration(line, kind, group, fi, fc, li, lc);
                });
}

// Yields one quad for a line, plus one for each place inside an item where the text jumps back.
// Carets that enclose no character yield none.
void CEditParagraph::GetSelectionQuads(const CTextPosition& a, const CTextPosition& b, const CPdfiumMatrix& frame,
                                       std::vector<CSelectionQuad>* quads) {
  CTextPosition first, last;
  if (!CaretRangeToCharRange(a, b, &first, &last)) return;
  CRangeMeasure measure(this, frame);
  WalkLineRange(this, first, last, [&](CEditLine* line, int32_t, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
    bool accumulated = false;
    CPdfiumRect total;
    ForEachItemOfCall(line, fi, fc, li, lc, [&](int32_t i, int32_t f, int32_t l) {
      const CTextRun* item = line->items[static_cast<size_t>(i)].get();
      int32_t s0 = 0, s1 = 0;
      // The result is the offset inside the segment found, and the segment's index comes back
      // through the pointer. A negative offset means the item has no such character, as with space
      // items, and the item is skipped.
      const int32_t o0 = item->GetSegment(f, nullptr, &s0, nullptr);
      const int32_t o1 = item->GetSegment(l, nullptr, &s1, nullptr);
      if (o0 < 0 || o1 < 0) return;
      const CSegmentList& segments = item->Segments();
      bool valid = false;
      CPdfiumRect box;
      measure.ExtendWithChar(segments[static_cast<size_t>(s0)], segments[static_cast<size_t>(s0)].first + o0, &box,
                             &valid);
      for (int32_t s = s0; s < s1; ++s) {
        const CTextRunSegment& segment = segments[static_cast<size_t>(s)];
        const CTextRunSegment& next = segments[static_cast<size_t>(s + 1)];
        if (IsReversal(segment, next)) {
          // The part before the jump gets its own quad, closed after its last character. One box
          // over both parts would cover page area that is not selected.
          measure.ExtendWithChar(segment, segment.LastIndex() + 1, &box, &valid);
          quads->push_back(MakeQuad(box, frame));
          valid = false;
        }
        measure.ExtendWithChar(next, next.first, &box, &valid);
      }
      const CTextRunSegment& end = segments[static_cast<size_t>(s1)];
      // The index lies one past the last selected character, so the box includes that character's
      // full width.
      measure.ExtendWithChar(end, end.first + o1 + 1, &box, &valid);
      total = accumulated ? Unite(total, box) : box;
      accumulated = true;
    });
    // A line without measurable characters still contributes a zero quad.
    quads->push_back(MakeQuad(accumulated ? total : CPdfiumRect(), frame));
  });
}

namespace {

// The line a decoration of part of one line would have, built item by
// item from the last to the first.
struct CPendingDecoration {
  CPdfiumPoint start;
  CPdfiumPoint end;
  float maxSize = 0.0f;
  std::optional<CTextRunSegment> reference;
  int32_t endChar = 0;
  int32_t itemIndex = -1;

  void Consider(const CTextRunSegment& segment, int32_t endCharacter) {
    const float size = GetSegmentFontSize(segment);
    // The largest text decides position and thickness of the line. The comparison is strict, so
    // the first segment met wins among equal sizes, and a segment of size 0 is not taken.
    if (size > maxSize) {
      maxSize = size;
      reference = segment;
    }
    // The character is followed only within the reference's own object, since Emit uses it as an
    // index into that object.
    if (reference && reference->entry.object == segment.entry.object) endChar = endCharacter;
  }

  void Emit(const CPdfiumMatrix& frame, const CPdfiumMatrix& inverse, bool underline,
            std::vector<CDecorationLine>* out) {
    if (reference) {
      // Both ends share the height of the reference's base line plus its pattern offset, so the
      // line stays level in the frame across text of mixed sizes. The points are then mapped back
      // out of the frame.
      const float y = CharPointInFrame(*reference, endChar, frame).y + GetLinePatternOffset(*reference, underline);
      const CPdfiumPoint p0 = inverse.Transform(CPdfiumPoint(start.x, y));
      const CPdfiumPoint p1 = inverse.Transform(CPdfiumPoint(end.x, y));
      out->push_back({p0.x, p0.y, p1.x, p1.y, GetLinePatternWidth(*reference, underline)});
    }
    *this = CPendingDecoration();
  }
};

}  // namespace

void CEditParagraph::GetDecorationLines(const CTextPosition& a, const CTextPosition& b, const CPdfiumMatrix& frame,
                                        std::vector<CDecorationLine>* out, bool underline) {
  CTextPosition first, last;
  if (!CaretRangeToCharRange(a, b, &first, &last)) return;
  const CPdfiumMatrix inverse = frame.GetInverse();
  WalkLineRange(this, first, last, [&](CEditLine* line, int32_t, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
    CPendingDecoration pending;
    ForEachItemOfCall(line, fi, fc, li, lc, [&](int32_t i, int32_t f, int32_t l) {
      const CTextRun* item = line->items[static_cast<size_t>(i)].get();
      int32_t s0 = 0, s1 = 0;
      const int32_t o0 = item->GetSegment(f, nullptr, &s0, nullptr);
      if (o0 < 0) return;
      const CSegmentList& segments = item->Segments();
      const CTextRunSegment& first0 = segments[static_cast<size_t>(s0)];
      // Items come from last to first, so an item further left moves the start of the line back to
      // its own first character.
      if (!pending.reference || pending.itemIndex > i) {
        pending.start = CharPointInFrame(first0, first0.first + o0, frame);
      }
      pending.Consider(first0, first0.first + o0);
      const int32_t o1 = item->GetSegment(l, nullptr, &s1, nullptr);
      if (o1 < 0) {
        pending.itemIndex = i;
        return;
      }
      for (int32_t s = s0; s < s1; ++s) {
        const CTextRunSegment& segment = segments[static_cast<size_t>(s)];
        const CTextRunSegment& next = segments[static_cast<size_t>(s + 1)];
        // The text jumps back here, so the line collected so far is finished at the end of this
        // segment. Emit clears the state, which is why the new start and the next segment have to
        // be entered again.
        if (IsReversal(segment, next)) {
          pending.Consider(segment, segment.LastIndex());
          pending.end = frame.Transform(GetSegmentEndPoint(segment));
          pending.Emit(frame, inverse, underline, out);
          pending.start = frame.Transform(GetSegmentStartPoint(next));
        }
        pending.Consider(next, next.first);
      }
      const CTextRunSegment& end = segments[static_cast<size_t>(s1)];
      // Holds for the item visited first on the line, and again after a reversal has cleared the
      // index. The end is thus set by the rightmost item and not overwritten by those to its left.
      if (pending.itemIndex < i) {
        pending.end = CharPointInFrame(end, end.first + o1 + 1, frame);
        pending.Consider(end, end.first + o1);
      }
      pending.itemIndex = i;
    });
    // Does nothing when no segment with a positive font size was found.
    pending.Emit(frame, inverse, underline, out);
  });
}

void CEditParagraph::GetQuadsInRect(const CPdfiumRect& rect, std::vector<CSelectionQuad>* quads) {
  // A cheap test that spares the walk over the lines when the paragraph lies outside the
  // rectangle; the same is done for single lines below.
  if (IsEmptyIntersection(Intersect(GetElementExtent(this), rect))) return;
  const CBaseLineDirection* direction = GetLineDirection();
  const CPdfiumMatrix frame =
      MakeDirectionTransform(direction ? direction->vectors : CDirectionVectors{{1, 0}, {1, 0}, {0, 1}});
  const CTextEditPage* model = GetParagraphModel(this);
  for (const auto& line : lines) {
    if (IsEmptyIntersection(Intersect(GetElementBounds(line.get()), rect))) continue;
    CScaleRecord scale;
    InitCachedScaleRecord(&scale, IsLineVertical(line.get()), model ? model->GetSetting(EditSetting::kVerticalDescent) : 0.5f,
                          model ? model->GetSetting(EditSetting::kHorizontalDescent) : 0.12f);
    bool valid = false;
    CPdfiumRect accumulated;
    for (const auto& item : line->items) {
      const CSegmentList& segments = item->Segments();
      for (size_t s = 0; s < segments.size(); ++s) {
        const CTextRunSegment& segment = segments[s];
        CTextObjectRef ref(segment.entry.object);
        const CPdfiumTextObject* text = ref.GetObject();
        if (!text) continue;
        const CPdfiumMatrix m = GetTextObjectMatrix(segment) * frame;
        CPdfiumRect box = GetSegmentBox(segment, frame);
        bool boxValid = true;
        // The first and last characters are enough to widen the segment's box to the font's ascent
        // and descent.
        for (int32_t index : {segment.first, segment.LastIndex()}) {
          CPdfiumPoint descent, ascent;
          GetCharExtentPointsCached(&scale, text->GetFont(), m, ref.GetCharOrigin(index, segment.LastIndex(), true),
                                    &descent, &ascent, text->GetFontSize(), 1.0f);
          ExtendRect(&box, &boxValid, descent);
          ExtendRect(&box, &boxValid, ascent);
        }
        // Clipped before it is united, so the quads do not reach beyond the rectangle.
        box = Intersect(box, rect);
        if (IsEmptyIntersection(box)) continue;
        // Starts a new quad at a jump back, provided something was collected before it. The
        // collection runs across the items of the line, so gaps between words are covered too.
        if (s > 0 && IsReversal(segments[s - 1], segment) && valid) {
          quads->push_back(MakeQuad(accumulated, frame));
          accumulated = box;
        } else {
          accumulated = valid ? Unite(accumulated, box) : box;
        }
        valid = true;
      }
    }
    if (valid) quads->push_back(MakeQuad(accumulated, frame));
  }
}

// The common path of the range setters below. The operation sees words only; space items carry no
// text object to change. It must accept -1 as the last character, and the run's index is passed
// along for operations that split it.
void CEditParagraph::ApplyToRunsInRange(CUndoGroup* group, const CTextPosition& a, const CTextPosition& b,
                                        const RunRangeOperation& operation) {
  WalkLineRange(this, a, b, [&](CEditLine* line, int32_t, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
    if (fi < 0) return;
    ForEachRunInRange(line, group, static_cast<uint32_t>(fi), fc, li < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(li), lc,
                      [&](CTextRun* run, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t index) {
                        if (run->IsWord()) operation(run, f, l, g, ln, index);
                      });
  });
}

void CEditParagraph::SetRangeCharSpacing(float spacing, CUndoGroup* group, const CTextPosition& a,
                                         const CTextPosition& b) {
  ApplyToRunsInRange(group, a, b, [spacing](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunCharSpacing(r, f, l, spacing, g, ln, i);
  });
}

void CEditParagraph::SetRangeWordSpacing(float spacing, CUndoGroup* group, const CTextPosition& a,
                                         const CTextPosition& b) {
  ApplyToRunsInRange(group, a, b, [spacing](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunWordSpacing(r, f, l, spacing, g, ln, i);
  });
}

void CEditParagraph::SetRangeColor(const CPdfiumColor* fill, const CPdfiumColor* stroke, CUndoGroup* group,
                                   const CTextPosition& a, const CTextPosition& b) {
  ApplyToRunsInRange(group, a, b, [=](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunColor(r, f, l, fill, stroke, g, ln, i);
  });
}

void CEditParagraph::SetRangeFont(const CFontChange& font, CUndoGroup* group, const CTextPosition& a,
                                  const CTextPosition& b) {
  // The font is captured by reference, which works because the operation is run before this call
  // returns.
  ApplyToRunsInRange(group, a, b, [&font](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunFont(r, f, l, font, g, ln, i);
  });
}

void CEditParagraph::SetRangeFontSize(float size, CUndoGroup* group, const CTextPosition& a, const CTextPosition& b) {
  ApplyToRunsInRange(group, a, b, [size](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunFontSize(r, f, l, size, g, ln, i);
  });
}

void CEditParagraph::SetRangeFontAndSize(const CFontChange& font, float size, CUndoGroup* group,
                                         const CTextPosition& a, const CTextPosition& b) {
  ApplyToRunsInRange(group, a, b, [&font, size](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln,
                                                int32_t i) { SetRunFontAndSize(r, f, l, font, size, g, ln, i); });
}

void CEditParagraph::SetRangeRenderMode(uint32_t mode, CUndoGroup* group, const CTextPosition& a,
                                        const CTextPosition& b) {
  // PDF defines the text rendering modes 0 to 7; a larger value changes nothing.
  if (mode > 7) return;
  ApplyToRunsInRange(group, a, b, [mode](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunRenderMode(r, f, l, static_cast<int32_t>(mode), g, ln, i);
  });
}

void CEditParagraph::SetRangeScriptPosition(uint32_t script, CUndoGroup* group, const CTextPosition& a,
                                            const CTextPosition& b) {
  // Checked before the cast, so no value without an enumerator reaches the runs.
  if (script > 2) return;
  const auto position = static_cast<ScriptPosition>(script);
  ApplyToRunsInRange(group, a, b, [position](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln,
                                             int32_t i) { SetRunScript(r, f, l, position, g, ln, i); });
}

void CEditParagraph::SetRangeBoldItalic(bool bold, bool italic, bool nameMatching, CFontSubstitution* substitution,
                                        CUndoGroup* group, const CTextPosition& a, const CTextPosition& b) {
  CTextEditPage* model = GetParagraphModel(this);
  ApplyToRunsInRange(group, a, b, [=](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunStyle(r, f, l, bold, italic, nameMatching, model, substitution, g, ln, i);
  });
}

void CEditParagraph::Reflow(const CTextPosition& caret, const CPdfiumMatrix& frame, CUndoGroup* group) {
  ReflowParagraph(this, caret, frame, group);
}

void CEditParagraph::GetFormat(CTextAttributeRecord* record, uint32_t* mixedMask, const CTextPosition& a,
                               const CTextPosition& b) {
  if (!record || !mixedMask) return;
  *mixedMask |= kAttrLayoutKind;
  CTextCursor start;
  start.InitFromLinePosition(a, this);
  CTextCursor end;
  end.InitFromLinePosition(b, this);
  // The two ends may come in either order, as they do when a selection is drawn backwards.
  if (end.IsLess(start)) std::swap(start, end);
  CPagePosition first;
  CPagePosition last;
  // Character attributes are gathered only if the range has a character at both ends; a bare caret
  // may leave them untouched.
  if (start.GetCharAfter(&first) && end.GetCharBefore(&last))
    AccumulateRangeAttributes(first, record, mixedMask, last);
  // The paragraph's own values are written last and regardless of the range, so they are present
  // even for an empty paragraph. Asking for the kind may compute and store it.
  record->layoutKind = GetLayoutKind();
  record->firstLineIndent = firstLineIndent;
  record->leftIndent = leftIndent;
  record->rightIndent = rightIndent;
  record->definedMask |= kAttrLayoutKind | kAttrFirstLineIndent | kAttrLeftIndent | kAttrRightIndent;
}

}  // namespace textedit
