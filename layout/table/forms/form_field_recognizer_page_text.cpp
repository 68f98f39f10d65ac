// Form-field recognition: the page's text walk (glyph marks, underscore
// runs, segments), the text lines over the segments and the text queries.

#include <algorithm>
#include <cmath>

#include "layout/table/forms/form_field_recognizer.h"
#include "layout/table/forms/limits.h"
#include "layout/table/forms/text_object_scanner.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace {

// Reads the page's text into ordered lists and answers geometric questions about them. The walk
// goes through the page objects and nested forms, adds fields for glyph marks, and inserts
// segments and underscore runs in order from the bottom up and left to right. Grouping the
// segments into lines comes after the whole walk and before any query, because the queries search
// the lines by bisection and lines hold iterators into the segment list.
constexpr float kEdge = 3.0f;
constexpr wchar_t kWhitespace[] = L"\t\n\v\f\r ";

float Height(const CPdfiumRect& r) { return r.top - r.bottom; }

}  // namespace

// Returns -1 for a null or unparsed list and 0 otherwise, also when the list is passed over. The
// results of nested calls are not looked at, so an unreadable form does not stop the rest of the
// page.
int32_t CFormFieldRecognizer::CollectPageText(CPdfiumPageObjects* content, const CPdfiumMatrix& parent) {
  // Testing the depth first means a list refused as too deep is not marked as read and may still
  // be read from a shallower place.
  if (!content || !content->IsParsed()) return -1;
  // Each content list is read once, and forms only so deep.
  if (walkDepth_ > form_limits::kMaxFormDepth || !walked_.insert(content).second) return 0;
  for (PdfiumObjectPosition pos = content->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) continue;
    if (CPdfiumTextObject* text = object->AsText()) {
      CTextObjectScanner scanner(text, &parent, analyzer.tolerances);
      scanner.Scan();
      for (const auto& mark : scanner.boxGlyphs) {
        CRecognizedField field;
        field.flags = kFieldCheckBox;
        field.rect = mark.rect;
        AddField(field);
      }
      for (const auto& mark : scanner.circleGlyphs) {
        CRecognizedField field;
        field.flags = kFieldRadioButton;
        field.rect = mark.rect;
        AddField(field);
      }
      for (const CRulingLine& run : scanner.underscoreRuns) InsertUnderscoreRun(run);
      for (const CTextSegment& segment : scanner.segments) InsertSegment(segment);
    } else if (CPdfiumFormObject* form = object->AsForm()) {
      if ((flags & kGridSkipForms) || !form->GetForm()) continue;
      ++walkDepth_;
      // The form's matrix is applied before the parent's, which takes nested coordinates outward
      // level by level.
      CollectPageText(form->GetForm(), form->formMatrix * parent);
      --walkDepth_;
    }
  }
  return 0;
}

// Keeps the runs ordered by height, and by start where heights differ by at most 3. Merging and
// the search for a run above both depend on this. Runs beyond the limit are dropped.
void CFormFieldRecognizer::InsertUnderscoreRun(const CRulingLine& n) {
  if (underscoreRuns.size() >= form_limits::kMaxUnderscoreRuns) return;
  auto at = std::find_if(underscoreRuns.begin(), underscoreRuns.end(), [&](const CRulingLine& r) {
    const float d = std::fabs(r.position - n.position);
    return (d > kEdge && r.position > n.position) || (d <= kEdge && r.start > n.start);
  });
  underscoreRuns.insert(at, n);
}

void CFormFieldRecognizer::InsertSegment(const CTextSegment& n) {
  if (segments.size() >= form_limits::kMaxSegments) return;
  auto at = std::find_if(segments.begin(), segments.end(), [&](const CTextSegment& s) {
    if (s.rect.bottom > n.rect.top) return true;
    if (s.rect.top > n.rect.bottom) {
      const float o = std::min(s.rect.top, n.rect.top) - std::max(s.rect.bottom, n.rect.bottom);
      // Two segments share a line when they overlap by more than half the height of either.
      // Heights 100-110 and 104-114 overlap by 6, so their left edges decide; with an overlap of
      // only 4 the lower bottom goes first.
      if (2.0f * o > Height(s.rect) || 2.0f * o > Height(n.rect)) return s.rect.left > n.rect.left;
      return s.rect.bottom > n.rect.bottom;
    }
    return false;
  });
  segments.insert(at, n);
}

// Relies on the segments' order, so one pass is enough. Each line covers the half-open range from
// first to end, and the last line has to be closed after the loop.
void CFormFieldRecognizer::BuildTextLines() {
  lines.clear();
  if (!segments.empty()) {
    auto prev = segments.begin();
    CTextSegmentLine line{prev->rect.top, prev->rect.bottom, prev, segments.end()};
    for (auto s = std::next(segments.begin()); s != segments.end(); prev = s, ++s) {
      const float o = std::min(s->rect.top, prev->rect.top) - std::max(s->rect.bottom, prev->rect.bottom);
      // The test is against the previous segment, not the whole line, so a line may drift slowly
      // up or down while its extent grows to cover every member.
      if (s->rect.bottom <= prev->rect.top && (2.0f * o > Height(s->rect) || 2.0f * o > Height(prev->rect))) {
        line.top = std::max(line.top, s->rect.top);
        line.bottom = std::min(line.bottom, s->rect.bottom);
      } else {
        line.end = s;
        lines.push_back(line);
        line = CTextSegmentLine{s->rect.top, s->rect.bottom, s, segments.end()};
      }
    }
    line.end = segments.end();
    lines.push_back(line);
  }
  // Underscore runs that touch on one line become one.
  if (underscoreRuns.empty()) return;
  auto prev = underscoreRuns.begin();
  for (auto r = std::next(prev); r != underscoreRuns.end();) {
    // Runs 50-100 at height 200 and 102-150 at height 202 become 50-150 at 201. The earlier run
    // stays the one compared, so a chain of pieces collapses into one.
    if (std::fabs(r->position - prev->position) <= kEdge && r->start <= prev->end + kEdge) {
      prev->end = r->end;
      prev->position = (r->position + prev->position) / 2.0f;
      r = underscoreRuns.erase(r);
    } else {
      prev = r++;
    }
  }
}

// Finds the first line whose bottom is not more than 3 below y. With bottoms at 100, 120 and 140,
// y = 122 gives index 1 and y = 124 gives index 2. If no line qualifies the result is the line
// count, so callers must check it before indexing.
int32_t CFormFieldRecognizer::FindLineAtOrAbove(float y) const {
  int32_t lo = 0;
  int32_t hi = static_cast<int32_t>(lines.size()) - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (y - kEdge > lines[static_cast<size_t>(mid)].bottom) lo = mid + 1;
    else hi = mid - 1;
  }
  return lo;
}

// Returns the number of lines touched, not of segments. If nothing is hit the overlap rectangle is
// left as it was, so it has meaning only when the found list is not empty.
int32_t CFormFieldRecognizer::FindSegmentsInRect(const CPdfiumRect& q, CPdfiumRect* overlap, SegmentList* found) const {
  const int32_t count = static_cast<int32_t>(lines.size());
  int32_t lo = 0;
  int32_t hi = count - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (q.bottom > lines[static_cast<size_t>(mid)].top) lo = mid + 1;
    else hi = mid - 1;
  }
  const int32_t k = lo;
  if (k >= count) return 0;
  // Lines k up to but not including m can touch the rectangle; a line must reach more than 3 below
  // its top edge.
  int32_t m = k;
  while (m < count && q.top - kEdge > lines[static_cast<size_t>(m)].bottom) ++m;
  if (m == k) return 0;
  int32_t hits = 0;
  bool any = false;
  // Lines are stored from the bottom up, so going backward yields the text in reading order.
  for (int32_t l = m - 1; l >= k; --l) {
    const CTextSegmentLine& line = lines[static_cast<size_t>(l)];
    bool hit = false;
    for (auto s = line.first; s != line.end; ++s) {
      if (!(s->rect.right > q.left + kEdge)) continue;
      // Segments in a line run left to right, so the rest lie beyond the right edge too.
      if (!(q.right - kEdge > s->rect.left)) break;
      CPdfiumRect a = q;
      CPdfiumRect b = s->rect;
      a.Normalize();
      b.Normalize();
      a.Intersect(b);
      if (a.left >= a.right || a.bottom >= a.top) continue;
      // The first hit replaces the rectangle, so the caller's initial value does not enter the
      // union.
      if (any) overlap->Union(a);
      else *overlap = a;
      any = true;
      found->push_back(&*s);
      hit = true;
    }
    if (hit) ++hits;
  }
  return hits;
}

void CFormFieldRecognizer::GetTextInRect(const CPdfiumRect& q, const SegmentList& found, CPdfiumWideString* text) const {
  text->Clear();
  bool leading = true;
  for (const CTextSegment* s : found) {
    CPdfiumRect r = s->rect;
    r.Normalize();
    if (q.Contains(r)) {
      AppendText(*s, s->First(), s->Last(), text);
    } else {
      // Characters at the edges count by their centres, in display space
      // through the matrices of the forms the object sits in.
      const std::vector<CPdfiumRect>& boxes = CharBoxes(s->textObject, s->parent);
      const int total = static_cast<int>(boxes.size());
      int first = s->First();
      // A negative last index stands for the end of the text object; others are capped to the
      // boxes available.
      int last = s->Last() < 0 ? total - 1 : std::min(s->Last(), total - 1);
      auto centreX = [&](int i) { return (boxes[static_cast<size_t>(i)].left + boxes[static_cast<size_t>(i)].right) / 2; };
      // Only a side where the segment sticks out is clipped. A character stays if its centre lies
      // strictly inside that edge.
      if (q.left > s->rect.left) {
        while (first <= last && !(centreX(first) > q.left)) ++first;
      }
      if (s->rect.right > q.right) {
        while (last >= first && !(centreX(last) < q.right)) --last;
      }
      if (first <= last) AppendText(*s, first, last, text);
    }
    // Blanks are stripped until the first visible character arrives; later ones are kept because
    // they separate words.
    while (leading && !text->IsEmpty()) {
      text->TrimLeft(kWhitespace);
      leading = text->IsEmpty();
    }
    // Stops only after the limit has been passed, so that the cell reader's own test can recognise
    // long text.
    if (text->GetLength() > form_limits::kMaxCellText) break;
  }
  text->TrimRight(kWhitespace);
}

// Gives the number of segments over the ruling in the nearest line that has any, and the mean
// distance of their bottoms from it: bottoms 8 and 12 above give 10. The mean can be slightly
// negative, as text may dip up to 3 below.
int32_t CFormFieldRecognizer::MeasureTextAbove(const CRulingLine& x, float* meanHeight, SegmentList* found) const {
  *meanHeight = 0.0f;
  int32_t k = FindLineAtOrAbove(x.position);
  // A line's bottom is that of its lowest member, so the line before may still hold segments
  // standing above the ruling.
  if (k > 0) --k;
  const int32_t count = static_cast<int32_t>(lines.size());
  if (k >= count) return 0;
  for (int32_t l = k; l < count; ++l) {
    const CTextSegmentLine& line = lines[static_cast<size_t>(l)];
    int32_t n = 0;
    float h = 0.0f;
    for (auto s = line.first; s != line.end; ++s) {
      if (x.position - kEdge > s->rect.bottom) continue;
      if (!(s->rect.right > x.start + kEdge)) continue;
      if (!(x.end - kEdge > s->rect.left)) break;
      h += s->rect.bottom - x.position;
      if (found) found->push_back(&*s);
      ++n;
    }
    if (n > 0) {
      *meanHeight = h / static_cast<float>(n);
      return n;
    }
  }
  return 0;
}
