// Form-field recognition: text fields standing on free horizontal rulings
// (combs where evenly spaced ticks rise from them) and on underscore runs.

#include <algorithm>
#include <cmath>
#include <vector>

#include "layout/table/forms/form_field_recognizer.h"

namespace {

// Makes text fields on rulings that no grid owns and on underscore runs. Ticks rising from a
// ruling split it into stretches, and evenly spaced ones make a comb. The height comes from the
// text above, at most 20, and is cut short by the next line overhead. Both paths measure against
// the text lines, which must be built first, and need their rulings or runs ordered from the
// bottom up.
constexpr float kEdge = 3.0f;

CRulingLine Stretch(float x1, float x2, float y) {
  CRulingLine line;
  line.id = -1;
  line.start = x1;
  line.end = x2;
  line.position = y;
  return line;
}

// An index beyond the owner list counts as free, so the list may be shorter than the rulings or
// empty.
bool IsFree(const std::vector<int32_t>& owners, size_t index) { return index >= owners.size() || owners[index] < 0; }

}  // namespace

void CFormFieldRecognizer::AddRulingFields() {
  const CRulingList& horizontal = analyzer.horizontalRulings;
  const CRulingList& vertical = analyzer.verticalRulings;
  std::vector<float> rising;
  for (size_t i = 0; i < horizontal.size(); ++i) {
    if (!IsFree(analyzer.horizontalOwner, i)) continue;
    const CRulingLine& h = horizontal[i];
    rising.assign(1, h.start);
    bool hanging = false;
    // The vertical list is ordered by position (rulings near one another
    // across by start), so the search starts a little before the first
    // position that can count.
    const float from = h.start - kEdge - 5.0f;
    for (size_t v = vertical.PartitionPoint([&](const CRulingLine& r) { return r.position < from; });
         v < vertical.size(); ++v) {
      if (!IsFree(analyzer.verticalOwner, v)) continue;
      const CRulingLine& t = vertical[v];
      if (h.start - kEdge > t.position) continue;
      if (t.position > h.end + kEdge) break;
      if (!(t.start < h.position + 2.0f)) continue;
      if (t.end > h.position + 2.0f) rising.push_back(t.position);
      else if (t.end > h.position - 2.0f) hanging = true;
    }
    // Verticals that end at the ruling from below, with none rising, mark it as an upper edge and
    // not a line to write on.
    if (hanging && rising.size() == 1) continue;
    // With both ends in the list there are at least two positions, so the first gap can be read
    // unchecked.
    rising.push_back(h.end);
    // A tick may lie up to 3 left of the ruling's start, hence the ordering of the two.
    float x1 = std::min(rising[0], rising[1]);
    float x2 = std::max(rising[0], rising[1]);
    float gap0 = std::fabs(rising[1] - rising[0]);
    float prev = rising[1];
    uint32_t count = 0;
    for (size_t k = 2; k < rising.size(); ++k) {
      const float g = rising[k] - prev;
      // For a ruling from 100 to 200 with ticks at 120, 140 and 160, the gaps of 20 give a comb
      // from 100 to 160 with count 2, meaning three cells. The last gap of 40 does not fit and
      // becomes a plain stretch of its own.
      if (g > 5.0f && g < 30.0f && !(g - 3.0f > gap0) && !(gap0 > g + 3.0f)) {
        ++count;
        x2 = rising[k];
      } else {
        // A tick right at the start gives a first stretch of almost no width, which the width test
        // in the callee turns away.
        AddFieldAboveRuling(Stretch(x1, x2, h.position), static_cast<int32_t>(i), count);
        x1 = rising[k - 1];
        x2 = rising[k];
        count = 0;
        gap0 = g;
      }
      prev = rising[k];
    }
    AddFieldAboveRuling(Stretch(x1, x2, h.position), static_cast<int32_t>(i), count);
  }
}

// Returns whether a field was added. A comb also marks the page as form-like; a plain line does
// not.
bool CFormFieldRecognizer::AddFieldAboveRuling(const CRulingLine& x, int32_t rulingIndex, uint32_t combCount) {
  const float x1 = x.start;
  const float x2 = x.end;
  const float y = x.position;
  if (!(x2 - x1 > 16.0f)) return false;
  float h = 0.0f;
  const int32_t n = MeasureTextAbove(x, &h, nullptr);
  const uint32_t comb = std::min<uint32_t>(combCount, 0xFF) << kFieldCombShift;
  CRecognizedField field;
  if (n > 0 && h <= 10.0f) {
    // Text stands on the line: only a comb whose text stands above it.
    if (combCount < 1 || !(h > 7.0f)) return false;
    field.flags = kFieldText | comb;
    field.rect = CPdfiumRect::FromLRBT(x1, x2, y, y + h);
    AddField(field);
    formLike = true;
    return true;
  }
  const float height = n > 0 ? std::min(h, 20.0f) : 20.0f;
  float top = y + height;
  const CRulingList& horizontal = analyzer.horizontalRulings;
  // Rulings are ordered upward, so the search begins after this one and can stop early. With the
  // line at 100 and another at 115 the top becomes 114; with one at 106 only 5 remains and no
  // field is made.
  for (size_t j = static_cast<size_t>(rulingIndex) + 1; j < horizontal.size(); ++j) {
    if (!IsFree(analyzer.horizontalOwner, j)) continue;
    const CRulingLine& above = horizontal[j];
    if (above.position > top + 1.0f) break;
    if (above.end > x1 + 5.0f && above.start < x2 - 5.0f) {
      top = above.position - 1.0f;
      break;
    }
  }
  if (!(top - y > 8.0f)) return false;
  field.flags = kFieldText | (combCount >= 1 ? comb : 0u);
  field.rect = CPdfiumRect::FromLRBT(x1, x2, y, top);
  AddField(field);
  if (combCount >= 1) formLike = true;
  return true;
}

// Follows the ruling rules with looser limits: text must stand more than 5 above, and 8 by 7 is
// the size to exceed. For a run at 300 with text 12 above and another run at 310 overlapping it,
// the field ends at 309. Returns the number of fields passed on.
uint32_t CFormFieldRecognizer::AddUnderscoreFields() {
  uint32_t added = 0;
  for (auto u = underscoreRuns.begin(); u != underscoreRuns.end(); ++u) {
    float h = 0.0f;
    const int32_t n = MeasureTextAbove(*u, &h, nullptr);
    if (n > 0 && h <= 5.0f) continue;
    const float height = n > 0 ? std::min(h, 20.0f) : 20.0f;
    float top = u->position + height;
    for (auto r = std::next(u); r != underscoreRuns.end(); ++r) {
      if (r->position > u->position + height + 1.0f) break;
      if (r->start < u->end - 5.0f && r->end > u->start + 5.0f) {
        top = r->position - 1.0f;
        break;
      }
    }
    if (u->end - u->start > 8.0f && top - u->position > 7.0f) {
      CRecognizedField field;
      field.flags = kFieldText;
      field.rect = CPdfiumRect::FromLRBT(u->start, u->end, u->position, top);
      AddField(field);
      ++added;
    }
  }
  return added;
}
