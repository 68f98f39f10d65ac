/*
 * Reduces a line item, an item list or an item group to the boxes, texts and sizes that rules and
 * stages compare. Most measures first narrow the item to a line item and fall back to zero or
 * empty when that fails. Pieces and runs are two sources for the same line, and each measure picks
 * one of them by which list is filled. Group means go through GetFirstLeafItem, so a wrapper
 * counts by its first child. Box lookups write the result back into the item, while text lookups
 * leave the item as it is.
 */
#include "textedit/analysis/item_measures.h"

#include <cmath>
#include <vector>

#include "platform/pdf/font/pdfium_font.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/run_element.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

namespace {

// Sizes at or below this count as not set, which also covers the 0 that MergeTextStyle stores for
// mixed sizes.
constexpr float kUnsetSize = 0.01f;

// Both comparisons are strict, so a rectangle without width or height counts as not cached and is
// worked out again on the next call.
bool IsValidRect(const CPdfiumRect& r) { return r.left < r.right && r.bottom < r.top; }

const CLineItem* AsConstLineItem(const std::shared_ptr<CAnalysisItem>& item) { return AsLineItem(item); }

}  // namespace

CPdfiumRect UnionPieceBoxes(const CLineItem& item) {
  CPdfiumRect result;
  // The first box is taken as it is, so the default rectangle has no part in the union; null
  // pieces are skipped.
  bool first = true;
  for (const auto& piece : item.pieces) {
    if (!piece) continue;
    if (first) {
      result = *piece->GetRect();
      first = false;
    } else {
      result.Union(*piece->GetRect());
    }
  }
  return result;
}

CPdfiumRect ComputeItemBounds(const CLineItem& item) {
  return item.pieces.empty() ? CPdfiumRect() : UnionPieceBoxes(item);
}

CPdfiumRect GetItemBounds(CLineItem* item) {
  // A valid box is trusted without looking at the pieces. Code that changes the pieces of a
  // measured item must also reset or update bounds, or this keeps returning the old box.
  if (!IsValidRect(item->bounds)) item->bounds = ComputeItemBounds(*item);
  return item->bounds;
}

CPdfiumRect GetItemBounds(const std::shared_ptr<CAnalysisItem>& item) {
  if (!item) return CPdfiumRect();
  if (CLineItem* line = AsLineItem(item)) return GetItemBounds(line);
  return item->GetRect();
}

CPdfiumRect UnionItemRects(const AnalysisItemList& items) { return UnionItemRectsFrom(items, 0); }

CPdfiumRect UnionItemRectsFrom(const AnalysisItemList& items, size_t start) {
  CPdfiumRect result;
  bool first = true;
  for (size_t i = start; i < items.size(); ++i) {
    if (!items[i]) continue;
    if (first) {
      result = items[i]->GetRect();
      first = false;
    } else {
      result.Union(items[i]->GetRect());
    }
  }
  return result;
}

std::wstring JoinItemText(const CLineItem& item) {
  std::wstring text;
  // Runs win over pieces as soon as the list is not empty, even if its entries are null. The texts
  // are joined without separators, so any spaces must come from the elements themselves.
  if (!item.runs.empty()) {
    for (const auto& run : item.runs) {
      if (run) text += run->GetText();
    }
  } else {
    for (const auto& piece : item.pieces) {
      if (piece) text += piece->GetText();
    }
  }
  return text;
}

// The joined text is not stored, so an item without cached text is joined again on each call.
std::wstring GetItemText(const CLineItem& item) { return item.text.empty() ? JoinItemText(item) : item.text; }

std::wstring GetItemText(const std::shared_ptr<CAnalysisItem>& item) {
  const CLineItem* line = AsConstLineItem(item);
  return line ? GetItemText(*line) : std::wstring();
}

void MergeTextStyle(CLineItem* item, const TextStyle& other) {
  TextStyle& style = item->textStyle;
  const bool fillA = style.fillColor != nullptr;
  const bool fillB = other.fillColor != nullptr;
  bool clearColors = false;
  // A fill colour on one side only counts as a difference. Strokes are compared only once the
  // fills agree, and either mismatch drops both colours, so a style does not keep half of a pair.
  if (fillA != fillB || (fillA && !AreColorsEqual(style.fillColor, other.fillColor))) {
    clearColors = true;
  } else if ((style.strokeColor != nullptr || other.strokeColor != nullptr) &&
             !AreColorsEqual(style.strokeColor, other.strokeColor)) {
    clearColors = true;
  }
  if (clearColors) {
    style.strokeColor = nullptr;
    style.fillColor = nullptr;
  }
  const float a = style.fontSize;
  const float b = other.fontSize;
  if (!(a < kUnsetSize && b < kUnsetSize)) {
    // With 10 and 10.5 the difference 0.5 is below 1.0 and the item keeps 10; with 10 and 12 it is
    // not, and the size becomes 0. One unset size of 0 makes the limit 0, so the test fails and
    // the result is 0. A mixed item therefore stays mixed when further sized lines are merged in.
    if (!(std::fabs(a - b) < 0.1f * std::fmin(a, b))) style.fontSize = 0.0f;
  }
  if (style.font == nullptr && other.font == nullptr) return;
  // Fonts are compared by base name, so two font objects with the same name count as one. A font
  // on one side only clears it.
  if (style.font == nullptr || other.font == nullptr ||
      !(style.font->GetBaseFontName() == other.font->GetBaseFontName())) {
    style.font = nullptr;
  }
}

// Changes pieces, style and kind only. The cached bounds, the cached text and the extreme pieces
// still describe the item before the append, so a caller that needs them has to refresh them, for
// example with FindExtremePieces.
void AppendItemPieces(CLineItem* item, const CLineItem& other) {
  const auto pieces = other.pieces;  // the same item may be appended to itself
  item->pieces.insert(item->pieces.end(), pieces.begin(), pieces.end());
  MergeTextStyle(item, other.textStyle);
  // A leader line on either side wins, even over a bare number. Other kinds of the receiving item
  // stay, whatever the appended kind is.
  if (other.kind == kLeaderLine) {
    item->kind = kLeaderLine;
  } else if (item->kind == kBareNumber) {
    item->kind = kPlainLine;
  }
}

void FindExtremePieces(CLineItem* item) {
  item->leftmostPiece.reset();
  item->rightmostPiece.reset();
  for (const auto& piece : item->pieces) {
    if (!piece) continue;
    if (!item->leftmostPiece) {
      item->leftmostPiece = piece;
      item->rightmostPiece = piece;
      continue;
    }
    if (item->leftmostPiece->GetRect()->left > piece->GetRect()->left) item->leftmostPiece = piece;
    if (piece->GetRect()->right > item->rightmostPiece->GetRect()->right) item->rightmostPiece = piece;
  }
}

float GetItemSize(const std::shared_ptr<CAnalysisItem>& item) {
  const CLineItem* line = AsConstLineItem(item);
  if (line == nullptr) return 0.0f;
  // Only the front element is measured, and a null front piece gives 0 without trying the runs.
  // Callers scale tolerances by this value, so 0 leaves them no tolerance.
  if (!line->pieces.empty()) {
    const auto& p = line->pieces.front();
    return p ? std::fmax(p->GetSpaceWidth(), p->GetCharWidth()) : 0.0f;
  }
  if (!line->runs.empty()) {
    const auto& r = line->runs.front();
    return r ? std::fmax(r->GetCharWidth(), r->GetWidthMeasure()) : 0.0f;
  }
  return 0.0f;
}

float GetItemSpaceWidth(const std::shared_ptr<CAnalysisItem>& item) {
  const CLineItem* line = AsConstLineItem(item);
  if (line == nullptr) return 0.0f;
  if (!line->pieces.empty()) return line->pieces.front() ? line->pieces.front()->GetSpaceWidth() : 0.0f;
  if (!line->runs.empty()) return line->runs.front() ? line->runs.front()->GetCharWidth() : 0.0f;
  return 0.0f;
}

float GetMeanPieceWidth(const CLineItem& item) {
  const auto& pieces = item.pieces;
  if (pieces.empty()) return 0.0f;
  float sum = pieces[0] ? pieces[0]->GetSpaceWidth() : 0.0f;
  for (size_t i = 1; i < pieces.size(); ++i) {
    const float w = pieces[i] ? pieces[i]->GetSpaceWidth() : 0.0f;
    // Keeps a few narrow pieces from pulling the mean down. For widths 4 and 1 the second counts
    // as 0.7 * 4 / 1 = 2.8, so the mean is 6.8 / 2 = 3.4 instead of 2.5.
    sum = sum + std::fmax(w, 0.7f * sum / static_cast<float>(i));
  }
  return sum / static_cast<float>(pieces.size());
}

std::shared_ptr<CAnalysisItem> GetFirstLeafItem(const std::shared_ptr<CAnalysisItem>& item) {
  if (!item || item->GetItemType() != kWrapperItemType) return item;
  const auto group = item->GetLineGroup();
  if (!group || group->children.empty()) return {};
  return group->children.front();
}

std::shared_ptr<CAnalysisItem> GetLastLeafItem(const std::shared_ptr<CAnalysisItem>& item) {
  if (!item || item->GetItemType() != kWrapperItemType) return item;
  const auto group = item->GetLineGroup();
  if (!group || group->children.empty()) return {};
  return group->children.back();
}

float GetDominantFontSize(const std::shared_ptr<CAnalysisItem>& item) {
  const CLineItem* line = AsConstLineItem(item);
  if (line == nullptr) return 0.0f;
  if (line->textStyle.fontSize > kUnsetSize) return line->textStyle.fontSize;
  if (line->runs.empty()) return 0.0f;
  std::vector<float> values;
  std::vector<int> counts;
  for (const auto& run : line->runs) {
    const float s = run ? run->GetSize() : 0.0f;
    size_t k = 0;
    for (; k < values.size(); ++k) {
      // A cluster is represented by the first size that opened it and does not drift. Sizes 10,
      // 10.5, 12, 12 and 12.5 give cluster 10 with two runs and cluster 12 with three, so 12 wins.
      // The second test is needed for unset sizes, because 0 against 0 fails the strict relative
      // one.
      const float c = values[k];
      if (std::fabs(c - s) < 0.1f * std::fmin(c, s) || (s < kUnsetSize && c < kUnsetSize)) break;
    }
    if (k < values.size()) {
      ++counts[k];
    } else {
      values.push_back(s);
      counts.push_back(1);
    }
  }
  int best = -1;
  for (size_t k = 0; k < values.size(); ++k) {
    // Clusters of about 0, which null runs also fall into, cannot win here however many runs they
    // have. The strict count comparison lets the earlier cluster win a tie.
    if (values[k] > 0.001f && (best < 0 || counts[k] > counts[static_cast<size_t>(best)])) best = static_cast<int>(k);
  }
  return best < 0 ? values.front() : values[static_cast<size_t>(best)];
}

namespace {

bool IsWordText(const std::wstring& text) { return !text.empty() && text != L" "; }

// The extent from one end: the first run with a word at index i gives its
// width plus (i + 4.5) measures; with none, the end run's width plus 4.5
// measures when that measure is above 0.1.
template <typename It>
float EdgeExtentFrom(It begin, It end) {
  // Needs a non-empty range, since begin is dereferenced after the loop. A first word at index 1
  // with width 30 and measure 4 gives 30 + 5.5 * 4 = 52.
  int32_t i = 0;
  for (It it = begin; it != end; ++it, ++i) {
    const auto& run = *it;
    if (run && IsWordText(run->GetText())) {
      return run->GetRect()->Width() + (static_cast<float>(i) + 4.5f) * run->GetWidthMeasure();
    }
  }
  const auto& first = *begin;
  if (first && first->GetWidthMeasure() > 0.1f) return first->GetRect()->Width() + 4.5f * first->GetWidthMeasure();
  return 0.0f;
}

}  // namespace

float GetEdgeWordExtent(const std::shared_ptr<CAnalysisItem>& item) {
  const CLineItem* line = AsConstLineItem(item);
  if (line == nullptr || line->runs.empty()) return 0.0f;
  const float forward = EdgeExtentFrom(line->runs.begin(), line->runs.end());
  if (line->runs.size() < 2) return forward;
  // Reverse iterators make index 0 the last run, so the same code measures from the line's end.
  const float backward = EdgeExtentFrom(line->runs.rbegin(), line->runs.rend());
  return std::fmax(forward, backward);
}

float GetGroupMeanLineHeight(const std::shared_ptr<CItemGroup>& group) {
  if (!group || group->children.empty()) return 0.0f;
  float sum = 0.0f;
  int32_t measured = 0;
  for (const auto& child : group->children) {
    const auto leaf = GetFirstLeafItem(child);
    if (!leaf) continue;  // a wrapper without lines adds nothing
    sum += GetItemBounds(leaf).Height();
    ++measured;
  }
  return measured == 0 ? 0.0f : sum / static_cast<float>(measured);
}

float GetGroupMeanFontSize(const std::shared_ptr<CItemGroup>& group) {
  if (!group || group->children.empty()) return 0.0f;
  float sum = 0.0f;
  for (const auto& child : group->children) {
    const CLineItem* leaf = AsConstLineItem(GetFirstLeafItem(child));
    // One leaf without a usable size voids the whole mean, so the division below can use the full
    // child count, unlike the line height mean, which counts what it measured.
    if (leaf == nullptr || !(leaf->textStyle.fontSize > kUnsetSize)) return 0.0f;
    sum += leaf->textStyle.fontSize;
  }
  return sum / static_cast<float>(group->children.size());
}

float GetLeafFontSizes(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b,
                       float* sizeA, float* sizeB) {
  // The -1 keeps an unset size apart from a real one, and both outputs are written even when an
  // item is null.
  const auto leafSize = [](const std::shared_ptr<CAnalysisItem>& item) {
    const CLineItem* leaf = AsConstLineItem(GetFirstLeafItem(item));
    return leaf != nullptr && leaf->textStyle.fontSize > kUnsetSize ? leaf->textStyle.fontSize : -1.0f;
  };
  *sizeA = leafSize(a);
  *sizeB = leafSize(b);
  return *sizeA > 0.0f && *sizeB > 0.0f ? 1.0f : 0.0f;
}

}  // namespace textedit::analysis
