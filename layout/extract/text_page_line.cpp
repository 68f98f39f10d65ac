/*
 * Collects words into a line and turns them into its final text layout. AddWord chains the words
 * it takes over and grows the box; Coalesce then walks that chain once, marking spaces where gaps
 * are wide and merging neighbours that belong together, and derives the edges and columns from the
 * result. Words therefore have to be added in reading order and before Coalesce.
 */
#include "layout/extract/text_page_line.h"

#include <algorithm>
#include <cmath>

#include "layout/extract/text_char_classes.h"
#include "layout/extract/text_page_word.h"
#include "platform/textutil/checked_size.h"

namespace {

// Line coalescing: the space threshold of lines of single characters
// (times the smallest gap, at most a share of the font size), the one of
// other lines, and the font size difference of merged words.
constexpr double kWideCharSpacingFactor = 1.3;
constexpr double kMaxWideCharSpacing = 0.4;
constexpr double kMaxCharSpacing = 0.03;
constexpr double kMaxWordFontSizeDelta = 0.05;

// Whether a word of one character can be a letter of a word spaced out
// letter by letter: not ASCII punctuation or symbols, arrows or
// mathematical operators, which stand a word space from their operands.
bool IsSpacedLetter(const CTextPageWord& word) {
  // Longer and empty words pass, as Coalesce checks the length itself.
  if (word.Length() != 1) return true;
  const uint32_t c = word.values[0];
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return !((c >= 0x2190 && c <= 0x23FF) || (c >= 0x27C0 && c <= 0x27FF) || (c >= 0x2980 && c <= 0x2AFF));
}

}  // namespace

CTextPageLine::CTextPageLine(CTextPageBlock* owner, int32_t rotation, double baseline)
    : block(owner), rot(rotation), base(baseline) {}

CTextPageLine::~CTextPageLine() {
  while (words) {
    CTextPageWord* next = words->next;
    delete words;
    words = next;
  }
}

void CTextPageLine::AddWord(CTextPageWord* word) {
  if (!word) return;
  word->next = nullptr;
  if (lastWord) {
    lastWord->next = word;
    xMin = std::min(xMin, word->xMin);
    yMin = std::min(yMin, word->yMin);
    xMax = std::max(xMax, word->xMax);
    yMax = std::max(yMax, word->yMax);
  } else {
    words = word;
    xMin = word->xMin;
    xMax = word->xMax;
    yMin = word->yMin;
    yMax = word->yMax;
  }
  lastWord = word;
  sequenceNumbers.push_back(word->sequenceNumber);
}

// An empty line counts as rotation 0, so PrimaryStart and SortsBefore work without words.
int CTextPageLine::EffectiveRotation() const { return words ? words->EffectiveRotation() : 0; }

double CTextPageLine::PrimaryStart() const {
  switch (EffectiveRotation()) {
    case 0: return xMin;
    case 1: return yMin;
    case 2: return xMax;
    default: return yMax;
  }
}

// Orders by baseline first, descending for rotations 1 and 2, and then by start along the reading
// direction.
bool CTextPageLine::SortsBefore(const CTextPageLine& other) const {
  if (base != other.base) {
    const bool descending = rot == 1 || rot == 2;
    return descending ? base > other.base : base < other.base;
  }
  const int e = EffectiveRotation();
  const double a = PrimaryStart();
  const double b = other.PrimaryStart();
  return (e == 2 || e == 3) ? a > b : a < b;
}

void CTextPageLine::Coalesce() {
  if (!words) return;
  const double fontSize = words->fontSize;
  if (words->next) {
    double minSpace = 0;
    if (words->Length() <= 1 && words->next->Length() <= 1 && IsSpacedLetter(*words) &&
        IsSpacedLetter(*words->next)) {
      // Finds the smallest gap of a line made up of single letters; a longer word, a symbol or a
      // gap of zero or less ends the search and leaves the normal threshold.
      minSpace = words->PrimaryDelta(*words->next);
      for (CTextPageWord* w0 = words->next; w0->next && minSpace > 0; w0 = w0->next) {
        CTextPageWord* w1 = w0->next;
        if (w1->Length() > 1 || !IsSpacedLetter(*w1)) minSpace = 0;
        minSpace = std::min(minSpace, w0->PrimaryDelta(*w1));
      }
    }
    double space = kMaxCharSpacing * fontSize;
    // With size 10 and a smallest gap of 2, the threshold is min(2.6, 4) = 2.6: a gap of 2.5 stays
    // inside the word and one of 3 is a space. Other lines use 0.3.
    if (minSpace > 0) space = std::min(kWideCharSpacingFactor * minSpace, kMaxWideCharSpacing * fontSize);

    CTextPageWord* w0 = words;
    CTextPageWord* w1 = words->next;
    while (w1) {
      if (w0->PrimaryDelta(*w1) >= space) {
        w0->spaceAfter = true;
        w0 = w1;
        w1 = w1->next;
      } else if (!w0->spaceFollows && w0->font == w1->font && std::fabs(w0->fontSize - w1->fontSize) < kMaxWordFontSizeDelta * fontSize &&
                 SameTextColour(w0->colour, w1->colour) && w1->charPos == w0->charPos + w0->charLen &&
                 IsTextWithoutBreaks(w0->text) && IsTextWithoutBreaks(w1->text)) {
        w0->Merge(*w1);
        // `w0` stays put after a merge, so it can absorb several words in a row. Its links and
        // lastWord are repaired before `w1` is freed.
        w0->next = w1->next;
        if (lastWord == w1) lastWord = w0;
        delete w1;
        w1 = w0->next;
      } else {
        w0 = w1;
        w1 = w1->next;
      }
    }
  }

  size_t positions = 0;
  for (CTextPageWord* w = words; w; w = w->next) {
    positions = textutil::CheckedAdd(positions, w->values.Size() + (w->spaceAfter ? 1 : 0));
  }
  // One more edge than positions, for the line's end.
  const size_t count = textutil::CheckedAdd(positions, 1);
  edges.assign(count, 0.0);
  columns.resize(count);
  size_t i = 0;
  for (CTextPageWord* w = words; w; w = w->next) {
    for (size_t j = 0; j < w->values.Size(); ++j) edges[i++] = w->edges[j];
    // Writes the word's end edge. After a space it stays as the space's start; otherwise the next
    // word's first edge overwrites it. "ab", a space and "c" give 4 positions and 5 edges.
    edges[i] = w->edges.IsEmpty() ? 0.0 : w->edges[w->edges.Size() - 1];
    if (w->spaceAfter) ++i;
  }
  for (size_t k = 0; k < count; ++k) columns[k] = static_cast<int32_t>(k);
  length = static_cast<int32_t>(positions);
}
