// Word segmentation of lines: CEditLine::SplitIntoWords, JoinWords and
// SplitWordAtBreaks.

#include <algorithm>
#include <cmath>
#include <vector>

#include "pdf/model/text_object_ref.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/char_classes.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/char_measures.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/line_field_commands.h"
#include "textedit/layout/engine/run_edits.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {

namespace {

// Stands for the absence of a character; it lies above the Unicode range, so no code point can
// equal it.
constexpr uint32_t kNoChar = 0xFFFFFFFFu;

// One collected character: the first code unit of its text, the index of its entry in the line,
// and its index among the object's real characters, with kerning numbers not counted.
struct CharRecord {
  uint32_t unicode = 0;
  uint32_t entry = 0;
  int32_t index = 0;
};

// The gap before a character and its class: -1 while it waits for clustering, 0 for no break, 1 or
// more for a break with a space item.
struct GapRecord {
  float gap = 0.0f;
  int32_t cls = 0;
};

// Without a font the code itself is returned, and a code the font maps to nothing gives 0. Of a
// longer text such as a ligature's only the first unit counts.
uint32_t UnicodeOf(CPdfiumFont* font, uint32_t code) {
  if (!font) return code;
  const CPdfiumWideString text = font->UnicodeFromCharCode(code);
  return text.IsEmpty() ? 0 : static_cast<uint32_t>(text[0]);
}

// Sorts the candidate indices by gap, ascending, and numbers their
// clusters: every candidate breaks when the line has small gaps; else
// the lowest cluster is the letter spacing.
void ClusterCandidates(std::vector<GapRecord>* gaps, int32_t smallGaps) {
  std::vector<size_t> order;
  for (size_t i = 0; i < gaps->size(); ++i) {
    if ((*gaps)[i].cls == -1) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return (*gaps)[a].gap < (*gaps)[b].gap; });
  // Starting at 1 makes even the lowest cluster a break. With no small gaps the lowest cluster
  // gets 0, so an evenly letter-spaced line stays one word.
  int32_t cluster = smallGaps > 0 ? 1 : 0;
  size_t i = 0;
  const size_t count = order.size();
  while (i < count) {
    // A cluster starts as all remaining gaps and sheds those at or above mean plus three
    // deviations until nothing changes. Gaps 1, 1, 1, 5 have mean 2 and a deviation capped at 0.2,
    // so 5 drops out at the limit 2.6; the three ones form the cluster and 5 starts the next.
    size_t j = count;
    for (;;) {
      double sum = 0, squares = 0;
      for (size_t k = i; k < j; ++k) sum += (*gaps)[order[k]].gap;
      const double mean = sum / static_cast<double>(j - i);
      for (size_t k = i; k < j; ++k) squares += ((*gaps)[order[k]].gap - mean) * ((*gaps)[order[k]].gap - mean);
      double sd = std::sqrt(squares / static_cast<double>(j - i));
      // The cap keeps one wide gap from inflating the limit that should exclude it; the floor
      // keeps equal gaps together when their deviation is 0.
      sd = std::max(std::min(sd, 0.1 * mean), 0.0001);
      const double limit = mean + 3 * sd;
      const size_t before = j;
      while (j > i + 1 && (*gaps)[order[j - 1]].gap >= limit) --j;
      if (j == before) break;
    }
    for (size_t k = i; k < j; ++k) (*gaps)[order[k]].cls = cluster;
    i = j;
    ++cluster;
  }
}

// The Unicode code units at the ends of a character's text.
uint32_t LastUnit(const CPdfiumWideString& text) { return text.IsEmpty() ? 0 : static_cast<uint32_t>(text.Back()); }
uint32_t FirstUnit(const CPdfiumWideString& text) { return text.IsEmpty() ? 0 : static_cast<uint32_t>(text.Front()); }

// Also true when exactly one side is missing.
bool BreaksBetween(uint32_t a, uint32_t b) { return ((a == kNoChar) != (b == kNoChar)) || IsWordBreakBetween(a, b); }

}  // namespace

void CEditLine::SplitIntoWords() {
  // The first pass fills these two lists, with gaps[n - 1] lying between chars[n - 1] and
  // chars[n]; the second pass builds the items from them.
  std::vector<CharRecord> chars;
  std::vector<GapRecord> gaps;
  CPdfiumPoint p0;
  float previousAdvance = 0.0f, previousDistance = 0.0f, threshold = 0.0f;
  int32_t smallGaps = 0;
  for (size_t k = 0; k < entries.size(); ++k) {
    const CPdfiumTextObject* text = EntryTextObject(entries[k]);
    if (!text) continue;
    CPdfiumFont* font = text->GetFont();
    const auto& codes = text->GetCharCodes();
    // The last character that is not a space ends the collection.
    int limitItem = static_cast<int>(codes.size()) - 1;
    // Trailing spaces of an object are left out, as the gap to the next character covers them. An
    // object of nothing but spaces keeps its full range.
    for (int i = static_cast<int>(codes.size()) - 1; i >= 0; --i) {
      if (codes[static_cast<size_t>(i)] == CPdfiumTextObject::kCharKerning) continue;
      if (UnicodeOf(font, codes[static_cast<size_t>(i)]) != 0x20) {
        limitItem = i;
        break;
      }
    }
    const float space = MeasureSpaceWidth(text);
    const CPdfiumMatrix m = text->GetTextMatrix();
    CTextObjectRef ref(entries[k].object);
    int32_t charIndex = 0;
    for (size_t i = 0; i < codes.size() && static_cast<int>(i) <= limitItem; ++i) {
      if (codes[i] == CPdfiumTextObject::kCharKerning) continue;
      const TextCharItem item = text->GetItemInfo(i);
      const CPdfiumPoint p = ref.GetItemOriginOnPage(static_cast<int>(i), m);
      if (chars.empty()) p0 = p;
      const uint32_t u = UnicodeOf(font, item.code);
      const float advance = MeasureCharAdvance(item, text, m);
      // Distances from the line's first character work for text at any angle. Origins at 20 and 30
      // with a previous advance of 7 leave a gap of 3.
      const float d = std::hypot(p.x - p0.x, p.y - p0.y);
      if (!chars.empty()) {
        const float gap = std::fabs(d - previousDistance) - previousAdvance;
        GapRecord record{gap, 0};
        if (gap >= threshold) {
          // After a space character a gap narrower than a space is no candidate for a further
          // break.
          record.cls = (gap >= space || chars.back().unicode != 0x20) ? -1 : 0;
        } else if (gap > -0.1f * previousAdvance) {
          ++smallGaps;
        }
        gaps.push_back(record);
      }
      // Set after the first character, so the gap leading into an object is still judged by the
      // threshold of the object before it.
      if (charIndex == 0) threshold = 0.25f * space;
      previousAdvance = advance;
      previousDistance = d;
      chars.push_back({u, static_cast<uint32_t>(k), charIndex});
      ++charIndex;
    }
  }
  ClusterCandidates(&gaps, smallGaps);

  auto startWord = [&](const CharRecord& c, CTextRunSegment* segment) {
    *segment = StartSegment(entries[c.entry], c.index);
  };
  if (!chars.empty()) {
    auto word = std::make_unique<CTextRun>();
    CTextRunSegment segment;
    startWord(chars[0], &segment);
    for (size_t n = 1; n < chars.size(); ++n) {
      const GapRecord& gap = gaps[n - 1];
      const bool withSpace = gap.cls >= 1;
      const bool plain = !withSpace && BreaksBetween(chars[n - 1].unicode, chars[n].unicode);
      if (withSpace || plain) {
        word->AppendSegment(segment);
        // Read before the word is moved into the list, because the pointer is empty afterwards.
        const CPdfiumPoint end = word->GetEndPoint();
        items.push_back(std::move(word));
        if (withSpace) {
          auto spaceItem = std::make_unique<CTextRun>();
          spaceItem->width = gap.gap;
          spaceItem->startPoint = end;
          items.push_back(std::move(spaceItem));
        }
        word = std::make_unique<CTextRun>();
        startWord(chars[n], &segment);
      } else if (chars[n].entry != chars[n - 1].entry ||
                 !ExtendSegment(&segment, entries[chars[n].entry], chars[n].index)) {
        // The word goes on in a new segment, since a segment cannot cross into another text
        // object.
        word->AppendSegment(segment);
        startWord(chars[n], &segment);
      }
    }
    word->AppendSegment(segment);
    const bool ends = word->GetCharCount() > 0 && !word->IsBlank();
    CTextRun* last = word.get();
    items.push_back(std::move(word));
    if (ends) {
      auto spaceItem = std::make_unique<CTextRun>();
      spaceItem->width = MeasureSpaceWidth(last->Segments().back().entry.object);
      spaceItem->startPoint = last->GetEndPoint();
      items.push_back(std::move(spaceItem));
    }
  }
  entries.clear();
}

bool CEditLine::JoinWords(int32_t i, CUndoGroup* group, bool keepFirst) {
  if (i < 0 || static_cast<size_t>(i) + 1 >= items.size() || !items[static_cast<size_t>(i)] ||
      !items[static_cast<size_t>(i) + 1]) {
    return false;
  }
  CTextRun* a = items[static_cast<size_t>(i)].get();
  CTextRun* b = items[static_cast<size_t>(i) + 1].get();
  if (a->IsWord() || b->IsWord()) {
    // A word next to an item without characters is not joined, so a space item keeps separating
    // words.
    if (a->GetCharCount() == 0 || b->GetCharCount() == 0) return false;
    const CTextRunSegment& last = a->Segments().back();
    const CTextRunSegment& first = b->Segments().front();
    const uint32_t left = LastUnit(GetCharTextAt(last.entry.object, last.LastIndex(), nullptr));
    const uint32_t right = FirstUnit(GetCharTextAt(first.entry.object, first.first, nullptr));
    if (IsWordBreakBetween(left, right)) return false;
    MergeWordRuns(this, group, i, i + 1, keepFirst);
    return true;
  }
  auto model = ModelReferenceOf(this);
  CTextRun* survivor = keepFirst ? a : b;
  const int32_t removed = keepFirst ? i + 1 : i;
  // When the second space item survives it must take over the first one's start point. The widths
  // add up, so 3 and 4 become 7, and the removal comes last because both items are read before it.
  if (!keepFirst) RecordCommand(group, std::make_unique<CSwapPointFieldCommand>(model, b, a->startPoint));
  RecordCommand(group, std::make_unique<CSetItemWidthCommand>(model, survivor, a->width + b->width));
  RecordCommand(group, std::make_unique<CRemoveItemCommand>(model, this, static_cast<uint32_t>(removed)));
  return true;
}

void CEditLine::SplitWordAtBreaks(CUndoGroup* group, int32_t i) {
  if (!group || i < 0 || static_cast<size_t>(i) >= items.size() || !paragraph || !paragraph->block ||
      !paragraph->block->owner || !items[static_cast<size_t>(i)]) {
    return;
  }
  // Texts are collected before the first split, since splitting changes the segments being read.
  std::vector<CPdfiumWideString> texts;
  for (const CTextRunSegment& s : items[static_cast<size_t>(i)]->Segments()) {
    const int32_t lastIndex = s.LastIndex();
    for (int32_t c = s.first; c <= lastIndex; ++c) texts.push_back(GetCharTextAt(s.entry.object, c, nullptr));
  }
  // Going backwards keeps item i as the shrinking head, so the remaining character indices stay
  // valid.
  for (size_t n = texts.size(); n-- > 1;) {
    if (BreaksBetween(LastUnit(texts[n - 1]), FirstUnit(texts[n]))) {
      SplitWordAt(this, group, i, static_cast<int32_t>(n));
    }
  }
}

}  // namespace textedit
