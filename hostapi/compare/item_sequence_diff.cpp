#include "hostapi/compare/item_sequence_diff.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <new>
#include <unordered_map>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/compare/compare_image_item.h"
#include "hostapi/compare/compare_limits.h"
#include "hostapi/compare/compare_markup.h"
#include "hostapi/compare/compare_path_item.h"
#include "hostapi/compare/compare_predicates.h"
#include "hostapi/compare/compare_result_order.h"
#include "hostapi/compare/compare_state.h"
#include "hostapi/compare/run_group_item.h"

namespace textedit::compare {
namespace {

constexpr float kImagePositionTolerance = 2.1f;

// The working context of one sequence difference.
struct CDiffContext {
  CCompareItem* const* x = nullptr;
  CCompareItem* const* y = nullptr;
  int64_t n = 0;
  int64_t m = 0;
  CDiffLevel level = CDiffLevel::kExact;
  CCompareState* state = nullptr;
  // Diagonal k is stored at k + m + 1 (diagonals -(m+1) .. n+1).
  std::vector<int64_t> forward;
  std::vector<int64_t> backward;
  // [0] X flags [0] [0] Y flags [0]: zero bytes around each side's flags.
  std::vector<uint8_t> flags;
  uint8_t* xChanged = nullptr;
  uint8_t* yChanged = nullptr;

  bool Same(CCompareItem* a, CCompareItem* b) const {
    return level == CDiffLevel::kExact ? ItemsEqual(a, b) : ItemsSimilar(a, b);
  }
  int64_t& Fd(int64_t k) { return forward[static_cast<size_t>(k + m + 1)]; }
  int64_t& Bd(int64_t k) { return backward[static_cast<size_t>(k + m + 1)]; }
  bool Advance(uint64_t step) const { return state->AdvanceProgress(step); }
  bool Tick() const { return state->TickProgress(); }
};

bool StopRequested(CCompareState* state) {
  IPdfProgress* sink = state->GetProgressSink();
  return sink && sink->IsStopRequested();
}

// The middle snake of X[xoff, xlim) against Y[yoff, ylim), both non-empty
// and without a common prefix or suffix. False when a tick asks to stop.
bool FindMiddleSnake(CDiffContext& c, int64_t xoff, int64_t xlim, int64_t yoff, int64_t ylim, int64_t* xmid,
                     int64_t* ymid) {
  const int64_t dmin = xoff - ylim;
  const int64_t dmax = xlim - yoff;
  const int64_t fmid = xoff - yoff;
  const int64_t bmid = xlim - ylim;
  int64_t fmin = fmid, fmax = fmid;
  int64_t bmin = bmid, bmax = bmid;
  const bool odd = ((fmid - bmid) & 1) != 0;
  constexpr int64_t kFiller = std::numeric_limits<int64_t>::max();
  c.Fd(fmid) = xoff;
  c.Bd(bmid) = xlim;
  for (;;) {
    if (fmin > dmin) {
      --fmin;
      c.Fd(fmin - 1) = -1;
    } else {
      ++fmin;
    }
    if (fmax < dmax) {
      ++fmax;
      c.Fd(fmax + 1) = -1;
    } else {
      --fmax;
    }
    for (int64_t d = fmax; d >= fmin; d -= 2) {
      const int64_t tlo = c.Fd(d - 1);
      const int64_t thi = c.Fd(d + 1);
      int64_t x = tlo >= thi ? tlo + 1 : thi;
      int64_t y = x - d;
      while (x < xlim && y < ylim && c.Same(c.x[x], c.y[y])) {
        ++x;
        ++y;
        if (!c.Tick()) return false;
      }
      if (!c.Tick()) return false;
      c.Fd(d) = x;
      if (odd && bmin <= d && d <= bmax && c.Bd(d) <= x) {
        *xmid = x;
        *ymid = y;
        return true;
      }
    }
    if (bmin > dmin) {
      --bmin;
      c.Bd(bmin - 1) = kFiller;
    } else {
      ++bmin;
    }
    if (bmax < dmax) {
      ++bmax;
      c.Bd(bmax + 1) = kFiller;
    } else {
      --bmax;
    }
    for (int64_t d = bmax; d >= bmin; d -= 2) {
      const int64_t tlo = c.Bd(d - 1);
      const int64_t thi = c.Bd(d + 1);
      int64_t x = tlo < thi ? tlo : thi - 1;
      int64_t y = x - d;
      while (xoff < x && yoff < y && c.Same(c.x[x - 1], c.y[y - 1])) {
        --x;
        --y;
        if (!c.Tick()) return false;
      }
      if (!c.Tick()) return false;
      c.Bd(d) = x;
      if (!odd && fmin <= d && d <= fmax && x <= c.Fd(d)) {
        *xmid = x;
        *ymid = y;
        return true;
      }
    }
  }
}

// Flags the changes of X[xoff, xlim) against Y[yoff, ylim); false on stop.
bool CompareSequence(CDiffContext& c, int64_t xoff, int64_t xlim, int64_t yoff, int64_t ylim) {
  // The recursion halves the edit distance at each level, so its depth is
  // logarithmic in the number of changes; a loop takes the second half.
  for (;;) {
    while (xoff < xlim && yoff < ylim && c.Same(c.x[xoff], c.y[yoff])) {
      ++xoff;
      ++yoff;
      if (!c.Advance(2)) return false;
    }
    while (xoff < xlim && yoff < ylim && c.Same(c.x[xlim - 1], c.y[ylim - 1])) {
      --xlim;
      --ylim;
      if (!c.Advance(2)) return false;
    }
    if (xoff == xlim) {
      for (int64_t y = yoff; y < ylim; ++y) {
        c.yChanged[y] = 1;
        if (!c.Advance(1)) return false;
      }
      return true;
    }
    if (yoff == ylim) {
      for (int64_t x = xoff; x < xlim; ++x) {
        c.xChanged[x] = 1;
        if (!c.Advance(1)) return false;
      }
      return true;
    }
    int64_t xmid = 0, ymid = 0;
    if (!FindMiddleSnake(c, xoff, xlim, yoff, ylim, &xmid, &ymid)) return false;
    if (StopRequested(c.state)) return false;
    if (!CompareSequence(c, xoff, xmid, yoff, ymid)) return false;
    xoff = xmid;
    yoff = ymid;
  }
}

// Slides each changed run of one side along equal items so that changes
// the search split are merged and runs line up with the other side's
// changes. False on stop.
bool ShiftBoundaries(CDiffContext& c, CCompareItem* const* items, uint8_t* changed, const uint8_t* otherChanged,
                     int64_t end) {
  int64_t i = 0;
  int64_t j = 0;
  for (;;) {
    while (i < end && !changed[i]) {
      while (otherChanged[j++]) {
      }
      ++i;
    }
    if (i == end) return true;
    int64_t start = i;
    while (changed[++i]) {
    }
    while (otherChanged[j]) ++j;
    int64_t runLength = 0;
    int64_t corresponding = end;
    do {
      runLength = i - start;
      while (start > 0 && c.Same(items[start - 1], items[i - 1])) {
        changed[--start] = 1;
        changed[--i] = 0;
        while (changed[start - 1]) --start;
        while (otherChanged[--j]) {
        }
        if (!c.Tick()) return false;
      }
      if (!c.Tick()) return false;
      corresponding = otherChanged[j - 1] ? i : end;
      while (i != end && c.Same(items[start], items[i])) {
        changed[start++] = 0;
        changed[i++] = 1;
        while (changed[i]) ++i;
        while (otherChanged[++j]) corresponding = i;
        if (!c.Tick()) return false;
      }
      if (!c.Tick()) return false;
    } while (runLength != i - start);
    while (corresponding < i) {
      changed[--start] = 1;
      changed[--i] = 0;
      while (otherChanged[--j]) {
      }
      if (!c.Tick()) return false;
    }
  }
}

// Sets up the context and flags the minimal edit script; false on stop.
bool RunSearch(CDiffContext& c, CCompareItem* const* x, size_t n, CCompareItem* const* y, size_t m, CDiffLevel level,
               CCompareState* state) {
  c.x = x;
  c.y = y;
  c.n = static_cast<int64_t>(n);
  c.m = static_cast<int64_t>(m);
  c.level = level;
  c.state = state;
  c.forward.assign(n + m + 3, 0);
  c.backward.assign(n + m + 3, 0);
  c.flags.assign(n + m + 4, 0);
  c.xChanged = c.flags.data() + 1;
  c.yChanged = c.flags.data() + n + 3;
  bool going = CompareSequence(c, 0, c.n, 0, c.m);
  c.forward = {};
  c.backward = {};
  // As in GNU diff, runs slide only between the common prefix and suffix:
  // the items the two sides begin and end with stay matched.
  int64_t prefix = 0;
  while (going && prefix < c.n && prefix < c.m && c.Same(c.x[prefix], c.y[prefix])) ++prefix;
  int64_t suffix = 0;
  while (going && suffix < c.n - prefix && suffix < c.m - prefix &&
         c.Same(c.x[c.n - 1 - suffix], c.y[c.m - 1 - suffix]))
    ++suffix;
  if (going)
    going = ShiftBoundaries(c, c.x + prefix, c.xChanged + prefix, c.yChanged + prefix, c.n - prefix - suffix);
  if (going)
    going = ShiftBoundaries(c, c.y + prefix, c.yChanged + prefix, c.xChanged + prefix, c.m - prefix - suffix);
  return going && !StopRequested(state);
}

void AppendRecord(CCompareResultList* results, CCompareItem* oldItem, CCompareItem* newItem) {
  results->Append(NewCompareResult(oldItem, newItem));
}

// Whether `item` continues the line of `previous`: not to its left and
// overlapping it vertically.
bool ContinuesLine(CCompareItem* previous, CCompareItem* item) {
  const PdfRect a = previous->GetBBox();
  const PdfRect b = item->GetBBox();
  if (b.left < a.left) return false;
  const float span = std::max(a.top, b.top) - std::min(a.bottom, b.bottom);
  return !(span > (a.top - a.bottom) + (b.top - b.bottom));
}

size_t LineGroupLength(CCompareItem* const* items, size_t start, size_t end) {
  if (start >= end) return 0;
  size_t length = 1;
  while (start + length < end && ContinuesLine(items[start + length - 1], items[start + length])) ++length;
  return length;
}

// One record per pair of line groups of a changed stretch of text items:
// the k-th old group with the k-th new group.
void GroupTextRuns(CCompareResultList* results, CCompareItem* const* x, size_t xe, size_t xs, CCompareItem* const* y,
                   size_t ye, size_t ys, const std::shared_ptr<CCompareState>& state) {
  while (xs < xe || ys < ye) {
    const size_t oldLength = LineGroupLength(x, xs, xe);
    const size_t newLength = LineGroupLength(y, ys, ye);
    PdfRef<CRunGroupItem> oldGroup(oldLength ? NewRunGroupItem(x + xs, oldLength, state) : nullptr);
    PdfRef<CRunGroupItem> newGroup(newLength ? NewRunGroupItem(y + ys, newLength, state) : nullptr);
    if (oldGroup || newGroup) AppendRecord(results, oldGroup.Get(), newGroup.Get());
    xs += oldLength;
    ys += newLength;
  }
}

// Records of a stretch that the similarity level found changed.
void RecordChangedStretch(CCompareResultList* results, CCompareItem* const* x, size_t i, size_t i2,
                          CCompareItem* const* y, size_t j, size_t j2, const std::shared_ptr<CCompareState>& state) {
  CCompareItem* first = i < i2 ? x[i] : y[j];
  const int32_t kind = first->GetKind();
  if (kind == kPdfCompareTextRun || kind == kPdfCompareCharacter) {
    GroupTextRuns(results, x, i2, i, y, j2, j, state);
    return;
  }
  if (kind == kPdfComparePath || kind == kPdfCompareImage) {
    for (size_t k = i; k < i2; ++k) {
      x[k]->DropChildren();
      AppendRecord(results, x[k], nullptr);
    }
    for (size_t k = j; k < j2; ++k) {
      y[k]->DropChildren();
      AppendRecord(results, nullptr, y[k]);
    }
    return;
  }
  const size_t length = std::max(i2 - i, j2 - j);
  for (size_t k = 0; k < length; ++k) {
    CCompareItem* oldItem = i + k < i2 ? x[i + k] : nullptr;
    CCompareItem* newItem = j + k < j2 ? y[j + k] : nullptr;
    if (!oldItem) newItem->DropChildren();
    if (!newItem) oldItem->DropChildren();
    AppendRecord(results, oldItem, newItem);
  }
}

std::vector<CCompareItem*> Pointers(const CCompareItemList* list) {
  std::vector<CCompareItem*> items;
  if (!list) return items;
  items.reserve(list->size());
  for (const PdfRef<CCompareItem>& item : *list) items.push_back(item.Get());
  return items;
}

// Indices of new paths in ascending order, with the place before which
// every index has been taken.
struct CIndexList {
  std::vector<size_t> items;
  size_t start = 0;
};

// The first new path (smallest index over `lists`, not yet taken) that
// `accepts` takes. Every test and every taken index passed over spends one
// unit of `budget`. SIZE_MAX when none is found, when the budget is spent
// or when the host asks to stop (*stopped set).
template <typename Accepts>
size_t FirstAccepted(const std::vector<CIndexList*>& lists, const std::vector<uint8_t>& taken, uint64_t* budget,
                     CCompareState* state, bool* stopped, Accepts accepts) {
  // Lists whose next index is smallest come first (a k-way merge).
  using CHead = std::pair<size_t, CIndexList*>;
  std::vector<CHead> heap;
  for (CIndexList* list : lists) {
    while (list->start < list->items.size() && taken[list->items[list->start]]) {
      if (*budget == 0) return SIZE_MAX;
      --*budget;
      ++list->start;
    }
    if (list->start < list->items.size()) heap.emplace_back(list->items[list->start], list);
  }
  auto later = [](const CHead& a, const CHead& b) { return a.first > b.first; };
  std::make_heap(heap.begin(), heap.end(), later);
  std::map<CIndexList*, size_t> next;
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const auto [index, list] = heap.back();
    heap.pop_back();
    if (*budget == 0) return SIZE_MAX;
    --*budget;
    if (!taken[index]) {
      if (!state->TickProgress()) {
        *stopped = true;
        return SIZE_MAX;
      }
      if (accepts(index)) return index;
    }
    size_t& position = next.try_emplace(list, list->start).first->second;
    ++position;
    while (position < list->items.size() && list->items[position] <= index) ++position;
    if (position < list->items.size()) {
      heap.emplace_back(list->items[position], list);
      std::push_heap(heap.begin(), heap.end(), later);
    }
  }
  return SIZE_MAX;
}

// Where the new paths can be found quickly: by the left edge of their
// boxes, in buckets one tolerance wide (equal paths have lefts within
// 0.0005), and by their segment hashes (similar paths share one). Only for
// lists of path items.
struct CPathIndex {
  std::map<int64_t, CIndexList> byLeft;
  std::unordered_map<uint32_t, CIndexList> byHash;
};

int64_t LeftBucket(float left) {
  const double bucket = std::floor(static_cast<double>(left) / 0.001);
  if (!(bucket > -1e15)) return INT64_MIN / 2;
  if (!(bucket < 1e15)) return INT64_MAX / 2;
  return static_cast<int64_t>(bucket);
}

bool AllPathItems(const std::vector<CCompareItem*>& items) {
  return std::all_of(items.begin(), items.end(),
                     [](CCompareItem* item) { return dynamic_cast<CComparePathItem*>(item) != nullptr; });
}

// The buckets that can hold a path equal to one whose left edge is `left`.
std::vector<CIndexList*> PathsNearLeft(CPathIndex& index, float left) {
  std::vector<CIndexList*> lists;
  const int64_t bucket = LeftBucket(left);
  for (int64_t key = bucket - 1; key <= bucket + 1; ++key) {
    auto it = index.byLeft.find(key);
    if (it != index.byLeft.end()) lists.push_back(&it->second);
  }
  return lists;
}

// The lists of the new paths that share a segment hash with `path`.
std::vector<CIndexList*> PathsSharingSegments(CPathIndex& index, CComparePathItem* path) {
  std::vector<CIndexList*> lists;
  const std::vector<uint32_t>& hashes = path->GetSortedSegmentHashes();
  for (size_t h = 0; h < hashes.size(); ++h) {
    if (h > 0 && hashes[h] == hashes[h - 1]) continue;
    auto it = index.byHash.find(hashes[h]);
    if (it != index.byHash.end()) lists.push_back(&it->second);
  }
  return lists;
}

// Paths: equal pairs in any order are dropped, then each old path takes
// the first similar new path left. Every pair test asks the host's stop
// query, and the pass does at most kMaxPathPairTests
// steps; paths still unmatched then are deletes and inserts.
void MatchPaths(CCompareResultList* results, const std::vector<CCompareItem*>& olds,
                const std::vector<CCompareItem*>& news, CCompareState* state) {
  uint64_t budget = kMaxPathPairTests;
  bool stopped = false;
  std::vector<uint8_t> taken(news.size(), 0);
  CIndexList all;
  const bool indexed = AllPathItems(olds) && AllPathItems(news);
  CPathIndex index;
  if (indexed) {
    for (size_t i = 0; i < news.size(); ++i) index.byLeft[LeftBucket(news[i]->GetBBox().left)].items.push_back(i);
  } else {
    all.items.resize(news.size());
    for (size_t i = 0; i < news.size(); ++i) all.items[i] = i;
  }
  std::vector<CCompareItem*> unmatched;
  for (CCompareItem* oldItem : olds) {
    const std::vector<CIndexList*> lists =
        indexed ? PathsNearLeft(index, oldItem->GetBBox().left) : std::vector<CIndexList*>{&all};
    const size_t found =
        FirstAccepted(lists, taken, &budget, state, &stopped, [&](size_t i) { return oldItem->IsSame(news[i]); });
    if (stopped) return;
    if (found != SIZE_MAX) {
      taken[found] = 1;
      if (!state->AdvanceProgress(2)) return;
    } else {
      unmatched.push_back(oldItem);
    }
    if (!state->AdvanceProgress(2)) return;
  }
  if (indexed) {
    for (size_t i = 0; i < news.size(); ++i) {
      if (taken[i]) continue;
      const std::vector<uint32_t>& hashes = static_cast<CComparePathItem*>(news[i])->GetSortedSegmentHashes();
      for (size_t h = 0; h < hashes.size(); ++h)
        if (h == 0 || hashes[h] != hashes[h - 1]) index.byHash[hashes[h]].items.push_back(i);
    }
  }
  all.start = 0;
  for (CCompareItem* oldItem : unmatched) {
    const std::vector<CIndexList*> lists = indexed
                                               ? PathsSharingSegments(index, static_cast<CComparePathItem*>(oldItem))
                                               : std::vector<CIndexList*>{&all};
    const size_t found = FirstAccepted(lists, taken, &budget, state, &stopped,
                                       [&](size_t i) { return oldItem->IsSimilar(news[i]); });
    if (stopped) return;
    if (found != SIZE_MAX) {
      AppendRecord(results, oldItem, news[found]);
      taken[found] = 1;
    } else {
      AppendRecord(results, oldItem, nullptr);
    }
    if (!state->AdvanceProgress(2)) return;
  }
  for (size_t i = 0; i < news.size(); ++i)
    if (!taken[i]) AppendRecord(results, nullptr, news[i]);
}

// Images: an equal image at the same place is no difference; an image at
// the same place that differs is a modify.
void MatchImages(CCompareResultList* results, const std::vector<CCompareItem*>& olds, std::vector<CCompareItem*> news,
                 CCompareState* state) {
  for (CCompareItem* oldItem : olds) {
    if (news.empty()) {
      AppendRecord(results, oldItem, nullptr);
    } else {
      const PdfRect box = oldItem->GetBBox();
      auto firstAtPlace = news.end();
      bool equal = false;
      for (auto it = news.begin(); it != news.end(); ++it) {
        if (!RectsNearlyEqual(box, (*it)->GetBBox(), kImagePositionTolerance)) continue;
        if (oldItem->IsSame(*it)) {
          news.erase(it);
          equal = true;
          break;
        }
        if (firstAtPlace == news.end()) firstAtPlace = it;
      }
      if (!equal) {
        if (firstAtPlace != news.end()) {
          AppendRecord(results, oldItem, *firstAtPlace);
          news.erase(firstAtPlace);
        } else {
          AppendRecord(results, oldItem, nullptr);
        }
      }
    }
    if (!state->AdvanceProgress(4)) return;
  }
  for (CCompareItem* newItem : news) AppendRecord(results, nullptr, newItem);
}

uint64_t CountItems(const CCompareChildren* children) {
  uint64_t count = 0;
  if (children)
    for (const auto& entry : *children) count += entry.second.size();
  return count;
}

}  // namespace

bool DiffItemFlags(CCompareItem* const* x, size_t n, CCompareItem* const* y, size_t m, CDiffLevel level,
                   CCompareState* state, std::vector<uint8_t>* xFlags, std::vector<uint8_t>* yFlags) {
  CDiffContext c;
  const bool going = RunSearch(c, x, n, y, m, level, state);
  xFlags->assign(c.xChanged, c.xChanged + n);
  yFlags->assign(c.yChanged, c.yChanged + m);
  return going;
}

bool DiffItemRange(CCompareItem* const* x, size_t n, CCompareItem* const* y, size_t m, CCompareResultList* results,
                   CDiffLevel level, const std::shared_ptr<CCompareState>& state) {
  CDiffContext c;
  if (!RunSearch(c, x, n, y, m, level, state.get())) return false;
  const bool exact = level == CDiffLevel::kExact;
  size_t i = 0;
  size_t j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && !c.xChanged[i] && !c.yChanged[j]) {
      if (exact) {
        if (!state->AdvanceProgress(2)) return true;
      } else {
        AppendRecord(results, x[i], y[j]);
      }
      ++i;
      ++j;
      continue;
    }
    size_t i2 = i;
    while (i2 < n && c.xChanged[i2]) ++i2;
    size_t j2 = j;
    while (j2 < m && c.yChanged[j2]) ++j2;
    const bool endsInPair = i2 < n && j2 < m;
    if (exact) {
      if (!DiffItemRange(x + i, i2 - i, y + j, j2 - j, results, CDiffLevel::kSimilar, state)) return false;
      if (endsInPair && !state->AdvanceProgress(2)) return true;
    } else {
      RecordChangedStretch(results, x, i, i2, y, j, j2, state);
      if (endsInPair) AppendRecord(results, x[i2], y[j2]);
    }
    i = i2 + 1;
    j = j2 + 1;
  }
  return true;
}

IPdfCompareResults* DiffItemSequences(CCompareItem* oldItem, CCompareItem* newItem, IPdfProgress* progress,
                                      const std::shared_ptr<CCompareState>& state) {
  if (!oldItem || !newItem || !state) return nullptr;
  PdfRef<CCompareResultList> results(NewCompareResultList());
  if (!results) return nullptr;
  if (progress) {
    progress->SetRange(0.0f, 1.0f);
    progress->SetPosition(0.0f);
  }
  // Images decide a pair as a whole and report the regions that changed.
  auto* oldImage = dynamic_cast<CCompareImageItem*>(oldItem);
  const bool whole = oldImage ? oldImage->CompareWhole(newItem, progress, results.Get())
                              : oldItem->CompareWhole(newItem, progress);
  if (!whole) {
    const CCompareChildren* oldChildren = oldItem->GetChildren();
    const CCompareChildren* newChildren = newItem->GetChildren();
    state->ResetProgress(progress, 2 * (CountItems(oldChildren) + CountItems(newChildren)));
    // The lists are paired by kind; a kind only one side has meets an
    // empty list.
    std::vector<int32_t> kinds;
    for (const CCompareChildren* children : {oldChildren, newChildren})
      if (children)
        for (const auto& entry : *children) kinds.push_back(entry.first);
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    for (int32_t kind : kinds) {
      auto listOf = [kind](const CCompareChildren* children) -> const CCompareItemList* {
        if (!children) return nullptr;
        auto it = children->find(kind);
        return it == children->end() ? nullptr : &it->second;
      };
      std::vector<CCompareItem*> olds = Pointers(listOf(oldChildren));
      std::vector<CCompareItem*> news = Pointers(listOf(newChildren));
      if (kind == kPdfComparePath)
        MatchPaths(results.Get(), olds, news, state.get());
      else if (kind == kPdfCompareImage)
        MatchImages(results.Get(), olds, std::move(news), state.get());
      else
        DiffItemRange(olds.data(), olds.size(), news.data(), news.size(), results.Get(), CDiffLevel::kExact, state);
    }
    if (!results->IsEmpty()) {
      OrderCompareResults(results.Get(), oldChildren, newChildren);
      if (state->GetOutputStream() && state->GetMarkup())
        state->GetMarkup()->BuildComparisonOutput(results.Get(), state.get());
    }
  }
  const int32_t kind = oldItem->GetKind();
  if (results->IsEmpty() && kind != kPdfCompareDocument && kind != kPdfComparePage && state->GetOutputStream() &&
      state->GetMarkup())
    state->GetMarkup()->WriteModifiedPair(oldItem, newItem, state.get());
  oldItem->DropChildren();
  newItem->DropChildren();
  if (results->IsEmpty()) return nullptr;
  return results.Detach();
}

}  // namespace textedit::compare
