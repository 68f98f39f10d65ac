/*
 * Turns a block's pieces into line items. The rules added by BuildRules vote on each piece against
 * the line being built, so a line grows or closes in piece order and a closed line is never
 * reopened. Run then sorts each new line by left edge, fills its derived fields, classifies it and
 * copies the style its pieces agree on. These steps build on each other: completing a line needs
 * the sorted pieces, and classification needs the completed text.
 */
#include "textedit/analysis/block_analysis_stage.h"

#include <algorithm>

#include "textedit/analysis/block_context.h"
#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/item_text_tests.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/piece_rules.h"
#include "textedit/analysis/separator_rules.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

CBlockAnalysisStage::CBlockAnalysisStage(const CPdfiumMatrix& transform, const std::shared_ptr<BlockContext>& context)
    : CTransformedStage(transform, context) {
  InitNumberingContext(&numbering_, transform);
}

bool CBlockAnalysisStage::BuildRules() {
  if (!ruleSet_) return false;
  const float m0 = context_ ? context_->metrics[SettingIndex(EditSetting::kBaselineTolerance)] : 0.1f;
  // Without a context the pitch factor is 8, which the cap on the gap rule below turns into 3; a
  // context value of 2 would pass unchanged.
  const float m2 = context_ ? context_->metrics[SettingIndex(EditSetting::kPitchFactor)] : 8.0f;
  ruleSet_->AddRule(std::make_shared<CPieceBaselineRule>(transform_, m0));
  ruleSet_->AddRule(std::make_shared<CPieceGapRule>(transform_, std::fmin(m2, 3.0f)));
  ruleSet_->AddRule(std::make_shared<CChildSeparatorRule>(transform_, context_ ? &context_->pieceBoxes : nullptr));
  return true;
}

bool CBlockAnalysisStage::Run(InputList* pieces, OutputList* output) {
  if (pieces == nullptr || output == nullptr || pieces->empty()) return false;
  // The output may already hold items from an earlier run. This index marks where the new ones
  // begin, so that the old ones are not sorted, completed or classified again.
  const size_t first = output->size();
  auto current = std::make_shared<CLineItem>();
  current->pieces.push_back(pieces->front());
  output->push_back(current);
  for (size_t i = 1; i < pieces->size(); ++i) {
    const auto& piece = (*pieces)[i];
    if (!piece) continue;
    // The vote sees the line as built so far, so the order of the pieces decides the outcome.
    // Without a rule set nothing is accepted and each piece gets a line of its own.
    if (ruleSet_ && ruleSet_->Evaluate(piece, current)) {
      current->pieces.push_back(piece);
      // A box stored before this piece joined would not cover it, so it is reset here;
      // CompleteLineItem sets the final one.
      current->bounds = CPdfiumRect();
    } else {
      current = std::make_shared<CLineItem>();
      current->pieces.push_back(piece);
      output->push_back(current);
    }
  }
  // The copied list shares its items with the output, so changes made through it show up there
  // too.
  AnalysisItemList made(output->begin() + static_cast<std::ptrdiff_t>(first), output->end());
  for (const auto& entry : made) {
    CLineItem* item = AsLineItem(entry);
    // A stable sort: pieces with equal lefts keep their content order, so
    // that builds repeat.
    std::stable_sort(item->pieces.begin(), item->pieces.end(),
                     [](const std::shared_ptr<CTextPiece>& a, const std::shared_ptr<CTextPiece>& b) {
                       return a && b && a->GetRect()->left < b->GetRect()->left;
                     });
    // This must follow the sort: LeadingText and the style step below take pieces[0] as the
    // leftmost piece.
    CompleteLineItem(item);
  }
  ClassifyLineItems(&numbering_, made);
  for (const auto& entry : made) {
    CLineItem* item = AsLineItem(entry);
    if (item->pieces.empty() || !item->pieces[0] || item->pieces[0]->GetTextStyle() == nullptr) continue;
    const TextStyle& shared = *item->pieces[0]->GetTextStyle();
    TextStyle& style = item->textStyle;
    // The font name, the colours and the size are tested apart. A line in one font but two sizes
    // takes over the font and leaves its own size as it was. Where the pieces agree, the first one
    // can stand for them all.
    if (PiecesShareFontName(*item)) style.font = shared.font;
    if (PiecesShareColours(*item)) {
      style.strokeColor = shared.strokeColor;
      style.fillColor = shared.fillColor;
    }
    if (PiecesShareFontSize(*item)) style.fontSize = shared.fontSize;
  }
  return true;
}

// The fields set here are derived from the pieces and do not follow later changes to them, so a
// caller that changes the pieces has to run this again.
void CompleteLineItem(CLineItem* item) {
  item->bounds = ComputeItemBounds(*item);
  UpdateItemNumberFlag(item);
  item->text = JoinItemText(*item);
  FindExtremePieces(item);
  item->charTotal = SumPieceCharCounts(*item);
}

namespace {

bool HasLeaderDots(const std::wstring& text) {
  int count = 0;
  for (wchar_t c : text) {
    if (c == L' ' || c == L'\t') continue;
    // Blanks and tabs are skipped above without ending the row, while any other character resets
    // it. "Intro . . . . ." reaches 5 and counts as leader dots; "a.b...." stops at 4 and does
    // not.
    count = c == L'.' ? count + 1 : 0;
    if (count == 5) return true;
  }
  return false;
}

// The first piece's text and the pieces that touch it without a blank
// between them.
std::wstring LeadingText(const CLineItem& item) {
  if (item.pieces.empty() || !item.pieces[0]) return {};
  std::wstring text = item.pieces[0]->GetText();
  const CTextPiece* previous = item.pieces[0].get();
  for (size_t i = 1; i < item.pieces.size(); ++i) {
    const CTextPiece* q = item.pieces[i].get();
    // An empty piece is passed over without becoming the previous one, so the next gap is still
    // measured from the last piece that had text.
    if (q == nullptr || q->GetText().empty()) continue;
    const bool blankBefore = !text.empty() && text.back() == L' ';
    // A gap below the previous piece's space width counts as touching, and so does an overlap,
    // where the gap is negative. With a right edge at 100 and a space width of 3, a piece starting
    // at 102 is joined and one starting at 103 ends the text.
    const bool touches = q->GetRect()->left - previous->GetRect()->right < previous->GetSpaceWidth();
    if (blankBefore || q->GetText().front() == L' ' || !touches) break;
    text += q->GetText();
    previous = q;
  }
  // Text of a single character is left untrimmed, so a lone blank stays a blank.
  if (text.size() >= 2) TrimSpacesAndTabs(&text);
  return text;
}

}  // namespace

void ClassifyLineItems(NumberingContext* numbering, const AnalysisItemList& items) {
  LineItemList candidates;
  for (const auto& entry : items) {
    CLineItem* item = AsLineItem(entry);
    if (item == nullptr) continue;
    const std::wstring text = GetItemText(*item);
    if (text.empty()) continue;
    std::wstring trimmed = text;
    TrimSpacesAndTabs(&trimmed);
    // Leader dots are tested first and end the classification, so a contents line such as "1.
    // Intro ....." is not taken for a list entry and cannot enter a numbering run.
    if (HasLeaderDots(trimmed)) {
      SetItemKind(item, kLeaderLine);
      continue;
    }
    // Items given another kind of marker keep that kind but stay out of the candidates, since the
    // run detection is meant for numbered items.
    if (ClassifyListMarker(numbering, item, LeadingText(*item)) && item->kind == kNumberedItem) {
      candidates.push_back(std::static_pointer_cast<CLineItem>(entry));
    }
  }
  if (!candidates.empty()) DetectListRuns(&candidates);
}

}  // namespace textedit::analysis
