/*
 * Joins line items that belong to one text line and settles their kinds on the way. Run wraps each
 * line item in a CellRecord linked to its input neighbours, and a first pass merges runs of
 * consecutive cells. The survivors are sorted from left to right and gathered into chains, where a
 * second pass marks separated and edge cells and merges again, with a gap limit chosen for each
 * pair. The rules read cells_ through a pointer, so it must hold the cells of the current run.
 * BuildRules comes before Run.
 */
#include "textedit/analysis/line_merge_stage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "layout/model/list_prefix_match.h"
#include "platform/pdf/font/pdfium_font.h"
#include "textedit/analysis/block_analysis_stage.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/cell_rules.h"
#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/item_pair_rules.h"
#include "textedit/analysis/item_text_tests.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/list_detection.h"
#include "textedit/analysis/list_line_rules.h"
#include "textedit/analysis/separator_rules.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

namespace {

constexpr int32_t kDecimalCode = 1;
constexpr int32_t kUpperRomanCode = 2;
constexpr int32_t kLowerRomanCode = 3;
constexpr int32_t kUpperLetterCode = 4;
constexpr int32_t kLowerLetterCode = 5;
constexpr int32_t kFullstopCode = 27;

bool IsDecimalFormat(int32_t code) { return code == 1 || code == 19 || code == 27 || code == 28 || code == 29; }

// A missing record or item gives -1, which equals no item kind.
int32_t KindOf(const CellRecord* cell) { return cell && cell->item ? cell->item->kind : -1; }

// An item without a numbering match reports the "none" format, so it passes no test for a decimal
// code.
int32_t FirstCode(const CLineItem& item) {
  return item.numberingMatch ? FirstFormatCode(*item.numberingMatch) : kNoListFormat;
}

// The links are weak, so a neighbour counts only while its record is alive.
bool HasNeighbour(const CellRecord& cell) { return !cell.previous.expired() || !cell.next.expired(); }

// A neighbour in the input that shares the cell's kind.
bool NeighbourSharesKind(const CellRecord& cell) {
  const int32_t kind = KindOf(&cell);
  const auto previous = cell.previous.lock();
  const auto next = cell.next.lock();
  return (previous && KindOf(previous.get()) == kind) || (next && KindOf(next.get()) == kind);
}

// Cells with one index, cells where b directly follows a in the input, and a b without neighbours
// count as linked. Otherwise b must share its kind with one of its own input neighbours.
bool IsLinkedToAnchor(const CellRecord& a, const CellRecord& b) {
  if (a.index == b.index || a.next.lock().get() == &b || !HasNeighbour(b)) return true;
  return NeighbourSharesKind(b);
}

// Similar to IsLinkedToAnchor, but an index distance of 1 is enough and the neighbours looked at
// are those of the left cell.
bool IsCellContinuation(const CellRecord& c, const CellRecord& d) {
  if (std::llabs(static_cast<long long>(c.index) - d.index) <= 1 || c.next.lock().get() == &d) return true;
  if (!HasNeighbour(c)) return true;
  return NeighbourSharesKind(c);
}

float CellHeight(const CellRecord& cell) { return cell.rect.top - cell.rect.bottom; }

// The item's trimmed text is its marker alone.
bool IsBareMarker(const CLineItem& item) {
  std::wstring text = GetItemText(item);
  TrimSpacesAndTabs(&text);
  return text == item.markerText;
}

// Whether the short numbered line b, beside a, is taken as a leader-like
// marker cell (kind 3).
bool WouldDemoteShortNumberedLine(const CellRecord& a, const CellRecord& b, bool edge) {
  if (edge || !a.item || !b.item) return false;
  const CLineItem& la = *a.item;
  const CLineItem& lb = *b.item;
  // An item that was merged, or that CheckListCell found to hold text besides its marker, has type
  // 1 and is left alone.
  if (la.isNumber || lb.kind != kNumberedItem || lb.itemType != 0) return false;
  if (!IsLinkedToAnchor(a, b)) return false;
  if (!IsDecimalFormat(lb.listFormat) || !IsBareMarker(lb)) return false;
  if (GetItemText(lb).size() > 7) return false;
  const float ha = CellHeight(a);
  const float hb = CellHeight(b);
  // The lower cell must be more than half as high as the other: heights 12 and 7 pass, 12 and 6 do
  // not.
  return std::fmax(ha, hb) * 0.5f < std::fmin(ha, hb);
}

void DemoteShortNumberedLine(const CellRecord& a, CellRecord* b, bool edge) {
  if (WouldDemoteShortNumberedLine(a, *b, edge)) b->item->kind = kLeaderLine;
}

void DemoteLastNumberedLine(const CellList& chain, bool edge) {
  if (edge || chain.size() < 2) return;
  const CellRecord* p = chain[chain.size() - 2].get();
  CellRecord* l = chain.back().get();
  if (p == nullptr || l == nullptr) return;
  const int32_t kind = KindOf(p);
  // In a chain of two the last cell is tested whatever stands before it; in a longer chain only
  // after a plain line or a separated cell.
  if (kind == kPlainLine || kind == kSeparatedCell || chain.size() < 3) DemoteShortNumberedLine(*p, l, false);
}

// The range 0x09 to 0x0D covers tab, line feed, vertical tab, form feed and carriage return.
bool IsBlankOrControl(wchar_t c) { return c == L' ' || (c >= 0x09 && c <= 0x0D); }

std::wstring TrimBlanksAndControls(const std::wstring& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlankOrControl(text[first])) ++first;
  while (last > first && IsBlankOrControl(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::wstring TrimBlanks(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

bool PieceIsEdge(const std::shared_ptr<CTextPiece>& piece) { return piece && piece->IsEdgeLine(); }

}  // namespace

CLineMergeStage::CLineMergeStage(const CPdfiumMatrix& transform, const std::shared_ptr<BlockContext>& context)
    : CTransformedStage(transform, context),
      chainMergeRules_(std::make_shared<CItemPairRuleSet>()),
      chainRules_(std::make_shared<CItemPairRuleSet>()) {}

CLineMergeStage::~CLineMergeStage() = default;

// Without a context the factor falls back to 8, the value used in the examples below.
float CLineMergeStage::Metric2() const { return context_ ? context_->metrics[SettingIndex(EditSetting::kPitchFactor)] : 8.0f; }

bool CLineMergeStage::BuildRules() {
  if (!ruleSet_ || !chainMergeRules_) return false;
  // The sets are emptied first, so calling this again replaces the rules instead of doubling them.
  ruleSet_->Clear();
  chainMergeRules_->Clear();
  if (chainRules_) chainRules_->Clear();
  const float m2 = Metric2();
  // The separator rules get a pointer into the context, which has to outlive them.
  const std::vector<SeparatorBox>* boxes = context_ ? &context_->pieceBoxes : nullptr;

  auto sameLine = std::make_shared<CSameLineRule>(transform_);
  sameLine->SetWeight(0.8f);
  ruleSet_->AddRule(sameLine);
  // The first pass caps the gap factor at 3, so the fallback 8 gives 3 here and wider gaps are
  // left to the chain pass.
  ruleSet_->AddRule(std::make_shared<CItemGapRule>(transform_, std::fmin(m2, 3.0f)));
  ruleSet_->AddRule(std::make_shared<CItemSizeJumpRule>(transform_));
  ruleSet_->AddRule(std::make_shared<CLeaderLineRule>());
  // The rule gets the address of the member, so it sees the list change while Run fills, shrinks
  // and sorts it.
  ruleSet_->AddRule(std::make_shared<CIntrudingItemRule>(transform_, &cells_));
  ruleSet_->AddRule(std::make_shared<CItemSeparatorRule>(transform_, boxes));

  if (chainRules_) {
    chainRules_->AddRule(std::make_shared<CSameLineRule>(transform_));
    chainRules_->AddRule(std::make_shared<CIntrudingItemRule>(transform_, &cells_));
    chainRules_->AddRule(std::make_shared<CItemSeparatorRule>(transform_, boxes));
  }

  // The stage keeps this rule besides adding it to the set, because AssignItemKinds changes its
  // factor before each chain merge. The 1.2 is only the starting value.
  gapRule_ = std::make_shared<CItemGapRule>(transform_, 1.2f);
  chainMergeRules_->AddRule(gapRule_);
  chainMergeRules_->AddRule(std::make_shared<CItemSizeJumpRule>(transform_));
  chainMergeRules_->AddRule(std::make_shared<CLeaderLineRule>());
  chainMergeRules_->AddRule(std::make_shared<CShortListItemRule>(25.0f * m2));

  ruleSet_->SetContext();
  if (chainRules_) chainRules_->SetContext();
  chainMergeRules_->SetContext();
  return true;
}

bool CLineMergeStage::Run(InputList* items, OutputList* output) {
  if (items == nullptr || output == nullptr || items->empty()) return false;
  cells_.clear();
  CProjectionOverlapRule overlap;
  AnalysisItemList passed;
  int32_t index = 0;
  std::shared_ptr<CellRecord> previous;
  for (const auto& entry : *items) {
    if (!entry) continue;
    // Wrappers take no part in the merging; they are set aside and appended after the line items.
    if (AsLineItem(entry) == nullptr) {
      passed.push_back(entry);
      continue;
    }
    auto cell = std::make_shared<CellRecord>(std::static_pointer_cast<CLineItem>(entry));
    cell->rect = UnionPieceBoxes(*cell->item);
    cell->spaceWidth = GetItemSpaceWidth(entry);
    if (previous) {
      // The links record the input order. They are needed after the sort by left edge, when a
      // cell's place in the list no longer tells what stood beside it.
      previous->next = cell;
      cell->previous = previous;
      // Adjacent cells that pass the overlap rule share an index. If only the first two of three
      // overlap, the indexes are 1, 1, 2.
      if (!overlap.Evaluate(cell, previous).applies) ++index;
    } else {
      ++index;
    }
    cell->index = index;
    cells_.push_back(cell);
    previous = cell;
  }

  if (!cells_.empty()) {
    CellList kept{cells_.front()};
    std::shared_ptr<CellRecord> anchor = cells_.front();
    // Each cell is compared with the current anchor, which grows with every merge. A refused cell
    // becomes the next anchor, so this pass joins only neighbours in input order.
    for (size_t i = 1; i < cells_.size(); ++i) {
      const auto& cell = cells_[i];
      if (ruleSet_ && ruleSet_->Evaluate(cell->item, anchor->item)) {
        MergeCells(anchor, cell.get());
      } else {
        anchor = cell;
        kept.push_back(cell);
      }
    }
    // The full list stays in place until the pass is over, because the intruding-item rule reads
    // it during the evaluations.
    cells_ = std::move(kept);
    ProcessCells(&cells_);
  }

  // The output may already hold items of earlier calls; only those added from here on get their
  // pieces sorted.
  const size_t first = output->size();
  for (const auto& cell : cells_) {
    // Cells merged in the chain pass are still in the list and are recognised by their flag.
    if (!cell->merged) output->push_back(cell->item);
  }
  for (size_t i = first; i < output->size(); ++i) {
    CLineItem* item = AsLineItem((*output)[i]);
    if (item == nullptr) continue;
    // Merging appends pieces in the order of the merges, so they are put back in order from left
    // to right. Equal left edges keep their order.
    std::stable_sort(item->pieces.begin(), item->pieces.end(),
                     [](const std::shared_ptr<CTextPiece>& a, const std::shared_ptr<CTextPiece>& b) {
                       return a && b && a->GetRect()->left < b->GetRect()->left;
                     });
  }
  output->insert(output->end(), passed.begin(), passed.end());
  cells_.clear();
  return true;
}

void CLineMergeStage::MergeCells(const std::shared_ptr<CellRecord>& anchor, CellRecord* cell) {
  if (!anchor || cell == nullptr || !anchor->item || !cell->item) return;
  // The pieces are moved over before the item is completed and its bounds are read, so that both
  // steps work on the joined line.
  AppendItemPieces(anchor->item.get(), *cell->item);
  CompleteLineItem(anchor->item.get());
  anchor->rect = GetItemBounds(anchor->item.get());
  cell->merged = true;
  // The absorbed cell is taken out of the input links, so the neighbour tests look past it to the
  // anchor.
  if (const auto next = cell->next.lock()) {
    anchor->next = next;
    next->previous = anchor;
    anchor->chainNext = cell->chainNext;
  } else {
    anchor->next.reset();
  }
  // Type 1 keeps the joined item from being taken for a short numbered marker later.
  SetItemType(anchor->item.get(), 1);
}

void CLineMergeStage::ProcessCells(CellList* cells) {
  if (cells == nullptr || cells->empty()) return;
  // The union of all cells is the frame against which MarkEdgeChainKinds measures distances to the
  // block's sides.
  bounds_ = cells->front()->rect;
  bounds_.Normalize();
  for (size_t i = 1; i < cells->size(); ++i) bounds_.Union((*cells)[i]->rect);
  std::stable_sort(cells->begin(), cells->end(),
                   [](const std::shared_ptr<CellRecord>& a, const std::shared_ptr<CellRecord>& b) {
                     return a->rect.left < b->rect.left;
                   });
  // Above this limit the cells stay sorted but no chains are built, which avoids comparing every
  // pair.
  if (cells->size() > kMaxChainedCells) return;
  CellList chain;
  for (size_t i = 0; i < cells->size(); ++i) {
    const auto& cell = (*cells)[i];
    // Every cell joins exactly one chain; one already taken by an earlier head is not started
    // again.
    if (cell->merged || cell->chained) continue;
    CollectChain(*cells, i, &chain);
    ProcessChain(chain);
    chain.clear();
  }
}

void CLineMergeStage::CollectChain(const CellList& cells, size_t start, CellList* chain) {
  chain->clear();
  const auto& head = cells[start];
  head->chained = true;
  chain->push_back(head);
  for (size_t j = start + 1; j < cells.size(); ++j) {
    const auto& cell = cells[j];
    if (cell->merged || cell->chained) continue;
    const auto& last = chain->back();
    bool joins = chainRules_ && chainRules_->Evaluate(cell->item, last->item);
    // A cell refused by the last member may still join through the head, so one odd cell in the
    // middle does not cut the row.
    if (!joins && last != head) joins = chainRules_ && chainRules_->Evaluate(cell->item, head->item);
    if (!joins) continue;
    cell->chained = true;
    // This has to precede the push_back, which may reallocate the list and leave the reference to
    // its last element dangling.
    last->chainNext = cell;
    chain->push_back(cell);
  }
}

void CLineMergeStage::ProcessChain(const CellList& chain) {
  bool edge = false;
  for (const auto& cell : chain) {
    if (cell && cell->item && std::any_of(cell->item->pieces.begin(), cell->item->pieces.end(), PieceIsEdge)) {
      edge = true;
      break;
    }
  }
  const size_t n = chain.size();
  if (n < 2) {
    // A lone cell has nothing to merge with; it can only be marked as an edge item.
    if (n == 1 && edge) MarkEdgeChainKinds(chain, bounds_);
    return;
  }
  // Runs before any merge, because it counts the gaps between the original cells.
  MarkSeparatedCells(chain, transform_, edge, bounds_);
  std::shared_ptr<CellRecord> anchor = chain.front();
  for (size_t i = 1; i < n; ++i) {
    const auto& cur = chain[i];
    // The last cell's kind is settled before the gap factor is chosen, since both the factor and
    // the merge rules may depend on it.
    if (i == n - 1) DemoteLastNumberedLine(chain, edge);
    AssignItemKinds(*anchor, cur.get(), edge, n);
    if (!chainMergeRules_->Evaluate(cur->item, anchor->item)) {
      anchor = cur;
      // A refused cell opens a new item, so its list kind is checked against the cell to its
      // right. The chain's first cell was checked by MarkSeparatedCells.
      CheckListCell(chain, i);
    } else {
      MergeCells(anchor, cur.get());
    }
  }
}

// Chooses how wide a gap the next merge may bridge, as a factor for the shared gap rule; the only
// kind it changes is that of a short numbered cell. The first matching case wins, so the order of
// the branches matters.
void CLineMergeStage::AssignItemKinds(const CellRecord& anchor, CellRecord* cur, bool edge, size_t n) {
  if (!gapRule_) return;
  const float m2 = Metric2();
  const int32_t anchorKind = KindOf(&anchor);
  const int32_t curKind = KindOf(cur);
  float f;
  if (IsSymbolFontItem(*cur->item)) {
    f = 25.0f * m2;
  } else if (anchorKind == kEdgeItem) {
    f = m2 - 1.0f;
  } else if (curKind != kLeaderLine && (anchorKind == kPlainLine || anchorKind == kBareNumber) &&
             WouldDemoteShortNumberedLine(anchor, *cur, edge)) {
    // After plain text or a bare number the short number is treated as running text: it becomes a
    // plain line and may join across a wide gap, factor 200 with the fallback 8.
    cur->item->kind = kPlainLine;
    f = 25.0f * m2;
  } else if (anchor.next.lock().get() != cur && cur->previous.lock().get() != &anchor) {
    // Cells that were not neighbours in the input join only when they almost touch.
    f = 1.2f;
  } else if (n >= 4) {
    f = m2;
  } else {
    CCommentLineRule comment;
    const auto& lastPiece = anchor.item->pieces.empty() ? nullptr : anchor.item->pieces.back();
    if (comment.Evaluate(cur->item, anchor.item).applies || (lastPiece && EndsWithChar(lastPiece->GetText(), L':'))) {
      // A comment line, or an anchor ending in a colon, takes the text that follows across a wide
      // gap.
      f = 25.0f * m2;
    } else if (n == 2) {
      // With the fallback 8, two single characters get 7 and any other pair gets 10. A pair in a
      // chain of three gets 8.
      f = GetItemCharTotal(*anchor.item) == 1 && GetItemCharTotal(*cur->item) == 1 ? m2 - 1.0f : m2 + 2.0f;
    } else {
      f = m2;
    }
  }
  gapRule_->SetGapFactor(f);
}

bool IsSymbolFontItem(const CLineItem& item) {
  if (item.pieces.size() != 1 || !item.pieces[0]) return false;
  const CTextPiece& piece = *item.pieces[0];
  // Only an item of one piece with one character and this exact code goes on to the comparison of
  // font names.
  if (piece.GetCharCount() != 1 || piece.GetCharCode() != 3) return false;
  const TextStyle* style = piece.GetTextStyle();
  if (style == nullptr || style->font == nullptr) return false;
  const CPdfiumByteString& name = style->font->GetBaseFontName();
  static constexpr char kName[] = "DMBMPL+msam10";
  // The whole base font name has to match, including the part before the plus sign.
  return name.GetLength() == sizeof kName - 1 && std::string(name.c_str(), name.GetLength()) == kName;
}

// Decides whether a list or numbered cell keeps its kind next to its right neighbour, and whether
// it holds more than its marker. The chain's last cell has no such neighbour and is left as it is.
void CheckListCell(const CellList& chain, size_t i) {
  if (i + 1 >= chain.size() || !chain[i] || !chain[i + 1] || !chain[i]->item) return;
  CellRecord& c = *chain[i];
  const CellRecord& d = *chain[i + 1];
  CLineItem& item = *c.item;
  if (item.kind != kListLine && item.kind != kNumberedItem) return;
  // A list cell that neither continues to the right nor shares its kind with an input neighbour is
  // taken back to plain text.
  if (!IsCellContinuation(c, d)) {
    item.kind = kPlainLine;
    return;
  }
  if (item.kind == kListLine) {
    // More than two characters means text beside the marker.
    if (TrimBlanks(GetItemText(item)).size() > 2) SetItemType(&item, 1);
    return;
  }
  const std::wstring t = TrimBlanksAndControls(GetItemText(item));
  const std::wstring& m = item.markerText;
  const std::wstring& k = item.numberText;
  // Equal lengths mean a number without prefix or suffix, so any extra character in the text is
  // content.
  if (m.size() == k.size()) {
    if (t.size() > m.size()) SetItemType(&item, 1);
    return;
  }
  if (m.empty() || k.size() >= m.size()) return;
  const size_t at = t.rfind(m.back());
  if (at == std::wstring::npos || at + 1 == t.size()) return;
  const int32_t code = FirstCode(item);
  // For the decimal codes the rest must contain a non-digit. With marker "3.", the text "3. Scope"
  // has the rest " Scope" and gets type 1, while "3.14" leaves only digits and keeps its type, as
  // it may be a decimal number.
  if (code == kDecimalCode || code == kFullstopCode) {
    const std::wstring tail = t.substr(at + 1);
    if (std::any_of(tail.begin(), tail.end(), [](wchar_t ch) { return ch < L'0' || ch > L'9'; })) {
      SetItemType(&item, 1);
    }
    return;
  }
  SetItemType(&item, 1);
}

// A break is a pair the gap rule refuses or scores below zero, so a chain of n cells has at most n
// - 1.
unsigned CountChainBreaks(const CellList& chain, const CPdfiumMatrix& transform, float factor) {
  CItemGapRule rule(transform, factor);
  unsigned breaks = 0;
  for (size_t i = 1; i < chain.size(); ++i) {
    const RuleResult result = rule.Evaluate(chain[i]->item, chain[i - 1]->item);
    if (!result.applies || result.score < 0) ++breaks;
  }
  return breaks;
}

// Judges one cell of a widely spaced row, given its neighbours p and q and the number of breaks b.
// The more breaks the row has, the less else is asked of the cell.
bool IsIsolatedCell(const CellRecord& c, const CellRecord* p, const CellRecord* q, unsigned b) {
  if (!c.item) return false;
  const CLineItem& item = *c.item;
  const int32_t kind = item.kind;
  if (kind != kPlainLine && kind != kNumberedItem && kind != kBareNumber && kind != kEdgeItem) return false;
  if (GetItemCharTotal(item) > 9) return false;
  if (b < 6) {
    // In rows with fewer than six breaks a numbered cell passes only as a bare decimal number with
    // a cell to its right; "3." with its suffix is refused.
    if (kind == kNumberedItem) {
      const int32_t code = FirstCode(item);
      if (item.markerText.size() != item.numberText.size() || q == nullptr ||
          (code != kDecimalCode && code != kFullstopCode)) {
        return false;
      }
    }
  } else if (b > 10) {
    return true;
  }
  const auto near = [&c](const CellRecord& other, bool linked) {
    return linked || std::llabs(static_cast<long long>(other.index) - c.index) <= 1;
  };
  // A close neighbour of more than 14 characters suggests running text, so the cell is not
  // isolated. Rows of more than ten breaks have returned before this.
  if (p && p->item && GetItemCharTotal(*p->item) > 14 && near(*p, p->next.lock().get() == &c)) return false;
  if (q && q->item && GetItemCharTotal(*q->item) > 14 && near(*q, q->previous.lock().get() == &c)) return false;
  if (b > 7) return true;
  if (b > 2 && (item.isNumber || GetItemCharTotal(item) < 7)) return true;
  // The gap must reach six times the left cell's space width plus half the right cell's: with
  // widths of 3 on both sides, (1.5 + 3) * 6 = 27.
  if (p && (c.spaceWidth * 0.5f + p->spaceWidth) * 6.0f <= c.rect.left - p->rect.right) return true;
  if (q && (q->spaceWidth * 0.5f + c.spaceWidth) * 6.0f <= q->rect.left - c.rect.right) return true;
  return false;
}

// A lone cell is judged by its place in the frame. In a longer chain the first cell with a usable
// numbering match or a number decides, and the walk ends there.
void MarkEdgeChainKinds(const CellList& chain, const CPdfiumRect& bounds) {
  if (chain.empty()) return;
  if (chain.size() == 1) {
    CellRecord& c = *chain.front();
    if (!c.item) return;
    if (bounds.Height() < 10.0f * CellHeight(c)) return;
    const int32_t kind = c.item->kind;
    if (kind != kPlainLine && kind != kNumberedItem && kind != kBareNumber) return;
    const float s = GetItemSize(c.item);
    // Nearer than one item size to either side is enough: with size 12, a cell at left 80 in a
    // frame starting at 72 is 8 away and becomes an edge item.
    if (s > c.rect.left - bounds.left || s > bounds.right - c.rect.right) c.item->kind = kEdgeItem;
    return;
  }
  for (const auto& cell : chain) {
    if (!cell || !cell->item) continue;
    CLineItem& item = *cell->item;
    if ((item.kind == kNumberedItem || item.kind == kLeaderLine) && item.numberingMatch && !item.inListRun) {
      const std::vector<int32_t> codes = CandidateFormatCodes(*item.numberingMatch);
      if (codes.empty()) return;
      int32_t code = codes.front();
      for (int32_t candidate : codes) {
        // A possible roman number leaves the chain unchanged, and a possible letter outranks a
        // decimal reading. Only a purely decimal marker is turned into plain text.
        if (candidate == kUpperRomanCode || candidate == kLowerRomanCode) return;
        if (candidate == kUpperLetterCode || candidate == kLowerLetterCode) code = candidate;
      }
      if (code == kDecimalCode || code == kFullstopCode) item.kind = kPlainLine;
      return;
    }
    if (item.kind == kBareNumber || item.isNumber) {
      // One number turns the whole chain into edge items, including cells already passed.
      for (const auto& other : chain) {
        if (other && other->item) other->item->kind = kEdgeItem;
      }
      return;
    }
  }
}

void MarkSeparatedCells(const CellList& chain, const CPdfiumMatrix& transform, bool edge, const CPdfiumRect& bounds) {
  if (chain.empty()) return;
  // Edge kinds come first, because IsIsolatedCell accepts or refuses a cell by its kind.
  if (edge) MarkEdgeChainKinds(chain, bounds);
  if (chain.size() < 2) return;
  const unsigned b = CountChainBreaks(chain, transform, 3.0f);
  // At least two breaks and half the cell count, rounded down, are needed: three or five cells
  // need two, six need three.
  if (b >= 2 && b >= chain.size() / 2) {
    for (size_t i = 0; i < chain.size(); ++i) {
      const CellRecord* p = i > 0 ? chain[i - 1].get() : nullptr;
      const CellRecord* q = i + 1 < chain.size() ? chain[i + 1].get() : nullptr;
      // The test reads no kinds of the neighbours, so kinds changed earlier in this loop do not
      // affect later cells.
      if (IsIsolatedCell(*chain[i], p, q, b)) chain[i]->item->kind = kSeparatedCell;
    }
  }
  // Comes last, so a first cell just marked as separated is no longer treated as a list cell.
  CheckListCell(chain, 0);
}

}  // namespace textedit::analysis
