#pragma once

// CPdfTextEditor: the public object over one paragraph of a page model
// (IPdfTextEditor), with the paragraph's line collection as its second
// interface. It points at the engine paragraph without owning it and holds
// the page model weakly. It acts only while the paragraph stands in a
// block of the living model: once the model is gone, or while the
// paragraph is removed from the page (it may then be freed with the step
// that removed it), edits answer 0x80131509 and queries their empty
// values; undoing the removal makes the editor work again.
//
// Two switches decide what follows an edit: auto re-layout (the lines are
// laid out again from the edited place) and auto alignment (the re-laid
// lines are aligned again to the paragraph's alignment). Both start on.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_editor.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "hostapi/text/collection_view.h"
#include "hostapi/text/range_edit_flow.h"
#include "hostapi/text/text_page_ids.h"

class CFontSubstitution;

namespace textedit {
class CBaseBlock;
class CEditParagraph;
class CTextCursor;
class CTextEditPage;
class CUndoGroup;
struct CFontChange;
}  // namespace textedit

// Private id of a paragraph object: QueryInterface writes the engine
// paragraph.
inline constexpr PdfInterfaceId kPdfTextEditorParagraphId = {
    0x3C0E4A71, 0x9B52, 0x4D1F, {0x8E, 0x27, 0x5A, 0x61, 0xC4, 0x0B, 0x93, 0xD2}};
// Private id of the line enumerator: QueryInterface writes its place.
inline constexpr PdfInterfaceId kPdfTextLineEnumeratorId = {
    0x5D92B3C6, 0x0E7A, 0x4B19, {0x96, 0x4F, 0xD8, 0x23, 0x71, 0xAE, 0x05, 0x6C}};

// The longest text one insertion or creation takes; longer ones are
// refused with 0x80131515.
inline constexpr size_t kMaxEditorTextChars = 32768;

class CPdfTextEditor final : public CPdfRefCounted<IPdfTextEditor> {
 public:
  // A new editor (count 1, both switches on); null when memory runs out.
  static CPdfTextEditor* Create(textedit::CEditParagraph* paragraph) noexcept;

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  IPdfTextPosition* GetPositionAtPoint(const PdfPoint* point) override;
  IPdfWideString* GetText(IPdfTextPosition* a, IPdfTextPosition* b) override;
  IPdfQuadList* GetTextQuads(IPdfTextPosition* a, IPdfTextPosition* b) override;
  PdfQuad GetBounds() override;
  IPdfEditStep* SetFrame(const PdfQuad& frame) override;
  int32_t GetAlignment() override;
  IPdfEditStep* SetAlignment(int32_t kind) override;
  IPdfEditStep* InsertText(IPdfWideString* text, IPdfTextPosition* at) override;
  IPdfEditStep* Delete(IPdfTextCollection* ranges) override;
  IPdfEditStep* SetCharSpacing(IPdfTextCollection* ranges, float spacing) override;
  IPdfEditStep* SetWordSpacing(IPdfTextCollection* ranges, float spacing) override;
  IPdfEditStep* SetColors(IPdfColor* fill, IPdfColor* stroke, IPdfTextCollection* ranges) override;
  IPdfEditStep* SetFont(IPdfFontObject* font, IPdfTextCollection* ranges) override;
  IPdfEditStep* SetFontSize(IPdfTextCollection* ranges, float size) override;
  IPdfEditStep* SetFontAndSize(IPdfFontObject* font, IPdfTextCollection* ranges, float size) override;
  IPdfEditStep* SetRenderMode(uint32_t style, IPdfTextCollection* ranges) override;
  IPdfEditStep* SetScript(uint32_t kind, IPdfTextCollection* ranges) override;
  IPdfEditStep* Scale(const PdfMatrix* matrix, float cx, float cy, float sx, float sy) override;
  IPdfEditStep* Translate(const PdfMatrix* matrix, float dx, float dy) override;
  bool IsVertical() override;
  int32_t ReservedSlot25() override;
  int32_t ReservedSlot26() override;
  int64_t GetLineCount() override;
  PdfQuad GetContentBounds() override;
  IPdfEditStep* InsertTextWithAttributes(IPdfWideString* text, IPdfTextPosition* at,
                                         const PdfTextAttributes* attributes) override;
  bool IsSameParagraph(IPdfTextEditor* other) override;
  IPdfBuffer* Serialize() override;
  bool GetAutoRelayout() override;
  bool SetAutoRelayout(bool on) override;
  IPdfEditStep* Relayout(IPdfTextPosition* from) override;
  IPdfEditStep* Rotate(const PdfMatrix* matrix, float cx, float cy, float degrees) override;
  IPdfFloatList* GetLineOffsets() override;
  IPdfEditStep* SetLineOffsets(IPdfTextCollection* values) override;
  IPdfEditStep* SetStyle(uint32_t flags, IPdfTextCollection* ranges) override;
  IPdfEditStep* RebuildLineObjects() override;
  bool GetAutoAlign() override;
  bool SetAutoAlign(bool on) override;
  PdfPoint GetLineDirection() override;
  IPdfTextLineList* GetLines() override;
  PdfTextAttributes GetAttributes(IPdfTextCollection* ranges) override;
  float GetFirstLineIndent() override;
  float GetIndent() override;
  float GetRightIndent() override;
  bool IsEmpty() override;
  IPdfTextEnumerator* GetForwardEnumerator() override;
  IPdfTextEnumerator* GetReverseEnumerator() override;
  int64_t GetCount() override;

  // --- The engine paths behind the slots that take positions, for a
  // cursor already read from a position object ---
  // Slot 29 at `cursor` (moved after the new text on success). Null with
  // 0x80070057 for a cursor that is not a valid place of this paragraph.
  IPdfEditStep* InsertAtCursor(IPdfWideString* text, textedit::CTextCursor* cursor,
                               const PdfTextAttributes* attributes);
  // Slot 34 from `cursor` (moved to the nearest valid place afterwards).
  IPdfEditStep* RelayoutFromCursor(textedit::CTextCursor* cursor);
  // Slot 6 between two cursors of the paragraph's block; false with
  // 0x80070057 when either is not a place of it.
  bool TextBetween(const textedit::CTextCursor* a, const textedit::CTextCursor* b, std::wstring* text);

  textedit::CEditParagraph* GetParagraph() const { return paragraph_; }

 private:
  // The line collection: a second interface of the same object, sharing
  // its count.
  using CLineList = CCollectionView<CPdfTextEditor, IPdfTextLineList>;

  explicit CPdfTextEditor(textedit::CEditParagraph* paragraph);
  ~CPdfTextEditor() override;

  // The page model while it lives and holds the paragraph; null (without
  // error) otherwise.
  textedit::CTextEditPage* Model() const;
  textedit::CBaseBlock* Block() const;
  // The direction transform of the paragraph's block (identity without).
  CPdfiumMatrix Frame() const;
  // The union of the frames of the block's paragraphs, cached by the block.
  CPdfiumRect BlockExtent() const;
  PdfQuad ToPageQuad(const CPdfiumRect& rect) const;
  // Makes a step and runs `edit` with its group. `edit` answers 0 or an
  // error code; on an error or an exception the group is reverted and
  // the step dropped, so nothing is left changed.
  template <class Edit>
  IPdfEditStep* RunStep(Edit&& edit);
  IPdfEditStep* TransformParagraph(const CPdfiumMatrix& matrix);
  // What follows a range edit: the lines laid out again from the caret
  // (with the auto re-layout switch, then aligned with the auto alignment
  // switch), every line aligned again (both switches on), or nothing.
  enum class RangeRelayout { kLines, kAlignment, kNone };
  // A range edit of this paragraph through RangeEditFlow.
  IPdfEditStep* RangeEdit(IPdfTextCollection* ranges, RangeRelayout relayout, bool force,
                          const RangeOperation& operation);
  IPdfTextEnumerator* MakeLineEnumerator(bool reverse);

  CLineList lines_;
  bool autoRelayout_ = true;
  bool autoAlign_ = true;
  textedit::CEditParagraph* paragraph_;
  std::weak_ptr<textedit::CTextEditPage> model_;
  std::shared_ptr<CFontSubstitution> substitution_;
};

// The engine line offsets of slot 36: the first line's space before, then
// each line's offset to next negated; empty without lines.
std::vector<float> GetParagraphLineOffsets(const textedit::CEditParagraph* paragraph);
// Slot 37's engine part: line i takes space before values[i] and offset to
// next -values[i + 1], each through a recorded command. False, with
// nothing recorded, unless there are exactly line count + 1 values.
bool SetParagraphLineOffsets(textedit::CEditParagraph* paragraph, const std::vector<float>& values,
                             textedit::CUndoGroup* group);
// The text of a wide-string argument as slot 29 reads it (null or a length
// of 0: empty; kPdfLengthToNul: up to the NUL). False when it is longer
// than kMaxEditorTextChars.
bool ReadEditorText(IPdfWideString* text, std::wstring* out);
