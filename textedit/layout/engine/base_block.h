#pragma once

// A block of a direction record: its paragraphs, rectangle and decoration
// paths, with the range, structural and layout edits over them.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "textedit/layout/engine/edit_paragraph.h"

class CEngineDocument;
class CFontSubstitution;
class CPdfiumColor;

namespace textedit {

class CBaseLineDirection;
class CEditLine;
class CPagePosition;
class CTextCursor;
class CTextEditPage;
class CTextPosition;
class CUndoGroup;
struct CFontChange;
struct CTextAttributeRecord;

class CBaseBlock {
 public:
  explicit CBaseBlock(CBaseLineDirection* direction = nullptr) : owner(direction) {}
  ~CBaseBlock();
  CBaseBlock(const CBaseBlock&) = delete;
  CBaseBlock& operator=(const CBaseBlock&) = delete;

  CBaseLineDirection* owner = nullptr;
  std::vector<std::unique_ptr<CEditParagraph>> paragraphs;
  CPdfiumRect bounds;
  // Positions in the page's object list of the decoration objects the
  // block holds, each once, ordered by address.
  std::set<PdfiumObjectPosition> linePatterns;
  // The paths the block's last drawing of decorations made, in the order
  // drawn: lets a rebuild that would draw the same paths at the same
  // places keep them. A cache, not an edit: undo neither records nor
  // restores it.
  std::vector<const CPdfiumPageObject*> drawnLinePatterns;
  std::vector<std::unique_ptr<CEditLine>> looseLines;

  // A per-paragraph query of a range: the paragraph, its caret sub-range
  // and the block's direction transform.
  using ParagraphQuery =
      std::function<void(CEditParagraph*, const CTextPosition&, const CTextPosition&, const CPdfiumMatrix&)>;

  // --- Range edits between carets s and e, recorded in `group`. Both
  // carets must name places of this block (CTextEditError otherwise,
  // with nothing recorded); nothing happens unless s lies before e ---
  void SetRangeDecoration(uint32_t kind, CUndoGroup* group, const CPagePosition& s, const CPagePosition& e);
  void SetRangeCharSpacing(float spacing, CUndoGroup* group, const CPagePosition& s, const CPagePosition& e);
  void SetRangeWordSpacing(float spacing, CUndoGroup* group, const CPagePosition& s, const CPagePosition& e);
  // Either colour may be null and is then left as it is.
  void SetRangeColor(const CPdfiumColor* fill, const CPdfiumColor* stroke, CUndoGroup* group, const CPagePosition& s,
                     const CPagePosition& e);
  void SetRangeFont(const CFontChange& font, CUndoGroup* group, const CPagePosition& s, const CPagePosition& e);
  void SetRangeFontSize(float size, CUndoGroup* group, const CPagePosition& s, const CPagePosition& e);
  void SetRangeFontAndSize(const CFontChange& font, float size, CUndoGroup* group, const CPagePosition& s,
                           const CPagePosition& e);
  void SetRangeRenderMode(uint32_t mode, CUndoGroup* group, const CPagePosition& s, const CPagePosition& e);
  void SetRangeScriptPosition(uint32_t script, CUndoGroup* group, const CPagePosition& s, const CPagePosition& e);
  void SetRangeBoldItalic(bool bold, bool italic, bool nameMatching, CFontSubstitution* substitution,
                          CUndoGroup* group, const CPagePosition& s, const CPagePosition& e);
  // The indents selected by the mask (see CEditParagraph::SetFormatValues)
  // on every paragraph the range touches.
  void SetRangeParagraphValues(uint32_t mask, float p, float q, float r, CUndoGroup* group, const CPagePosition& s,
                               const CPagePosition& e);
  // Deletes the characters of the range in each paragraph; paragraphs
  // are neither removed nor merged.
  void DeleteRangeChars(CUndoGroup* group, const CPagePosition& s, const CPagePosition& e);
  // Hands each paragraph's caret sub-range to `query`, the last
  // paragraph first; a and b in either order.
  void QueryRange(const CPagePosition& a, const CPagePosition& b, const ParagraphQuery& query);
  // The paragraph of this block at a page point (hit_test.h); null when
  // none is hit.
  CEditParagraph* HitTestParagraph(const CPdfiumPoint& point, float tolerance);
  // The attributes shared by the characters between carets s and e, and
  // in `mixedMask` those that differ (text_attributes.h).
  void GetRangeAttributes(CTextAttributeRecord* record, uint32_t* mixedMask, const CTextCursor& s,
                          const CTextCursor& e);

  // --- Decoration paths ---
  // Drops the block's decoration paths and draws new ones from the
  // decoration slots of its segments; records nothing when the paths it
  // holds are the ones it would draw, where it would draw them.
  void RebuildLinePatterns(const CPdfiumMatrix& frame, CUndoGroup* group);
  void DropLinePatterns(CUndoGroup* group);
  void BuildLinePatterns(const CPdfiumMatrix& frame, CUndoGroup* group);
  void TransformLinePatterns(const CPdfiumMatrix& matrix, CUndoGroup* group);

  // --- Block geometry, recorded ---
  void RemoveEmptyParagraphs(CUndoGroup* group);
  // Moves the paragraphs so that they follow each other from the block's
  // top edge, each at its predecessor's offset to next.
  void StackParagraphs(const CPdfiumMatrix& frame, CUndoGroup* group);
  void RestackParagraphs(CUndoGroup* group);
  // The block's rectangle := the union of its paragraphs' bounds.
  void UpdateRect(CUndoGroup* group);
  // Rebuilds the line objects of every paragraph, last paragraph first.
  void RebuildLineObjects(CUndoGroup* group);
  // The block's rectangle := rect, each paragraph fitted into it.
  void SetRectAndFit(const CPdfiumRect& rect, CUndoGroup* group);
  void MaterializeSpaceItems(CUndoGroup* group);
  // Transforms the paragraphs, the rectangle and the decoration paths by
  // a page matrix, and files the block under the direction it then has.
  void TransformContent(const CPdfiumMatrix& matrix, CUndoGroup* group);

  // --- Re-layout after an edit, recorded ---
  // Re-flows p's paragraph from the line before p's, then the paragraphs
  // after it (only those in `only` when given), removes emptied
  // paragraphs, stacks the rest, records the rectangle and rebuilds the
  // decoration paths.
  void RelayoutFrom(const CPagePosition& p, CUndoGroup* group, std::vector<CEditParagraph*>* only = nullptr);
  void RelayoutBlock(CUndoGroup* group);

  // --- Structural edits between carets, recorded ---
  // Deletes the characters between s and e; paragraphs next to each other
  // are joined. CTextEditError for carets not of this block.
  void DeleteRange(CUndoGroup* group, const CPagePosition& s, const CPagePosition& e);
  // Breaks the caret's paragraph in two at the caret.
  void InsertParagraphBreak(const CPagePosition& caret, CUndoGroup* group);
  // Types `length` characters of `text` after the caret in its paragraph
  // (InsertTextAtPosition); the signed count it gives.
  int64_t InsertText(const wchar_t* text, int32_t length, const CPagePosition& caret,
                     const CTextAttributeRecord& attributes, CUndoGroup* group, CEngineDocument* document,
                     CFontSubstitution* substitution);
};

// Records the block's rectangle.
void SetBlockRect(CBaseBlock* block, const CPdfiumRect& rect, CUndoGroup* group);

// The operation the range walk calls per paragraph: the paragraph and
// its caret sub-range.
using ParagraphRangeOperation = std::function<void(CEditParagraph*, const CTextPosition&, const CTextPosition&)>;
// Walks the paragraphs of the caret range from s to e, the last first,
// and calls `operation` with each non-empty sub-range.
void WalkRunsInRange(const CPagePosition& s, const CPagePosition& e, const ParagraphRangeOperation& operation);
// The text between two carets of the block (either order), paragraphs
// joined by the page model's line separator. CTextEditError when a caret
// does not belong to the block.
CPdfiumWideString GetTextBetween(CBaseBlock* block, const CPagePosition& a, const CPagePosition& b);

// The page model of a block (through its direction record); null where a
// link is missing.
CTextEditPage* GetOwnerModel(const CBaseBlock* block);
// `rect` (a rectangle of the block's frame `frame`) reaching to the right
// edge of the table cell `line` starts in, short by the room the text
// keeps from the cell's left edge; `rect` itself outside a cell. Text
// typed into a cell wraps at the cell's frame, not at the end of the text
// the cell held.
CPdfiumRect WidenToCell(CBaseBlock* block, const CEditLine* line, const CPdfiumMatrix& frame, CPdfiumRect rect);
// The union of GetElementExtent over the block's paragraphs.
CPdfiumRect ComputeElementsExtent(CBaseBlock* block);
// The block's content-order key: the truncating mean over its paragraphs
// of the mean over their lines of GetLineOrderValue.
int32_t AverageElementValue(const CBaseBlock* block);

}  // namespace textedit
