/*
 * Gives the host a handle on one paragraph of a text edit model, with calls that read its text,
 * geometry and lines and calls that edit it as undoable steps. The handle keeps a raw paragraph
 * pointer and a weak model reference, and Model() joins the two by finding the paragraph in the
 * model before it is used. Edit calls pass a lambda to RunStep, or an operation to RangeEdit,
 * which adds the layout that follows it. Host positions are first unwrapped into engine cursors.
 * Results travel as return values, with the reason for a refusal in the last error.
 */
#include "hostapi/text/pdf_text_editor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_buffer.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_string.h"
#include "api/public/pdf_text_position.h"
#include "fonts/font_substitution.h"
#include "hostapi/base/engine_font.h"
#include "hostapi/base/pdf_buffer.h"
#include "api/std_wide_string.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "platform/pdf/page/pdfium_color.h"
#include "hostapi/text/edit_step.h"
#include "hostapi/text/model_edit_step.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_field_commands.h"
#include "textedit/layout/engine/paragraph_range.h"
#include "textedit/layout/engine/paragraph_record.h"
#include "textedit/layout/engine/run_attribute_setters.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/base/text_edit_error.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_insertion.h"
#include "textedit/layout/engine/undo_group.h"
#include "hostapi/text/model_stamp.h"
#include "hostapi/text/text_attribute_conversion.h"
#include "hostapi/text/text_enumerator.h"
#include "hostapi/text/text_objects.h"

using textedit::CBaseBlock;
using textedit::CEditLine;
using textedit::CEditParagraph;
using textedit::CTextCursor;
using textedit::CTextEditPage;
using textedit::CTextPosition;
using textedit::CUndoGroup;

namespace {

// The match flags of the text model's font substitution.
constexpr uint32_t kTextModelMatchFlags = 0x53A;

// Lets CTextEnumerator walk the paragraph's own line vector. The elements are the owning pointers,
// so Write wraps the raw line in a new host handle while the paragraph keeps the line itself.
// Owner has no use here, which is why MakeLineEnumerator passes null for it.
struct LineTraits {
  using Element = std::unique_ptr<CEditLine>;
  using Owner = void*;
  static constexpr PdfInterfaceId kId = kPdfTextLineEnumeratorId;
  static bool Write(const Element& element, Owner, void* out) {
    return CreateTextLine(static_cast<IPdfTextLine**>(out), element.get()) != nullptr;
  }
  static void WriteNone(void* out) { *static_cast<IPdfTextLine**>(out) = nullptr; }
};

CPdfiumMatrix Translation(float x, float y) { return CPdfiumMatrix(1, 0, 0, 1, x, y); }

}  // namespace

// Null text, null characters and zero length all count as an empty string and return true. False
// is kept for text longer than kMaxEditorTextChars, so a caller can report that case alone; `out`
// is then empty.
bool ReadEditorText(IPdfWideString* text, std::wstring* out) {
  out->clear();
  if (!text) return true;
  const wchar_t* chars = text->GetString();
  const uint32_t length = text->GetLength();
  if (!chars || length == 0) return true;
  size_t count = length;
  // The marker length must be replaced by the real count before the limit is tested, or the marker
  // itself would be measured as a length.
  if (length == kPdfLengthToNul) count = std::wcslen(chars);
  if (count > kMaxEditorTextChars) return false;
  out->assign(chars, count);
  return true;
}

// A paragraph of n lines gives n + 1 values: the space before the first line, then the negated
// offsetToNext of each line. With spaceBefore 2 and offsets -12 and -14 the result is {2, 12, 14}.
// A null paragraph or one without lines gives an empty vector.
std::vector<float> GetParagraphLineOffsets(const CEditParagraph* paragraph) {
  std::vector<float> values;
  if (!paragraph || paragraph->lines.empty()) return values;
  values.reserve(paragraph->lines.size() + 1);
  values.push_back(paragraph->lines.front()->spaceBefore);
  for (const auto& line : paragraph->lines) values.push_back(-line->offsetToNext);
  return values;
}

bool SetParagraphLineOffsets(CEditParagraph* paragraph, const std::vector<float>& values, CUndoGroup* group) {
  // Tested before the first command is recorded, so a refusal leaves the group as it was. The
  // minimum of two values refuses a paragraph without lines, whose single value would otherwise
  // match lines.size() + 1.
  if (!paragraph || !group || values.size() != paragraph->lines.size() + 1 || values.size() < 2) return false;
  auto model = textedit::TakeModelReference(textedit::GetParagraphModel(paragraph));
  for (size_t i = 0; i < paragraph->lines.size(); ++i) {
    CEditLine* line = paragraph->lines[i].get();
    textedit::RecordCommand(group, std::make_unique<textedit::CSetLineSpacingCommand>(
                                       model, line, textedit::CSetLineSpacingCommand::kSpaceBefore, values[i]));
    textedit::RecordCommand(group, std::make_unique<textedit::CSetLineSpacingCommand>(
                                       model, line, textedit::CSetLineSpacingCommand::kOffsetToNext, -values[i + 1]));
  }
  return true;
}

// Without a model, model_ stays empty and Model() answers null from then on. The weak reference
// keeps the handle from prolonging the model's life, while the font substitution is held for later
// insertions and for font and style edits.
CPdfTextEditor::CPdfTextEditor(CEditParagraph* paragraph) : lines_(this), paragraph_(paragraph) {
  if (CTextEditPage* model = textedit::GetParagraphModel(paragraph)) {
    model_ = model->GetWeakSelf();
    substitution_ = GetFontSubstitution(model->GetDocument(), kTextModelMatchFlags);
  }
}

CPdfTextEditor::~CPdfTextEditor() = default;

// Both ways of failing end in null: the nothrow new covers the object's own memory, and the catch
// covers what the constructor throws while it fetches the substitution.
CPdfTextEditor* CPdfTextEditor::Create(CEditParagraph* paragraph) noexcept {
  try {
    return new (std::nothrow) CPdfTextEditor(paragraph);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Answers two private ids with borrowed pointers, without adding a reference. The paragraph
// address is handed out without a check that the paragraph is still in the model, so a receiver
// may compare it but needs its own proof before reading through it.
bool CPdfTextEditor::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (id == kPdfTextEditorParagraphId) {
    if (out) *out = paragraph_;
    return true;
  }
  if (id == kTextPageModelId) {
    // The locked reference ends with this statement, so the receiver gets a pointer it does not
    // own. Once the model is gone the answer is still true, with null written to `out`.
    if (out) *out = model_.lock().get();
    return true;
  }
  return false;
}

// Walks directions, blocks and paragraphs on each call, so the cost grows with the model. The
// strong reference is dropped on return, which means the result is valid only while something else
// keeps the model alive.
CTextEditPage* CPdfTextEditor::Model() const {
  if (!paragraph_) return nullptr;
  auto model = model_.lock();
  if (!model) return nullptr;
  // The paragraph is looked for by address and only touched once found:
  // a removed paragraph may be gone with the step that removed it.
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) {
        if (paragraph.get() == paragraph_) return model.get();
      }
    }
  }
  return nullptr;
}

// Model() has to succeed first, since reading paragraph_->block touches the paragraph.
CBaseBlock* CPdfTextEditor::Block() const { return Model() ? paragraph_->block : nullptr; }

// The matrix that takes host coordinates into those of the line direction: SetFrame sends the
// host's corners through it to get a paragraph rectangle. A default matrix is returned when there
// is no live paragraph or it has no direction.
CPdfiumMatrix CPdfTextEditor::Frame() const {
  const textedit::CBaseLineDirection* direction = Model() ? paragraph_->GetLineDirection() : nullptr;
  return direction ? textedit::MakeDirectionTransform(direction->vectors) : CPdfiumMatrix();
}

CPdfiumRect CPdfTextEditor::BlockExtent() const {
  CBaseBlock* block = Block();
  if (!block) return paragraph_ ? textedit::GetElementExtent(paragraph_) : CPdfiumRect();
  // The block's bounds act as a cache. An invalid rectangle is computed from the elements and
  // stored without an undo group, so even a reading call can fill it in.
  if (!textedit::IsRectValid(block->bounds)) block->bounds = textedit::ComputeElementsExtent(block);
  return block->bounds;
}

// Returns four separate corners instead of a rectangle, because text with a turned line direction
// does not lie parallel to the page axes.
PdfQuad CPdfTextEditor::ToPageQuad(const CPdfiumRect& rect) const {
  CPdfiumPoint corners[4];
  textedit::MapRectCornersToFrame(rect, Frame(), corners);
  PdfQuad quad;
  for (int i = 0; i < 4; ++i) quad.points[i] = {corners[i].x, corners[i].y};
  return quad;
}

// The edit receives the undo group it must record its changes in and returns a PdfErrorCode, with
// kSuccess for a completed edit. The model is looked up here, before the edit is handed over.
template <class Edit>
IPdfEditStep* CPdfTextEditor::RunStep(Edit&& edit) {
  return RunModelEditStep(Model(), std::forward<Edit>(edit));
}

// --- Reading ---

IPdfTextPosition* CPdfTextEditor::GetPositionAtPoint(const PdfPoint* point) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!point) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  CTextEditPage* model = Model();
  if (!model) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  CTextCursor cursor;
  cursor.InitAtParagraphPoint(paragraph_, CPdfiumPoint(point->x, point->y));
  IPdfTextPosition* position = nullptr;
  return CreateTextPosition(&position, model->GetDocument(), cursor);
}

// The cursors must belong to this paragraph's block but not to this paragraph, so the text may run
// across neighbouring paragraphs. On false the last error is already set, and callers can simply
// return.
bool CPdfTextEditor::TextBetween(const CTextCursor* a, const CTextCursor* b, std::wstring* text) {
  CBaseBlock* block = Block();
  if (!a || !b || !block || a->block != block || b->block != block || !a->position.IsValid(block) ||
      !b->position.IsValid(block)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  try {
    *text = textedit::GetTextBetween(block, a->position, b->position).ToStdWString();
  } catch (const std::exception&) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  return true;
}

IPdfWideString* CPdfTextEditor::GetText(IPdfTextPosition* a, IPdfTextPosition* b) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  uint32_t error = PdfErrorCode::kSuccess;
  CTextCursor* first = GetTextCursor(a, &error);
  if (!first) {
    // The code reported by GetTextCursor is preferred; kInvalidArgument fills in when it gave
    // none, so a null result does not leave success as the last error.
    SetPdfLastError(error ? error : PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  CTextCursor* second = GetTextCursor(b, &error);
  if (!second) {
    SetPdfLastError(error ? error : PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  std::wstring text;
  if (!TextBetween(first, second, &text)) return nullptr;
  return NewWideStringFromCString(text);
}

IPdfQuadList* CPdfTextEditor::GetTextQuads(IPdfTextPosition* a, IPdfTextPosition* b) {
  uint32_t error = PdfErrorCode::kSuccess;
  CTextCursor* first = GetTextCursor(a, &error);
  // The second position is unwrapped only after the first succeeded, so `error` still holds the
  // code of the position that failed first.
  CTextCursor* second = first ? GetTextCursor(b, &error) : nullptr;
  CBaseBlock* block = Block();
  if (!first || !second) {
    SetPdfLastError(error ? error : PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  if (!block || first->block != block || second->block != block || !first->position.IsValid(block) ||
      !second->position.IsValid(block)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  std::vector<textedit::CSelectionQuad> quads;
  try {
    // The range may cover several paragraphs. The callback receives a paragraph with the start and
    // end of its share and the frame to use, and appends to the one quad list.
    block->QueryRange(first->position, second->position,
                      [&](CEditParagraph* paragraph, const CTextPosition& s, const CTextPosition& e,
                          const CPdfiumMatrix& frame) { paragraph->GetSelectionQuads(s, e, frame, &quads); });
  } catch (const std::bad_alloc&) {
    // This handler has to stand before the std::exception one, which would also catch bad_alloc
    // and report it as a bad argument.
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  } catch (const std::exception&) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  IPdfQuadList* list = nullptr;
  if (!CreateQuadList(&list)) return nullptr;
  std::vector<PdfQuad>* storage = GetQuadStorage(list);
  if (storage) {
    try {
      for (const auto& q : quads) {
        PdfQuad quad;
        for (int i = 0; i < 4; ++i) quad.points[i] = {q.points[i].x, q.points[i].y};
        storage->push_back(quad);
      }
    } catch (const std::bad_alloc&) {
      // A partly filled list is not handed out; releasing it here gives up the reference the
      // caller would have received.
      list->Release();
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
      return nullptr;
    }
  }
  return list;
}

// An empty quad stands for a paragraph that is no longer in its model. Like the next three
// getters, this one leaves the last error untouched, so the caller cannot learn the reason from
// it.
PdfQuad CPdfTextEditor::GetBounds() {
  if (!Model()) return PdfQuad{};
  return ToPageQuad(textedit::GetElementExtent(paragraph_));
}

PdfQuad CPdfTextEditor::GetContentBounds() {
  if (!Model()) return PdfQuad{};
  return ToPageQuad(paragraph_->ComputeBounds());
}

int32_t CPdfTextEditor::GetAlignment() {
  if (!Model()) return 0;
  const uint32_t kind = paragraph_->GetLayoutKind();
  // Kinds outside 1 to 5 are reported as 0. SetAlignment takes only 1 to 4, so a 5 read here
  // cannot be written back through it.
  return kind >= 1 && kind <= 5 ? static_cast<int32_t>(kind) : 0;
}

bool CPdfTextEditor::IsVertical() {
  if (!Model()) return false;
  const textedit::CBaseLineDirection* direction = paragraph_->GetLineDirection();
  if (!direction) return false;
  const auto& v = direction->vectors;
  // The cross product is near zero when the advance runs along the x axis, in either sense. With
  // xAxis (1, 0), an advance of (1, 0) gives 0 and is not vertical, while (0, -1) gives -1 and is.
  const float cross = v.xAxis.x * v.advance.y - v.xAxis.y * v.advance.x;
  return std::fabs(cross) >= textedit::kParallelTolerance;
}

int32_t CPdfTextEditor::ReservedSlot25() {
  SetPdfLastError(PdfErrorCode::kNotSupported);
  return 0;
}

int32_t CPdfTextEditor::ReservedSlot26() {
  SetPdfLastError(PdfErrorCode::kNotSupported);
  return 0;
}

// Zero is returned both for a paragraph without lines and for one no longer in the model, with
// success as the last error in either case.
int64_t CPdfTextEditor::GetLineCount() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return Model() ? static_cast<int32_t>(paragraph_->lines.size()) : 0;
}

// Compares paragraph addresses and does not ask whether the paragraph is still in a model, so two
// handles on a removed paragraph still count as the same. False with success means a different
// paragraph; a null or foreign object also gives false, but with an error code.
bool CPdfTextEditor::IsSameParagraph(IPdfTextEditor* other) {
  if (!other) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  void* theirs = nullptr;
  if (!other->QueryInterface(kPdfTextEditorParagraphId, &theirs)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return theirs == paragraph_;
}

IPdfBuffer* CPdfTextEditor::Serialize() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Model()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  auto* bytes = new (std::nothrow) std::vector<uint8_t>();
  if (!bytes) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  bool written = false;
  try {
    written = textedit::CopyParagraphByStream(paragraph_, bytes);
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) {
    // Until NewBuffer is called the vector belongs to this method, so the failure path has to
    // delete it. On success it is passed on and must not be deleted here.
    delete bytes;
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  return NewBuffer(bytes, true);
}

bool CPdfTextEditor::GetAutoRelayout() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return autoRelayout_;
}

// Changes a setting of this handle, not the model: no edit step is made and nothing is laid out
// until a later edit reads the switch.
bool CPdfTextEditor::SetAutoRelayout(bool on) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  autoRelayout_ = on;
  return true;
}

bool CPdfTextEditor::GetAutoAlign() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return autoAlign_;
}

// Takes effect only together with autoRelayout_, as the edits look at this switch solely when
// re-layout is on. SetAlignment consults neither of them.
bool CPdfTextEditor::SetAutoAlign(bool on) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  autoAlign_ = on;
  return true;
}

PdfPoint CPdfTextEditor::GetLineDirection() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const textedit::CBaseLineDirection* direction = Model() ? paragraph_->GetLineDirection() : nullptr;
  if (!direction) return PdfPoint{};
  return PdfPoint{direction->vectors.advance.x, direction->vectors.advance.y};
}

IPdfTextLineList* CPdfTextEditor::GetLines() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The list is a member of this editor, so the reference given to the caller is taken on the
  // editor, which must live as long as the list is in use.
  AddRef();
  return &lines_;
}

// As with the two indents below, 0 can mean no indent or a paragraph no longer in the model; the
// last error is success for both.
float CPdfTextEditor::GetFirstLineIndent() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return Model() ? paragraph_->firstLineIndent : 0.0f;
}

float CPdfTextEditor::GetIndent() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return Model() ? paragraph_->leftIndent : 0.0f;
}

float CPdfTextEditor::GetRightIndent() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return Model() ? paragraph_->rightIndent : 0.0f;
}

bool CPdfTextEditor::IsEmpty() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return !Model() || paragraph_->lines.empty();
}

int64_t CPdfTextEditor::GetCount() { return GetLineCount(); }

IPdfTextEnumerator* CPdfTextEditor::MakeLineEnumerator(bool reverse) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CTextEditPage* model = Model();
  if (!model) return nullptr;
  const auto* begin = paragraph_->lines.data();
  // The enumerator gets pointers into the live line vector and not a copy, so they hold only while
  // the lines stay unchanged. The model's stamp is passed along with them.
  return CTextEnumerator<LineTraits>::Create(begin, begin + paragraph_->lines.size(), nullptr, reverse,
                                             CModelStamp(model));
}

IPdfTextEnumerator* CPdfTextEditor::GetForwardEnumerator() { return MakeLineEnumerator(false); }

IPdfTextEnumerator* CPdfTextEditor::GetReverseEnumerator() { return MakeLineEnumerator(true); }

IPdfFloatList* CPdfTextEditor::GetLineOffsets() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::vector<float> values;
  try {
    // A paragraph that has left the model yields an empty list, so null is kept for a list that
    // could not be made.
    if (Model()) values = GetParagraphLineOffsets(paragraph_);
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  IPdfFloatList* list = nullptr;
  return CreateFloatList(&list, std::move(values));
}

// --- Edits ---

IPdfEditStep* CPdfTextEditor::SetFrame(const PdfQuad& quad) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return RunStep([&](CUndoGroup* group) -> uint32_t {
    const CPdfiumMatrix frame = Frame();
    CPdfiumRect rect;
    for (int i = 0; i < 4; ++i) {
      const CPdfiumPoint p = frame.Transform(CPdfiumPoint(quad.points[i].x, quad.points[i].y));
      // The first corner seeds the rectangle, because a zero one would draw the origin into the
      // result. With an unchanged frame, corners (10, 20), (110, 20), (110, 50) and (10, 50) give
      // left 10, right 110, bottom 20 and top 50, whatever their order.
      if (i == 0) {
        rect = CPdfiumRect::FromLRBT(p.x, p.x, p.y, p.y);
      } else {
        rect.left = std::min(rect.left, p.x);
        rect.right = std::max(rect.right, p.x);
        rect.bottom = std::min(rect.bottom, p.y);
        rect.top = std::max(rect.top, p.y);
      }
    }
    paragraph_->FitBoundsToFontSize(rect, group);
    // The lines are laid out again inside the new frame itself: the
    // block's extent is the union of its paragraphs' frames, which the
    // other paragraphs of the block keep as wide as before.
    const CPdfiumRect box = paragraph_->bounds;
    if (autoRelayout_) {
      paragraph_->RefillAllInBox(frame, box, group);
      if (autoAlign_) {
        // The kind is set to its present value on purpose: this places the refilled lines anew,
        // each in the box that its index has within the new frame.
        paragraph_->SetLayoutKind(
            paragraph_->GetLayoutKind(), [&](CEditLine*, int32_t i) { return paragraph_->GetLineBox(box, i); },
            frame, group);
      }
    }
    // Done even with re-layout off, since the paragraph's own frame has changed and the block's
    // rectangle is derived from its elements.
    if (CBaseBlock* block = Block()) textedit::SetBlockRect(block, textedit::ComputeElementsExtent(block), group);
    return PdfErrorCode::kSuccess;
  });
}

IPdfEditStep* CPdfTextEditor::SetAlignment(int32_t kind) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (kind < 1 || kind > 4) {
    SetPdfLastError(PdfErrorCode::kNotSupported);
    return nullptr;
  }
  return RunStep([&](CUndoGroup* group) -> uint32_t {
    const CPdfiumMatrix frame = Frame();
    const uint32_t wanted = static_cast<uint32_t>(kind);
    const uint32_t current = paragraph_->GetLayoutKind();
    CBaseBlock* block = Block();
    // Only a change into or out of kind 4 needs the refill: 1 to 4 or 4 to 2 does, while 1 to 3
    // merely moves the existing lines. This happens whatever autoRelayout_ says.
    if (wanted != current && (wanted == 4 || current == 4)) {
      // Justification switched on or off: the lines are filled again first.
      paragraph_->RefillAllInBox(frame, BlockExtent(), group);
      if (block) block->UpdateRect(group);
    }
    // Read after the refill and UpdateRect, which may have changed the block's bounds; the line
    // boxes below must come from the current extent.
    const CPdfiumRect extent = BlockExtent();
    paragraph_->SetLayoutKind(
        wanted, [&](CEditLine*, int32_t i) { return paragraph_->GetLineBox(extent, i); }, frame, group);
    // Comes last, when the lines have reached the places the patterns are rebuilt from.
    if (block) block->RebuildLinePatterns(frame, group);
    return PdfErrorCode::kSuccess;
  });
}

IPdfEditStep* CPdfTextEditor::InsertText(IPdfWideString* text, IPdfTextPosition* at) {
  return InsertTextWithAttributes(text, at, nullptr);
}

IPdfEditStep* CPdfTextEditor::InsertTextWithAttributes(IPdfWideString* text, IPdfTextPosition* at,
                                                       const PdfTextAttributes* attributes) {
  uint32_t error = PdfErrorCode::kSuccess;
  CTextCursor* cursor = GetTextCursor(at, &error);
  if (!cursor) {
    SetPdfLastError(error ? error : PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  // The insertion moves the cursor taken from `at`, so it has to finish before RenewTextPosition
  // receives the step together with that position.
  return RenewTextPosition(InsertAtCursor(text, cursor, attributes), at);
}

IPdfEditStep* CPdfTextEditor::InsertAtCursor(IPdfWideString* text, CTextCursor* cursor,
                                             const PdfTextAttributes* attributes) {
  CBaseBlock* block = Block();
  // Stricter than TextBetween: the caret must lie in this very paragraph, since its line index is
  // later used on this paragraph's lines. A refusal here comes before any step is started.
  if (!cursor || !block || cursor->block != block || cursor->position.paragraph != paragraph_ ||
      !cursor->IsValid()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  textedit::CTextAttributeRecord record;
  // Declared next to the record and outside the lambda, so whatever it holds for the record stays
  // alive until the step has run.
  CEngineColorHolders holders;
  if (attributes && attributes->mask != 0 && !ToEngineAttributes(attributes, &record, &holders)) return nullptr;
  std::wstring chars;
  if (!ReadEditorText(text, &chars)) {
    SetPdfLastError(PdfErrorCode::kNotSupported);
    return nullptr;
  }
  return RunStep([&](CUndoGroup* group) -> uint32_t {
    CTextEditPage* model = Model();
    // The insertion works from a copy, so cursor->position still marks the place before the edit
    // when the layout and script code below use it.
    const CTextPosition caret = cursor->position;
    // The sign tells where the new text lies relative to the cursor. A count of 3 means the range
    // from the cursor to 3 ahead, and the cursor moves on by 3 at the end; -3 means the 3 places
    // before the cursor, which then already stands behind the text. Zero fails the step.
    const int64_t count =
        textedit::InsertTextAtPosition(paragraph_, chars.c_str(), static_cast<int32_t>(chars.size()), caret, record,
                                       group, model->GetDocument(), substitution_.get());
    if (count == 0) return PdfErrorCode::kNotSupported;
    const CPdfiumMatrix frame = Frame();
    if (autoRelayout_) {
      CTextPosition from = cursor->position;
      from.Resolve(paragraph_);
      from.StepForward();
      // The resolved line index may fall outside the line list; null is passed on then, so no line
      // is read out of range.
      const CEditLine* line = from.lineIndex >= 0 && static_cast<size_t>(from.lineIndex) < paragraph_->lines.size()
                                  ? paragraph_->lines[static_cast<size_t>(from.lineIndex)].get()
                                  : nullptr;
      textedit::ApplyLineDirectionEdit(paragraph_, from, textedit::WidenToCell(block, line, frame, BlockExtent()),
                                       group);
      // The layout may have divided the lines differently, so the cursor is brought back into a
      // normal form before ArrangeLinesFrom starts from it and before the script range is built on
      // it.
      cursor->position.Normalize(block);
      if (autoAlign_) {
        const CPdfiumRect extent = BlockExtent();
        paragraph_->ArrangeLinesFrom(
            cursor->position, paragraph_->GetLayoutKind(),
            [&](CEditLine*, int32_t i) { return paragraph_->GetLineBox(extent, i); }, frame, group);
      }
    }
    // Script is applied as a range edit over the inserted text once the layout is done, and no
    // further layout follows it. Values other than 1 and 2 are ignored.
    if (attributes && (attributes->mask & kPdfTextAttrScript) && (attributes->script == 1 || attributes->script == 2)) {
      textedit::CPagePosition start = cursor->position;
      textedit::CPagePosition end = start;
      if (count >= 1) {
        end.MoveForward(static_cast<uint64_t>(count));
      } else {
        start.MoveBackward(static_cast<uint64_t>(-count));
      }
      // If either end does not fit the block, the script change is skipped and the insertion still
      // stands.
      if (start.IsValid(block) && end.IsValid(block)) {
        block->SetRangeScriptPosition(attributes->script, group, start, end);
      }
    }
    if (count > 0) {
      cursor->position.MoveForward(static_cast<uint64_t>(count));
      cursor->position.Resolve(block);
    }
    return PdfErrorCode::kSuccess;
  });
}

IPdfEditStep* CPdfTextEditor::Relayout(IPdfTextPosition* from) {
  uint32_t error = PdfErrorCode::kSuccess;
  CTextCursor* cursor = GetTextCursor(from, &error);
  if (!cursor) {
    SetPdfLastError(error ? error : PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  return RenewTextPosition(RelayoutFromCursor(cursor), from);
}

IPdfEditStep* CPdfTextEditor::RelayoutFromCursor(CTextCursor* cursor) {
  CBaseBlock* block = Block();
  // A place of another paragraph would index this paragraph's lines.
  if (!cursor || !block || cursor->block != block || cursor->position.paragraph != paragraph_) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return RunStep([&](CUndoGroup* group) -> uint32_t {
    CTextPosition from = cursor->position;
    from.Resolve(paragraph_);
    // A place that no longer exists in the paragraph does not fail the call: the layout starts
    // from a default position resolved against the paragraph instead.
    if (!from.IsValid(paragraph_)) {
      from = CTextPosition();
      from.Resolve(paragraph_);
    }
    from.StepForward();
    textedit::ApplyLineDirectionEdit(paragraph_, from, BlockExtent(), group);
    // The lines may have been divided anew, so the caller's cursor is normalized against the block
    // after the layout, not before it.
    cursor->position.Normalize(block);
    return PdfErrorCode::kSuccess;
  });
}

// Shared by Scale, Translate and Rotate. The transform is the whole step: no re-layout follows,
// whatever the switches say.
IPdfEditStep* CPdfTextEditor::TransformParagraph(const CPdfiumMatrix& matrix) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return RunStep([&](CUndoGroup* group) -> uint32_t {
    paragraph_->Transform(matrix, group);
    return PdfErrorCode::kSuccess;
  });
}

IPdfEditStep* CPdfTextEditor::Scale(const PdfMatrix*, float cx, float cy, float sx, float sy) {
  // The factors apply from left to right: the centre goes to the origin, the scale acts, and the
  // centre goes back. With cx 10 and sx 2, x = 15 becomes 5, then 10, then 20, while x = 10 stays
  // at 10. The host's matrix is not used.
  return TransformParagraph(Translation(-cx, -cy) * CPdfiumMatrix(sx, 0, 0, sy, 0, 0) * Translation(cx, cy));
}

IPdfEditStep* CPdfTextEditor::Translate(const PdfMatrix*, float dx, float dy) {
  return TransformParagraph(Translation(dx, dy));
}

IPdfEditStep* CPdfTextEditor::Rotate(const PdfMatrix*, float cx, float cy, float degrees) {
  // Same order as in Scale, so the point (cx, cy) stays in place while the paragraph turns around
  // it.
  return TransformParagraph(Translation(-cx, -cy) * textedit::RotationForAngle(degrees) * Translation(cx, cy));
}

IPdfEditStep* CPdfTextEditor::SetLineOffsets(IPdfTextCollection* values) {
  if (!values) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  PdfRef<IPdfTextEnumerator> enumerator(values->GetForwardEnumerator());
  if (!enumerator) {
    SetPdfLastError(PdfErrorCode::kFormatError);
    return nullptr;
  }
  // Must precede the line count below, which reads from the paragraph.
  if (!Model()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  // Reading stops one value past what the lines can take, so a hostile
  // collection cannot make the call read without end.
  const size_t wanted = paragraph_->lines.size() + 1;
  std::vector<float> read;
  try {
    while (read.size() <= wanted && enumerator->MoveNext()) {
      // Room for any element a collection might write; floats take the
      // first four bytes.
      alignas(8) unsigned char slot[32] = {};
      // A failed read ends the loop, and the values missing from then on make the size test refuse
      // the call.
      if (!enumerator->GetCurrent(slot)) break;
      float value = 0.0f;
      std::memcpy(&value, slot, sizeof value);
      read.push_back(value);
    }
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  if (read.size() != wanted || read.size() < 2) {
    SetPdfLastError(PdfErrorCode::kFormatError);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return RunStep([&](CUndoGroup* group) -> uint32_t {
    if (!SetParagraphLineOffsets(paragraph_, read, group)) return PdfErrorCode::kFormatError;
    // With the switch off the new distances are stored but the lines are not stacked again in this
    // step. The bounds are updated after the stacking because they depend on where the lines end
    // up.
    if (autoRelayout_) {
      paragraph_->StackLines(Frame(), group);
      paragraph_->UpdateBounds(group);
    }
    return PdfErrorCode::kSuccess;
  });
}

IPdfEditStep* CPdfTextEditor::RebuildLineObjects() {
  IPdfEditStep* step = RunStep([&](CUndoGroup* group) -> uint32_t {
    paragraph_->RebuildLineObjects(group);
    return PdfErrorCode::kSuccess;
  });
  // The last error is cleared only when a step came back, so the reason for a failed one stays
  // readable.
  if (step) SetPdfLastError(PdfErrorCode::kSuccess);
  return step;
}

// --- Range edits ---

IPdfEditStep* CPdfTextEditor::RangeEdit(IPdfTextCollection* ranges, RangeRelayout relayout, bool force,
                                        const RangeOperation& operation) {
  CTextEditPage* model = Model();
  if (!model) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  CRangeEditTarget target;
  target.model = model;
  target.block = paragraph_->block;
  target.paragraph = paragraph_;
  // The operation edits the range, then the callback below does the layout from the caret. The
  // operations capture their caller's locals by reference, so they must have run before this call
  // returns. The paragraph list is left unnamed because the target is this one paragraph.
  return RangeEditFlow(
      target, ranges, force, operation,
      [&](CUndoGroup* group, const textedit::CPagePosition& caret, std::vector<CEditParagraph*>*) {
        const CPdfiumMatrix frame = Frame();
        // kLines lays out from the caret on and then aligns from there if autoAlign_ is set;
        // kAlignment keeps the line division and aligns the whole paragraph, which needs both
        // switches; kNone does nothing.
        if (relayout == RangeRelayout::kLines && autoRelayout_) {
          CTextPosition from = caret;
          from.Resolve(paragraph_);
          textedit::ApplyLineDirectionEdit(paragraph_, from, BlockExtent(), group);
          if (autoAlign_) {
            // The caret is normalized on a copy and only after the layout, since its line may have
            // changed with it.
            textedit::CPagePosition at = caret;
            at.Normalize(paragraph_->block);
            const CPdfiumRect extent = BlockExtent();
            paragraph_->ArrangeLinesFrom(
                at, paragraph_->GetLayoutKind(),
                [&](CEditLine*, int32_t i) { return paragraph_->GetLineBox(extent, i); }, frame, group);
          }
        } else if (relayout == RangeRelayout::kAlignment && autoRelayout_ && autoAlign_) {
          const CPdfiumRect extent = BlockExtent();
          paragraph_->SetLayoutKind(
              paragraph_->GetLayoutKind(), [&](CEditLine*, int32_t i) { return paragraph_->GetLineBox(extent, i); },
              frame, group);
        }
      });
}

IPdfEditStep* CPdfTextEditor::Delete(IPdfTextCollection* ranges) {
  return RangeEdit(ranges, RangeRelayout::kLines, true,
                   [&](CUndoGroup* group, const textedit::CPagePosition& s, const textedit::CPagePosition& e) {
                     CTextPosition first;
                     CTextPosition last;
                     // Caret places lie between characters while the deletion takes first and last
                     // characters, so the range is converted first. When there is nothing to
                     // convert, no text is deleted.
                     if (textedit::CaretRangeToCharRange(s, e, &first, &last)) {
                       paragraph_->DeleteRangeKeepAnchor(group, first, last);
                     }
                   });
}

IPdfEditStep* CPdfTextEditor::SetCharSpacing(IPdfTextCollection* ranges, float spacing) {
  return RangeEdit(ranges, RangeRelayout::kLines, false,
                   [&](CUndoGroup* group, const textedit::CPagePosition& s, const textedit::CPagePosition& e) {
                     paragraph_->block->SetRangeCharSpacing(spacing, group, s, e);
                   });
}

IPdfEditStep* CPdfTextEditor::SetWordSpacing(IPdfTextCollection* ranges, float spacing) {
  return RangeEdit(ranges, RangeRelayout::kLines, false,
                   [&](CUndoGroup* group, const textedit::CPagePosition& s, const textedit::CPagePosition& e) {
                     paragraph_->block->SetRangeWordSpacing(spacing, group, s, e);
                   });
}

IPdfEditStep* CPdfTextEditor::SetColors(IPdfColor* fill, IPdfColor* stroke, IPdfTextCollection* ranges) {
  const EngineColor fillColor = GetEngineColor(fill);
  const EngineColor strokeColor = GetEngineColor(stroke);
  // Null is allowed for a colour the caller does not give. A colour object without an engine
  // colour is refused, as it would otherwise look just like one left out.
  if ((fill && !fillColor.color) || (stroke && !strokeColor.color)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  return RangeEdit(ranges, RangeRelayout::kNone, false,
                   [&](CUndoGroup* group, const textedit::CPagePosition& s, const textedit::CPagePosition& e) {
                     paragraph_->block->SetRangeColor(fillColor.color, strokeColor.color, group, s, e);
                   });
}

IPdfEditStep* CPdfTextEditor::SetFont(IPdfFontObject* font, IPdfTextCollection* ranges) {
  const textedit::CFontChange change = RangeFontChange(font, Model(), substitution_.get());
  // The font is resolved before any step begins, so a font that cannot be used leaves the model
  // alone.
  if (!change.font) return nullptr;
  return RangeEdit(ranges, RangeRelayout::kLines, false,
                   [&](CUndoGroup* group, const textedit::CPagePosition& s, const textedit::CPagePosition& e) {
                     paragraph_->block->SetRangeFont(change, group, s, e);
                   });
}

IPdfEditStep* CPdfTextEditor::SetFontSize(IPdfTextCollection* ranges, float size) {
  return RangeEdit(ranges, RangeRelayout::kLines, false,
                   [&](CUndoGroup* group, const textedit::CPagePosition& s, const textedit::CPagePosition& e) {
                     paragraph_->block->SetRangeFontSize(size, group, s, e);
                   });
}

IPdfEditStep* CPdfTextEditor::SetFontAndSize(IPdfFontObject* font, IPdfTextCollection* ranges, float size) {
  const textedit::CFontChange change = RangeFontChange(font, Model(), substitution_.get());
  if (!change.font) return nullptr;
  return RangeEdit(ranges, RangeRelayout::kLines, false,
                   [&](CUndoGroup* group, const textedit::CPagePosition& s, const textedit::CPagePosition& e) {
                     // Font and size change in one operation, which gives the host a single step
                     // to undo and a single layout pass.
                     paragraph_->block->SetRangeFontAndSize(change, size, group, s, e);
                   });
}

IPdfEditStep* CPdfTextEditor::SetRenderMode(uint32_t style, IPdfTextCollection* ranges) {
  const uint32_t mode = ToEngineRenderMode(style);
  return RangeEdit(ranges, RangeRelayout::kNone, false,
                   [&](CUndoGroup* group, const textedit::CPagePosition& s, const textedit::CPagePosition& e) {
                     paragraph_->block->SetRangeRenderMode(mode, group, s, e);
                   });
}

IPdfEditStep* CPdfTextEditor::SetScript(uint32_t kind, IPdfTextCollection* ranges) {
  // A script change is followed by alignment alone: the lines keep their characters and are not
  // refilled.
  return RangeEdit(ranges, RangeRelayout::kAlignment, false,
                   [&](CUndoGroup* group, const textedit::CPagePosition& s, const textedit::CPagePosition& e) {
                     paragraph_->block->SetRangeScriptPosition(kind, group, s, e);
                   });
}

IPdfEditStep* CPdfTextEditor::SetStyle(uint32_t flags, IPdfTextCollection* ranges) {
  // Bit 1 is bold and bit 2 italic, so 3 asks for both and 2 for italic without bold. Both values
  // are passed on each time, so the flags cannot say that one of them should stay as it is.
  const bool bold = (flags & 1) != 0;
  const bool italic = (flags & 2) != 0;
  return RangeEdit(ranges, RangeRelayout::kLines, false,
                   [&](CUndoGroup* group, const textedit::CPagePosition& s, const textedit::CPagePosition& e) {
                     paragraph_->block->SetRangeBoldItalic(bold, italic, false, substitution_.get(), group, s, e);
                   });
}

PdfTextAttributes CPdfTextEditor::GetAttributes(IPdfTextCollection* ranges) {
  CTextEditPage* model = Model();
  if (!model) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return PdfTextAttributes{};
  }
  // The same target as in RangeEdit, so attributes are read over the ranges that an edit with this
  // collection would address.
  CRangeEditTarget target;
  target.model = model;
  target.block = paragraph_->block;
  target.paragraph = paragraph_;
  return GetRangeEditAttributes(target, ranges);
}

// --- Makers ---

IPdfTextEditor* CreateTextEditor(IPdfTextEditor** out, CEditParagraph* paragraph) {
  CPdfTextEditor* editor = CPdfTextEditor::Create(paragraph);
  if (!editor) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  // Written on failure too, so `out` then holds null. The pointer and the return value share one
  // reference, as none is added here.
  if (out) *out = editor;
  return editor;
}

// Gives null for a null object or one that does not know the id. The address comes back unchecked,
// so it says which paragraph the editor was made for, not that the paragraph is still in the
// model.
CEditParagraph* GetEngineParagraph(IPdfUnknown* editor) {
  void* paragraph = nullptr;
  if (!editor || !editor->QueryInterface(kPdfTextEditorParagraphId, &paragraph)) return nullptr;
  return static_cast<CEditParagraph*>(paragraph);
}
