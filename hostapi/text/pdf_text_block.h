#pragma once

// CPdfTextBlock: the host's handle on one engine block (IPdfTextBlock) and,
// as its second interface, the block's paragraph collection. The handle
// does not own the block, which belongs to the page model; it holds the
// document's font substitution. Every edit is an edit step that counts as
// an edit of the model.
//
// The handle holds the model weakly and acts only while the model lives
// and holds the block (a removed block comes back with the Undo of its
// removal); otherwise its slots answer 0x80131509 and it answers no id.
//
// The slots that take positions unwrap them into engine cursors and call
// the cursor forms below, which refuse (0x80070057) a cursor that is not
// valid or not of this block before anything changes.

#include <cstdint>
#include <memory>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_block.h"
#include "hostapi/text/collection_view.h"
#include "hostapi/text/range_edit_flow.h"

class CEditStep;
class CEngineDocument;
class CFontSubstitution;

namespace textedit {
class CBaseBlock;
class CTextCursor;
class CTextEditPage;
class CUndoGroup;
}  // namespace textedit

class CPdfTextBlock final : public CPdfRefCounted<IPdfTextBlock> {
 public:
  explicit CPdfTextBlock(textedit::CBaseBlock* block);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  bool IsSameBlock(IPdfTextBlock* other) override;
  IPdfBuffer* Serialize() override;
  int64_t GetParagraphCount() override;
  IPdfBlockParagraphCollection* GetParagraphs() override;
  IPdfTextEditor* GetParagraphAt(const PdfPoint& point) override;
  IPdfTextPosition* GetPositionAtPoint(const PdfPoint& point) override;
  PdfQuad GetBounds() override;
  bool IsVertical() override;
  IPdfWideString* GetText(IPdfTextPosition* a, IPdfTextPosition* b) override;
  IPdfQuadList* GetTextQuads(IPdfTextPosition* a, IPdfTextPosition* b) override;
  PdfQuad GetContentBounds() override;
  IPdfEditStep* SetFrame(const PdfQuad& quad) override;
  bool GetAutoRelayout() override;
  bool SetAutoRelayout(int32_t value) override;
  IPdfEditStep* Relayout(IPdfTextPosition* position) override;
  IPdfEditStep* Scale(const PdfMatrix* matrix, float cx, float cy, float sx, float sy) override;
  IPdfEditStep* Translate(const PdfMatrix* matrix, float dx, float dy) override;
  IPdfEditStep* Rotate(const PdfMatrix* matrix, float cx, float cy, float degrees) override;
  IPdfEditStep* InsertText(IPdfWideString* text, IPdfTextPosition* position) override;
  IPdfEditStep* InsertTextWithAttributes(IPdfWideString* text, IPdfTextPosition* position,
                                         const PdfTextAttributes* attributes) override;
  IPdfEditStep* SplitParagraph(IPdfTextPosition* position) override;
  IPdfEditStep* Delete(IPdfTextCollection* positions) override;
  IPdfEditStep* SetCharSpacing(IPdfTextCollection* positions, float spacing) override;
  IPdfEditStep* SetWordSpacing(IPdfTextCollection* positions, float spacing) override;
  IPdfEditStep* SetColors(IPdfColor* fill, IPdfColor* stroke, IPdfTextCollection* positions) override;
  IPdfEditStep* SetFont(IPdfFontObject* font, IPdfTextCollection* positions) override;
  IPdfEditStep* SetFontSize(IPdfTextCollection* positions, float size) override;
  IPdfEditStep* SetFontAndSize(IPdfFontObject* font, IPdfTextCollection* positions, float size) override;
  IPdfEditStep* SetRenderMode(uint32_t mode, IPdfTextCollection* positions) override;
  IPdfEditStep* SetScript(uint32_t kind, IPdfTextCollection* positions) override;
  IPdfEditStep* SetStyle(uint32_t flags, IPdfTextCollection* positions) override;
  IPdfEditStep* RebuildLineObjects() override;
  IPdfFloatList* GetParagraphOffsets() override;
  IPdfEditStep* SetParagraphOffsets(IPdfFloatList* offsets) override;
  PdfPoint GetLineDirection() override;
  IPdfEditStep* SetDecoration(uint32_t kind, IPdfTextCollection* positions) override;
  IPdfEditStep* UpdateLayout() override;
  PdfTextAttributes GetAttributes(IPdfTextCollection* positions) override;
  IPdfLinePatternCollection* GetLinePatterns() override;
  void SetFallbackFonts(IPdfTextCollection* fonts) override;
  IPdfBuffer* CopyParagraphs(IPdfTextPosition* a, IPdfTextPosition* b) override;
  IPdfEditStep* PasteParagraphs(IPdfTextPosition* position, IPdfBuffer* data) override;
  IPdfEditStep* SetIndents(uint32_t mask, IPdfTextCollection* positions, float firstLine, float left,
                           float right) override;
  IPdfPageObjectList* GetPageObjects() override;
  bool IsEmpty() override;
  IPdfTextEnumerator* GetForwardEnumerator() override;
  IPdfTextEnumerator* GetReverseEnumerator() override;
  int64_t GetCount() override;

  // --- Cursor forms of the position slots ---
  IPdfWideString* GetTextBetween(const textedit::CTextCursor& a, const textedit::CTextCursor& b);
  IPdfQuadList* GetTextQuadsBetween(const textedit::CTextCursor& a, const textedit::CTextCursor& b);
  IPdfEditStep* RelayoutAt(textedit::CTextCursor* cursor);
  // The cursor ends after the inserted text.
  IPdfEditStep* InsertTextAt(IPdfWideString* text, textedit::CTextCursor* cursor,
                             const PdfTextAttributes* attributes);
  // The cursor ends before the first character of the new paragraph.
  IPdfEditStep* SplitParagraphAt(textedit::CTextCursor* cursor);
  IPdfBuffer* CopyParagraphsBetween(const textedit::CTextCursor& a, const textedit::CTextCursor& b);
  // The cursor ends after the pasted text.
  IPdfEditStep* PasteParagraphsAt(textedit::CTextCursor* cursor, IPdfBuffer* data);
  // The offsets as SetParagraphOffsets reads them (also the float-list
  // content GetParagraphOffsets hands out).
  std::vector<float> ParagraphOffsets() const;
  IPdfEditStep* SetParagraphOffsetValues(const std::vector<float>& values);

  textedit::CBaseBlock* GetEngineBlock() const { return block_; }

 private:
  // The second interface: AddRef and Release act on the block's count.
  using CParagraphs = CCollectionView<CPdfTextBlock, IPdfBlockParagraphCollection>;

  ~CPdfTextBlock() override = default;

  textedit::CTextEditPage* Model() const;
  // True while the model lives and one of its direction records holds the
  // block.
  bool Alive() const;
  CEngineDocument* Document() const;
  // True for a valid cursor of this very block; else 0x80070057.
  bool IsOwnCursor(const textedit::CTextCursor* cursor) const;
  // What follows a range edit: the block re-laid out from the caret over
  // the touched paragraphs (with the auto re-layout switch), the block's
  // decoration paths drawn again, or nothing.
  enum class RangeRelayout { kBlock, kDecorations, kNone };
  // A range edit of this block through RangeEditFlow.
  IPdfEditStep* RangeEdit(IPdfTextCollection* positions, RangeRelayout relayout, bool force,
                          const RangeOperation& operation);
  // A block transform by `matrix` as one step.
  IPdfEditStep* TransformStep(const float matrix[6]);

  textedit::CBaseBlock* block_;
  std::weak_ptr<textedit::CTextEditPage> model_;
  int32_t autoRelayout_ = 1;
  std::shared_ptr<CFontSubstitution> substitution_;
  CParagraphs paragraphs_{this};
};
