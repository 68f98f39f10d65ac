#include "layout/text/raw_line_joiner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <set>
#include <unordered_map>
#include <vector>

#include "layout/extract/text_char_classes.h"
#include "layout/model/rect_union.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_style.h"

namespace {

// The sort key: the first sequence number; lines without one last.
int64_t FirstNumber(const std::unique_ptr<CTextLine>& line) {
  return line && !line->sequenceNumbers.empty() ? line->sequenceNumbers.front() : INT64_MAX;
}

const CTextWord* FirstWord(const CTextLine& line) { return line.words.empty() ? nullptr : line.words.front().get(); }
const CTextWord* LastWord(const CTextLine& line) { return line.words.empty() ? nullptr : line.words.back().get(); }

// The sum and count of a run of words' baselines, added in word order.
struct BaselineSum {
  void Add(const CTextLine& line) {
    for (const auto& word : line.words) {
      if (!word) continue;
      sum += word->baseline;
      ++count;
    }
  }
  float Average() const { return count ? static_cast<float>(sum / static_cast<double>(count)) : 0.0f; }
  double sum = 0.0;
  size_t count = 0;
};

float AverageBaseline(const CTextLine& line) {
  BaselineSum baselines;
  baselines.Add(line);
  return baselines.Average();
}

// x > y - 3.5 and y + 3.5 > x.
bool Within3_5(float x, float y) { return x > y - 3.5f && y + 3.5f > x; }

// The horizontal gap between two lines and the test whether a third line
// stands in it.
class LineGap {
 public:
  LineGap(const CPdfiumRect& a, const CPdfiumRect& b, const CPdfiumRect& frame)
      : a_(a), b_(b), wide_(b.left - a.right >= 0.5f * frame.Width()) {}
  bool Holds(const CPdfiumRect& line) const {
    if (!(line.left > a_.right && b_.left > line.right)) return false;
    return wide_ || Within3_5(a_.bottom, line.bottom) || Within3_5(a_.top, line.top);
  }

 private:
  CPdfiumRect a_;
  CPdfiumRect b_;
  bool wide_;
};

// A line's next word stacks on its last when it covers it by at least this
// share of the narrower one's width.
constexpr float kStackedCover = 0.3f;

// Whether `next` is drawn over `last` rather than after it (a brace under
// a row of letters): it covers kStackedCover of the narrower width, and
// they are no pieces drawn together (AreOverlappingPieces).
bool StacksOn(const CTextWord& last, const CTextWord& next) {
  if (last.text.empty() || next.text.empty() ||
      AreOverlappingPieces(static_cast<uint32_t>(last.text.back()), static_cast<uint32_t>(next.text.front())))
    return false;
  const float narrower = std::min(last.rect.Width(), next.rect.Width());
  const float cover = std::min(last.rect.right, next.rect.right) - std::max(last.rect.left, next.rect.left);
  return narrower > 0.0f && cover >= kStackedCover * narrower;
}

// CanJoinRawLines with A's average baseline given.
bool CanJoinLines(const CTextLine& a, const CTextLine& b, bool strict, float baselineA) {
  const CTextWord* lastA = LastWord(a);
  const CTextWord* firstA = FirstWord(a);
  const CTextWord* firstB = FirstWord(b);
  if (!lastA || !firstA || !firstB) return false;
  // The cheap order test first: most pairs fail it.
  if (a.sequenceNumbers.empty() || b.sequenceNumbers.empty() ||
      static_cast<int64_t>(a.sequenceNumbers.back()) + 1 != static_cast<int64_t>(b.sequenceNumbers.front())) {
    return false;
  }
  if (!(b.rect.left > a.rect.left) || StacksOn(*lastA, *firstB)) return false;
  const float ha = a.rect.Height();
  const float hb = b.rect.Height();
  if (!(std::max(ha, hb) * 0.6f <= std::min(ha, hb))) return false;
  if (!IsSameTextStyle(*lastA, *firstB)) return false;
  const float fa = firstA->rect.Height();
  const float fb = firstB->rect.Height();
  return std::min(fa, fb) * (strict ? 0.2f : 0.5f) > std::fabs(baselineA - AverageBaseline(b));
}

}  // namespace

bool CanJoinRawLines(const CTextLine& a, const CTextLine& b, bool strict) {
  return CanJoinLines(a, b, strict, AverageBaseline(a));
}

bool IsLineBetween(const CTextLine& a, const CTextLine& b, const CTextFrame& frame) {
  const LineGap gap(a.rect, b.rect, frame.rect);
  for (const auto& line : frame.rawLines) {
    if (line && line.get() != &a && line.get() != &b && gap.Holds(line->rect)) return true;
  }
  return false;
}

void MergeRawLines(CTextLine* a, CTextLine* b) {
  a->words.splice(a->words.end(), b->words);
  a->sequenceNumbers.insert(a->sequenceNumbers.end(), b->sequenceNumbers.begin(), b->sequenceNumbers.end());
  CRectUnion bounds;
  for (const auto& word : a->words) {
    if (word) bounds.Add(word->rect);
  }
  a->rect = bounds.Get();
}

void JoinRawLines(CTextFrame* frame, bool strict) {
  if (!frame || frame->rawLines.empty() || !frame->rawLines.front() ||
      frame->rawLines.front()->sequenceNumbers.empty()) {
    return;
  }
  frame->rawLines.sort([](const auto& x, const auto& y) { return FirstNumber(x) < FirstNumber(y); });

  // Each line in turn takes every later line that continues it, in list
  // order. Only a line whose first sequence number follows the taker's
  // last one can, so those are looked up by first number instead of
  // testing every pair.
  std::vector<CTextLineList::iterator> lines;
  for (auto it = frame->rawLines.begin(); it != frame->rawLines.end(); ++it) lines.push_back(it);
  std::unordered_map<int64_t, std::set<size_t>> byFirstNumber;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (*lines[i] && !(*lines[i])->sequenceNumbers.empty()) byFirstNumber[FirstNumber(*lines[i])].insert(i);
  }
  auto forget = [&](size_t i) {
    if (!*lines[i] || (*lines[i])->sequenceNumbers.empty()) return;
    auto bucket = byFirstNumber.find(FirstNumber(*lines[i]));
    if (bucket != byFirstNumber.end()) bucket->second.erase(i);
  };

  // The rectangles of the lines still in the list (only the taker's
  // changes while they are scanned, and it is never tested against).
  std::vector<CPdfiumRect> rects;
  for (const auto& it : lines) rects.push_back(*it ? (*it)->rect : CPdfiumRect());
  CTextLineList result;
  std::vector<bool> taken(lines.size(), false);
  auto lineBetween = [&](size_t i, size_t j) {
    const LineGap gap(lines[i]->get()->rect, rects[j], frame->rect);
    for (size_t k = i + 1; k < lines.size(); ++k) {
      if (!taken[k] && k != j && *lines[k] && gap.Holds(rects[k])) return true;
    }
    return false;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    if (taken[i]) continue;
    forget(i);
    CTextLine* a = lines[i]->get();
    CRectUnion bounds;
    bool bounded = false;
    BaselineSum baselines;
    if (a) baselines.Add(*a);
    for (size_t next = i + 1; a && !a->sequenceNumbers.empty();) {
      auto bucket = byFirstNumber.find(static_cast<int64_t>(a->sequenceNumbers.back()) + 1);
      if (bucket == byFirstNumber.end()) break;
      auto candidate = bucket->second.lower_bound(next);
      if (candidate == bucket->second.end()) break;
      const size_t j = *candidate;
      CTextLine* b = lines[j]->get();
      next = j + 1;
      if (CanJoinLines(*a, *b, strict, baselines.Average()) && !lineBetween(i, j)) {
        forget(j);
        taken[j] = true;
        // MergeRawLines, with the union of the words kept from merge to
        // merge (the same words in the same order).
        if (!bounded) {
          for (const auto& word : a->words) {
            if (word) bounds.Add(word->rect);
          }
          bounded = true;
        }
        for (const auto& word : b->words) {
          if (word) bounds.Add(word->rect);
        }
        baselines.Add(*b);
        a->words.splice(a->words.end(), b->words);
        a->sequenceNumbers.insert(a->sequenceNumbers.end(), b->sequenceNumbers.begin(), b->sequenceNumbers.end());
        a->rect = bounds.Get();
        frame->rawLines.erase(lines[j]);
      }
    }
    taken[i] = true;
    result.splice(result.end(), frame->rawLines, lines[i]);
  }
  frame->rawLines = std::move(result);
}
