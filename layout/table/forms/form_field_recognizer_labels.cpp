// Form-field recognition's finishing judgements: rows of boxes merged into
// combs, the labels of text fields (and signature fields recognised by
// them), the labels of check boxes and radio buttons, and the radio-button
// groups.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "layout/extract/safe_sort.h"
#include "layout/table/forms/form_field_recognizer.h"

namespace {

// Finishes the list of recognised fields. Runs of alike, evenly spaced boxes are folded into one
// comb, text fields without a label look for one to their left and then above, boxes look to their
// right, and radio buttons get shared group names by grid cell, column or row. The label searches
// read the text lines, so those must be built beforehand, and records dropped by merging stay in
// their lists and are passed over by the later steps. Page y grows upward throughout.
constexpr float kEdge = 3.0f;
constexpr wchar_t kLabelTrailers[] = L" _.:\t\uFF1A";

float Width(const CPdfiumRect& r) { return r.right - r.left; }

// Tells where an earlier phrase ends inside a label. The plain hyphen, apostrophe and parentheses
// are not in the set, so they do not cut a label.
bool IsLabelPunctuation(wchar_t c) {
  const uint32_t u = static_cast<uint32_t>(c);
  if (u >= 0x01 && u <= 0x04) return true;
  switch (u) {
    case 0x21: case 0x2C: case 0x2E: case 0x3A: case 0x3B: case 0x3F: case 0x5B: case 0x7B: case 0x7D:
    case 0x96: case 0xB4: case 0xB8:
    case 0x2010: case 0x2011: case 0x2012: case 0x201A: case 0x201B: case 0x201E: case 0x201F:
    case 0x203C: case 0x203D: case 0x203E: case 0x2044:
    case 0x3002: case 0x3003: case 0x3005: case 0x301D: case 0x301E: case 0x301F:
    case 0xFE63:
    case 0xFF01: case 0xFF02: case 0xFF07: case 0xFF0C: case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF3B:
    case 0xFF3D: case 0xFF40: case 0xFF5B: case 0xFF5C: case 0xFF5D: case 0xFF9E: case 0xFF9F:
      return true;
    default:
      break;
  }
  return (u >= 0x80 && u <= 0x94) || (u >= 0x2032 && u <= 0x2037) || (u >= 0x3016 && u <= 0x301B) ||
         (u >= 0xFE50 && u <= 0xFE5E) || (u >= 0xFF61 && u <= 0xFF65);
}

CPdfiumPoint Centre(const CRecognizedField& f) {
  return {(f.rect.left + f.rect.right) / 2.0f, (f.rect.bottom + f.rect.top) / 2.0f};
}

// Advances the counter on each call, which keeps names apart within a page: page 3 with the
// counter at 1 gives Group_P3_1 and leaves 2.
CPdfiumWideString GroupName(uint32_t pageNumber, uint32_t* counter) {
  CPdfiumWideString name(L"Group_P");
  name += std::to_wstring(static_cast<int32_t>(pageNumber)).c_str();
  name += L'_';
  name += std::to_wstring(static_cast<int32_t>((*counter)++)).c_str();
  return name;
}

}  // namespace

// Decides whether r continues the run that ends in p. The gap is held against the run's first gap
// and the width against its running mean, so small differences cannot add up along the row. With a
// first gap of 2, a gap of 4 is accepted and one of 5 is not. A label of its own on r, unlike p's,
// ends the run.
bool IsCombNeighbour(const CRecognizedField& p, const CRecognizedField& r, float gap0, float avgW) {
  if (p.CombBits() || r.CombBits()) return false;
  if (!(gap0 >= 0.0f && gap0 < 10.0f)) return false;
  const float w = Width(r.rect);
  if (!(w < 30.0f) || avgW - 4.0f > w || w > avgW + 4.0f) return false;
  const float g = r.rect.left - p.rect.right;
  if (g - 2.0f > gap0 || gap0 > g + 2.0f) return false;
  if (!(std::fabs(r.rect.top - p.rect.top) <= 3.0f) || !(std::fabs(r.rect.bottom - p.rect.bottom) <= 3.0f)) {
    return false;
  }
  return r.label.IsEmpty() || r.label == p.label;
}

// Keeps only the last phrase of the text: "Part 1. Name:" loses its colon, is then cut after the
// full stop, and ends as "Name". The result may be empty, which sends the caller on to its next
// search.
void CleanFieldLabel(CRecognizedField& record) {
  CPdfiumWideString& label = record.label;
  if (label.IsEmpty()) return;
  label.TrimRight(kLabelTrailers);
  // The scan starts at the last character but one, so a closing mark, as in "Married?", does not
  // wipe out the whole label.
  for (size_t i = label.GetLength() >= 2 ? label.GetLength() - 1 : 0; i-- > 0;) {
    if (IsLabelPunctuation(label[i])) {
      label.Delete(0, i + 1);
      break;
    }
  }
  label.TrimLeft(L" ");
}

// Compares each live record with the one before it, so the list must already run left to right
// along a row. Returns the number of combs made.
int32_t CFormFieldRecognizer::MergeCombRuns(FieldList& list) {
  std::vector<CRecognizedField*> live;
  for (CRecognizedField& f : list) {
    if (!f.IsDiscarded()) live.push_back(&f);
  }
  if (live.size() < 2) return 0;
  int32_t runs = 0;
  size_t start = 0;
  uint32_t n = 1;
  bool fresh = true;
  float avgW = 0.0f;
  float gap0 = 0.0f;
  // Closes the run [start, end) of `n` records.
  auto close = [&](size_t end) {
    CRecognizedField& s = *live[start];
    // The comb value is cells less one, so five merged boxes store 4.
    const uint32_t cells = std::min<uint32_t>(n - 1, 0xFF);
    s.flags = (s.flags & ~static_cast<uint32_t>(kFieldCombMask)) | (cells << kFieldCombShift);
    s.rect.right = live[end - 1]->rect.right;
    // Merged check boxes stop being check boxes: the row becomes one text field.
    if (s.Kind() != kFieldText) s.SetKind(kFieldText);
    // Absorbed records are cleared but not erased, which keeps the pointers in the live vector
    // valid.
    for (size_t k = start + 1; k < end; ++k) live[k]->flags = 0;
    ++runs;
  };
  for (size_t i = 1; i < live.size(); ++i) {
    const CRecognizedField& prev = *live[i - 1];
    const CRecognizedField& r = *live[i];
    if (fresh) {
      avgW = (Width(prev.rect) + Width(r.rect)) / 2.0f;
      gap0 = r.rect.left - prev.rect.right;
      fresh = false;
    }
    if (IsCombNeighbour(prev, r, gap0, avgW)) {
      avgW = (Width(r.rect) + avgW * static_cast<float>(n)) / static_cast<float>(n + 1);
      ++n;
    } else {
      fresh = true;
      // Closing reads start and n, so it has to happen before both are reset for the next run.
      if (n >= 2) close(i);
      start = i;
      n = 1;
    }
  }
  if (n >= 2) close(live.size());
  return runs;
}

// Also guards the index, since the line search returns the line count when nothing lies high
// enough. For a field from 100 to 112, a line from 101 to 111 is usable; one from 108 to 118 is
// not, as it starts above the centre at 106 and rises beyond 115.
bool CFormFieldRecognizer::IsUsableLabelLine(int32_t k, const CPdfiumRect& f) const {
  if (k < 0 || static_cast<size_t>(k) >= lines.size()) return false;
  const CTextSegmentLine& line = lines[static_cast<size_t>(k)];
  return (f.bottom + f.top) / 2.0f > line.bottom || line.top <= f.top + kEdge;
}

// The range is closed: the segment at `to` is appended too. It must be reachable from `from` and
// must not be the list's end.
void CFormFieldRecognizer::AppendSegmentsText(std::list<CTextSegment>::const_iterator from,
                                              std::list<CTextSegment>::const_iterator to,
                                              CPdfiumWideString* text) const {
  for (auto s = from;; ++s) {
    AppendText(*s, s->First(), s->Last(), text);
    if (s == to) break;
  }
}

void CFormFieldRecognizer::FindTextFieldLabels() {
  for (CRecognizedField& t : textFields) {
    // A label already taken from a grid cell is kept, and such a field skips the signature test as
    // well.
    if (t.IsDiscarded() || !t.label.IsEmpty()) continue;
    // On the left, on the field's own line.
    int32_t k = FindLineAtOrAbove(t.rect.bottom);
    if (IsUsableLabelLine(k, t.rect)) {
      const CTextSegmentLine& line = lines[static_cast<size_t>(k)];
      auto groupStart = line.first;
      auto candidate = segments.end();
      auto prev = line.first;
      // Tracks the start of the current group, broken by gaps over 16, and its last segment ending
      // less than 36 from the field. For a field at 200 and segments 20-60, 90-130 and 134-190,
      // the gap of 30 starts a new group at 90, and the label is the last two segments.
      for (auto s = line.first; s != line.end; prev = s, ++s) {
        if (s->rect.right > t.rect.left + kEdge) break;
        const auto c = t.rect.left - s->rect.right < 36.0f ? s : candidate;
        if (s->rect.left - prev->rect.right > 16.0f) {
          groupStart = s;
          candidate = c == s ? s : segments.end();
        } else {
          candidate = c;
        }
      }
      if (candidate != segments.end()) {
        AppendSegmentsText(groupStart, candidate, &t.label);
        CleanFieldLabel(t);
      }
    }
    // Above the field, starting at its left edge.
    if (t.label.IsEmpty()) {
      k = FindLineAtOrAbove(t.rect.top);
      if (k >= 0 && static_cast<size_t>(k) < lines.size() && lines[static_cast<size_t>(k)].bottom - t.rect.top < 14.0f) {
        const CTextSegmentLine& line = lines[static_cast<size_t>(k)];
        auto start = segments.end();
        auto end = segments.end();
        auto prev = line.first;
        for (auto s = line.first; s != line.end; prev = s, ++s) {
          // Past the field's left edge a segment can only extend a label already begun. For a
          // field at 100, a segment 98-140 begins it, 145-180 joins, and one starting at 220 ends
          // the walk.
          if (s->rect.left > t.rect.left + 6.0f) {
            if (start == segments.end() || s->rect.left - prev->rect.right > 16.0f) break;
            end = s;
          } else if (s->rect.left < t.rect.left - 6.0f) {
            // Left of the field: not part of its label.
          } else if (prev == line.first || s->rect.left - prev->rect.right > 16.0f) {
            start = end = s;
          }
        }
        if (end != segments.end()) {
          AppendSegmentsText(start, end, &t.label);
          CleanFieldLabel(t);
        }
      }
    }
    // The word searched for has nine letters, so shorter labels need no lower-case copy.
    if (t.label.GetLength() >= 9) {
      CPdfiumWideString lower = t.label;
      lower.MakeLower();
      if (lower.Contains(L"signature")) t.SetKind(kFieldSignature);
    }
  }
  // This starting rectangle overlaps no box by a positive height, so the first box visited has no
  // neighbour to limit its label. The same rectangle then carries over from the check boxes to the
  // radio buttons.
  CPdfiumRect context = CPdfiumRect::FromLRBT(99999.0f, 99999.0f, -100.0f, -100.0f);
  FindBoxLabels(checkBoxes, &context);
  FindBoxLabels(radioButtons, &context);
}

// Walks backward so that the box visited before, held in the context, is the one that follows in
// the list. A box that already has a label still becomes the context for the next.
void CFormFieldRecognizer::FindBoxLabels(FieldList& list, CPdfiumRect* context) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    CRecognizedField& b = *it;
    if (b.IsDiscarded()) continue;
    const int32_t k = FindLineAtOrAbove(b.rect.bottom);
    if (b.label.IsEmpty() && IsUsableLabelLine(k, b.rect)) {
      const CTextSegmentLine& line = lines[static_cast<size_t>(k)];
      // Wider boxes allow wider gaps: a box 10 wide accepts up to 20, one 5 wide gets the minimum
      // of 12.
      const float maxGap = std::max(12.0f, 2.0f * Width(b.rect));
      auto s = std::find_if(line.first, line.end,
                            [&](const CTextSegment& seg) { return !(seg.rect.left < b.rect.left - kEdge); });
      if (s != line.end && s->rect.left - b.rect.right < maxGap) {
        auto from = s;
        if (s->flags & kSegmentBoxGlyph) {
          // Leave out the glyph at the segment's start.
          if (!(s->flags & kSegmentSingleItem)) AppendText(*s, s->First() + 1, s->Last(), &b.label);
          ++from;
        }
        // More than 4 of shared height means both boxes stand on one line, and then the label must
        // stop before the other box.
        const float overlap = std::min(b.rect.top, context->top) - std::max(b.rect.bottom, context->bottom);
        auto prev = s;
        for (auto n = from; n != line.end; ++n) {
          // Another mark's glyph opens that mark's own label.
          if (n->flags & (kSegmentBoxGlyph | kSegmentCircleGlyph)) break;
          if (n->rect.left - prev->rect.right > maxGap) break;
          if (overlap > 4.0f && n->rect.right > context->left + 4.0f) break;
          AppendText(*n, n->First(), n->Last(), &b.label);
          prev = n;
        }
      }
    }
    *context = b.rect;
  }
}

// Buttons in one grid cell share a name. The others are tried as vertical stacks, and those left
// single are grouped by row. One counter serves all three stages, so their names do not collide.
void CFormFieldRecognizer::GroupRadioButtons() {
  std::multimap<int64_t, CRecognizedField*> keyed;
  for (CRecognizedField& b : radioButtons) {
    if (b.IsDiscarded()) continue;
    const CPdfiumPoint c = Centre(b);
    int64_t key = -1;
    for (const std::unique_ptr<CPageGrid>& grid : analyzer.grids) {
      if (!grid->GetOuterRect().Contains(c)) continue;
      const int32_t cell = SearchGridCellAt(*grid, c);
      // The cell index fills the low 16 bits and the grid's group the bits above: cell 5 in group
      // 2 gives 131077. Centres in no cell keep -1.
      if (cell >= 0) key = (static_cast<int64_t>(cell) & 0xFFFF) | (static_cast<int64_t>(grid->groupId) << 16);
      break;
    }
    keyed.emplace(key, &b);
  }
  uint32_t counter = 1;
  std::vector<CRecognizedField*> byColumn;
  bool any = false;
  int64_t previous = -1;
  CPdfiumWideString name;
  for (const auto& [key, b] : keyed) {
    if (key == -1) {
      byColumn.push_back(b);
      continue;
    }
    // The map is ordered by key, so equal keys are adjacent and a change of key means a new cell.
    if (!any || key != previous) name = GroupName(pageNumber, &counter);
    any = true;
    previous = key;
    b->name = name;
  }
  // Outside grid cells: stacks in columns, then rows of the rest.
  std::vector<CRecognizedField*> byRow;
  if (!byColumn.empty()) {
    // Comparing with a tolerance is not transitive: centres at 0, 2 and 4 match pairwise as
    // neighbours, yet 0 sorts before 4. The standard sorts require a strict weak ordering, hence
    // the separate sort routine.
    SafeStableSort(byColumn, [](const CRecognizedField* a, const CRecognizedField* b) {
      const CPdfiumPoint ca = Centre(*a);
      const CPdfiumPoint cb = Centre(*b);
      return ca.x < cb.x - 3.0f || (std::fabs(ca.x - cb.x) <= 3.0f && ca.y < cb.y);
    });
    size_t runStart = 0;
    // Reads runStart, so callers move it only afterwards. A run of one is no stack and is left to
    // the row stage.
    auto closeRun = [&](size_t end) {
      if (end - runStart == 1) {
        byRow.push_back(byColumn[runStart]);
        return;
      }
      const CPdfiumWideString group = GroupName(pageNumber, &counter);
      for (size_t k = runStart; k < end; ++k) byColumn[k]->name = group;
    };
    for (size_t i = 1; i < byColumn.size(); ++i) {
      const CPdfiumRect& r = byColumn[i]->rect;
      const CPdfiumRect& p = byColumn[i - 1]->rect;
      // Within a column the order is upward. After a button topping out at 110, one starting at
      // 145 stays in the stack and one at 155 begins another.
      if (r.left > p.left + 3.0f || r.bottom - p.top > 40.0f) {
        closeRun(i);
        runStart = i;
      }
    }
    closeRun(byColumn.size());
  }
  if (!byRow.empty()) {
    SafeStableSort(byRow, [](const CRecognizedField* a, const CRecognizedField* b) {
      const CPdfiumPoint ca = Centre(*a);
      const CPdfiumPoint cb = Centre(*b);
      return ca.y > cb.y + 3.0f || (std::fabs(ca.y - cb.y) <= 3.0f && ca.x < cb.x);
    });
    CPdfiumWideString group = GroupName(pageNumber, &counter);
    byRow[0]->name = group;
    for (size_t i = 1; i < byRow.size(); ++i) {
      // Rows run from top to bottom, so a drop of more than 3 from the previous button starts the
      // next group. A button alone in its row still gets a name.
      if (byRow[i]->rect.bottom < byRow[i - 1]->rect.bottom - 3.0f) group = GroupName(pageNumber, &counter);
      byRow[i]->name = group;
    }
  }
}
