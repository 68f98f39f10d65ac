/*
 * Decides whether text counts as right to left and turns its lines from visual into logical order.
 * The line and word passes collect entries for the words to turn and hand them to MirrorLineWords,
 * which mirrors the boxes, reverses the text of right-to-left words and reverses the word list. It
 * then restores the left-to-right runs, which it finds from the classes and boxes saved before any
 * change. Words are changed in place, so running a pass twice on a line would turn it again.
 */
#include "layout/text/bidi_reorder.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace {

// The last character is tested too, so a word that opens with a mark or digit but ends in a
// right-to-left letter still counts.
bool CountsAsRightToLeft(const CTextWord& word) {
  if (word.text.empty()) return false;
  if (IsRightToLeftChar(static_cast<uint32_t>(word.text.front()))) return true;
  return word.text.size() >= 2 && IsRightToLeftChar(static_cast<uint32_t>(word.text.back()));
}

void ShiftWord(CTextWord* word, float delta) {
  for (float& edge : word->charStarts) edge += delta;
  for (float& edge : word->charEnds) edge += delta;
  word->rect.left += delta;
  word->rect.right += delta;
}

// The runs of left-to-right text of a line in visual order, as index
// ranges [first, last]: from a left-to-right word to the last one before
// the next right-to-left word.
std::vector<std::pair<size_t, size_t>> LeftToRightRuns(const std::vector<DirectionClass>& classes) {
  // Classes L, number, L, R, L give the one run [0, 2]: the number lies between two left-to-right
  // words, and the final L stands alone, which leaves nothing to reorder.
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < classes.size();) {
    if (classes[i] != kDirectionLeftToRight) {
      ++i;
      continue;
    }
    size_t last = i;
    size_t j = i + 1;
    for (; j < classes.size() && classes[j] != kDirectionRightToLeft; ++j) {
      if (classes[j] == kDirectionLeftToRight) last = j;
    }
    if (last > i) runs.emplace_back(i, last);
    i = j;
  }
  return runs;
}

}  // namespace

namespace {

// Adds the line's words to the running counts; true once the share of
// right-to-left words reaches 0.3.
bool CountRightToLeft(const CTextLine& line, uint32_t* words, uint32_t* rightToLeft) {
  for (const auto& word : line.words) {
    if (!word) continue;
    ++*words;
    if (CountsAsRightToLeft(*word)) ++*rightToLeft;
  }
  return *words > 0 && static_cast<float>(*rightToLeft) / static_cast<float>(*words) >= 0.3f;
}

}  // namespace

// The counts carry over from line to line. One right-to-left word of 5 gives 0.2 and goes on; 2 of
// 4 in the next line make 3 of 9, about 0.33, and the answer is true.
bool LineHasRightToLeft(const CTextParagraph& paragraph) {
  uint32_t words = 0;
  uint32_t rightToLeft = 0;
  for (const auto& line : paragraph.lines) {
    if (line && CountRightToLeft(*line, &words, &rightToLeft)) return true;
  }
  return false;
}

bool LineHasRightToLeft(const CTextLine& line) {
  uint32_t words = 0;
  uint32_t rightToLeft = 0;
  return CountRightToLeft(line, &words, &rightToLeft);
}

// The edges are computed from the old rectangle, so it is replaced last. A word at 10 to 30 with
// characters 10-16 and 16-30, moved to new left 50, gets 64-70 for index 0 and 50-64 for index 1.
// An edge missing from the other list is taken as the word's own border.
void MirrorWordText(CDirectionWordEntry* entry) {
  CTextWord* w = entry->word;
  const CPdfiumRect& n = entry->newRect;
  const size_t count = w->charStarts.size();
  std::vector<float> starts(count);
  std::vector<float> ends(w->charEnds.size());
  for (size_t i = 0; i < count; ++i) {
    starts[i] = i < w->charEnds.size() ? w->rect.right - w->charEnds[i] + n.left : n.left;
  }
  for (size_t i = 0; i < ends.size(); ++i)
    ends[i] = w->rect.right - (i < count ? w->charStarts[i] : w->rect.left) + n.left;
  w->charStarts = std::move(starts);
  w->charEnds = std::move(ends);
  std::reverse(w->text.begin(), w->text.end());
  w->rect = n;
}

void MirrorLineWords(CTextLine* line, std::vector<CDirectionWordEntry>* entries, float left, float right) {
  // The words in visual order, with their boxes before mirroring.
  std::vector<CTextWord*> visual;
  for (const auto& word : line->words) visual.push_back(word.get());
  std::vector<CPdfiumRect> original;
  std::vector<DirectionClass> classes;
  for (const CTextWord* word : visual) {
    original.push_back(word ? word->rect : CPdfiumRect());
    classes.push_back(word ? WordDirectionClass(word->text) : kDirectionNeutral);
  }

  // Walking the entries from the right follows logical order. A neutral word takes the direction
  // of a right-to-left word before it and passes it on to the next neutral one.
  DirectionClass previous = kDirectionNeutral;
  for (auto it = entries->rbegin(); it != entries->rend(); ++it) {
    CTextWord* w = it->word;
    if (!w) continue;
    // The distance from the left limit becomes the distance from the right one: within 100 to 300,
    // a word at 120 to 150 moves to 250 to 280.
    const float newRight = right - (w->rect.left - left);
    it->newRect =
        CPdfiumRect::FromLRBT(newRight - (w->rect.right - w->rect.left), newRight, w->rect.bottom, w->rect.top);
    const DirectionClass c = it->directionClass;
    if (c == kDirectionRightToLeft || (c == kDirectionNeutral && previous == kDirectionRightToLeft)) {
      MirrorWordText(&*it);
      previous = kDirectionRightToLeft;
    } else {
      ShiftWord(w, it->newRect.left - w->rect.left);
      w->rect = it->newRect;
      previous = c;
    }
  }
  line->words.reverse();

  // Left-to-right runs read in their own order: put each back, and lay
  // its boxes out in that order over the span the mirrored boxes take.
  const size_t n = visual.size();
  // Splicing keeps list iterators valid, so the order can be settled on these iterators before any
  // node moves.
  std::vector<CTextWordList::iterator> positions;
  for (auto it = line->words.begin(); it != line->words.end(); ++it) positions.push_back(it);
  std::unordered_set<const CTextWord*> moved;
  for (const CDirectionWordEntry& entry : *entries) {
    if (entry.word) moved.insert(entry.word);
  }
  for (const auto& [first, last] : LeftToRightRuns(classes)) {
    // Visual index k now stands at n - 1 - k. For 5 words the run [0, 2] occupies positions 2 to
    // 4, and reversing that range restores its reading order.
    std::reverse(positions.begin() + static_cast<std::ptrdiff_t>(n - 1 - last),
                 positions.begin() + static_cast<std::ptrdiff_t>(n - first));
    bool mirrored = true;
    float spanLeft = 0.0f;
    for (size_t k = first; k <= last; ++k) {
      mirrored = mirrored && visual[k] && moved.count(visual[k]) != 0;
      if (visual[k]) spanLeft = k == first ? visual[k]->rect.left : std::min(spanLeft, visual[k]->rect.left);
    }
    // A run holding a word without an entry keeps its boxes, since a passed-over word has not been
    // moved; its list order is restored all the same.
    if (!mirrored) continue;
    for (size_t k = first; k <= last; ++k) {
      // The run starts at the leftmost mirrored box and keeps its original offsets: lefts of 100
      // and 130 with a span starting at 200 become 200 and 230.
      if (visual[k]) ShiftWord(visual[k], spanLeft + (original[k].left - original[first].left) - visual[k]->rect.left);
    }
  }
  CTextWordList ordered;
  for (auto it : positions) ordered.splice(ordered.end(), line->words, it);
  line->words = std::move(ordered);
}

void ReorderWordChars(CTextLine* line, uint32_t angle, float left, float right) {
  if (!line || angle != 0) return;
  std::vector<CDirectionWordEntry> entries;
  for (const auto& word : line->words) {
    if (word) entries.push_back({word.get(), WordDirectionClass(word->text), CPdfiumRect()});
  }
  MirrorLineWords(line, &entries, left, right);
}

void ReorderLineWords(CTextLine* line, const CPdfiumRect& paragraph, bool* lead, uint32_t angle) {
  if (!line || angle != 0) return;
  float left = paragraph.left;
  const float right = paragraph.right;
  std::vector<CDirectionWordEntry> entries;
  for (const auto& word : line->words) {
    if (!word) continue;
    const DirectionClass c = WordDirectionClass(word->text);
    // Each passed-over word moves the mirror range's left limit to its own right edge: in a
    // paragraph from 0 to 200, a leading number ending at 30 leaves 30 to 200 for the rest.
    if (*lead && (c == kDirectionLeftToRight || c == kDirectionNumber)) {
      left = word->rect.right;
      continue;
    }
    *lead = false;
    entries.push_back({word.get(), c, CPdfiumRect()});
  }
  // Nothing to mirror: the word order stays as it is, and the next line may still pass over
  // leading words.
  if (entries.empty()) {
    *lead = true;
    return;
  }
  // Passed-over words have no entry, so their boxes stay put, yet they take part in the reversal
  // of the word list.
  MirrorLineWords(line, &entries, left, right);
  *lead = false;
}
