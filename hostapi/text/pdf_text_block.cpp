/*
 * Gives the host a handle on one text block of a page's edit model, for reading its text and
 * geometry and for editing it. The handle keeps a plain block pointer and a weak link to the
 * model, so methods that reach into the block first check Alive or IsOwnCursor. Edits run inside a
 * CBlockEditStep, or through RangeEdit for a collection of positions, and record their changes in
 * the step's undo group. Public methods taking positions unwrap them to cursors, call a cursor
 * variant and pass the step through RenewTextPosition if the edit moved the cursor. autoRelayout_
 * decides whether many edits also lay the text out again.
 */
#include "hostapi/text/pdf_text_block.h"

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_float_list.h"
#include "api/public/pdf_font_description.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_position.h"
#include "fonts/font_face.h"
#include "fonts/font_substitution.h"
#include "hostapi/base/engine_font.h"
#include "hostapi/base/pdf_buffer.h"
#include "api/std_wide_string.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "hostapi/text/block_edit_step.h"
#include "hostapi/text/block_page_object_list.h"
#include "hostapi/text/block_paragraph_enumerator.h"
#include "hostapi/text/line_pattern_collection.h"
#include "hostapi/text/model_stamp.h"
#include "hostapi/text/range_edit_flow.h"
#include "hostapi/text/text_attribute_conversion.h"
#include "hostapi/text/text_block_ids.h"
#include "hostapi/text/text_object_limits.h"
#include "hostapi/text/text_objects.h"
#include "hostapi/base/fail.h"
#include "textedit/layout/engine/block_serialization.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/paragraph_range.h"
#include "textedit/layout/engine/position_at_point.h"
#include "textedit/layout/engine/run_attribute_setters.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/undo_group.h"

using textedit::CBaseBlock;
using textedit::CPagePosition;
using textedit::CTextCursor;

namespace {

// A name a host's font description gives: its text up to the first NUL,
// empty for none; the string is released.
std::wstring FaceName(IPdfWideString* name) {
  // Takes over the reference before the text is read, so the string is released even if reading
  // throws.
  PdfRef<IPdfWideString> held(name);
  std::wstring text = ReadWideArgument(name);
  if (const size_t nul = text.find(L'\0'); nul != std::wstring::npos) text.resize(nul);
  return text;
}

// The match flags of the document's font substitution for text editing.
constexpr uint32_t kEditMatchFlags = 1338;

// The block's direction owner supplies the axes. A block without one, or a null block, gets plain
// horizontal text: advance along x and lines stacked along y.
textedit::CDirectionVectors VectorsOf(const CBaseBlock* block) {
  if (block && block->owner) return block->owner->vectors;
  textedit::CDirectionVectors v;
  v.xAxis = CPdfiumPoint(1, 0);
  v.advance = CPdfiumPoint(1, 0);
  v.yAxis = CPdfiumPoint(0, 1);
  return v;
}

CPdfiumMatrix FrameOf(const CBaseBlock* block) { return textedit::MakeDirectionTransform(VectorsOf(block)); }

// Turns a rectangle measured along the block's own axes into four corner points, so rotated text
// gets a rotated quad rather than an upright box.
PdfQuad QuadOf(const CPdfiumRect& rect, const CPdfiumMatrix& frame) {
  CPdfiumPoint corners[4];
  textedit::MapRectCornersToFrame(rect, frame, corners);
  PdfQuad quad;
  for (int i = 0; i < 4; ++i) quad.points[i] = {corners[i].x, corners[i].y};
  return quad;
}

// Grows `into` by `rect`; the first rectangle is taken as it is.
void Grow(CPdfiumRect* into, bool* any, CPdfiumRect rect) {
  // The edges are put in order first because the union relies on it. The flag is needed because a
  // default rectangle would otherwise pull the origin into the result.
  rect.Normalize();
  if (!*any) {
    *into = rect;
    *any = true;
    return;
  }
  into->Union(rect);
}

// The cursor of a position object; null for a stale, null or foreign one.
CTextCursor* CursorOf(IPdfTextPosition* position) { return GetTextCursor(position); }

// Where the block's arrays keep their elements: the paragraph array, each
// paragraph's line array and each line's item array.
std::vector<const void*> ArrayPlaces(const CBaseBlock* block) {
  // The result is compared with a later snapshot. A reallocated array changes an address and an
  // added paragraph or line changes the length, so either one makes the snapshots differ.
  std::vector<const void*> places = {block->paragraphs.data()};
  for (const auto& paragraph : block->paragraphs) {
    places.push_back(paragraph->lines.data());
    for (const auto& line : paragraph->lines) places.push_back(line->items.data());
  }
  return places;
}

}  // namespace

CPdfTextBlock::CPdfTextBlock(CBaseBlock* block) : block_(block) {
  // model_ has to be set before the next line, since Document() reaches the document through it. A
  // null block leaves model_ empty, and the substitution is then requested for a null document.
  if (textedit::CTextEditPage* model = block ? textedit::GetOwnerModel(block) : nullptr) model_ = model->GetWeakSelf();
  substitution_ = GetFontSubstitution(Document(), kEditMatchFlags);
}

// The shared pointer made by lock() ends with this statement, so the raw result keeps nothing
// alive. Callers ask again on each call instead of storing it.
textedit::CTextEditPage* CPdfTextBlock::Model() const { return model_.lock().get(); }

bool CPdfTextBlock::Alive() const {
  // The block is looked for by address only: a block taken off the model
  // may already be gone with the step that removed it.
  textedit::CTextEditPage* model = Model();
  // Anything that dereferences block_ has to pass this check first. The scan covers the blocks of
  // each direction, so its cost grows with the number of blocks on the page.
  if (!model || !block_) return false;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& entry : direction->blocks) {
      if (entry.get() == block_) return true;
    }
  }
  return false;
}

CEngineDocument* CPdfTextBlock::Document() const {
  textedit::CTextEditPage* model = Model();
  return model ? model->GetDocument() : nullptr;
}

bool CPdfTextBlock::IsOwnCursor(const CTextCursor* cursor) const {
  // Liveness comes first: a block that is gone reports kInvalidOperation even when the cursor is
  // null as well, and the cursor is not examined at all. The failure code is set here, so callers
  // just return null.
  if (!Alive()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  if (!cursor || !block_ || cursor->block != block_ || !cursor->IsValid()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  return true;
}

bool CPdfTextBlock::QueryInterface(const PdfInterfaceId& id, void** out) {
  // A handle whose block is no longer on its model answers no id.
  if (!(id == kTextBlockId) && !(id == kTextPageModelId)) return false;
  if (!Alive()) return false;
  if (id == kTextBlockId) {
    // The engine pointer is handed out without a reference; it is good only as long as the block
    // stays on its model.
    if (out) *out = block_;
    return true;
  }
  {
    if (out) *out = Model();
    return true;
  }
  return false;
}

bool CPdfTextBlock::IsSameBlock(IPdfTextBlock* other) {
  if (!other) return Fail(PdfErrorCode::kNullOutPointer, false);
  void* engine = nullptr;
  // A foreign object does not know this id, and a handle whose block has gone refuses it, so both
  // end as kInvalidArgument rather than as a plain false.
  if (!other->QueryInterface(kTextBlockId, &engine)) return Fail(PdfErrorCode::kInvalidArgument, false);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return engine == block_;
}

IPdfBuffer* CPdfTextBlock::Serialize() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail<IPdfBuffer*>(PdfErrorCode::kInvalidOperation, nullptr);
  auto* bytes = new (std::nothrow) std::vector<uint8_t>();
  if (!bytes) return Fail<IPdfBuffer*>(PdfErrorCode::kOutOfMemory, nullptr);
  bool written = false;
  try {
    // An exception in the writer counts as a failed write, so the vector is deleted below on both
    // paths. After success it goes to the buffer and is not deleted here.
    written = textedit::WriteBlockData(block_, bytes);
  } catch (...) {
    written = false;
  }
  if (!written) {
    delete bytes;
    return Fail<IPdfBuffer*>(PdfErrorCode::kLoadFailed, nullptr);
  }
  return NewBuffer(bytes, true);
}

int64_t CPdfTextBlock::GetParagraphCount() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail<int64_t>(PdfErrorCode::kInvalidOperation, 0);
  return static_cast<int32_t>(block_->paragraphs.size());
}

IPdfBlockParagraphCollection* CPdfTextBlock::GetParagraphs() {
  // The collection is a member of this object, so every call answers the same one with one more
  // reference. Liveness is not checked and no error code is set at this point.
  paragraphs_.AddRef();
  return &paragraphs_;
}

IPdfTextEditor* CPdfTextBlock::GetParagraphAt(const PdfPoint& point) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail<IPdfTextEditor*>(PdfErrorCode::kInvalidOperation, nullptr);
  textedit::CEditParagraph* paragraph = block_->HitTestParagraph(CPdfiumPoint(point.x, point.y), 1.0f);
  // A miss answers null with kSuccess still in place; only the error code separates it from a
  // block that is gone.
  if (!paragraph) return nullptr;
  IPdfTextEditor* editor = nullptr;
  return CreateTextEditor(&editor, paragraph);
}

IPdfTextPosition* CPdfTextBlock::GetPositionAtPoint(const PdfPoint& point) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail<IPdfTextPosition*>(PdfErrorCode::kInvalidOperation, nullptr);
  const CTextCursor cursor = textedit::PositionAtPointInBlock(block_, CPdfiumPoint(point.x, point.y));
  IPdfTextPosition* position = nullptr;
  return CreateTextPosition(&position, Document(), cursor);
}

PdfQuad CPdfTextBlock::GetBounds() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumRect bounds;
  bool any = false;
  if (!Alive()) return Fail(PdfErrorCode::kInvalidOperation, PdfQuad{});
  {
    // Joins the bounds of every line, computed afresh on each call. A block without lines leaves
    // the default rectangle, which is still mapped to a quad.
    for (const auto& paragraph : block_->paragraphs) {
      for (const auto& line : paragraph->lines) Grow(&bounds, &any, textedit::GetElementBounds(line.get()));
    }
  }
  return QuadOf(bounds, FrameOf(block_));
}

bool CPdfTextBlock::IsVertical() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail(PdfErrorCode::kInvalidOperation, false);
  const textedit::CDirectionVectors v = VectorsOf(block_);
  // Vertical means that the text advances along some other line than the x axis of its own frame.
  // The default vectors have both at (1, 0) and so give false.
  return !textedit::AreDirectionsParallel(v.advance, v.xAxis);
}

IPdfWideString* CPdfTextBlock::GetText(IPdfTextPosition* a, IPdfTextPosition* b) {
  CTextCursor* first = CursorOf(a);
  CTextCursor* second = CursorOf(b);
  // The cursors are checked for null here, since the next call takes them by reference. Whether
  // they belong to this block is checked there.
  if (!first || !second) return Fail<IPdfWideString*>(PdfErrorCode::kInvalidArgument, nullptr);
  return GetTextBetween(*first, *second);
}

IPdfWideString* CPdfTextBlock::GetTextBetween(const CTextCursor& a, const CTextCursor& b) {
  if (!IsOwnCursor(&a) || !IsOwnCursor(&b)) return nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The cursors have passed their check, yet the engine walk or the string copy may still throw;
  // that ends as kInvalidArgument instead of leaving through the host interface.
  try {
    const CPdfiumWideString text = textedit::GetTextBetween(block_, a.position, b.position);
    return NewWideStringFromCString(text.ToStdWString());
  } catch (...) {
    return Fail<IPdfWideString*>(PdfErrorCode::kInvalidArgument, nullptr);
  }
}

IPdfQuadList* CPdfTextBlock::GetTextQuads(IPdfTextPosition* a, IPdfTextPosition* b) {
  CTextCursor* first = CursorOf(a);
  CTextCursor* second = CursorOf(b);
  if (!first || !second) return Fail<IPdfQuadList*>(PdfErrorCode::kInvalidArgument, nullptr);
  return GetTextQuadsBetween(*first, *second);
}

IPdfQuadList* CPdfTextBlock::GetTextQuadsBetween(const CTextCursor& a, const CTextCursor& b) {
  if (!IsOwnCursor(&a) || !IsOwnCursor(&b)) return nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::vector<textedit::CSelectionQuad> quads;
  try {
    // The engine splits the range by paragraph and calls back once for each part, and all the
    // quads collect in one flat vector. The result list is created only afterwards, so an
    // exception here leaves no list to release.
    block_->QueryRange(a.position, b.position,
                       [&quads](textedit::CEditParagraph* paragraph, const textedit::CTextPosition& s,
                                const textedit::CTextPosition& e, const CPdfiumMatrix& frame) {
                         paragraph->GetSelectionQuads(s, e, frame, &quads);
                       });
  } catch (...) {
    return Fail<IPdfQuadList*>(PdfErrorCode::kInvalidArgument, nullptr);
  }
  IPdfQuadList* list = nullptr;
  if (!CreateQuadList(&list)) return nullptr;
  std::vector<PdfQuad>* storage = GetQuadStorage(list);
  if (storage) {
    // QueryRange hands the paragraphs over last first.
    for (auto it = quads.rbegin(); it != quads.rend(); ++it) {
      PdfQuad quad;
      for (int i = 0; i < 4; ++i) quad.points[i] = {it->points[i].x, it->points[i].y};
      storage->push_back(quad);
    }
  }
  return list;
}

PdfQuad CPdfTextBlock::GetContentBounds() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumRect extent;
  if (!Alive()) return Fail(PdfErrorCode::kInvalidOperation, PdfQuad{});
  {
    // The extent is kept on the block and computed only while the stored rectangle is not valid.
    // Unlike GetBounds, this answers the block's own rectangle and may therefore fill it in during
    // a read, outside any edit step.
    if (!textedit::IsRectValid(block_->bounds)) block_->bounds = textedit::ComputeElementsExtent(block_);
    extent = block_->bounds;
  }
  return QuadOf(extent, FrameOf(block_));
}

IPdfEditStep* CPdfTextBlock::SetFrame(const PdfQuad& quad) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  CBlockEditStep step(Model());
  return step.Run([&] {
    const CPdfiumMatrix frame = FrameOf(block_);
    CPdfiumRect rect;
    bool any = false;
    // Each corner is brought into the block's axes and added as a rectangle of zero size. If the
    // frame leaves points as they are, (10,20), (110,20), (110,70) and (10,70) give left 10, right
    // 110, bottom 20 and top 70.
    for (const PdfQuadPoint& p : quad.points) {
      const CPdfiumPoint q = frame.Transform(CPdfiumPoint(p.x, p.y));
      Grow(&rect, &any, CPdfiumRect::FromLRBT(q.x, q.x, q.y, q.y));
    }
    block_->SetRectAndFit(rect, step.Group());
    // The paragraphs are laid out again from the block's start because a new frame can change
    // every line. An empty block has no start position to work from.
    if ((autoRelayout_ & 0xFF) && !block_->paragraphs.empty()) {
      CPagePosition start;
      start.SetBlock(block_, 0);
      start.MoveToBlockStart();
      block_->RelayoutFrom(start, step.Group());
    }
    return true;
  });
}

bool CPdfTextBlock::GetAutoRelayout() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return (autoRelayout_ & 0xFF) != 0;
}

bool CPdfTextBlock::SetAutoRelayout(int32_t value) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The full value is stored, but the tests read only its low byte: 1 and 257 switch relayout on,
  // while 0 and 256 leave it off.
  autoRelayout_ = value;
  return true;
}

IPdfEditStep* CPdfTextBlock::Relayout(IPdfTextPosition* position) {
  // The edit runs first and updates the cursor inside the position object. RenewTextPosition then
  // receives the finished step, or null, together with that position. A position without a usable
  // cursor already fails in RelayoutAt.
  return RenewTextPosition(RelayoutAt(CursorOf(position)), position);
}

IPdfEditStep* CPdfTextBlock::RelayoutAt(CTextCursor* cursor) {
  if (!IsOwnCursor(cursor)) return nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  CBlockEditStep step(Model());
  return step.Run([&] {
    block_->RelayoutFrom(cursor->position, step.Group());
    // Relayout can move characters to other lines, so the line and item part of the caret is
    // brought in line with the new layout.
    cursor->position.Normalize(block_);
    return true;
  });
}

IPdfEditStep* CPdfTextBlock::TransformStep(const float m[6]) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  // Scale, Translate and Rotate all end here with a complete matrix, so each of them is one
  // transformation in one undo step.
  const CPdfiumMatrix matrix(m[0], m[1], m[2], m[3], m[4], m[5]);
  CBlockEditStep step(Model());
  return step.Run([&] {
    block_->TransformContent(matrix, step.Group());
    return true;
  });
}

IPdfEditStep* CPdfTextBlock::Scale(const PdfMatrix*, float cx, float cy, float sx, float sy) {
  // Moves the centre to the origin, scales, and moves back. With centre (100,50) and factor 2, the
  // point (110,50) goes to (10,0), then (20,0), then (120,50), and the centre itself stays put.
  // The leading matrix argument is not used.
  const CPdfiumMatrix m =
      CPdfiumMatrix(1, 0, 0, 1, -cx, -cy) * CPdfiumMatrix(sx, 0, 0, sy, 0, 0) * CPdfiumMatrix(1, 0, 0, 1, cx, cy);
  const float values[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
  return TransformStep(values);
}

IPdfEditStep* CPdfTextBlock::Translate(const PdfMatrix*, float dx, float dy) {
  const float values[6] = {1, 0, 0, 1, dx, dy};
  return TransformStep(values);
}

IPdfEditStep* CPdfTextBlock::Rotate(const PdfMatrix*, float cx, float cy, float degrees) {
  // The same shift, turn and shift back as in Scale, so the point (cx, cy) maps to itself.
  const CPdfiumMatrix m = CPdfiumMatrix(1, 0, 0, 1, -cx, -cy) * textedit::RotationForAngle(degrees) *
                          CPdfiumMatrix(1, 0, 0, 1, cx, cy);
  const float values[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
  return TransformStep(values);
}

IPdfEditStep* CPdfTextBlock::InsertText(IPdfWideString* text, IPdfTextPosition* position) {
  return InsertTextWithAttributes(text, position, nullptr);
}

IPdfEditStep* CPdfTextBlock::InsertTextWithAttributes(IPdfWideString* text, IPdfTextPosition* position,
                                                      const PdfTextAttributes* attributes) {
  // The inner call finishes before RenewTextPosition is entered, so the position is renewed with
  // the caret already behind the inserted text.
  return RenewTextPosition(InsertTextAt(text, CursorOf(position), attributes), position);
}

IPdfEditStep* CPdfTextBlock::InsertTextAt(IPdfWideString* text, CTextCursor* cursor,
                                          const PdfTextAttributes* attributes) {
  if (!IsOwnCursor(cursor)) return nullptr;
  // The step is made before the attributes are converted, so that a failed conversion can leave
  // through Abandon, which carries the error code.
  CBlockEditStep step(Model());
  if (!step.IsMade()) return nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  // A null record, or one whose mask selects nothing, styles nothing.
  textedit::CTextAttributeRecord record;
  // The holders live outside the lambda and so last until the insertion has run with the record
  // they were filled for.
  CEngineColorHolders holders;
  if (attributes && (attributes->mask & 0x7FFF) != 0 && !ToEngineAttributes(attributes, &record, &holders)) {
    return step.Abandon(GetPdfLastError() ? GetPdfLastError() : PdfErrorCode::kInvalidArgument);
  }
  const std::wstring characters = ReadWideArgument(text);
  return step.Run([&] {
    // The engine takes the length as a 32-bit signed number, so a longer text is refused rather
    // than cut, and an empty one makes no step.
    if (characters.empty() || characters.size() > static_cast<size_t>(INT32_MAX)) {
      return Fail(PdfErrorCode::kNotSupported, false);
    }
    CPagePosition& caret = cursor->position;
    // The sign of n tells where the new text lies. For 3 it follows the caret, which is moved past
    // it at the end; for -3 it already lies before the caret, which then stays. Zero means that
    // nothing was inserted.
    const int64_t n = block_->InsertText(characters.data(), static_cast<int32_t>(characters.size()), caret, record,
                                         step.Group(), Document(), substitution_.get());
    if (n == 0) return Fail(PdfErrorCode::kNotSupported, false);
    // Insertion may have rebuilt lines and items, so the caret is looked up again before its
    // paragraph pointer is used below.
    caret.Resolve(block_);
    if (autoRelayout_ & 0xFF) {
      std::vector<textedit::CEditParagraph*> only = {caret.paragraph};
      block_->RelayoutFrom(caret, step.Group(), &only);
      caret.Normalize(block_);
    }
    // Superscript or subscript is applied as a separate range edit over the new characters, and
    // only for the values 1 and 2. The range is measured from the caret, so this has to come
    // before the caret moves past the text.
    if ((record.definedMask & textedit::kAttrScriptPosition) && (record.scriptPosition == 1 || record.scriptPosition == 2)) {
      CPagePosition from = caret;
      CPagePosition to = caret;
      if (n < 1) {
        from.MoveBackwardBy(block_, static_cast<uint64_t>(-n));
      } else {
        to.MoveForwardBy(block_, static_cast<uint64_t>(n));
      }
      block_->SetRangeScriptPosition(record.scriptPosition, step.Group(), from, to);
      caret.Normalize(block_);
    }
    if (n > 0) caret.MoveForwardBy(block_, static_cast<uint64_t>(n));
    return true;
  });
}

IPdfEditStep* CPdfTextBlock::SplitParagraph(IPdfTextPosition* position) {
  return RenewTextPosition(SplitParagraphAt(CursorOf(position)), position);
}

IPdfEditStep* CPdfTextBlock::SplitParagraphAt(CTextCursor* cursor) {
  if (!IsOwnCursor(cursor)) return nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  CBlockEditStep step(Model());
  return step.Run([&] {
    CPagePosition before = cursor->position;
    // Taken one place back before the break, so it belongs to the text ahead of the split. The
    // cast selects the MoveBackward of the base class.
    static_cast<textedit::CTextPosition&>(before).MoveBackward(1);
    block_->InsertParagraphBreak(cursor->position, step.Group());
    CPagePosition next;
    next.paragraphIndex = before.paragraphIndex + 1;
    next.lineIndex = 0;
    next.itemIndex = 0;
    next.charIndex = -1;
    next.Resolve(block_);
    if (autoRelayout_ & 0xFF) {
      before.Resolve(block_);
      // Relayout starts at the end of the first part but is limited to the new paragraph. Its
      // lines may be rebuilt on the way, so next is resolved a second time afterwards.
      std::vector<textedit::CEditParagraph*> only = {next.paragraph};
      if (next.paragraph) block_->RelayoutFrom(before, step.Group(), &only);
      next.Resolve(block_);
    }
    next.CheckValid(block_);
    cursor->position = next;
    return true;
  });
}

// --- Range edits ---

IPdfEditStep* CPdfTextBlock::RangeEdit(IPdfTextCollection* positions, RangeRelayout relayout, bool force,
                                       const RangeOperation& operation) {
  // The common path of the range setters and Delete. RangeEditFlow receives the target, the
  // positions, the force flag and the operation, plus a callback for the layout work that follows.
  // The callback captures locals by reference, so it must not be kept beyond this call.
  if (!Alive()) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  CRangeEditTarget target;
  target.model = Model();
  target.block = block_;
  const CPdfiumMatrix frame = FrameOf(block_);
  return RangeEditFlow(target, positions, force, operation,
                       [&](textedit::CUndoGroup* group, const CPagePosition& from,
                           std::vector<textedit::CEditParagraph*>* touched) {
                         // kBlock lays out from the given position, and only with automatic
                         // relayout on. kDecorations rebuilds the line patterns whatever that
                         // setting is, and any other value leaves the layout untouched.
                         if (relayout == RangeRelayout::kBlock) {
                           if (autoRelayout_ & 0xFF) block_->RelayoutFrom(from, group, touched);
                         } else if (relayout == RangeRelayout::kDecorations) {
                           block_->RebuildLinePatterns(frame, group);
                         }
                       });
}

IPdfEditStep* CPdfTextBlock::Delete(IPdfTextCollection* positions) {
  // Deleting moves the text that follows, hence the block relayout. Force is set here, as it is
  // for colours and decorations, whereas the metric setters pass false.
  return RangeEdit(positions, RangeRelayout::kBlock, true,
                   [&](textedit::CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
                     block_->DeleteRange(group, s, e);
                   });
}

IPdfEditStep* CPdfTextBlock::SetCharSpacing(IPdfTextCollection* positions, float spacing) {
  return RangeEdit(positions, RangeRelayout::kBlock, false,
                   [&](textedit::CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
                     block_->SetRangeCharSpacing(spacing, group, s, e);
                   });
}

IPdfEditStep* CPdfTextBlock::SetWordSpacing(IPdfTextCollection* positions, float spacing) {
  return RangeEdit(positions, RangeRelayout::kBlock, false,
                   [&](textedit::CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
                     block_->SetRangeWordSpacing(spacing, group, s, e);
                   });
}

IPdfEditStep* CPdfTextBlock::SetColors(IPdfColor* fill, IPdfColor* stroke, IPdfTextCollection* positions) {
  const EngineColor fillColor = GetEngineColor(fill);
  const EngineColor strokeColor = GetEngineColor(stroke);
  // A null colour is accepted and passed on as null, so fill or stroke can be given alone. A
  // colour object without an engine colour is refused before any step starts.
  if ((fill && !fillColor.color) || (stroke && !strokeColor.color)) {
    return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  }
  return RangeEdit(positions, RangeRelayout::kDecorations, true,
                   [&](textedit::CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
                     block_->SetRangeColor(fillColor.color, strokeColor.color, group, s, e);
                   });
}

IPdfEditStep* CPdfTextBlock::SetFont(IPdfFontObject* font, IPdfTextCollection* positions) {
  // The font change is prepared once, before the step, and used for every part of the range.
  // Without a usable font the method stops here and sets no code of its own.
  const textedit::CFontChange change = RangeFontChange(font, Model(), substitution_.get());
  if (!change.font) return nullptr;
  return RangeEdit(positions, RangeRelayout::kBlock, false,
                   [&](textedit::CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
                     block_->SetRangeFont(change, group, s, e);
                   });
}

IPdfEditStep* CPdfTextBlock::SetFontSize(IPdfTextCollection* positions, float size) {
  return RangeEdit(positions, RangeRelayout::kBlock, false,
                   [&](textedit::CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
                     block_->SetRangeFontSize(size, group, s, e);
                   });
}

IPdfEditStep* CPdfTextBlock::SetFontAndSize(IPdfFontObject* font, IPdfTextCollection* positions, float size) {
  // Font and size go to the engine in one operation, so the range gets one relayout and one undo
  // step instead of two.
  const textedit::CFontChange change = RangeFontChange(font, Model(), substitution_.get());
  if (!change.font) return nullptr;
  return RangeEdit(positions, RangeRelayout::kBlock, false,
                   [&](textedit::CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
                     block_->SetRangeFontAndSize(change, size, group, s, e);
                   });
}

IPdfEditStep* CPdfTextBlock::SetRenderMode(uint32_t mode, IPdfTextCollection* positions) {
  const uint32_t engineMode = ToEngineRenderMode(mode);
  // A render mode changes how glyphs are painted, not how wide they are, so kNone asks for neither
  // relayout nor new line patterns.
  return RangeEdit(positions, RangeRelayout::kNone, false,
                   [&](textedit::CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
                     block_->SetRangeRenderMode(engineMode, group, s, e);
                   });
}

IPdfEditStep* CPdfTextBlock::SetScript(uint32_t kind, IPdfTextCollection* positions) {
  return RangeEdit(positions, RangeRelayout::kBlock, false,
                   [&](textedit::CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
                     block_->SetRangeScriptPosition(kind, group, s, e);
                   });
}

IPdfEditStep* CPdfTextBlock::SetStyle(uint32_t flags, IPdfTextCollection* positions) {
  // Bit 0 is bold and bit 1 is italic, and both values are passed on each time: 3 sets both, 1
  // sets bold and clears italic, 0 clears both.
  const bool bold = (flags & 1) != 0;
  const bool italic = (flags & 2) != 0;
  return RangeEdit(positions, RangeRelayout::kBlock, false,
                   [&](textedit::CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
                     block_->SetRangeBoldItalic(bold, italic, false, substitution_.get(), group, s, e);
                   });
}

IPdfEditStep* CPdfTextBlock::SetDecoration(uint32_t kind, IPdfTextCollection* positions) {
  return RangeEdit(positions, RangeRelayout::kDecorations, true,
                   [&](textedit::CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
                     // Kinds outside 1 to 4 leave the decorations as they are, although the range
                     // flow around them still runs.
                     if (kind >= 1 && kind <= 4) block_->SetRangeDecoration(kind, group, s, e);
                   });
}

IPdfEditStep* CPdfTextBlock::SetIndents(uint32_t mask, IPdfTextCollection* positions, float firstLine, float left,
                                        float right) {
  // At least one of the bits 0x1000, 0x2000 and 0x4000 must be set. A mask of 0 answers null with
  // kSuccess, as nothing was asked for; a mask of 0x0800 answers null with kInvalidArgument.
  if ((mask & 0x7000u) == 0) {
    return Fail<IPdfEditStep*>(mask == 0 ? PdfErrorCode::kSuccess : PdfErrorCode::kInvalidArgument, nullptr);
  }
  return RangeEdit(positions, RangeRelayout::kBlock, false,
                   [&](textedit::CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
                     // The engine takes the left indent before the first-line indent, the reverse
                     // of this method's parameter order.
                     block_->SetRangeParagraphValues(mask, left, firstLine, right, group, s, e);
                   });
}

PdfTextAttributes CPdfTextBlock::GetAttributes(IPdfTextCollection* positions) {
  if (!Alive()) return Fail(PdfErrorCode::kInvalidOperation, PdfTextAttributes{});
  // Uses the same target as RangeEdit, but only reads: no step is made and nothing is laid out
  // again.
  CRangeEditTarget target;
  target.model = Model();
  target.block = block_;
  return GetRangeEditAttributes(target, positions);
}

// The engine has no operation that merges the text objects of a line's
// runs, so the slot is not offered.
IPdfEditStep* CPdfTextBlock::RebuildLineObjects() {
  if (!Alive()) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  CBlockEditStep step(Model());
  IPdfEditStep* done = step.Run([&] {
    block_->RebuildLineObjects(step.Group());
    return true;
  });
  if (done) SetPdfLastError(PdfErrorCode::kSuccess);
  return done;
}

std::vector<float> CPdfTextBlock::ParagraphOffsets() const {
  std::vector<float> values;
  if (!Alive() || block_->paragraphs.empty()) return values;
  // One value more than there are paragraphs: the space before the first, then the negated offset
  // after each. Two paragraphs with spaceBefore 0 and offsetToNext -14 and -12 give 0, 14, 12. The
  // result is empty when there are no paragraphs.
  values.push_back(block_->paragraphs.front()->spaceBefore);
  for (const auto& paragraph : block_->paragraphs) values.push_back(-paragraph->offsetToNext);
  return values;
}

IPdfFloatList* CPdfTextBlock::GetParagraphOffsets() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail<IPdfFloatList*>(PdfErrorCode::kInvalidOperation, nullptr);
  IPdfFloatList* list = nullptr;
  return CreateFloatList(&list, ParagraphOffsets());
}

IPdfEditStep* CPdfTextBlock::SetParagraphOffsets(IPdfFloatList* offsets) {
  if (!offsets) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  // A float list is a text collection whose enumerators write floats.
  IPdfTextCollection* collection = offsets;
  IPdfTextEnumerator* enumerator = collection->GetForwardEnumerator();
  if (!enumerator) return Fail<IPdfEditStep*>(PdfErrorCode::kFormatError, nullptr);
  std::vector<float> values;
  // Reads at most one value more than the block needs, enough to notice a list that is too long.
  // Three paragraphs need 4 values and the limit is 5, so a list of 9 stops at 5 and is then
  // refused for its count.
  const size_t limit = Alive() ? block_->paragraphs.size() + 2 : 2;
  while (values.size() < limit && enumerator->MoveNext()) {
    // Room for any element the enumerator might write; a float list's
    // writes one float.
    float value[4] = {};
    if (!enumerator->GetCurrent(value)) break;
    values.push_back(value[0]);
  }
  enumerator->Release();
  return SetParagraphOffsetValues(values);
}

IPdfEditStep* CPdfTextBlock::SetParagraphOffsetValues(const std::vector<float>& values) {
  if (!Alive()) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  // The count is checked before anything changes.
  if (values.size() != block_->paragraphs.size() + 1) {
    return Fail<IPdfEditStep*>(PdfErrorCode::kFormatError, nullptr);
  }
  CBlockEditStep step(Model());
  IPdfEditStep* result = step.Run([&] {
    // Neighbouring paragraphs share a value, so the inner ones are used twice. From 0, 14, 12 the
    // first paragraph gets 0 and -14 and the second 14 and -12, which ParagraphOffsets reads back
    // as the same list.
    float leading = values.front();
    for (size_t i = 0; i < block_->paragraphs.size(); ++i) {
      const float next = values[i + 1];
      block_->paragraphs[i]->SetSpacing(step.Group(), leading, -next);
      leading = next;
    }
    if (autoRelayout_ & 0xFF) {
      // Spacing only shifts whole paragraphs, so they are stacked again without breaking lines
      // anew. The block's rectangle is updated after that, from the new places.
      block_->StackParagraphs(FrameOf(block_), step.Group());
      block_->UpdateRect(step.Group());
    }
    return true;
  });
  if (result) SetPdfLastError(PdfErrorCode::kSuccess);
  return result;
}

PdfPoint CPdfTextBlock::GetLineDirection() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail(PdfErrorCode::kInvalidOperation, PdfPoint{});
  // The advance vector is answered as it is stored, so a block without a direction owner gives (1,
  // 0).
  const textedit::CDirectionVectors v = VectorsOf(block_);
  return PdfPoint{v.advance.x, v.advance.y};
}

IPdfEditStep* CPdfTextBlock::UpdateLayout() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  CBlockEditStep step(Model());
  return step.Run([&] {
    // The same pair of calls as in SetParagraphOffsetValues, in the same order, but run whatever
    // the automatic relayout setting is.
    block_->StackParagraphs(FrameOf(block_), step.Group());
    block_->UpdateRect(step.Group());
    return true;
  });
}

IPdfLinePatternCollection* CPdfTextBlock::GetLinePatterns() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail<IPdfLinePatternCollection*>(PdfErrorCode::kInvalidOperation, nullptr);
  IPdfLinePatternCollection* collection = CreateLinePatternCollection(block_);
  if (!collection) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return collection;
}

void CPdfTextBlock::SetFallbackFonts(IPdfTextCollection* fonts) {
  if (!substitution_) return;
  try {
    std::vector<std::shared_ptr<CFontFace>> faces;
    // A null collection leaves the list of faces empty, and the call below then replaces the
    // earlier candidates with none.
    PdfRef<IPdfTextEnumerator> items(fonts ? fonts->GetForwardEnumerator() : nullptr);
    // The cap is tested before MoveNext, so no further element is fetched once it is reached.
    // Entries that give no description are skipped and do not count towards it.
    while (items && faces.size() < kMaxFallbackFonts && items->MoveNext()) {
      IPdfFontDescription* item = nullptr;
      if (!items->GetCurrent(&item) || !item) continue;
      PdfRef<IPdfFontDescription> held(item);
      std::shared_ptr<CFontFace> face = CFontFace::Create();
      face->SetFamilyName(FaceName(item->GetFamilyName()));
      face->SetPostScriptName(FaceName(item->GetPostScriptName()));
      face->SetBold(item->IsBold());
      face->SetItalic(item->IsItalic());
      face->SetVertical(item->IsVertical());
      face->SetCharset(item->GetCharset());
      faces.push_back(std::move(face));
    }
    // The candidates are replaced in one go after all descriptions have been read, so an exception
    // in the loop leaves the earlier ones in use. InsertTextAt, SetFont and SetStyle work with the
    // same substitution object.
    substitution_->SetCandidateFaces(std::move(faces));
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  } catch (...) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
  }
}

IPdfBuffer* CPdfTextBlock::CopyParagraphs(IPdfTextPosition* a, IPdfTextPosition* b) {
  // Liveness is checked ahead of the arguments, so a handle whose block is gone reports
  // kInvalidOperation even for null positions.
  if (!Alive()) return Fail<IPdfBuffer*>(PdfErrorCode::kInvalidOperation, nullptr);
  if (!a || !b) return Fail<IPdfBuffer*>(PdfErrorCode::kInvalidArgument, nullptr);
  CTextCursor* first = CursorOf(a);
  CTextCursor* second = CursorOf(b);
  if (!first || !second) return Fail<IPdfBuffer*>(PdfErrorCode::kInvalidArgument, nullptr);
  return CopyParagraphsBetween(*first, *second);
}

IPdfBuffer* CPdfTextBlock::CopyParagraphsBetween(const CTextCursor& a, const CTextCursor& b) {
  if (!Alive()) return Fail<IPdfBuffer*>(PdfErrorCode::kInvalidOperation, nullptr);
  if (!IsOwnCursor(&a) || !IsOwnCursor(&b)) return nullptr;
  // The positions may come in either order and are swapped if b lies before a. Equal positions
  // count as ordered.
  const bool ordered = !b.IsLess(a);
  const CTextCursor& start = ordered ? a : b;
  const CTextCursor& end = ordered ? b : a;
  auto* bytes = new (std::nothrow) std::vector<uint8_t>();
  if (!bytes) return Fail<IPdfBuffer*>(PdfErrorCode::kOutOfMemory, nullptr);
  bool written = false;
  // Taken before the writer runs, which cuts the block and restores it. The comparison afterwards
  // shows whether an array was reallocated on the way.
  const std::vector<const void*> places = ArrayPlaces(block_);
  try {
    // The cut and its restoration stay inside the writer; nothing is left
    // to undo.
    textedit::CUndoGroup scratch;
    written = textedit::WriteParagraphsData(block_, start.position, end.position, bytes, &scratch);
  } catch (...) {
    written = false;
  }
  // The block is as before, but when an array moved on the way the
  // objects that point into the arrays must not use them any longer.
  if (ArrayPlaces(block_) != places) {
    // NoteEdit tells the model about a change although the text is the same, because outside
    // pointers into the moved arrays no longer hold.
    if (textedit::CTextEditPage* model = Model()) model->NoteEdit();
  }
  if (!written) {
    delete bytes;
    return Fail<IPdfBuffer*>(PdfErrorCode::kLoadFailed, nullptr);
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewBuffer(bytes, true);
}

IPdfEditStep* CPdfTextBlock::PasteParagraphs(IPdfTextPosition* position, IPdfBuffer* data) {
  return RenewTextPosition(PasteParagraphsAt(CursorOf(position), data), position);
}

IPdfEditStep* CPdfTextBlock::PasteParagraphsAt(CTextCursor* cursor, IPdfBuffer* data) {
  if (!IsOwnCursor(cursor)) return nullptr;
  if (!data) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  const uint8_t* bytes = data->GetData();
  const int32_t size = data->GetSize();
  // Missing or empty data is reported as kLoadFailed before a step is made, while a null buffer
  // above is kInvalidArgument.
  if (!bytes || size <= 0) return Fail<IPdfEditStep*>(PdfErrorCode::kLoadFailed, nullptr);
  CBlockEditStep step(Model());
  IPdfEditStep* result = step.Run([&] {
    // Reading works on a copy of the caret. The caller's cursor takes the new position only after
    // success, so a failed paste leaves it where it was.
    CPagePosition caret = cursor->position;
    if (!textedit::ReadParagraphsData(block_, &caret, bytes, static_cast<size_t>(size), step.Group())) {
      return Fail(PdfErrorCode::kLoadFailed, false);
    }
    cursor->position = caret;
    return true;
  });
  if (result) SetPdfLastError(PdfErrorCode::kSuccess);
  return result;
}

IPdfPageObjectList* CPdfTextBlock::GetPageObjects() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail<IPdfPageObjectList*>(PdfErrorCode::kInvalidOperation, nullptr);
  return CreateBlockPageObjectList(block_);
}

bool CPdfTextBlock::IsEmpty() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // A handle whose block is gone counts as empty and keeps kSuccess, unlike the other queries,
  // which report kInvalidOperation.
  return !Alive() || block_->paragraphs.empty();
}

IPdfTextEnumerator* CPdfTextBlock::GetForwardEnumerator() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail<IPdfTextEnumerator*>(PdfErrorCode::kInvalidOperation, nullptr);
  const auto& list = block_->paragraphs;
  // The enumerator gets raw pointers into the paragraph array, which an edit can move. The stamp
  // taken from the model here goes along with them, tying the enumerator to the model's present
  // state.
  return CBlockParagraphEnumerator::Create(list.data(), list.data() + list.size(), nullptr, false,
                                           CModelStamp(Model()));
}

IPdfTextEnumerator* CPdfTextBlock::GetReverseEnumerator() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Alive()) return Fail<IPdfTextEnumerator*>(PdfErrorCode::kInvalidOperation, nullptr);
  const auto& list = block_->paragraphs;
  // The same span and stamp as the forward enumerator; only the flag for the direction differs.
  return CBlockParagraphEnumerator::Create(list.data(), list.data() + list.size(), nullptr, true,
                                           CModelStamp(Model()));
}

int64_t CPdfTextBlock::GetCount() { return GetParagraphCount(); }

IPdfTextBlock* CreateTextBlockObject(IPdfTextBlock** out, CBaseBlock* block) {
  IPdfTextBlock* made = nullptr;
  if (!block) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
  } else {
    made = new (std::nothrow) CPdfTextBlock(block);
    if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  // *out is written on failure too, so the caller finds null there instead of an old value. The
  // handle does not own the block.
  if (out) *out = made;
  return made;
}

CBaseBlock* GetEngineBlock(IPdfUnknown* block) {
  void* engine = nullptr;
  // Null comes back for a null pointer, for an object of another kind and for a handle whose block
  // has left its model, since QueryInterface refuses the id in that case.
  if (!block || !block->QueryInterface(kTextBlockId, &engine)) return nullptr;
  return static_cast<CBaseBlock*>(engine);
}
