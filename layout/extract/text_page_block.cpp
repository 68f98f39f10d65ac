#include "layout/extract/text_page_block.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "layout/extract/text_char_classes.h"
#include "layout/extract/text_page_line.h"
#include "layout/extract/text_page_pool.h"
#include "layout/extract/text_page_word.h"

namespace {

// Duplicates: words of the same text closer than these shares of the font
// size along and across the line (and than half their length along it).
constexpr double kDupMaxPriDelta = 0.1;
constexpr double kDupMaxSecDelta = 0.2;
// Line building: the baseline range around the start word, how far back
// a candidate may start, and the limits of the selection rules.
constexpr double kMaxIntraLineDelta = 0.5;
constexpr double kMinCharSpacing = -0.6;
constexpr float kBaseTolerance = 0.1f;
constexpr double kCloseWordSpacing = 1.5;
constexpr double kNearWordSpacing = 8.0;
constexpr int64_t kNearObjectCount = 5;
// A glyph stacked over the line's glyphs (a brace piece or a radical drawn
// on their baseline, its outline above or below them) covers one of the
// line's last kStackedLookBack words by at least this share of the
// narrower width.
constexpr double kStackedCover = 0.3;
constexpr size_t kStackedLookBack = 8;
// East Asian glyphs set tighter than their square boxes (negative tracking,
// proportional metrics) overlap their neighbours by up to this share and
// still follow them.
constexpr double kTightEastAsianCover = 0.5;

bool SameValues(const CTextPageWord& a, const CTextPageWord& b) {
  if (a.values.Size() != b.values.Size()) return false;
  for (size_t i = 0; i < a.values.Size(); ++i) {
    if (a.values[i] != b.values[i]) return false;
  }
  return true;
}

// True when `candidate` covers `word` along their primary axis by
// kStackedCover of the narrower of the two or more, unless they are pieces
// drawn together (AreOverlappingPieces) or East Asian glyphs set tight
// (less than kTightEastAsianCover).
bool StacksOver(const CTextPageWord& word, const CTextPageWord& candidate) {
  if (word.text.empty() || candidate.text.empty()) return false;
  const auto last = static_cast<uint32_t>(word.text.back());
  const auto next = static_cast<uint32_t>(candidate.text.front());
  if (AreOverlappingPieces(last, next)) return false;
  const double a0 = std::min(word.PrimaryStart(), word.PrimaryEnd());
  const double a1 = std::max(word.PrimaryStart(), word.PrimaryEnd());
  const double b0 = std::min(candidate.PrimaryStart(), candidate.PrimaryEnd());
  const double b1 = std::max(candidate.PrimaryStart(), candidate.PrimaryEnd());
  const double narrower = std::min(a1 - a0, b1 - b0);
  if (narrower <= 0) return false;
  const double cover = std::min(a1, b1) - std::max(a0, b0);
  const bool tight = IsEastAsianChar(static_cast<int32_t>(last)) && IsEastAsianChar(static_cast<int32_t>(next));
  return cover >= (tight ? kTightEastAsianCover : kStackedCover) * narrower;
}

bool HasLeader(const std::wstring& text) { return text.size() >= 5 && text.find(L".....") != std::wstring::npos; }

}  // namespace

CTextPageWord* TakeStartWord(CTextPagePool& pool) {
  if (pool.IsEmpty()) return nullptr;
  const int32_t lowest = pool.FirstFilledBin();
  if (lowest > pool.highest) return nullptr;
  int32_t bestBin = lowest;
  CTextPageWord* best = pool.GetPool(lowest);
  for (int32_t bin = lowest + 1; bin <= std::min(lowest + 3, pool.highest); ++bin) {
    CTextPageWord* first = pool.GetPool(bin);
    if (first && best->StartsBefore(*first)) {
      best = first;
      bestBin = bin;
    }
  }
  pool.Unlink(bestBin, nullptr, best);
  return best;
}

CTextPageBlock::CTextPageBlock(CTextPage* owner, int32_t rotation, double pageWidth)
    : page(owner), rot(rotation), priMax(pageWidth), pool(std::make_unique<CTextPagePool>()) {}

CTextPageBlock::~CTextPageBlock() {
  while (lines) {
    CTextPageLine* next = lines->next;
    delete lines;
    lines = next;
  }
}

double CTextPageBlock::FirstFontSize() const { return lines && lines->words ? lines->words->fontSize : 0.0; }

void CTextPageBlock::AddWord(CTextPageWord* word) {
  if (!word) return;
  if (!boxSet_) {
    xMin = word->xMin;
    xMax = word->xMax;
    yMin = word->yMin;
    yMax = word->yMax;
    boxSet_ = true;
  } else {
    xMin = std::min(xMin, word->xMin);
    xMax = std::max(xMax, word->xMax);
    yMin = std::min(yMin, word->yMin);
    yMax = std::max(yMax, word->yMax);
  }
  pool->AddWord(word);
}

void CTextPageBlock::Coalesce() {
  RemoveDuplicates();
  BuildLines();
  NumberColumns();
}

void CTextPageBlock::RemoveDuplicates() {
  for (int32_t bin0 = pool->FirstFilledBin(); bin0 <= pool->highest; ++bin0) {
    CTextPageWord* w0 = pool->GetPool(bin0);
    while (w0) {
      const double pri = kDupMaxPriDelta * w0->fontSize;
      const double sec = kDupMaxSecDelta * w0->fontSize;
      int32_t lastBin;
      if (rot == 1 || rot == 2) {
        lastBin = pool->GetBaseIdx(w0->base - sec);
        const int32_t upper = pool->GetBaseIdx(w0->base + sec);
        if (upper < bin0) lastBin = upper;
      } else {
        lastBin = pool->GetBaseIdx(w0->base + sec);
      }
      bool found = false;
      int32_t foundBin = 0;
      CTextPageWord* previous = nullptr;
      CTextPageWord* dup = nullptr;
      for (int32_t bin1 = bin0; bin1 <= lastBin && !found; ++bin1) {
        previous = bin1 == bin0 ? w0 : nullptr;
        for (CTextPageWord* w2 = bin1 == bin0 ? w0->next : pool->GetPool(bin1); w2; previous = w2, w2 = w2->next) {
          if (!SameValues(*w0, *w2)) continue;
          const bool across = rot == 1 || rot == 3;
          // A copy also covers more than half of the glyphs along the line:
          // a narrow piece repeated at a step of its width (an extended
          // accent or rule) is drawn, not doubled.
          const double along = 0.5 * (across ? w0->yMax - w0->yMin : w0->xMax - w0->xMin);
          const double dx = across ? sec : std::min(pri, along);
          const double dy = across ? std::min(pri, along) : sec;
          const bool sameBox = std::fabs(w0->xMin - w2->xMin) < dx && std::fabs(w0->xMax - w2->xMax) < dx &&
                               std::fabs(w0->yMin - w2->yMin) < dy && std::fabs(w0->yMax - w2->yMax) < dy;
          // The extent across a Type 3 word is its glyphs' ink: a copy drawn
          // with thicker outlines (a stroked shadow under the fill) stands
          // taller and wider, yet on the same baseline, its glyphs starting
          // and ending where the other's do.
          const double alongStep = across ? dy : dx;
          const size_t lastEdge = w0->edges.Size() - 1;
          const bool sameGlyphs = w0->edges.Size() > 0 && w0->edges.Size() == w2->edges.Size() &&
                                  std::fabs(w0->base - w2->base) < (across ? dx : dy) &&
                                  std::fabs(w0->edges[0] - w2->edges[0]) < alongStep &&
                                  std::fabs(w0->edges[lastEdge] - w2->edges[lastEdge]) < alongStep;
          if (sameBox || sameGlyphs) {
            found = true;
            foundBin = bin1;
            dup = w2;
            break;
          }
        }
      }
      if (found) {
        pool->Unlink(foundBin, previous, dup);
        delete dup;
        w0->duplicate = true;
      } else {
        w0 = w0->next;
      }
    }
  }
}

void CTextPageBlock::BuildLines() {
  while (CTextPageWord* start = TakeStartWord(*pool)) {
    auto* line = new CTextPageLine(this, start->rot, start->base);
    line->AddWord(start);
    const double fs0 = start->fontSize;
    const double minBase = start->base - kMaxIntraLineDelta * fs0;
    const double maxBase = start->base + kMaxIntraLineDelta * fs0;
    const int32_t firstBin = pool->GetBaseIdx(minBase);
    const int32_t lastBin = pool->GetBaseIdx(maxBase);
    // The line's last words, newest last, for the stacking test: a glyph
    // drawn over them stays out of the line (a line of its own), so that
    // its text does not run between theirs.
    std::vector<const CTextPageWord*> recent{start};
    auto stacked = [&recent](const CTextPageWord& candidate) {
      for (const CTextPageWord* word : recent) {
        if (StacksOver(*word, candidate)) return true;
      }
      return false;
    };
    while (!pool->IsEmpty()) {
      CTextPageWord* last = line->lastWord;
      const double avgW = std::fabs(last->PrimaryEnd() - last->PrimaryStart()) / std::max(1, last->Length());
      const float tol = kBaseTolerance * static_cast<float>(avgW);
      CTextPageWord* selected = nullptr;
      CTextPageWord* selectedPrevious = nullptr;
      int32_t selectedBin = 0;
      for (int32_t bin = firstBin; bin <= lastBin; ++bin) {
        CTextPageWord* previous = nullptr;
        CTextPageWord* candidate = pool->GetPool(bin);
        while (candidate && (last->PrimaryDelta(*candidate) < kMinCharSpacing * fs0 || candidate->base < minBase ||
                             candidate->base > maxBase || stacked(*candidate))) {
          previous = candidate;
          candidate = candidate->next;
        }
        if (!candidate) continue;
        const double delta = last->PrimaryDelta(*candidate);
        bool take = candidate->orderNumber == last->orderNumber;
        if (!take && std::fabs(candidate->base - last->base) < tol) {
          const int64_t objects = static_cast<int64_t>(static_cast<uint32_t>(candidate->orderNumber)) -
                                  static_cast<int64_t>(static_cast<uint32_t>(last->orderNumber));
          const bool close = delta < kCloseWordSpacing * avgW && (!selected || selected->StartsBefore(*candidate));
          const bool near = (objects < 0 ? -objects : objects) < kNearObjectCount && delta < kNearWordSpacing * avgW;
          const bool leader = HasLeader(last->text) || HasLeader(candidate->text);
          take = close || near || leader;
        }
        if (take) {
          selected = candidate;
          selectedPrevious = previous;
          selectedBin = bin;
        }
      }
      if (!selected) break;
      pool->Unlink(selectedBin, selectedPrevious, selected);
      line->AddWord(selected);
      if (recent.size() == kStackedLookBack) recent.erase(recent.begin());
      recent.push_back(selected);
    }
    InsertLine(line);
    line->Coalesce();
    charCount += line->length;
    ++lineCount;
  }
}

void CTextPageBlock::InsertLine(CTextPageLine* line) {
  CTextPageLine* previous = nullptr;
  CTextPageLine* scan = lines;
  if (curLine && curLine->SortsBefore(*line)) {
    previous = curLine;
    scan = curLine->next;
  }
  while (scan && scan->SortsBefore(*line)) {
    previous = scan;
    scan = scan->next;
  }
  line->next = scan;
  if (previous) previous->next = line;
  else lines = line;
  curLine = line;
}

void CTextPageBlock::NumberColumns() {
  std::vector<CTextPageLine*> sorted;
  sorted.reserve(static_cast<size_t>(std::max(lineCount, 0)));
  for (CTextPageLine* l = lines; l; l = l->next) sorted.push_back(l);
  std::stable_sort(sorted.begin(), sorted.end(), [](const CTextPageLine* a, const CTextPageLine* b) {
    const int e = a->EffectiveRotation();
    const double pa = a->PrimaryStart();
    const double pb = b->PrimaryStart();
    if (pa != pb) return (e == 2 || e == 3) ? pa > pb : pa < pb;
    if (a->base != b->base) return (a->rot == 1 || a->rot == 2) ? a->base > b->base : a->base < b->base;
    return false;
  });
  columnCount = 0;
  const int e = EffectiveRotation();
  for (size_t i = 0; i < sorted.size(); ++i) {
    CTextPageLine* l0 = sorted[i];
    int32_t column = 0;
    for (size_t j = 0; j < i; ++j) {
      const CTextPageLine* l1 = sorted[j];
      const int32_t last = l1->columns.empty() ? 0 : l1->columns.back();
      bool after;
      switch (l1->rot >= 0 && l1->rot < 4 ? l1->rot : 0) {
        case 0: after = l0->xMin >= l1->xMax; break;
        case 1: after = l0->yMin >= l1->yMax; break;
        case 2: after = l1->xMin >= l0->xMax; break;
        default: after = l1->yMin >= l0->yMax; break;
      }
      int32_t candidate;
      if (after) {
        candidate = last + 1;
      } else {
        size_t k = 0;
        const size_t len = static_cast<size_t>(l1->length);
        for (; k < len; ++k) {
          const double mid = 0.5 * (l1->edges[k] + l1->edges[k + 1]);
          bool reached;
          switch (e) {
            case 1: reached = l0->yMin < mid; break;
            case 2: reached = l0->xMax > mid; break;
            case 3: reached = l0->yMax > mid; break;
            default: reached = l0->xMin < mid; break;
          }
          if (reached) break;
        }
        candidate = k < l1->columns.size() ? l1->columns[k] : last;
      }
      column = std::max(column, candidate);
    }
    for (int32_t& c : l0->columns) c += column;
    if (!l0->columns.empty()) columnCount = std::max(columnCount, l0->columns.back());
  }
}

void CTextPageBlock::UpdatePriMinMax(const CTextPageBlock& other, int32_t primaryRot) {
  if (primaryRot < 0 || primaryRot >= 4) return;
  const bool horizontal = primaryRot == 0 || primaryRot == 2;
  const double ownMin = horizontal ? xMin : yMin;
  const double ownMax = horizontal ? xMax : yMax;
  const double otherMin = horizontal ? other.xMin : other.yMin;
  const double otherMax = horizontal ? other.xMax : other.yMax;
  const bool overlap = horizontal ? (other.yMin < yMax && other.yMax > yMin) : (other.xMin < xMax && other.xMax > xMin);
  if (!overlap) return;
  if (otherMin < ownMin) {
    const double low = std::min(ownMin, otherMax);
    if (low > priMin) priMin = low;
  }
  if (otherMax > ownMax) {
    const double high = std::max(ownMax, otherMin);
    if (high < priMax) priMax = high;
  }
}
