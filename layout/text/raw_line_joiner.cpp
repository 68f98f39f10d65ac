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

// A rectangle in the reading frame of direction `direction`: reading
// runs towards larger x and up is larger y (frames without a direction
// keep page space).
CPdfiumRect Upright(const CPdfiumRect& r, uint32_t direction) {
  switch (direction) {
    case 1: return CPdfiumRect::FromLRBT(r.bottom, r.top, -r.right, -r.left);
    case 2: return CPdfiumRect::FromLRBT(-r.right, -r.left, -r.top, -r.bottom);
    case 3: return CPdfiumRect::FromLRBT(-r.top, -r.bottom, r.left, r.right);
    default: return r;
  }
}

// A run of words' baselines, added in word order: their sum and count,
// and for frames with a direction the least-squares fit of baseline
// against each word's start along the reading direction, which follows a
// line whose words step across at a slant.
struct BaselineSum {
  explicit BaselineSum(uint32_t direction = CTextFrame::kNoDirection) : direction(direction) {}
  void Add(const CTextLine& line) {
    for (const auto& word : line.words) {
      if (!word) continue;
      const double b = word->baseline;
      const double u = Upright(word->rect, direction).left;
      sum += b;
      ++count;
      alongSum += u;
      alongSquares += u * u;
      crossSum += u * b;
      squares += b * b;
    }
  }
  float Average() const { return count ? static_cast<float>(sum / static_cast<double>(count)) : 0.0f; }
  // The baseline the words' slant gives at the start of `word`: only for
  // two words or more along a straight slant no steeper than kMaxSlant,
  // their baselines off it by kMaxSlantResidual of `height` in the root
  // mean square at most.
  bool Slant(const CTextWord& word, float height, double* at) const {
    if (count < 2 || direction >= CTextFrame::kNoDirection) return false;
    const double n = static_cast<double>(count);
    const double spread = alongSquares - alongSum * alongSum / n;
    if (!(spread > 0)) return false;
    const double covariance = crossSum - alongSum * sum / n;
    const double slope = covariance / spread;
    if (!(std::fabs(slope) <= kMaxSlant)) return false;
    const double residual = std::max(0.0, squares - sum * sum / n - slope * covariance) / n;
    const double limit = kMaxSlantResidual * height;
    if (!(residual <= limit * limit)) return false;
    *at = sum / n + slope * (Upright(word.rect, direction).left - alongSum / n);
    return std::isfinite(*at);
  }
  // tan 5 degrees.
  static constexpr double kMaxSlant = 0.0875;
  static constexpr double kMaxSlantResidual = 0.1;
  uint32_t direction;
  double sum = 0.0;
  size_t count = 0;
  double alongSum = 0.0;
  double alongSquares = 0.0;
  double crossSum = 0.0;
  double squares = 0.0;
};

float AverageBaseline(const CTextLine& line) {
  BaselineSum baselines;
  baselines.Add(line);
  return baselines.Average();
}

// x > y - 3.5 and y + 3.5 > x.
bool Within3_5(float x, float y) { return x > y - 3.5f && y + 3.5f > x; }

// The gap between two lines along the reading direction `direction` and
// the test whether a third line stands in it.
class LineGap {
 public:
  LineGap(const CPdfiumRect& a, const CPdfiumRect& b, const CPdfiumRect& frame, uint32_t direction)
      : a_(Upright(a, direction)),
        b_(Upright(b, direction)),
        wide_(b_.left - a_.right >= 0.5f * Upright(frame, direction).Width()),
        direction_(direction) {}
  bool Holds(const CPdfiumRect& rect) const {
    const CPdfiumRect line = Upright(rect, direction_);
    if (!(line.left > a_.right && b_.left > line.right)) return false;
    return wide_ || Within3_5(a_.bottom, line.bottom) || Within3_5(a_.top, line.top);
  }

 private:
  CPdfiumRect a_;
  CPdfiumRect b_;
  bool wide_;
  uint32_t direction_;
};

// A line's next word stacks on its last when it covers it by at least this
// share of the narrower one's width.
constexpr float kStackedCover = 0.3f;

// Whether `next` is drawn over `last` rather than after it (a brace under
// a row of letters): it covers kStackedCover of the narrower width, and
// they are no pieces drawn together (AreOverlappingPieces).
bool StacksOn(const CTextWord& lastWord, const CTextWord& nextWord, uint32_t direction) {
  if (lastWord.text.empty() || nextWord.text.empty() ||
      AreOverlappingPieces(static_cast<uint32_t>(lastWord.text.back()), static_cast<uint32_t>(nextWord.text.front())))
    return false;
  const CPdfiumRect last = Upright(lastWord.rect, direction);
  const CPdfiumRect next = Upright(nextWord.rect, direction);
  const float narrower = std::min(last.Width(), next.Width());
  const float cover = std::min(last.right, next.right) - std::max(last.left, next.left);
  return narrower > 0.0f && cover >= kStackedCover * narrower;
}

// CanJoinRawLines with A's baselines given (their direction the frame's).
// A line whose words step across at a slant (a scan's text layer drawn
// along a tilted page) also takes B where B's first word lies on A's
// slant and starts within a word's height of A's last.
bool CanJoinLines(const CTextLine& a, const CTextLine& b, bool strict, const BaselineSum& baselinesA) {
  const CTextWord* lastA = LastWord(a);
  const CTextWord* firstA = FirstWord(a);
  const CTextWord* firstB = FirstWord(b);
  if (!lastA || !firstA || !firstB) return false;
  // The cheap order test first: most pairs fail it.
  if (a.sequenceNumbers.empty() || b.sequenceNumbers.empty() ||
      static_cast<int64_t>(a.sequenceNumbers.back()) + 1 != static_cast<int64_t>(b.sequenceNumbers.front())) {
    return false;
  }
  const uint32_t direction = baselinesA.direction;
  const CPdfiumRect lineA = Upright(a.rect, direction);
  const CPdfiumRect lineB = Upright(b.rect, direction);
  if (!(lineB.left > lineA.left) || StacksOn(*lastA, *firstB, direction)) return false;
  if (!IsSameTextStyle(*lastA, *firstB)) return false;
  auto similar = [](float x, float y) { return std::max(x, y) * 0.6f <= std::min(x, y); };
  const float fa = Upright(firstA->rect, direction).Height();
  const float fb = Upright(firstB->rect, direction).Height();
  const float tolerance = std::min(fa, fb) * (strict ? 0.2f : 0.5f);
  if (similar(lineA.Height(), lineB.Height()) && tolerance > std::fabs(baselinesA.Average() - AverageBaseline(b))) {
    return true;
  }
  // A slanted line's box grows with its slant: the words' heights are
  // compared instead.
  const float gap = Upright(firstB->rect, direction).left - Upright(lastA->rect, direction).right;
  double slanted = 0.0;
  return similar(Upright(lastA->rect, direction).Height(), fb) && gap > -tolerance && gap < std::min(fa, fb) &&
         baselinesA.Slant(*firstB, std::min(fa, fb), &slanted) && tolerance > std::fabs(slanted - firstB->baseline);
}

}  // namespace

bool CanJoinRawLines(const CTextLine& a, const CTextLine& b, bool strict, uint32_t direction) {
  BaselineSum baselines(direction);
  baselines.Add(a);
  return CanJoinLines(a, b, strict, baselines);
}

bool IsLineBetween(const CTextLine& a, const CTextLine& b, const CTextFrame& frame) {
  const LineGap gap(a.rect, b.rect, frame.rect, frame.direction);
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
    const LineGap gap(lines[i]->get()->rect, rects[j], frame->rect, frame->direction);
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
    BaselineSum baselines(frame->direction);
    if (a) baselines.Add(*a);
    for (size_t next = i + 1; a && !a->sequenceNumbers.empty();) {
      auto bucket = byFirstNumber.find(static_cast<int64_t>(a->sequenceNumbers.back()) + 1);
      if (bucket == byFirstNumber.end()) break;
      auto candidate = bucket->second.lower_bound(next);
      if (candidate == bucket->second.end()) break;
      const size_t j = *candidate;
      CTextLine* b = lines[j]->get();
      next = j + 1;
      if (CanJoinLines(*a, *b, strict, baselines) && !lineBetween(i, j)) {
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
