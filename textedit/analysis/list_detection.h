#pragma once

// List and line-kind detection: which lines of a block are bullet lines,
// numbered list items, leader-dot lines, bare numbers, lines of a run that
// shares its opening text, or label lines. The operations set the kind and
// list fields of line items.

#include <memory>
#include <string>
#include <vector>

#include "layout/model/bullet_info.h"
#include "layout/text/numbering_catalogue.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "textedit/analysis/analysis_item.h"

class CPdfiumFont;
struct CListPrefixMatch;

namespace textedit::analysis {

class CEdgeAlignmentRule;
class CItemGroup;
class CLineItem;
class CRunElement;

// The base font name without its subset tag; empty for a missing font.
std::wstring GetFontBaseName(const CPdfiumFont* font);

// The first candidate format of a match in catalogue order; 48 without
// candidates.
int32_t FirstFormatCode(const CListPrefixMatch& match);
// The codes of a match's candidate formats in catalogue order.
std::vector<int32_t> CandidateFormatCodes(const CListPrefixMatch& match);

// The sixteen numbering schemes a list marker can use, in catalogue order:
// decimal, lower and upper letters, lower and upper roman, the enclosed
// numbers, the ideographic sets, the counting notations and half-width
// kana.
NumberingCatalogue BuildMarkerCatalogue();

struct NumberingContext {
  CPdfiumMatrix transform;
  std::shared_ptr<CBulletInfo> bulletMatch;
  // Replaced by a fresh one whenever an item takes the current one over.
  std::shared_ptr<CListPrefixMatch> numberingMatch;
  NumberingCatalogue catalogue;
  std::shared_ptr<CEdgeAlignmentRule> leftAlignment;
};

void InitNumberingContext(NumberingContext* context, const CPdfiumMatrix& transform);

// True when the item became a bullet line (kind 1) or a numbered item
// (kind 2). A rejected marker that is the whole text in decimal digits
// makes a bare number (kind 5). "1.500 kg" is no marker, "1.2.3 Heading"
// is; a letter without closing character counts only as a piece of its
// own followed by a gap.
bool ClassifyListMarker(NumberingContext* context, CLineItem* item, const std::wstring& text);
// Five dots with only blanks and tabs between them make a leader line.
bool MarkLeaderDotLine(CLineItem* item, const std::wstring& text);

using LineItemList = std::vector<std::shared_ptr<CLineItem>>;

// Moves the first candidate and those continuing its numbering (strictly
// by one when `strict`, or for letter formats) from `candidates` to `run`.
void CollectListRun(LineItemList* candidates, LineItemList* run, bool strict);
// Flags the items of a strictly counting run of three or more.
void MarkListRun(LineItemList* run);
// Splits the candidates into runs: a lone item becomes plain; a run of
// three or more on an edge line is checked strictly.
void DetectListRuns(LineItemList* candidates);
// The numbered candidates of the lines: one becomes plain, more go
// through DetectListRuns.
void DetectListsInGroup(const AnalysisItemList& lines);
// Runs of lines opening with the same text become list lines.
void MarkRepeatedPrefixLines(const AnalysisItemList& lines);
// Runs of two or more label lines ("Name:") become list lines.
void MarkLabelLines(const AnalysisItemList& lines);
// The blank cells between run i and the next run with text: its leading
// blanks plus the gap in i's character widths.
int32_t CountBlankCellsAfter(const std::vector<std::shared_ptr<CRunElement>>& runs, size_t i);
// List detection over an item group, then the repeated-opening and label
// tests over each run of left-aligned children.
void DetectKindsInGroup(const CPdfiumMatrix& transform, const std::shared_ptr<CItemGroup>& group);

// Style tests over an item's pieces: false without pieces, true for one.
bool PiecesShareFontName(const CLineItem& item);
bool PiecesShareColours(const CLineItem& item);
bool PiecesShareFontSize(const CLineItem& item);

}  // namespace textedit::analysis
