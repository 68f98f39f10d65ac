#include "layout/text/shifted_run_joiner.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "layout/extract/text_char_classes.h"
#include "layout/extract/word_joining.h"
#include "layout/model/rect_union.h"
#include "layout/model/text_frame.h"
#include "layout/text/limits.h"

namespace {

// Baseline offsets of a raised or lowered run, as shares of the host's
// font size; how far it may stand beyond the host line; how close it must
// come to one of the host's words along the line.
constexpr float kMinShift = 0.08f;
constexpr float kMaxShift = 0.6f;
constexpr float kMaxOutside = 0.5f;
constexpr float kMaxReach = 0.6f;
// A run may cover a host word by less than this share of the narrower one,
// unless at least kMinBesideHeight of the run's height stands within the
// word's height: then it sits beside the word's letters (the raised A of
// LaTeX kerned over the L, the lowered E of TeX under its neighbours), not
// stacked under or over it.
constexpr float kMaxCover = 0.5f;
constexpr float kMinBesideHeight = 0.6f;

// Whether run word r stands beside host word h rather than above or below it.
bool StandsBeside(const CPdfiumRect& h, const CPdfiumRect& r) {
  const float height = r.top - r.bottom;
  if (!(height > 0.0f)) return false;
  const float within = std::min(h.top, r.top) - std::max(h.bottom, r.bottom);
  return within >= kMinBesideHeight * height;
}

struct LineFacts {
  float fontSize = 0.0f;
  float baseline = 0.0f;
  size_t length = 0;
};

LineFacts FactsOf(const CTextLine& line) {
  LineFacts facts;
  // The baseline of the line's largest unshifted words (the first of them).
  for (const auto& word : line.words) {
    if (!word) continue;
    facts.length += word->text.size();
    if (word->baselineShift == 0.0f && word->fontSize > facts.fontSize) {
      facts.fontSize = word->fontSize;
      facts.baseline = word->baseline;
    }
  }
  return facts;
}

// Whether run B fits in host line A (see JoinShiftedRuns).
bool FitsInto(const CTextLine& a, const LineFacts& fa, const CTextLine& b, const LineFacts& fb) {
  if (a.words.empty() || b.words.empty() || !(fa.fontSize > 0.0f)) return false;
  if (fa.fontSize < fb.fontSize) return false;
  if (fa.fontSize == fb.fontSize && fa.length < fb.length) return false;
  const float size = fa.fontSize;
  const float shift = std::fabs(fb.baseline - fa.baseline);
  if (shift < kMinShift * size || shift > kMaxShift * size) return false;
  if (b.rect.bottom < a.rect.bottom - kMaxOutside * size || b.rect.top > a.rect.top + kMaxOutside * size) return false;
  bool touches = false;
  for (const auto& host : a.words) {
    if (!host) continue;
    const CPdfiumRect& h = host->rect;
    for (const auto& run : b.words) {
      if (!run) continue;
      const CPdfiumRect& r = run->rect;
      const float cover = std::min(h.right, r.right) - std::max(h.left, r.left);
      // A stretched mark (a vector arrow drawn over "dr") stands over the
      // letters it covers, never beside them.
      if (cover >= kMaxCover * std::min(h.Width(), r.Width()) && cover > 0.0f &&
          (IsStretchedMark(run->text) || !StandsBeside(h, r)))
        return false;
    }
  }
  const float reach = kMaxReach * size;
  for (const auto& host : a.words) {
    if (!host) continue;
    const CPdfiumRect& h = host->rect;
    const float after = b.rect.left - h.right;
    const float before = h.left - b.rect.right;
    if ((after > -reach && after <= reach) || (before > -reach && before <= reach)) {
      touches = true;
      break;
    }
  }
  return touches;
}

// B's words into A in their place along the line, shifted from A's
// baseline; A's rectangle grows along the line only (a raised or lowered
// run does not make its line taller, so the line keeps its place in the
// paragraph's spacing), and its sequence numbers grow.
void MoveRunInto(CTextLine* a, const LineFacts& fa, CTextLine* b) {
  const CPdfiumRect host = a->rect;
  for (auto& word : b->words) {
    if (word) word->baselineShift = word->baseline - fa.baseline;
  }
  std::vector<const CTextWord*> moved;
  for (const auto& word : b->words) moved.push_back(word.get());
  a->words.merge(b->words, [](const auto& x, const auto& y) {
    const float lx = x ? x->rect.left : 0.0f;
    const float ly = y ? y->rect.left : 0.0f;
    return lx < ly;
  });
  // A raised accent over the letter before it (the acute TeX draws beside
  // the circumflex of "ế") becomes that letter's combining mark.
  for (auto it = a->words.begin(); it != a->words.end();) {
    const auto next = std::next(it);
    if (next != a->words.end() && *it && *next &&
        std::find(moved.begin(), moved.end(), next->get()) != moved.end() && JoinAccentsOverLetter(**it, **next)) {
      a->words.erase(next);
    } else {
      it = next;
    }
  }
  a->sequenceNumbers.insert(a->sequenceNumbers.end(), b->sequenceNumbers.begin(), b->sequenceNumbers.end());
  // In order, so that the raw-line joiner finds the line's neighbours by
  // its first and last numbers: a run moved into the rest of its line
  // comes before it in the text page's order.
  std::sort(a->sequenceNumbers.begin(), a->sequenceNumbers.end());
  CRectUnion bounds;
  for (const auto& word : a->words) {
    if (word) bounds.Add(word->rect);
  }
  a->rect = bounds.Get();
  a->rect.bottom = host.bottom;
  a->rect.top = host.top;
}

// One pass; true when a run joined a line.
bool JoinPass(CTextFrame& frame) {
  std::vector<CTextLine*> lines;
  std::vector<LineFacts> facts;
  for (const auto& line : frame.rawLines) {
    if (!line || line->words.empty()) continue;
    lines.push_back(line.get());
    facts.push_back(FactsOf(*line));
  }
  // Lines by baseline, so each run looks only at the lines near its own.
  std::vector<size_t> order(lines.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return facts[x].baseline < facts[y].baseline; });
  float largest = 0.0f;
  for (const LineFacts& f : facts) largest = std::max(largest, f.fontSize);
  const float window = kMaxShift * largest;

  std::vector<bool> gone(lines.size(), false);
  bool joined = false;
  for (size_t k = 0; k < order.size(); ++k) {
    const size_t bi = order[k];
    if (gone[bi]) continue;
    const LineFacts& fb = facts[bi];
    size_t best = lines.size();
    float bestShift = 0.0f;
    // Neighbours by baseline on both sides, a bounded number of them.
    auto consider = [&](size_t ai) {
      if (ai == bi || gone[ai]) return;
      if (!FitsInto(*lines[ai], facts[ai], *lines[bi], fb)) return;
      const float shift = std::fabs(fb.baseline - facts[ai].baseline);
      if (best == lines.size() || shift < bestShift) {
        best = ai;
        bestShift = shift;
      }
    };
    size_t looked = 0;
    for (size_t j = k + 1; j < order.size() && looked < kMaxShiftedRunHosts; ++j, ++looked) {
      if (facts[order[j]].baseline - fb.baseline > window) break;
      consider(order[j]);
    }
    looked = 0;
    for (size_t j = k; j-- > 0 && looked < kMaxShiftedRunHosts; ++looked) {
      if (fb.baseline - facts[order[j]].baseline > window) break;
      consider(order[j]);
    }
    if (best == lines.size()) continue;
    MoveRunInto(lines[best], facts[best], lines[bi]);
    gone[bi] = true;
    joined = true;
  }
  if (joined) frame.rawLines.remove_if([](const auto& line) { return line && line->words.empty(); });
  return joined;
}

}  // namespace

bool JoinShiftedRuns(CTextFrame* frame) {
  if (!frame || frame->direction != 0 || frame->vertical) return false;
  bool joined = false;
  for (int pass = 0; pass < kMaxShiftedRunPasses; ++pass) {
    if (!JoinPass(*frame)) break;
    joined = true;
  }
  return joined;
}
