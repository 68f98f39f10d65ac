#pragma once

// A paragraph of a block: its lines, bounds, layout kind, indents and
// spacing, with the range edits, format, geometry and re-flow over them.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/edit_line.h"

class CFontSubstitution;
class CPdfiumColor;

namespace textedit {

class CLineTailCheck;

class CBaseBlock;
class CBaseLineDirection;
class CTextEditPage;
class CTextPosition;
class CUndoGroup;
struct CDecorationLine;
struct CFontChange;
struct CSelectionQuad;
struct CTextAttributeRecord;

class CEditParagraph {
 public:
  explicit CEditParagraph(CBaseBlock* owner = nullptr) : block(owner) {}
  ~CEditParagraph() { DestroyLastToFirst(&lines); }
  CEditParagraph(const CEditParagraph&) = delete;
  CEditParagraph& operator=(const CEditParagraph&) = delete;
  // Resets to a paragraph without block.
  void InitDetached();

  CBaseBlock* block = nullptr;
  std::vector<std::unique_ptr<CEditLine>> lines;
  CPdfiumRect bounds;
  // 0 until computed; 1 start-aligned, 2 end-aligned, 3 centred, 4
  // justified.
  uint32_t layoutKind = 0;
  float spaceBefore = 0.0f;
  float offsetToNext = 0.0f;
  float firstLineIndent = 0.0f;
  float leftIndent = 0.0f;
  float rightIndent = 0.0f;
  // Cache of the block relayout: the fingerprint of the paragraph's
  // layout inputs when re-flowing it whole last changed nothing (0 for
  // none). Not an edit: undo neither records nor restores it.
  uint64_t settledLayout = 0;
  // The end of the measure a ragged-right paragraph was set to, as the
  // page build found it from the paragraph's breaks (in the frame; 0 for
  // none). Not an edit: undo neither records nor restores it.
  float raggedEnd = 0.0f;
  // While a block re-lays the paragraph out after an edit: the check that
  // leaves alone the lines after the edit that need nothing (not owned;
  // null otherwise).
  CLineTailCheck* tailCheck = nullptr;

  // The direction record of the paragraph's block (null without one).
  CBaseLineDirection* GetLineDirection() const;
  // True when the x axis and the advance of the direction differ (vertical
  // writing).
  bool IsVertical() const;
  // The cached bounds when valid, else the union of the lines' bounds,
  // stored.
  CPdfiumRect GetCachedBounds();
  // The union of the lines' bounds, the cache neither read nor written.
  CPdfiumRect ComputeBounds() const;

  // The cached layout kind; when 0, the kind from the alignment tests in
  // the paragraph's frame, stored: 4 when both edges align, 1 for the
  // left edge only, 2 for the right edge only, else 3 when centred and
  // 1 otherwise.
  uint32_t GetLayoutKind();
  // The alignment tests in `frame`, with the page model's fifth setting
  // as the tolerance factor (1 without a model). They may store the
  // block's computed rectangle as its cache.
  bool IsRightAligned(const CPdfiumMatrix& frame);
  bool IsLeftAligned(const CPdfiumMatrix& frame);
  bool IsCentered(const CPdfiumMatrix& frame);
  // The kind the tests give in `frame`.
  uint32_t ComputeLayoutKind(const CPdfiumMatrix& frame);

  // --- Ranges (carets a and b; the deletions take the first and the
  // last character instead), every change recorded in `group` ---
  // Deletes characters a..b and joins the words at the seam; lines and
  // paragraphs stay.
  void DeleteRangeChars(CUndoGroup* group, const CTextPosition& a, const CTextPosition& b);
  // DeleteRangeChars that leaves one empty styled run in the first line
  // when no word is left.
  void DeleteRangeKeepAnchor(CUndoGroup* group, const CTextPosition& a, const CTextPosition& b);
  // Kind 1 sets the underline of characters a..b, 2 clears it, 3 sets
  // the strike-through, 4 clears it.
  void SetRangeDecoration(uint32_t kind, CUndoGroup* group, const CTextPosition& a, const CTextPosition& b);
  // Hands each run its share of characters a..b (the last line and the
  // last run first).
  void ApplyToRunsInRange(CUndoGroup* group, const CTextPosition& a, const CTextPosition& b,
                          const RunRangeOperation& operation);
  // The character attribute setters over characters a..b.
  void SetRangeCharSpacing(float spacing, CUndoGroup* group, const CTextPosition& a, const CTextPosition& b);
  void SetRangeWordSpacing(float spacing, CUndoGroup* group, const CTextPosition& a, const CTextPosition& b);
  void SetRangeColor(const CPdfiumColor* fill, const CPdfiumColor* stroke, CUndoGroup* group, const CTextPosition& a,
                     const CTextPosition& b);
  void SetRangeFont(const CFontChange& font, CUndoGroup* group, const CTextPosition& a, const CTextPosition& b);
  void SetRangeFontSize(float size, CUndoGroup* group, const CTextPosition& a, const CTextPosition& b);
  void SetRangeFontAndSize(const CFontChange& font, float size, CUndoGroup* group, const CTextPosition& a,
                           const CTextPosition& b);
  void SetRangeRenderMode(uint32_t mode, CUndoGroup* group, const CTextPosition& a, const CTextPosition& b);
  // 0 normal, 1 superscript, 2 subscript.
  void SetRangeScriptPosition(uint32_t script, CUndoGroup* group, const CTextPosition& a, const CTextPosition& b);
  void SetRangeBoldItalic(bool bold, bool italic, bool nameMatching, CFontSubstitution* substitution,
                          CUndoGroup* group, const CTextPosition& a, const CTextPosition& b);
  // Appends one quadrilateral per line of the range (more where the text
  // runs backwards on the page), `frame` the direction transform.
  void GetSelectionQuads(const CTextPosition& a, const CTextPosition& b, const CPdfiumMatrix& frame,
                         std::vector<CSelectionQuad>* quads);
  // Appends the underlines (or strike-through lines) a decoration of the
  // range would have: one per stretch without reversal on each line.
  void GetDecorationLines(const CTextPosition& a, const CTextPosition& b, const CPdfiumMatrix& frame,
                          std::vector<CDecorationLine>* lines, bool underline);
  // Appends the quadrilaterals of the text inside `rect` (frame).
  void GetQuadsInRect(const CPdfiumRect& rect, std::vector<CSelectionQuad>* quads);

  // --- Text and format ---
  // The text between carets a and b (either order), lines joined by the
  // page model's line separator.
  CPdfiumWideString GetText(const CTextPosition& a, const CTextPosition& b) const;
  // The character attributes of the characters between carets a and b
  // (text_attributes.h), with the layout kind and the three indents of
  // the paragraph; the layout kind is not compared (its mixed bit set).
  void GetFormat(CTextAttributeRecord* record, uint32_t* mixedMask, const CTextPosition& a, const CTextPosition& b);
  // Sets the indents the mask selects (0x1000 first-line := q, 0x2000
  // left := p, 0x4000 right := r), each through a recorded command.
  void SetFormatValues(uint32_t mask, CUndoGroup* group, float p, float q, float r);

  // --- Geometry and spacing, recorded ---
  // Moves and turns the paragraph's text by a page transform.
  void Transform(const CPdfiumMatrix& pageMatrix, CUndoGroup* group);
  void FitBoundsToFontSize(const CPdfiumRect& rect, CUndoGroup* group);
  // Bounds := rect, widened to the right to at least `width`.
  void SetBoundsMinWidth(const CPdfiumRect& rect, CUndoGroup* group, float width);
  // Bounds := the union of the lines' bounds (zero without lines).
  void UpdateBounds(CUndoGroup* group);
  // Bounds := rect's left and right, and its bottom and top when
  // `vertical`, else the paragraph's own.
  void SetBoundsFromRect(const CPdfiumRect& rect, CUndoGroup* group, bool vertical);
  void SetSpacing(CUndoGroup* group, float spaceBefore, float offsetToNext);
  void MaterializeSpaceItems(CUndoGroup* group);
  // --- Line boxes and stacking ---
  // The box line i is arranged in: rect narrowed by the first-line (line
  // 0) or left indent and the right indent, negative indents as 0.
  CPdfiumRect GetLineBox(const CPdfiumRect& rect, int32_t index) const;
  // rect narrowed by the smaller of the two left indents and the right
  // indent.
  CPdfiumRect GetContentBox(const CPdfiumRect& rect) const;
  // Records the removal of every line without items, the last first.
  void RemoveEmptyLines(CUndoGroup* group);
  // Moves each line after the first to its stored distance below the
  // line before.
  void StackLines(const CPdfiumMatrix& frame, CUndoGroup* group);

  // --- Layout kind and re-flow, recorded ---
  // The box a line is arranged in: (line, index in the paragraph).
  using BoxProvider = std::function<CPdfiumRect(CEditLine*, int32_t)>;
  // Arranges the lines from the start's line on with `kind` (4: the last
  // line as 1), up to `stop` when given, then records the kind and the
  // bounds when the kind changed. An empty provider throws
  // std::bad_function_call.
  void ArrangeLinesFrom(const CTextPosition& start, uint32_t kind, const BoxProvider& provider,
                        const CPdfiumMatrix& frame, CUndoGroup* group, const CEditLine* stop = nullptr);
  // Sets the layout kind and arranges every line; returns 1.
  int32_t SetLayoutKind(uint32_t kind, const BoxProvider& provider, const CPdfiumMatrix& frame, CUndoGroup* group);
  // Refills the lines from p's line and item on (the last line spilling
  // into new lines), removes emptied lines, stacks the lines and records
  // the bounds anew.
  void RefillLines(const CTextPosition& p, const CPdfiumMatrix& frame, CUndoGroup* group);
  // Fills from line i to the last and spills the last line's overflow
  // into new lines; a and b are the first and continuation indents.
  // With `pull` clear no words are pulled back from a following line.
  // `end`, when given, is the end of the lines' measure in place of the
  // bounds' right.
  void FillToNewLines(int32_t i, int32_t k, CUndoGroup* group, const CPdfiumMatrix& frame, float a, float b,
                      bool pull = true, const float* end = nullptr);
  // Re-flows after an edit at p that should disturb nothing else: the
  // items of p's line from p's item on are placed again and what no
  // longer fits is pushed down line by line (the last line spilling into
  // new lines) until a line takes it. An edited first word that now fits
  // at the end of the line above goes back there, and the lines below
  // take words back in turn; otherwise no word is pulled back. The items
  // before p, the lines that nothing reaches and the breaks above keep
  // their places. A justified line other than the last keeps its words by
  // spreading its gaps after p when it can; a ragged line that runs a
  // little long takes its words in after p (FitLineEnd: free room in its
  // column, narrower gaps, condensed words) before anything is pushed,
  // after what an earlier fitting of it did is taken back. The bounds are
  // recorded anew. Answers the number of lines added (negative when lines
  // went).
  int32_t PushFrom(const CTextPosition& p, const CPdfiumMatrix& frame, CUndoGroup* group);
  // The bounds' left and right from the content box of `rect`, then
  // RefillLines.
  void RefillInBox(const CTextPosition& p, const CPdfiumMatrix& frame, const CPdfiumRect& rect, CUndoGroup* group);
  void RefillAll(const CPdfiumMatrix& frame, CUndoGroup* group);
  void RefillAllInBox(const CPdfiumMatrix& frame, const CPdfiumRect& rect, CUndoGroup* group);
  void RefillAllInOwnFrame(const CPdfiumRect& rect, CUndoGroup* group);
  // Rebuilds the page objects of every line in order: neighbouring items
  // with no word boundary between them are joined, recorded.
  void RebuildLineObjects(CUndoGroup* group);

  // Copies the format values (kind, spacing, indents); no command.
  void CopyFormat(const CEditParagraph& source);
  // True when no line holds a word with characters or a space item wider
  // than 0.
  bool IsEmpty() const;
  // Breaks the paragraph's line at `caret` as a typed line break does
  // (ReflowParagraph, paragraph_reflow.h).
  void Reflow(const CTextPosition& caret, const CPdfiumMatrix& frame, CUndoGroup* group);
};

// The item text of item k of the line: characters f..l of a word (l -1:
// to its end), or one space per character of a space item, at most 256.
CPdfiumWideString GetElementText(const CEditLine* line, int32_t k, int32_t f, int32_t l);
// The part of CEditParagraph::Transform after the frame change is known.
void TransformParagraphRuns(CEditParagraph* paragraph, const CPdfiumMatrix& pageMatrix,
                            const CPdfiumMatrix& frameChange, CUndoGroup* group);
// RefillInBox of the paragraph in its own direction frame.
void ApplyLineDirectionEdit(CEditParagraph* paragraph, const CTextPosition& p, const CPdfiumRect& rect,
                            CUndoGroup* group);
// The unit vector that lowers text of the direction on the page (one line
// to the next), `frame` the direction's transform.
CPdfiumPoint GetDownVector(const CDirectionVectors& vectors, const CPdfiumMatrix& frame);

// The page model of a paragraph (through its block and direction record);
// null where a link is missing.
CTextEditPage* GetParagraphModel(const CEditParagraph* paragraph);
// The paragraph's bounds, re-measuring every line when the first line's
// cache no longer holds its first item.
CPdfiumRect GetElementExtent(CEditParagraph* paragraph);

}  // namespace textedit
