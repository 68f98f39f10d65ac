// CTextPage::Coalesce and CTextPage::TakeUnmappedWords: blocks from the
// pools, page statistics, block order and columns, flows, and the page's
// text frames.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>

#include "fonts/charset_tables.h"
#include "layout/extract/font_match_cache.h"
#include "layout/extract/text_char_classes.h"
#include "layout/extract/text_page.h"
#include "layout/extract/text_page_block.h"
#include "layout/extract/text_page_flow.h"
#include "layout/extract/text_page_line.h"
#include "layout/extract/text_page_pool.h"
#include "layout/extract/text_page_word.h"
#include "layout/extract/word_joining.h"
#include "layout/model/layout_page.h"
#include "layout/model/rect_union.h"
#include "layout/model/rotated_text_frame.h"
#include "layout/model/rotated_text_word.h"
#include "layout/model/text_frame.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/page/pdfium_text_state.h"
#include "platform/unicode/bidi_class.h"

namespace {

// Block assembly, in shares of the start word's font size: the column
// spacing of words on the block's lines and of outlying words, the line
// spacing, the baseline slack of the block's lines, and the font size
// differences allowed at each step.
constexpr double kColSpace1 = 0.3;
constexpr double kColSpace2 = 1.0;
constexpr double kLineSpace = 1.5;
constexpr double kIntraLineSpace = 0.5;
constexpr double kBlockFontSizeDelta1 = 0.05;
constexpr double kBlockFontSizeDelta2 = 0.6;
constexpr double kBlockFontSizeDelta3 = 0.2;
// Outlying words join when they lie in at most this many bins.
constexpr int kMaxOutlyingBins = 3;
// Flows: how far below a block (in its first font size) the next may lie.
constexpr double kMaxBlockSpacing = 2.5;
// Kerning items in a word's text.
constexpr wchar_t kNoChar = static_cast<wchar_t>(0xFFFFFFFF);

// Limits the value to half the int32 range before the cast, which leaves OrderBlocks room to add a
// block's column to the result without overflow.
int32_t ClampToInt(double value) {
  // std::clamp passes a NaN through and casting one to an integer is undefined, so it becomes 0
  // first.
  if (std::isnan(value)) return 0;
  value = std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min() / 2),
                     static_cast<double>(std::numeric_limits<int32_t>::max() / 2));
  return static_cast<int32_t>(value);
}

// Maps the pools of arbitrary angles (4 and up), and the -1 of a page without blocks, to form 0,
// since their boxes are read along growing x.
int RotForm(int32_t rot) { return rot >= 0 && rot < 4 ? rot : 0; }

// Overlap of a word with a block along the primary axis of pool `p` (x in
// the upright space of a pool of an arbitrary angle).
bool OverlapsAlong(int32_t p, const CTextPageWord& w, const CTextPageBlock& b, double slack) {
  // Both tests are strict. A word ending at 50 does not overlap a block starting at 50 with slack
  // 0, but does with slack 3, because 50 > 47.
  if (p == 0 || p == 2 || p >= 4) return w.xMin < b.xMax + slack && w.xMax > b.xMin - slack;
  return w.yMin < b.yMax + slack && w.yMax > b.yMin - slack;
}

// Rotations 2 and 3 read toward smaller coordinates, so the start of such a block is its largest x
// or y.
double BlockStart(const CTextPageBlock& b, int rot) {
  switch (RotForm(rot)) {
    case 0: return b.xMin;
    case 1: return b.yMin;
    case 2: return b.xMax;
    default: return b.yMax;
  }
}

// True when `a` starts before `b`, by a's rotation.
bool BlockStartsBefore(const CTextPageBlock& a, const CTextPageBlock& b) {
  // Equal starts give false, so BuildFlows keeps the candidate it met first.
  switch (RotForm(a.rot)) {
    case 0: return a.xMin < b.xMin;
    case 1: return a.yMin < b.yMin;
    case 2: return a.xMax > b.xMax;
    default: return a.yMax > b.yMax;
  }
}

// How far `b` lies beyond `a` across the primary axis of a's rotation.
double SecondaryDelta(const CTextPageBlock& a, const CTextPageBlock& b) {
  // The result is negative when the two overlap across the axis. For rotation 0, a block spanning
  // y 100 to 120 and another from 130 give 10; one from 110 gives -10.
  switch (RotForm(a.rot)) {
    case 0: return b.yMin - a.yMax;
    case 1: return a.xMin - b.xMax;
    case 2: return a.yMin - b.yMax;
    default: return b.xMin - a.xMax;
  }
}

// Whether `b` lies below `t` in the page's primary rotation.
bool IsBelow(const CTextPageBlock& b, const CTextPageBlock& t, int32_t primaryRot) {
  // The block must lie wholly inside the free range of `t` and begin further along the secondary
  // axis. It may still overlap `t` there, as starts are compared with starts and not with ends.
  switch (RotForm(primaryRot)) {
    case 0: return b.xMin >= t.priMin && b.xMax <= t.priMax && b.yMin > t.yMin;
    case 1: return b.yMin >= t.priMin && b.yMax <= t.priMax && b.xMax < t.xMax;
    case 2: return b.xMin >= t.priMin && b.xMax <= t.priMax && b.yMax < t.yMax;
    default: return b.yMin >= t.priMin && b.yMax <= t.priMax && b.xMin > t.xMin;
  }
}

// Lexicographic comparison of two keys, each ascending or descending.
bool KeysLess(double a1, double b1, bool descending1, double a2, double b2, bool descending2) {
  // Coordinates are compared exactly, without a tolerance, and equal keys give false.
  // std::stable_sort needs such a strict order; a tolerance would make equality non-transitive.
  if (a1 != b1) return descending1 ? a1 > b1 : a1 < b1;
  if (a2 != b2) return descending2 ? a2 > b2 : a2 < b2;
  return false;
}

}  // namespace

// Runs the steps in the order they depend on each other: blocks and the primary rotation first,
// then the text direction, then block order, columns and free ranges, then flows built from that
// order, and last the frames written from the flows.
void CTextPage::Coalesce(uint8_t rasterOption) {
  if (!page_) return;
  unmapped_.clear();
  blockCount_ = 0;
  // Stays -1 when the pools yield no block; OrderBlocks then sorts nothing.
  primaryRot_ = -1;
  BuildBlocks();

  int64_t leftToRight = 0;
  for (CTextPageBlock* block : blocks_) {
    for (CTextPageLine* line = block->lines; line; line = line->next) {
      for (CTextPageWord* word = line->words; word; word = word->next) {
        for (size_t i = 0; i < word->values.Size(); ++i) {
          // Characters that are strong in neither direction, such as digits and spaces, leave the
          // tally alone.
          if (unicode::IsStrongLeftToRight(word->values[i])) ++leftToRight;
          else if (unicode::IsStrongRightToLeft(word->values[i])) --leftToRight;
        }
      }
    }
  }
  // A tie, or a page without strong characters, counts as left to right.
  primaryLR_ = leftToRight >= 0;

  OrderBlocks();
  BuildFlows();
  WriteFrames(rasterOption);
}

// Grows one block at a time from a start word, pool by pool. Each start word leaves its pool, so a
// pool runs empty in the end. Growth repeats until a whole round takes nothing, because every word
// taken can widen the block's box or base range and bring further words within reach.
void CTextPage::BuildBlocks() {
  blocks_.clear();
  std::vector<int32_t> poolChars(pools_.size(), 0);
  for (size_t p = 0; p < pools_.size(); ++p) {
    CTextPagePool& pool = *pools_[p];
    const int32_t rot = static_cast<int32_t>(p);
    while (CTextPageWord* start = TakeStartWord(pool)) {
      // Held by a unique_ptr while it grows; from the release below until BuildFlows takes over,
      // the raw pointer in blocks_ is the one that owns it.
      auto block = std::make_unique<CTextPageBlock>(this, rot, pageWidth_);
      // All limits stay tied to the start word, whatever sizes join later. For size 10: column
      // spacing 3 and 10, line spacing 15, baseline slack 5, and size differences of 0.5, 6 and 2.
      const double fs = start->fontSize;
      const int32_t layer = start->layer;
      const double colSpace1 = kColSpace1 * fs;
      const double colSpace2 = kColSpace2 * fs;
      const double lineSpace = kLineSpace * fs;
      const double intraLine = kIntraLineSpace * fs;
      const double delta1 = kBlockFontSizeDelta1 * fs;
      const double delta2 = kBlockFontSizeDelta2 * fs;
      const double delta3 = kBlockFontSizeDelta3 * fs;
      // The range of baselines the block covers so far; the steps below search around it and widen
      // it.
      double minBase = start->base;
      double maxBase = start->base;
      block->AddWord(start);

      // Moves every word of bins [first, last] (walked in `down` order)
      // that `accept` takes into the block; the base of the last one taken
      // is left in *lastBase.
      auto take = [&](int32_t first, int32_t last, bool down, auto&& accept, double* lastBase) {
        bool found = false;
        for (int32_t bin = down ? last : first; down ? bin >= first : bin <= last; down ? --bin : ++bin) {
          CTextPageWord* previous = nullptr;
          CTextPageWord* word = pool.GetPool(bin);
          while (word) {
            // Read before the word is moved, since it is relinked into the block and its next
            // pointer can change.
            CTextPageWord* next = word->next;
            if (accept(*word)) {
              // Unlink needs the word's predecessor in the bin, so `previous` advances only over
              // words that stay behind.
              pool.Unlink(bin, previous, word);
              if (lastBase) *lastBase = word->base;
              block->AddWord(word);
              found = true;
            } else {
              previous = word;
            }
            word = next;
          }
        }
        return found;
      };

      bool found;
      do {
        found = false;
        // The new limit is collected apart, so the baseline window that the test reads stays fixed
        // during the pass. The block's box does grow within the pass, so a word taken early can
        // make a later one overlap.
        double newMinBase = minBase;
        // Extends the block by lines before its first baseline. With size 10 and minBase 100, it
        // takes overlapping words of the same layer with bases from 85 up to but not including
        // 100, and sizes strictly between 9.5 and 10.5.
        found |= take(pool.GetBaseIdx(minBase - lineSpace), pool.GetBaseIdx(minBase), true,
                      [&](const CTextPageWord& w) {
                        return w.base < minBase && w.base >= minBase - lineSpace &&
                               OverlapsAlong(rot, w, *block, 0) && std::fabs(w.fontSize - fs) < delta1 && w.layer == layer;
                      },
                      &newMinBase);
        minBase = newMinBase;
        double newMaxBase = maxBase;
        // The same step past the last baseline. `|=` does not short-circuit, so this runs even
        // when the step before found words.
        found |= take(pool.GetBaseIdx(maxBase), pool.GetBaseIdx(maxBase + lineSpace), false,
                      [&](const CTextPageWord& w) {
                        return w.base > maxBase && w.base <= maxBase + lineSpace &&
                               OverlapsAlong(rot, w, *block, 0) && std::fabs(w.fontSize - fs) < delta1 && w.layer == layer;
                      },
                      &newMaxBase);
        maxBase = newMaxBase;
        // Fills in the lines already covered. The size limit is far looser here, so a smaller
        // superscript or a larger initial can join, and a word may stand up to the first column
        // spacing away from the box. The base range is left as it is, hence the null pointer.
        found |= take(pool.GetBaseIdx(minBase - intraLine), pool.GetBaseIdx(maxBase + intraLine), false,
                      [&](const CTextPageWord& w) {
                        return w.base >= minBase - intraLine && w.base <= maxBase + intraLine &&
                               OverlapsAlong(rot, w, *block, colSpace1) && std::fabs(w.fontSize - fs) < delta2 && w.layer == layer;
                      },
                      nullptr);
        // In a do-while, `continue` goes to the loop condition, so another round starts. Outlying
        // words are considered only once the closer steps find nothing more.
        if (found) continue;

        // Outlying words just before and just after the block along its
        // lines: taken when they lie in one to three bins.
        for (int side = 0; side < 2; ++side) {
          // Reads the block's box at the time of the call, so the answer for a word can change
          // once a neighbour has been added.
          auto outlying = [&](const CTextPageWord& w) {
            if (w.base < minBase - intraLine || w.base > maxBase + intraLine) return false;
            if (std::fabs(w.fontSize - fs) >= delta3 || w.layer != layer) return false;
            const bool horizontal = rot == 0 || rot == 2 || rot >= 4;
            const double blockStart = horizontal ? block->xMin : block->yMin;
            const double blockEnd = horizontal ? block->xMax : block->yMax;
            // Side 0 looks before the box, side 1 after it. With size 10 and a block starting at
            // 100, a word before it must end above 90 and at or below 100.
            if (side == 0) {
              const double end = horizontal ? w.xMax : w.yMax;
              return end <= blockStart && end > blockStart - colSpace2;
            }
            const double start = horizontal ? w.xMin : w.yMin;
            return start >= blockEnd && start < blockEnd + colSpace2;
          };
          const int32_t first = pool.GetBaseIdx(minBase - intraLine);
          const int32_t last = pool.GetBaseIdx(maxBase + intraLine);
          // Counts bins that hold a match, not matches: five words in one bin count as one.
          // Nothing is moved yet, as the decision needs the full count.
          int bins = 0;
          std::vector<CTextPageWord*> matches;
          for (int32_t bin = first; bin <= last; ++bin) {
            bool any = false;
            for (CTextPageWord* w = pool.GetPool(bin); w; w = w->next) {
              if (outlying(*w)) {
                matches.push_back(w);
                any = true;
              }
            }
            if (any) ++bins;
          }
          // Matches spread over four or more bins are left in the pool, as they look like a
          // neighbouring column and not like a few stray words beside the block.
          if (bins == 0 || bins > kMaxOutlyingBins) continue;
          // The set fixes the choice before any word moves. Testing again while moving would fail
          // for the second of two words on the same side, as the first has already pushed the
          // block's edge past it.
          std::unordered_set<const CTextPageWord*> chosen(matches.begin(), matches.end());
          take(first, last, false,
               [&](const CTextPageWord& w) {
                 if (!chosen.count(&w)) return false;
                 // Outlying words may sit up to the baseline slack outside the range, so it widens
                 // here and the next round searches from the new limits.
                 minBase = std::min(minBase, w.base);
                 maxBase = std::max(maxBase, w.base);
                 return true;
               },
               nullptr);
          // Forces another round, since the wider block may now reach words the earlier steps
          // refused.
          found = true;
        }
      } while (found);

      block->Coalesce();
      poolChars[p] += block->charCount;
      // The pool with the most characters sets the page's primary rotation. The comparison is
      // strict, so on a tie the earlier one stays: pool 1 replaces pool 0 with 500 characters only
      // on reaching 501.
      if (primaryRot_ < 0 || poolChars[p] > poolChars[static_cast<size_t>(primaryRot_)]) primaryRot_ = rot;
      ++blockCount_;
      blocks_.push_back(block.release());
    }
  }
}

// Sorts twice. The first order, by start along the primary axis, serves the column pass; the
// second, across the axis, is the one BuildFlows relies on to end its searches early.
void CTextPage::OrderBlocks() {
  const int32_t r = primaryRot_;
  auto sortBy = [&](auto&& less) {
    // A page without blocks, or one whose primary pool has an arbitrary angle, keeps the order in
    // which the blocks were built.
    if (r < 0 || r >= 4) return;
    std::stable_sort(blocks_.begin(), blocks_.end(), less);
  };
  // Puts every block that starts earlier ahead, so the column of each `b1` below is final by the
  // time a later block is measured against it.
  sortBy([r](const CTextPageBlock* a, const CTextPageBlock* b) {
    switch (r) {
      case 0: return KeysLess(a->xMin, b->xMin, false, a->yMin, b->yMin, false);
      case 1: return KeysLess(a->yMin, b->yMin, false, a->xMax, b->xMax, true);
      case 2: return KeysLess(a->xMax, b->xMax, true, a->yMin, b->yMin, true);
      default: return KeysLess(a->yMax, b->yMax, true, a->xMax, b->xMax, false);
    }
  });

  for (size_t i = 0; i < blocks_.size(); ++i) {
    CTextPageBlock* b0 = blocks_[i];
    int32_t column = 0;
    if (r >= 0 && r < 4) {
      // The block takes the largest column that any earlier block demands, so it never lands left
      // of where one of them places it.
      for (size_t j = 0; j < i; ++j) {
        const CTextPageBlock* b1 = blocks_[j];
        const double start0 = BlockStart(*b0, r);
        const double start1 = BlockStart(*b1, r);
        double end1;
        bool beyond;
        switch (r) {
          case 0: end1 = b1->xMax; beyond = b0->xMin > b1->xMax; break;
          case 1: end1 = b1->yMax; beyond = b0->yMin > b1->yMax; break;
          case 2: end1 = b1->xMin; beyond = b0->xMax < b1->xMin; break;
          default: end1 = b1->yMin; beyond = b0->yMax < b1->yMin; break;
        }
        int32_t candidate;
        if (beyond) {
          // Wholly past the other block: three columns are left between them. A block at column 4
          // with 20 columns puts this one at 27 or later.
          candidate = b1->col + b1->columnCount + 3;
        } else if (end1 == start1) {
          // A block without extent along the axis would make the division below divide by zero.
          candidate = b1->col;
        } else {
          // Overlapping blocks are placed in proportion. If the other spans 100 to 200 with 20
          // columns from column 4, a start at 150 gives 4 + 0.5 * 20 = 14. For rotations 2 and 3
          // both differences are negative or zero, so the quotient keeps its sign.
          candidate = b1->col + ClampToInt((start0 - start1) / (end1 - start1) * b1->columnCount);
        }
        column = std::max(column, candidate);
      }
    }
    b0->col = column;
    for (CTextPageLine* line = b0->lines; line; line = line->next) {
      // Line columns count from the block's start until here and from the page's start afterwards,
      // so running this pass twice would shift them twice.
      for (int32_t& c : line->columns) c += column;
    }
  }

  sortBy([r](const CTextPageBlock* a, const CTextPageBlock* b) {
    switch (r) {
      case 0: return KeysLess(a->yMin, b->yMin, false, a->xMin, b->xMin, false);
      case 1: return KeysLess(a->xMax, b->xMax, true, a->yMin, b->yMin, false);
      case 2: return KeysLess(a->yMin, b->yMin, true, a->xMax, b->xMax, true);
      default: return KeysLess(a->xMax, b->xMax, false, a->yMax, b->yMax, true);
    }
  });

  // Compares every ordered pair of blocks to settle the free ranges. This has to precede
  // BuildFlows, as IsBelow reads priMin and priMax and a flow copies them from its first block.
  for (CTextPageBlock* a : blocks_) {
    for (const CTextPageBlock* b : blocks_) {
      if (a != b) a->UpdatePriMinMax(*b, r);
    }
  }
}

// Seeds a flow with the earliest starting block near the front of the order, then follows blocks
// downward from it until none fits, and repeats until every block belongs to a flow.
void CTextPage::BuildFlows() {
  // Blocks already placed become null and are not erased, so indexes and the sorted order hold.
  std::vector<CTextPageBlock*> remaining = blocks_;
  // Until a flow owns it, each block is owned here.
  std::vector<std::unique_ptr<CTextPageBlock>> owned;
  owned.reserve(remaining.size());
  for (CTextPageBlock* b : remaining) owned.emplace_back(b);
  std::map<CTextPageBlock*, size_t> ownerIndex;
  for (size_t i = 0; i < owned.size(); ++i) ownerIndex[owned[i].get()] = i;
  // Hands a block over to a flow. Whatever is not yet handed over is freed by `owned` if an
  // exception ends the function.
  auto release = [&](CTextPageBlock* b) { return owned[ownerIndex[b]].release(); };

  CTextPageFlow* lastFlow = nullptr;
  size_t first = 0;
  const size_t n = remaining.size();
  while (true) {
    while (first < n && !remaining[first]) ++first;
    if (first >= n) break;
    size_t chosenIndex = first;
    CTextPageBlock* chosen = remaining[first];
    // Among blocks side by side with the front one, the one that starts first along the axis wins,
    // even when its top is a little lower.
    for (size_t j = first + 1; j < n; ++j) {
      CTextPageBlock* b = remaining[j];
      if (!b) continue;
      // The blocks are sorted across the axis, so once one lies wholly past the chosen block, the
      // later ones do too.
      if (SecondaryDelta(*chosen, *b) > 0) break;
      if (BlockStartsBefore(*b, *chosen)) {
        chosen = b;
        chosenIndex = j;
      }
    }
    remaining[chosenIndex] = nullptr;
    auto* flow = new CTextPageFlow(this, release(chosen));
    if (lastFlow) lastFlow->next = flow;
    else flows_ = flow;
    lastFlow = flow;

    // Walks down depth first. If B and C both lie under A, B is added and followed to its end;
    // then the search returns to A and tries C, so a flow can take in several branches.
    std::vector<CTextPageBlock*> stack = {chosen};
    while (!stack.empty()) {
      const CTextPageBlock* top = stack.back();
      const double space = kMaxBlockSpacing * top->FirstFontSize();
      CTextPageBlock* candidate = nullptr;
      size_t candidateIndex = 0;
      for (size_t j = first; j < n; ++j) {
        CTextPageBlock* b = remaining[j];
        if (!b) continue;
        // With a first font size of 10, a block starting more than 25 past the top block ends the
        // search.
        if (SecondaryDelta(*top, *b) > space) break;
        // Once a candidate is known, only blocks beside it can still replace it, by starting
        // earlier.
        if (candidate && SecondaryDelta(*candidate, *b) > 0) break;
        if (IsBelow(*b, *top, primaryRot_) && (!candidate || BlockStartsBefore(*b, *candidate))) {
          candidate = b;
          candidateIndex = j;
        }
      }
      // Only the best candidate is tried. BlockFits measures it against the flow's last block and
      // first range, not against `top`; if it is refused, the search falls back to the block below
      // on the stack.
      if (candidate && flow->BlockFits(*candidate, primaryRot_)) {
        remaining[candidateIndex] = nullptr;
        flow->AddBlock(release(candidate));
        stack.push_back(candidate);
      } else {
        stack.pop_back();
      }
    }
  }
}

namespace {

// A spacing accent drawn over a letter of the word (TeX sets "à" as a
// grave and an "a" under it) becomes the combining mark after that
// letter: the accent first and the letter starting before the accent's
// middle, or the letter first (marks already on it kept) and the accent's
// middle inside it. Reading along growing edges only.
void CombineDrawnAccents(CTextWord& word) {
  // Both passes rewrite characters in place and never change their number, so the text stays
  // parallel to charStarts and charEnds.
  std::wstring& text = word.text;
  if (text.size() < 2 || word.charStarts.size() != text.size() || word.charEnds.size() != text.size()) return;
  auto middle = [&](size_t i) { return 0.5f * (word.charStarts[i] + word.charEnds[i]); };
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const uint32_t mark = CombiningFormOfAccent(static_cast<uint32_t>(text[i]));
    // With a grave at 10 to 14 and an "a" at 9 to 15, the letter starts before the middle, 12, and
    // the two combine. A letter starting at 14 is merely the next one and stays.
    if (mark && IsAccentableLetter(static_cast<uint32_t>(text[i + 1])) && word.charStarts[i + 1] < middle(i) &&
        word.charEnds[i] > word.charStarts[i]) {
      text[i] = text[i + 1];
      text[i + 1] = static_cast<wchar_t>(mark);
      const float start = word.charStarts[i + 1], end = word.charEnds[i + 1];
      // The letter's extent also covers an accent that began before it; the mark then gets zero
      // width at the letter's end.
      word.charStarts[i] = std::min(word.charStarts[i], start);
      word.charEnds[i] = end;
      word.charStarts[i + 1] = word.charEnds[i + 1] = end;
      // Skips the mark just written, so it is not examined as the start of another pair.
      ++i;
    }
  }
  // Second pass, for accents drawn after their letter: `letter` is the index of the last letter
  // that can still receive one.
  size_t letter = std::wstring::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t c = static_cast<uint32_t>(text[i]);
    if (IsAccentableLetter(c)) {
      letter = i;
      continue;
    }
    const uint32_t mark = CombiningFormOfAccent(c);
    if (mark && letter != std::wstring::npos && word.charEnds[i] > word.charStarts[i] &&
        middle(i) >= word.charStarts[letter] && middle(i) <= word.charEnds[letter]) {
      text[i] = static_cast<wchar_t>(mark);
      continue;
    }
    // Combining marks keep the letter open for further accents; any other character closes it.
    if (!IsCombiningMark(c)) letter = std::wstring::npos;
  }
}

}  // namespace

// Turns a pool word into a layout word: text without kerning items, the extent of each character,
// the box and the attributes. The font name and style come later, in WriteFrames.
std::unique_ptr<CTextWord> CTextPage::MakeWordItem(const CTextPageWord& word) {
  std::unique_ptr<CTextWord> item;
  // Both conditions guard the cast below, which needs a word that really is a
  // CRotatedTextPageWord.
  const bool rotatedWord = word.rot >= 4 && word.IsRotated();
  if (rotatedWord) {
    auto rotated = std::make_unique<CRotatedTextWord>();
    rotated->spaceAngle = static_cast<float>(static_cast<const CRotatedTextPageWord&>(word).spaceAngle);
    item = std::move(rotated);
  } else {
    item = std::make_unique<CTextWord>();
  }
  item->text.reserve(word.text.size());
  for (wchar_t c : word.text) {
    if (c != kNoChar) item->text.push_back(c);
  }
  item->baseline = static_cast<float>(word.base);
  item->fontSize = static_cast<float>(word.fontSize);
  item->vertical = word.vertical;
  if (word.colour) item->textColor = *word.colour;
  item->orderNumber = word.orderNumber;
  for (wchar_t c : item->text) item->charsets.insert(static_cast<int32_t>(GetCharsetForUnicode(static_cast<int32_t>(c))));

  const int e = word.EffectiveRotation();
  const size_t positions = word.text.size();
  item->charStarts.reserve(item->text.size());
  item->charEnds.reserve(item->text.size());
  for (size_t i = 0; i < positions; ++i) {
    // Skips the same positions that were left out of the text, so the extents line up with the
    // characters. The index into edges and gaps still counts the kerning items.
    if (word.text[i] == kNoChar) continue;
    double lo = 0, hi = 0;
    if (i + 1 < word.edges.Size()) {
      lo = std::min(word.edges[i], word.edges[i + 1]);
      hi = std::max(word.edges[i], word.edges[i + 1]);
    }
    // The gap stored at i + 1 is taken off the end of character i. Edges 10 and 16 with a gap of 1
    // give 10 to 15; read backwards, as in rotation 2, they give 16 to 11.
    const bool hasGap = i + 1 < word.gaps.size();
    const double g = hasGap ? word.gaps[i + 1] : 0.0;
    double start, end;
    // Words of an arbitrary angle are measured in their upright space, where edges grow along x as
    // in case 0.
    switch (word.rot >= 4 ? 0 : e) {
      case 0: start = lo; end = hi - g; break;
      case 1: start = lo; end = hi - g; break;
      case 2: start = hi; end = lo + g; break;
      default: start = hi; end = lo + g; break;
    }
    item->charStarts.push_back(static_cast<float>(start));
    item->charEnds.push_back(static_cast<float>(end));
  }
  if (word.rot < 4 && (e == 0 || e == 1)) CombineDrawnAccents(*item);

  double xMin = word.xMin, xMax = word.xMax, yMin = word.yMin, yMax = word.yMax;
  // Swaps the box's width and height around one corner that depends on the rotation. For rotation
  // 0, a box of x 10 to 40 and y 100 to 110 becomes x 10 to 20 and y 80 to 110. Both sizes are
  // taken before any edge changes.
  if (word.vertical) {
    const double w = xMax - xMin;
    const double h = yMax - yMin;
    switch (word.rot >= 4 ? 0 : e) {
      case 0: yMin = yMax - w; xMax = xMin + h; break;
      case 1: xMax = xMin + h; yMax = yMin + w; break;
      case 2: xMin = xMax - h; yMax = yMin + w; break;
      default: xMin = xMax - h; yMin = yMax - w; break;
    }
  }
  item->rect = CPdfiumRect::FromLRBT(static_cast<float>(xMin), static_cast<float>(xMax), static_cast<float>(yMin),
                                     static_cast<float>(yMax));
  item->rect.Normalize();
  if (rotatedWord) {
    // The upright box stays with the word; its rect is the box its corners
    // cover on the page.
    auto& rotated = static_cast<CRotatedTextWord&>(*item);
    rotated.upright = item->rect;
    // Starts from an inverted box, so the first corner sets all four sides.
    float left = std::numeric_limits<float>::max(), right = -left, bottom = left, top = -left;
    for (const float u : {rotated.upright.left, rotated.upright.right}) {
      for (const float v : {rotated.upright.bottom, rotated.upright.top}) {
        const CPdfiumPoint corner = rotated.UprightToPage(u, v);
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
      }
    }
    item->rect = CPdfiumRect::FromLRBT(left, right, bottom, top);
  }
  item->duplicate = word.duplicate;
  item->spaceFollows = word.spaceFollows;
  // A word without a text object counts as visible.
  item->invisible =
      word.textObject && word.textObject->textState.GetRenderMode() == PdfiumTextRenderMode::kInvisible;
  item->fillAlpha = ObjectFillAlpha(word.textObject);
  item->strokeAlpha = ObjectStrokeAlpha(word.textObject);
  return item;
}

// Walks flows, blocks, lines and words in order and appends each word to the frame of its
// direction, layer and writing mode. The words of one line can therefore end up in different
// frames.
void CTextPage::WriteFrames(uint8_t rasterOption) {
  CEngineDocument* document = page_->GetEnginePage() ? page_->GetEnginePage()->GetDocument() : nullptr;
  if (!fontMatchCache_) fontMatchCache_ = std::make_shared<CFontMatchCache>();
  std::map<CPdfiumFont*, WordFontName> fontNames;
  // Names that hold for one text only (the font's key matched nothing),
  // by font and text: a word repeated on the page is named once.
  std::map<std::pair<CPdfiumFont*, std::wstring>, WordFontName> textFontNames;

  for (CTextPageFlow* flow = flows_; flow; flow = flow->next) {
    for (CTextPageBlock* block = flow->blocks; block; block = block->next) {
      for (CTextPageLine* line = block->lines; line; line = line->next) {
        bool firstWord = true;
        for (CTextPageWord* word = line->words; word; word = word->next) {
          std::unique_ptr<CTextWord> item = MakeWordItem(*word);

          // The name as the maps hold it, so that a known font's name is
          // not copied for every word.
          const WordFontName* known = nullptr;
          // Tried by font alone first; only fonts whose name depends on the text need the second
          // lookup. Both use the text as it is before symbol mapping rewrites it below.
          if (auto found = fontNames.find(word->font); found != fontNames.end()) {
            known = &found->second;
          } else if (auto seen = textFontNames.find({word->font, item->text}); seen != textFontNames.end()) {
            known = &seen->second;
          } else {
            WordFontName resolved = ResolveWordFontName(document, word->font, item->text, fontMatchCache_.get());
            if (!resolved.fromText) {
              known = &(fontNames[word->font] = std::move(resolved));
            } else {
              known = &textFontNames.emplace(std::make_pair(word->font, item->text), std::move(resolved)).first->second;
            }
          }
          const WordFontName& font = *known;
          item->fontName = font.name;
          // A bullet of a Type 3 font (one drawn without text is written as
          // U+2022) is written in a font that shows it, as symbol fonts'
          // bullets are, rather than in whatever face its text matched.
          const bool type3Bullet = word->font && word->font->IsType3Font() && item->text == L"\u2022";
          // The mapping stands first, so it runs for every word; behind `||` it would be skipped
          // for Type 3 bullets.
          if (MapSymbolFontText(font.symbolKind, &item->text) || type3Bullet) {
            if (std::wstring shown = SymbolTextFontName(item->text); !shown.empty()) item->fontName = shown;
          }
          item->secondFontName = item->fontName;
          if (word->strokeBold || font.bold) item->styleBits |= kTextStyleBold;
          if (word->skew || font.italic) item->styleBits |= kTextStyleItalic;

          // The frame of the word's direction.
          const int32_t rot = word->rot;
          const int32_t angle = rot >= 0 && static_cast<size_t>(rot) < rotations_.size() ? rotations_[rot] : 0;
          // Outside the axes mode, arbitrary angles get a rotated frame. In the angles mode,
          // horizontal words of rotation 2 do as well, turned by 180.
          const bool turnedFrame = (frameMode_ != kFrameModeAxes && rot >= 4) ||
                                   (frameMode_ == kFrameModeAngles && rot == 2 && !word->vertical);
          CTextFrame* frame = nullptr;
          // The first matching frame is used, including one already on the page before this call.
          for (const auto& candidate : page_->items) {
            if (!candidate || candidate->vertical != word->vertical || candidate->layer != word->layer) continue;
            const bool matches = turnedFrame || rot >= 4
                                     ? !candidate->HasDirection() && candidate->GetRotation() == angle
                                     : candidate->direction == static_cast<uint32_t>(rot);
            if (matches) {
              frame = candidate.get();
              break;
            }
          }
          if (!frame) {
            std::shared_ptr<CTextFrame> made;
            if (turnedFrame) {
              made = std::make_shared<CRotatedTextFrame>(rot == 2 ? 180 : angle);
            } else {
              made = std::make_shared<CTextFrame>();
              made->direction = static_cast<uint32_t>(rot);
            }
            made->vertical = word->vertical;
            made->layer = word->layer;
            page_->items.push_back(made);
            frame = made.get();
          }

          // The line's first word opens a new raw line in its frame. A later word that goes to
          // another frame continues the last raw line there, and opens one only if there is none,
          // as back() below needs one.
          if (firstWord || frame->rawLines.empty()) {
            auto raw = std::make_unique<CTextLine>();
            raw->sequenceNumbers = line->sequenceNumbers;
            frame->rawLines.push_back(std::move(raw));
          }
          firstWord = false;
          auto& words = frame->rawLines.back()->words;
          // An accent word merged into the letter before it is dropped here, so it gets neither a
          // place in the line nor an entry in unmapped_.
          if (rot == 0 && !word->vertical && !words.empty() && words.back() &&
              JoinAccentsOverLetter(*words.back(), *item)) {
            continue;
          }
          // Taken before the move empties `item`. The entries in unmapped_ do not own their words,
          // so they are valid only while the frame keeps them.
          CTextWord* placed = item.get();
          words.push_back(std::move(item));
          if (rasterOption && word->font && word->font->IsEmbedded()) unmapped_.emplace_back(placed, word->textObject);
        }
      }
    }
  }
  RefreshFrameBounds();
}

// Recomputes line boxes from their words and frame boxes from their lines. The first line replaces
// the frame's old box and does not extend it, so stale bounds vanish; a frame without lines keeps
// its box.
void CTextPage::RefreshFrameBounds() {
  for (const auto& frame : page_->items) {
    if (!frame) continue;
    bool first = true;
    for (const auto& line : frame->rawLines) {
      CRectUnion words;
      for (const auto& word : line->words) {
        if (word) words.Add(word->rect);
      }
      line->rect = words.Get();
      // A box that is still empty is replaced too, so an empty first line does not pull the union
      // toward its own position.
      if (first || frame->rect.IsEmpty()) {
        frame->rect = line->rect;
        first = false;
      } else {
        frame->rect.Union(line->rect);
      }
    }
  }
}

// Has the recognizer check the noted words against the page image, reports the rejected ones and
// removes them from the page. Results are appended to the lists, which are not cleared.
bool CTextPage::TakeUnmappedWords(const std::wstring& imagePath, std::vector<CPdfiumRect>* rects,
                                  std::vector<CPdfiumTextObject*>* objects) {
  if (unmapped_.empty() || imagePath.empty()) return false;
  std::vector<UnmappedWord> rejected;
  const bool result = VerifyWordTextsWithOcr(recognizer_, imagePath, unmapped_, &rejected);
  std::unordered_set<const CTextWord*> removal;
  // Rectangles are copied here because the words are destroyed below. An entry without a word
  // still adds its object, so the two lists can differ in length.
  for (const UnmappedWord& pair : rejected) {
    if (objects) objects->push_back(pair.second);
    if (rects && pair.first) rects->push_back(pair.first->rect);
    if (pair.first) removal.insert(pair.first);
  }
  if (removal.empty()) return result;
  // Must run before the walk below, which empties `removal` as it finds the words.
  std::erase_if(unmapped_, [&](const UnmappedWord& pair) { return removal.count(pair.first) != 0; });
  auto& items = page_->items;
  for (auto frame = items.begin(); frame != items.end() && !removal.empty();) {
    auto& lines = (*frame)->rawLines;
    for (auto line = lines.begin(); line != lines.end() && !removal.empty();) {
      auto& words = (*line)->words;
      for (auto word = words.begin(); word != words.end();) {
        // Erasing from the set first tells whether the word was rejected and lets the outer loops
        // stop once all are found.
        if (*word && removal.erase(word->get())) word = words.erase(word);
        else ++word;
      }
      // Checked before the loop condition, so the line that held the last rejected word is still
      // dropped if it is now empty, and its frame likewise.
      if (words.empty()) line = lines.erase(line);
      else ++line;
    }
    if (lines.empty()) frame = items.erase(frame);
    else ++frame;
  }
  return result;
}
