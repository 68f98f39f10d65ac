// The edit operations of CTextRun: segment split, the range walker and
// the operations built on it, transforms and the copy into a page.

#include <memory>
#include <vector>

#include "pdf/model/text_object_ref.h"
#include "pdf/model/transform_page_object_command.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/element_commands.h"
#include "textedit/layout/line_field_commands.h"
#include "textedit/layout/page_object_commands.h"
#include "textedit/layout/run_edits.h"
#include "textedit/layout/segment_commands.h"
#include "textedit/layout/text_run.h"

namespace textedit {

namespace {

// Makes the start (or end) of segment `s` of the run at `e` an object
// boundary when it lies inside its object.
void BoundaryAtStart(CTextRun* run, CUndoGroup* group, CEditLine* line, int32_t e, int32_t s) {
  // A segment whose first is 0 already starts at its object's start and needs no cut.
  if (s >= 0 && static_cast<size_t>(s) < run->Segments().size() && run->Segments()[static_cast<size_t>(s)].first > 0) {
    SplitSegmentObject(line, group, e, s, false, 0, -1, false);
  }
}

void BoundaryAtEnd(CTextRun* run, CUndoGroup* group, CEditLine* line, int32_t e, int32_t s) {
  if (s < 0 || static_cast<size_t>(s) >= run->Segments().size()) return;
  const CTextRunSegment& segment = run->Segments()[static_cast<size_t>(s)];
  // A negative last means the segment runs to the end of its object, so there is nothing to cut.
  // In an object of 8 characters, last 7 is already a boundary too, while last 5 needs a split.
  if (segment.last >= 0 && segment.last < GetTextObjectCharCount(segment.entry) - 1) {
    SplitSegmentObject(line, group, e, s, true, 0, -1, false);
  }
}

// Cuts the ends of the run's characters onto object boundaries: the
// first segment with characters at its start, the last at its end.
void BoundariesAtRunEnds(CTextRun* run, CUndoGroup* group, CEditLine* line, int32_t e) {
  const int32_t count = static_cast<int32_t>(run->Segments().size());
  for (int32_t s = 0; s < count; ++s) {
    if (run->Segments()[static_cast<size_t>(s)].Length() > 0) {
      BoundaryAtStart(run, group, line, e, s);
      break;
    }
  }
  for (int32_t s = count - 1; s >= 0; --s) {
    if (run->Segments()[static_cast<size_t>(s)].Length() > 0) {
      BoundaryAtEnd(run, group, line, e, s);
      break;
    }
  }
}

}  // namespace

// Splits one segment in two without touching the page object. splitIndex counts characters in the
// object and becomes the tail's first, so it must lie after the segment's first and not beyond its
// last index; both parts then hold something. Segment 2..9 split at 5 becomes 2..4 and 5..9. Bad
// indices return null before anything is recorded.
CTextRunSegment* CTextRun::SplitSegment(CUndoGroup* group, CEditLine* line, int32_t segmentIndex,
                                        int32_t splitIndex) {
  auto model = ModelReferenceOf(line);
  if (segmentIndex < 0 || static_cast<size_t>(segmentIndex) >= segments_.size()) return nullptr;
  // A copy is needed because the commands below change segments_, while both halves are built from
  // the old values.
  const CTextRunSegment s = segments_[static_cast<size_t>(segmentIndex)].CopyValue();
  if (!(s.first < splitIndex && splitIndex <= s.LastIndex())) return nullptr;
  CTextRunSegment head = s;
  head.last = splitIndex - 1;
  CTextRunSegment tail;
  tail.entry = s.entry;
  tail.first = splitIndex;
  tail.last = s.last;
  tail.rise = s.rise;
  // The head keeps the old shift, so the tail starts with none; otherwise the same shift would be
  // held by both parts.
  tail.shift = 0.0f;
  tail.underline = s.underline;
  tail.strikeThrough = s.strikeThrough;
  RecordCommand(group, std::make_unique<CReplaceSegmentCommand>(this, model, head, static_cast<uint32_t>(segmentIndex)));
  RecordCommand(group,
                std::make_unique<CInsertSegmentCommand>(this, model, tail, static_cast<uint32_t>(segmentIndex + 1)));
  // This is the head, by a pointer into segments_, so it should not be kept across later edits
  // that add or remove segments.
  return &segments_[static_cast<size_t>(segmentIndex)];
}

// Calls the operation on characters first..last of the run, counted from 0. A first below 1 means
// the run's start; a negative last, or one at or past the final character, means its end. With
// splitRun the range is cut out as a line element of its own; without it only segments are cut,
// and the operation gets the indices of the first and last segment. A run with segments is left
// alone when first lies past its end.
void CTextRun::ForRange(const RangeOperation& operation, CUndoGroup* group, CEditLine* line, int32_t elementIndex,
                        int32_t first, int32_t last, bool splitRun) {
  const int32_t n = GetCharCount();
  if (!segments_.empty() && (n == 0 || n <= first)) return;
  const bool endInside = last >= 0 && last < n - 1;
  const bool atStart = first < 1;
  // Bit 1 is set when the range reaches the run's end, bit 0 when it begins at the start. For 10
  // characters, 0..4 gives 1, 3..6 gives 0, 3..9 gives 2 and 0..9 gives 3.
  const int code = (endInside ? 0 : 2) + (atStart ? 1 : 0);
  int32_t a = 0;
  const int32_t o1 = GetSegment(std::max(first, 0), nullptr, &a, nullptr);
  if (code == 1 && o1 >= 0 && (o1 > 0 || segments_[static_cast<size_t>(a)].first >= 1)) {
    BoundaryAtStart(this, group, line, elementIndex, a);
  }
  int32_t b = 0, length = 0;
  int32_t o2 = GetSegment(endInside ? last : n - 1, nullptr, &b, &length);
  if (endInside) {
    if (splitRun) {
      SplitWordAt(line, group, elementIndex, last + 1);
    } else if (o2 >= 0 && o2 < length - 1) {
      // o2 is the character's offset within segment b, so the cut falls just after it: a segment
      // with first 2 and offset 3 splits at 6. The lookup is repeated because the segment's length
      // has changed.
      SplitSegment(group, line, b, segments_[static_cast<size_t>(b)].first + o2 + 1);
      o2 = GetSegment(last, nullptr, &b, &length);
    }
  }
  if (!(splitRun && (endInside || atStart))) {
    BoundaryAtEnd(this, group, line, elementIndex, b);
  }
  if (atStart) {
    if (!segments_.empty()) {
      BoundaryAtStart(this, group, line, elementIndex, 0);
      // Here code is 1 or 3. With 1 the range stops before the run's end, so the last segment lies
      // outside it and is not cut.
      if (code != 1) BoundaryAtEnd(this, group, line, elementIndex, static_cast<int32_t>(segments_.size()) - 1);
    }
    operation(this, elementIndex, a, b);
    return;
  }
  if (splitRun) {
    // The end was cut before the start so that first still counts from the same place. For 3..6 of
    // 10 characters, the cuts at 7 and then at 3 leave the range alone in the next element.
    SplitWordAt(line, group, elementIndex, first);
    if (static_cast<size_t>(elementIndex + 1) < line->items.size()) {
      operation(line->items[static_cast<size_t>(elementIndex + 1)].get(), elementIndex + 1, 0, -1);
    }
    return;
  }
  if (o1 >= 1) {
    const int32_t segmentLength = segments_[static_cast<size_t>(a)].Length();
    // The range starts inside segment a, so the part before it is split off. That inserts one
    // segment ahead of the range, which is why both a and b move up by one.
    if (o1 < segmentLength) {
      SplitSegment(group, line, a, segments_[static_cast<size_t>(a)].first + o1);
      BoundaryAtEnd(this, group, line, elementIndex, a);
    }
    ++a;
    ++b;
  }
  operation(this, elementIndex, a, b);
}

// Because splitRun is true, the range is a whole element by the time the lambda runs; it can
// remove that element by index and ignore the segment indices.
void CTextRun::DeleteRange(int32_t first, int32_t last, CUndoGroup* group, CEditLine* line, int32_t elementIndex) {
  ForRange(
      [group, line](CTextRun* run, int32_t e, int32_t, int32_t) { RemoveRunElement(run, group, line, e); }, group,
      line, elementIndex, first, last, true);
}

void CTextRun::Transform(const CPdfiumMatrix& m, CUndoGroup* group, CEditLine* line, int32_t elementIndex) {
  // A run without segments has no page objects to move, so only its start point is transformed.
  if (segments_.empty()) {
    auto model = ModelReferenceOf(line);
    RecordCommand(group, std::make_unique<CSwapPointFieldCommand>(model, this, m.Transform(startPoint)));
    return;
  }
  BoundariesAtRunEnds(this, group, line, elementIndex);
  const CPdfiumPageObject* previous = nullptr;
  for (size_t s = 0; s < segments_.size(); ++s) {
    CPdfiumPageObject* object = segments_[s].entry.object;
    // Neighbouring segments can share one object, which must be transformed once; a second command
    // would apply the matrix twice.
    if (object == previous) continue;
    previous = object;
    auto command = CTransformPageObjectCommand::Create(object, m);
    if (command && group) {
      group->Reserve();
      group->Add(std::move(command));
    }
  }
}

void CTextRun::TransformObjects(const std::vector<CPdfiumMatrix>& matrices, CUndoGroup* group, CEditLine* line,
                                int32_t elementIndex) {
  // One matrix per segment is required; with any other number nothing is changed.
  if (matrices.size() != segments_.size() || segments_.empty()) return;
  BoundariesAtRunEnds(this, group, line, elementIndex);
  const CPdfiumPageObject* previous = nullptr;
  size_t k = 0;
  for (size_t s = 0; s < segments_.size(); ++s) {
    CPdfiumPageObject* object = segments_[s].entry.object;
    if (object == previous) continue;
    previous = object;
    // k advances once per distinct neighbouring object, not per segment. Segments on objects A, A,
    // B use matrices 0 and 1.
    auto command = CTransformPageObjectCommand::Create(object, matrices[k++]);
    if (command && group) {
      group->Reserve();
      group->Add(std::move(command));
    }
  }
}

void CTextRun::SetGapOrigin(const CPdfiumPoint& origin, CEditLine* line, CUndoGroup* group) {
  RecordCommand(group, std::make_unique<CSwapPointFieldCommand>(ModelReferenceOf(line), this, origin));
}

// Builds a new run whose objects are copies appended to the list, each trimmed to its segment's
// characters. A null list gives an empty run, and segments without an object are skipped.
std::unique_ptr<CTextRun> CTextRun::CloneToPage(CUndoGroup* group, CPdfiumPageObjects* list) const {
  auto run = std::make_unique<CTextRun>();
  if (!list) return run;
  int32_t index = static_cast<int32_t>(list->GetCount());
  for (const CTextRunSegment& s : segments_) {
    if (!s.entry.object) continue;
    std::unique_ptr<CPdfiumPageObject> copy = s.entry.object->Clone();
    CTextObjectRef ref(copy.get());
    const int32_t count = GetTextObjectCharCount(s.entry);
    // The end is trimmed first because trimming the start renumbers the characters. For 3..6 of
    // 10, keeping the head up to 7 and then the tail from 3 leaves exactly those four.
    if (s.last != -1 && s.last < count - 1) ref.SplitKeepHead(s.last + 1, true);
    if (s.first > 0) ref.SplitKeepTail(s.first, true);
    CTextRunSegment segment;
    // The raw pointer is taken before the command receives ownership of the copy. The copy now
    // holds only the segment's characters, so the new segment spans the whole object, 0 to -1.
    segment.entry.object = copy.get();
    segment.entry.order = static_cast<uint32_t>(index);
    segment.first = 0;
    segment.last = -1;
    segment.rise = s.rise;
    segment.shift = s.shift;
    RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(list, std::move(copy), index));
    run->AppendSegment(segment);
    ++index;
  }
  run->width = width;
  run->startPoint = startPoint;
  return run;
}

}  // namespace textedit
