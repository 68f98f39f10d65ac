/*
 * Gives the analysis stages their access to a line item's fields, and derives the few values that
 * are more than a plain read or write: the order key, the marker texts, the number flag and the
 * character sum. Derived fields are stored when their setter runs and do not follow later changes
 * of their source.
 */
#include "textedit/analysis/line_item.h"

#include "layout/model/list_prefix_match.h"
#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/item_text_tests.h"
#include "textedit/analysis/run_element.h"

namespace textedit::analysis {

int32_t CLineItem::GetOrderKey() const {
  if (kind == kListLine) {
    if (runs.size() >= 2) {
      // A null second run falls through to the first one, as a null second piece does below.
      if (runs[1]) return runs[1]->GetOrderKey();
    } else if (pieces.size() >= 2) {
      if (pieces[1]) return pieces[1]->GetOrderIndex();
    }
  }
  // Pieces stand in only while the item has no runs; an item with neither gets key 0.
  if (runs.empty()) return pieces.empty() || !pieces[0] ? 0 : pieces[0]->GetOrderIndex();
  return runs[0] ? runs[0]->GetOrderKey() : 0;
}

int32_t GetItemKind(const CLineItem& item) { return item.kind; }
void SetItemKind(CLineItem* item, int32_t kind) { item->kind = kind; }
void SetItemType(CLineItem* item, int32_t type) { item->itemType = type; }
const TextStyle& GetItemTextStyle(const CLineItem& item) { return item.textStyle; }
void SetItemTextStyle(CLineItem* item, const TextStyle& style) { item->textStyle = style; }
int32_t GetItemListFormat(const CLineItem& item) { return item.listFormat; }
void SetItemListFormat(CLineItem* item, int32_t format) { item->listFormat = format; }
const std::wstring& GetItemMarkerText(const CLineItem& item) { return item.markerText; }
const std::wstring& GetItemNumberText(const CLineItem& item) { return item.numberText; }

void SetItemMarkerTexts(CLineItem* item, const std::wstring& text) {
  item->markerText = text;
  item->numberText = text;
}

std::shared_ptr<CListPrefixMatch> GetItemNumberingMatch(const CLineItem& item) { return item.numberingMatch; }

void SetItemNumberingMatch(CLineItem* item, const std::shared_ptr<CListPrefixMatch>& match) {
  item->numberingMatch = match;
  // A null match clears the stored match but leaves the marker and number texts as they were. For
  // prefix "(", number "3" and suffix ")", the marker text becomes "(3)" and the number text "3".
  if (match) {
    item->markerText = match->prefix + match->number + match->suffix;
    item->numberText = match->number;
  }
}

bool IsItemNumber(const CLineItem& item) { return item.isNumber; }
// The flag is a snapshot, so call this again after the item's text changes.
void UpdateItemNumberFlag(CLineItem* item) { item->isNumber = IsNumberText(GetItemText(*item)); }
bool IsInListRun(const CLineItem& item) { return item.inListRun; }
void SetInListRun(CLineItem* item, bool inRun) { item->inListRun = inRun; }
int32_t GetItemCharTotal(const CLineItem& item) { return item.charTotal; }

int32_t SumPieceCharCounts(const CLineItem& item) {
  // The sum runs in 64 bits and is clamped to the 32-bit range, so many large pieces cannot wrap
  // it. The stored charTotal is not touched.
  int64_t total = 0;
  for (const auto& piece : item.pieces) {
    if (piece) total += piece->GetCharCount();
  }
  if (total > INT32_MAX) return INT32_MAX;
  if (total < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(total);
}

std::shared_ptr<CTextPiece> GetLeftmostPiece(const CLineItem& item) { return item.leftmostPiece; }
std::shared_ptr<CTextPiece> GetRightmostPiece(const CLineItem& item) { return item.rightmostPiece; }

// The cast is unchecked and relies on each item that does not report the wrapper type being a
// CLineItem. The pointer is borrowed from the shared pointer.
CLineItem* AsLineItem(const std::shared_ptr<CAnalysisItem>& item) {
  if (!item || item->GetItemType() == kWrapperItemType) return nullptr;
  return static_cast<CLineItem*>(item.get());
}

}  // namespace textedit::analysis
