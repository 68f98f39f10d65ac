#pragma once

// Typing into the editable text of a page. InsertTextAtPosition takes the
// formatting at the caret (or of the nearest run with visible text), cuts
// the text into pieces one font each can show, puts them into the run at
// the caret through InsertTextIntoElement and applies the requested
// attributes to the inserted characters. AppendTextLine adds a line of
// text to a paragraph, and AddAnchorRun puts an empty styled text object
// at the front of a line so that a line without words stays typeable.
// Every change is recorded in the caller's undo group; laying the lines
// out again is the caller's next step.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/font_candidates.h"
#include "textedit/layout/engine/text_position.h"
#include "textedit/layout/engine/text_run.h"

class CEngineDocument;
class CFontSubstitution;
class CPdfiumPageObject;
class CPdfiumPageObjects;

namespace textedit {

class CEditLine;
class CEditParagraph;
class CTextEditPage;
class CUndoGroup;
struct CTextAttributeRecord;

// The most characters one insertion takes; longer texts insert nothing.
inline constexpr int32_t kMaxInsertedChars = 32768;

// The segment style of new text: rise and shift, underline and
// strike-through.
struct CSegmentStyle {
  float rise = 0.0f;
  float shift = 0.0f;
  CLinePatternItem underline;
  CLinePatternItem strikeThrough;
};

// Run characters first..last (inclusive) of `run` hold inserted text.
struct CInsertedRange {
  CTextRun* run = nullptr;
  int32_t first = 0;
  int32_t last = -1;
};

// Puts `pieces` into item `elementIndex` of `line` (`run`) before its run
// character `position`: one new text object and segment per piece (a
// piece without font is skipped), taking the graphic states of
// `templateObject` (or of the segment at the caret) and `style`; a space
// item is split around the new text. Appends the inserted characters to
// `ranges`, one record per item, in item order. Throws std::bad_weak_ptr
// when the page model is gone.
void InsertTextIntoElement(CTextRun* run, int32_t position, const std::vector<CFontCandidate>& pieces,
                           CPdfiumPageObject* templateObject, const CSegmentStyle& style, CUndoGroup* group,
                           CPdfiumPageObjects* list, CEditLine* line, int32_t elementIndex,
                           std::vector<CInsertedRange>* ranges);

// One new text object for `piece` at `start` inserted at `pageIndex` of
// `list`, and its segment inserted at `segmentIndex` of `run`;
// `reference` becomes the new segment. The number of characters of the
// new object; 0 (nothing made) for a piece without font.
int32_t CreateSegmentObject(CTextRun* run, const CFontCandidate& piece, CPdfiumPageObject* textStateSource,
                            const CSegmentStyle& style, const CDirection& lineDirection, const CPdfiumPoint& start,
                            int32_t pageIndex, int32_t segmentIndex, CPdfiumPageObjects* list, CUndoGroup* group,
                            const std::weak_ptr<CTextEditPage>& model, CTextRunSegment* reference);

// Inserts `length` characters of `text` after the caret of `paragraph`
// with the attributes the mask of `attributes` names. The number of
// characters inserted, negated when they start in an item before the
// caret's; 0 when nothing was inserted (no text, too long a text, no font
// for any piece, or an invalid caret).
int64_t InsertTextAtPosition(CEditParagraph* paragraph, const wchar_t* text, int32_t length,
                             const CTextPosition& caret, const CTextAttributeRecord& attributes, CUndoGroup* group,
                             CEngineDocument* document, CFontSubstitution* substitution);

// Appends a line holding `pieces` at `start` (each object transformed by
// `matrix`, at on-page size `size`) to the paragraph; without pieces the
// line gets an anchor run.
void AppendTextLine(CEditParagraph* paragraph, CUndoGroup* group, const CPdfiumMatrix& matrix,
                    const CPdfiumPoint& start, const std::vector<CFontCandidate>& pieces, float size);

// Puts an empty text object styled after `reference` (or Helvetica at 10
// without one) as a one-segment run at the front of `line`, and grows the
// paragraph's bounds to its position. `referenceSegment` lends its
// underline and strike-through.
void AddAnchorRun(CPdfiumPageObject* reference, const CTextRunSegment* referenceSegment, const CPdfiumMatrix& matrix,
                  CEditParagraph* paragraph, CEditLine* line, CUndoGroup* group);

// The empty text object of a caret's line, not yet on the page: styled
// after the run at the caret (its last segment's object), else after the
// nearest run with text (`*referenceSegment` its nearest segment), else
// Helvetica at 10. `*reference` is the object styled after.
std::unique_ptr<CPdfiumPageObject> MakeEmptyTextObjectAtCaret(const CTextPosition& caret, CEditParagraph* paragraph,
                                                              CPdfiumPageObject** reference,
                                                              std::optional<CTextRunSegment>* referenceSegment);

}  // namespace textedit
