/*
 * Implements a run of text as a list of segments, each naming a stretch of characters in one page
 * text object. A run without segments is a gap that has only a start point and a width, and the
 * methods treat it apart. Queries turn a run character index into a segment and an offset through
 * GetSegment, then ask the segment helpers or the object. Edits cut segments and objects until the
 * touched characters stand alone and pass their changes to an undo group; ForRange holds the order
 * of those cuts.
 */
#include "textedit/layout/engine/text_run.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "pdf/model/text_char_item.h"
#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/build_limits.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/char_measures.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/line_field_commands.h"
#include "textedit/layout/engine/run_edits.h"
#include "textedit/layout/engine/segment_commands.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/object_commands/page_object_commands.h"

namespace textedit {

namespace {

// The C locale's white-space class.
bool IsWhiteSpaceClass(wchar_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Calls `visit` with (item index, item) for the real characters first..last
// (last -1: to the end) of `text`, in order, until it answers false.
template <typename Visit>
void ForEachCharItem(const CPdfiumTextObject& text, int32_t first, int32_t last, Visit visit) {
  const auto& codes = text.GetCharCodes();
  int32_t seen = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    // Kerning items take a place in the code list but no character number, and the visitor's
    // second argument is that number. For codes A, kerning, B, C with first and last both 1 it
    // gets item index 2 and number 1.
    if (codes[i] == CPdfiumTextObject::kCharKerning) continue;
    const int32_t number = seen++;
    if (number < first) continue;
    if (last >= 0 && number > last) return;
    if (!visit(i, number)) return;
  }
}

CPdfiumRect PointRect(const CPdfiumPoint& p) { return CPdfiumRect::FromLRBT(p.x, p.x, p.y, p.y); }

}  // namespace

// The style cache is left out, so a segment whose cache has been filled still equals its uncached
// copy.
bool CTextRunSegment::SameValue(const CTextRunSegment& other) const {
  return entry.object == other.entry.object && entry.order == other.entry.order && first == other.first &&
         last == other.last && rise == other.rise && shift == other.shift && underline == other.underline &&
         strikeThrough == other.strikeThrough;
}

CTextRunSegment CTextRunSegment::CopyValue() const {
  CTextRunSegment copy = *this;
  copy.entry.ClearCache();
  return copy;
}

int32_t CTextRunSegment::Length() const {
  // first 2 and last 5 give 4 characters. With last -1 in an object of 9 the result is 9 - 2 = 7,
  // and it changes when the object's character count does.
  if (last != -1) return last - first + 1;
  return GetTextObjectCharCount(entry) - first;
}

int32_t CTextRunSegment::LastIndex() const { return last != -1 ? last : GetTextObjectCharCount(entry) - 1; }

CSegmentList::CSegmentList(const CSegmentList& other) { *this = other; }

CSegmentList& CSegmentList::operator=(const CSegmentList& other) {
  // Clearing below would lose the segments of a list that is assigned to itself.
  if (this == &other) return *this;
  Clear();
  Reserve(other.count_);
  std::copy(other.data(), other.data() + other.count_, data());
  count_ = other.count_;
  return *this;
}

void CSegmentList::Reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  // Growth at least doubles the room: from capacity 2 a request for 3 gives 4. Pointers and
  // references to segments taken before a growth no longer hold after it.
  const size_t grown = std::max(capacity, capacity_ * 2);
  auto block = std::make_unique<CTextRunSegment[]>(grown);
  std::copy(data(), data() + count_, block.get());
  // An old heap block is freed by this assignment, so the copy above has to come first.
  heap_ = std::move(block);
  capacity_ = grown;
}

void CSegmentList::Insert(size_t index, const CTextRunSegment& segment) {
  if (index > count_) index = count_;
  Reserve(count_ + 1);
  // Reserve may replace the storage, so data() is read after it. The shift then runs from the
  // back, so that no segment is overwritten before it has been moved.
  CTextRunSegment* d = data();
  for (size_t i = count_; i > index; --i) d[i] = d[i - 1];
  d[index] = segment;
  ++count_;
}

void CSegmentList::Erase(size_t index, size_t count) {
  if (index >= count_) return;
  // The clamp keeps index + count inside the list, also for a very large count. With 5 segments,
  // index 1 and count 2, slots 3 and 4 move to 1 and 2, and 3 segments remain.
  count = std::min(count, count_ - index);
  CTextRunSegment* d = data();
  for (size_t i = index; i + count < count_; ++i) d[i] = d[i + count];
  count_ -= count;
  // Two segments or fewer fit the inline storage again. They are copied there before the heap
  // block goes, and pointers into that block end here.
  if (heap_ && count_ <= 2) {
    for (size_t i = 0; i < count_; ++i) inline_[i] = heap_[i];
    heap_.reset();
    capacity_ = 2;
  }
}

void CTextRun::AppendSegment(const CTextRunSegment& segment) { segments_.PushBack(segment.CopyValue()); }

// Takes rise, shift, underline and strike-through from the style segment, but the object and the
// range from the arguments. The result covers the single character at index.
CTextRunSegment StartSegment(const CTextObjectEntry& entry, int32_t index, const CTextRunSegment& style) {
  CTextRunSegment segment = style.CopyValue();
  segment.entry = entry;
  segment.entry.ClearCache();
  segment.first = index;
  segment.last = index;
  return segment;
}

bool ExtendSegment(CTextRunSegment* segment, const CTextObjectEntry& entry, int32_t index,
                   const CTextRunSegment& style) {
  // A closed segment grows only by the very next character of the same object: 2..4 accepts 5 and
  // refuses 4 and 6. With last -1 it already reaches the object's end and has nothing to add.
  if (segment->entry.object != entry.object || segment->last < 0 || index != segment->last + 1) return false;
  if (segment->rise != style.rise || segment->shift != style.shift || !(segment->underline == style.underline) ||
      !(segment->strikeThrough == style.strikeThrough)) {
    return false;
  }
  segment->last = index;
  return true;
}

// Replays the run character by character through StartSegment and ExtendSegment. Neighbours on one
// object with equal style merge, so 0..2 and 3..5 become 0..5, and segments without characters
// vanish. Returns false when the run has no segments at the end.
bool CTextRun::Rebuild(bool* changed) {
  if (changed) *changed = false;
  if (segments_.empty()) return false;
  CSegmentList rebuilt;
  CTextRunSegment open;
  bool opened = false;
  for (const CTextRunSegment& old : segments_) {
    const int32_t count = GetTextObjectCharCount(old.entry);
    const int32_t first = std::max(old.first, 0);
    // The range is fitted to the characters the object has now; -1 and a last past the end both
    // become count - 1.
    const int32_t last = old.last < 0 || old.last >= count ? count - 1 : old.last;
    for (int32_t i = first; i <= last; ++i) {
      if (opened && ExtendSegment(&open, old.entry, i, old)) continue;
      if (opened) rebuilt.PushBack(open);
      open = StartSegment(old.entry, i, old);
      opened = true;
    }
    // An open segment keeps following its object's end.
    if (opened && old.last < 0 && first <= last && open.entry.object == old.entry.object) open.last = -1;
  }
  if (opened) rebuilt.PushBack(open);
  bool same = rebuilt.size() == segments_.size();
  for (size_t i = 0; same && i < rebuilt.size(); ++i) same = rebuilt[i].SameValue(segments_[i]);
  // The list is replaced only on a real difference, so references to segments outlive a rebuild
  // that changes nothing.
  if (!same) {
    segments_ = rebuilt;
    if (changed) *changed = true;
  }
  return !segments_.empty();
}

int32_t CTextRun::GetCharCount() const {
  int32_t count = 0;
  for (const CTextRunSegment& s : segments_) count += s.Length();
  return count;
}

int32_t CTextRun::GetSegment(int32_t index, CTextRunSegment* outSegment, int32_t* outSegmentIndex,
                             int32_t* outLength) const {
  if (segments_.empty()) return -1;
  // A negative index asks for the last character of the last segment. If that segment is empty the
  // answer is -1, although the outputs are filled.
  if (index < 0) {
    const CTextRunSegment& s = segments_.back();
    const int32_t length = s.Length();
    // Writing the copy back onto the run's own segment would empty its style cache, hence the
    // address test.
    if (outSegment && outSegment != &s) *outSegment = s.CopyValue();
    if (outSegmentIndex) *outSegmentIndex = static_cast<int32_t>(segments_.size()) - 1;
    if (outLength) *outLength = length;
    return length - 1;
  }
  int32_t total = 0;
  for (size_t i = 0; i < segments_.size(); ++i) {
    const CTextRunSegment& s = segments_[i];
    const int32_t length = s.Length();
    // With segments of 3 and 4 characters, index 5 fails 0 + 3 > 5, passes 3 + 4 > 5 and returns
    // offset 5 - 3 = 2 in segment 1. An empty segment cannot pass this test.
    if (total + length > index) {
      if (outSegment && outSegment != &s) *outSegment = s.CopyValue();
      if (outSegmentIndex) *outSegmentIndex = static_cast<int32_t>(i);
      if (outLength) *outLength = length;
      return index - total;
    }
    total += length;
  }
  return -1;
}

int32_t CTextRun::GetSegmentStart(int32_t segmentIndex, int32_t base) const {
  // An index out of range gives 0, not base.
  if (segmentIndex < 0 || static_cast<size_t>(segmentIndex) >= segments_.size()) return 0;
  int32_t start = base;
  for (int32_t i = 0; i < segmentIndex; ++i) start += segments_[static_cast<size_t>(i)].Length();
  return start;
}

int32_t CTextRun::GetObjectCharIndex(int32_t segmentIndex, int32_t offset) const {
  if (segmentIndex < 0 || static_cast<size_t>(segmentIndex) >= segments_.size()) return 0;
  const CTextRunSegment& s = segments_[static_cast<size_t>(segmentIndex)];
  // With first 4, offset 2 is object character 6. A negative offset hands back last as stored,
  // which may be the open end -1.
  return offset < 0 ? s.last : s.first + offset;
}

void CTextRun::GetText(CPdfiumWideString* out) const {
  for (const CTextRunSegment& s : segments_) GetEntryText(s.entry, out, s.first, s.last);
}

void CTextRun::GetTextRange(CPdfiumWideString* out, int32_t first, int32_t last) const {
  const int32_t count = GetCharCount();
  // A start outside the run empties the output, while a valid one appends to it. A caller that
  // wants the range alone passes an empty string.
  if (first < 0 || first >= count) {
    *out = CPdfiumWideString();
    return;
  }
  if (last < 0 || last >= count) last = count - 1;
  int32_t base = 0;
  for (const CTextRunSegment& s : segments_) {
    const int32_t length = s.Length();
    // Cuts the wanted range to this segment in run numbers, then turns it into object numbers. For
    // segments of 3 and 4 characters and the range 2..4, the first gives 2..2 and the second 3..4,
    // which are its own characters 0..1 counted from s.first.
    const int32_t from = std::max(first, base), to = std::min(last, base + length - 1);
    if (from <= to) GetEntryText(s.entry, out, s.first + (from - base), s.first + (to - base));
    base += length;
    if (base > last) break;
  }
}

bool CTextRun::IsBlank() const {
  // A gap is blank, but a run whose segments yield no character is not, because sawCharacter then
  // stays false.
  if (segments_.empty()) return true;
  bool sawCharacter = false;
  for (const CTextRunSegment& s : segments_) {
    const CPdfiumTextObject* text = EntryTextObject(s.entry);
    if (!text) continue;
    CPdfiumFont* font = text->GetFont();
    const auto& codes = text->GetCharCodes();
    bool blank = true;
    ForEachCharItem(*text, s.first, s.last, [&](size_t item, int32_t) {
      sawCharacter = true;
      const uint32_t code = codes[item];
      const CPdfiumWideString unicode = font ? font->UnicodeFromCharCode(code) : CPdfiumWideString();
      if (unicode.IsEmpty()) {
        // The font's space code is looked up only for a code without text.
        blank = code == 32 || code == (font ? font->CharCodeFromUnicode(L' ') : 32);
      } else {
        blank = std::all_of(unicode.begin(), unicode.end(), IsWhiteSpaceClass);
      }
      // The answer doubles as the stop signal, so the scan ends at the first character that is not
      // blank.
      return blank;
    });
    if (!blank) return false;
  }
  return sawCharacter;
}

CPdfiumRect CTextRun::GetBounds(const CPdfiumMatrix& m) const {
  // The box of a gap is its start point under m, without size; the gap's width plays no part.
  if (segments_.empty()) return PointRect(m.Transform(startPoint));
  CPdfiumRect box = GetSegmentBox(segments_[0], m);
  for (size_t i = 1; i < segments_.size(); ++i) box.Union(GetSegmentBox(segments_[i], m));
  return box;
}

CPdfiumRect CTextRun::GetLineBox(const CPdfiumMatrix& m, CScaleRecord* scale) const {
  if (segments_.empty()) return PointRect(m.Transform(startPoint));
  // The same scale record goes through each segment in turn.
  CPdfiumRect box = GetSegmentBounds(segments_[0], m, scale);
  for (size_t i = 1; i < segments_.size(); ++i) box.Union(GetSegmentBounds(segments_[i], m, scale));
  return box;
}

CPdfiumPoint CTextRun::GetStartPoint() const {
  if (segments_.empty()) return startPoint;
  return GetSegmentStartPoint(segments_[0]);
}

CPdfiumPoint CTextRun::GetCharOrigin(int32_t index, CPdfiumMatrix* outTextMatrix) const {
  if (segments_.empty()) {
    if (outTextMatrix) *outTextMatrix = CPdfiumMatrix();
    return startPoint;
  }
  CTextRunSegment segment;
  // A negative index and one past the last character both leave offset at -1 and fall through to
  // the run's end point, with the last segment's matrix.
  const int32_t offset = index >= 0 ? GetSegment(index, &segment, nullptr, nullptr) : -1;
  if (offset >= 0) {
    const CPdfiumMatrix m = GetTextObjectMatrix(segment);
    if (outTextMatrix) *outTextMatrix = m;
    const int32_t objectIndex = segment.first + offset;
    return CTextObjectRef(segment.entry.object).GetCharOriginOnPage(objectIndex, m, objectIndex);
  }
  const CTextRunSegment& last = segments_.back();
  const CPdfiumMatrix m = GetTextObjectMatrix(last);
  if (outTextMatrix) *outTextMatrix = m;
  return GetSegmentEndPoint(last);
}

CPdfiumRect CTextRun::GetCharRect(int32_t index, CPdfiumMatrix* outTextMatrix) const {
  CTextRunSegment segment;
  const int32_t offset = index >= 0 ? GetSegment(index, &segment, nullptr, nullptr) : -1;
  // Unlike in GetCharOrigin, an index that finds nothing gives a point box at startPoint and the
  // identity matrix.
  if (offset < 0) {
    if (outTextMatrix) *outTextMatrix = CPdfiumMatrix();
    return PointRect(startPoint);
  }
  const CPdfiumMatrix m = GetTextObjectMatrix(segment);
  if (outTextMatrix) *outTextMatrix = m;
  // The text matrix goes to the caller only; the box is asked for under the identity.
  return GetSegmentCharBox(segment, offset, CPdfiumMatrix());
}

CPdfiumPoint CTextRun::EndPoint(bool trailing) const {
  if (segments_.empty()) return startPoint;
  const CTextRunSegment& s = segments_.back();
  const CPdfiumMatrix t = GetTextObjectMatrix(s);
  // The end is named by the character after the run, or by -1 when the segment is open to the
  // object's end.
  const int32_t endIndex = s.last != -1 ? s.last + 1 : -1;
  const int32_t lastChar = s.first + s.Length() - 1;
  CTextObjectRef ref(s.entry.object);
  const CPdfiumPoint p = trailing ? ref.GetCharOriginOnPage(endIndex, t, lastChar)
                                  : t.Transform(ref.GetCharOrigin(endIndex, lastChar, false));
  // The rise is taken out of the reported point. It is a fraction of the font size: 0.3 at size 10
  // is 3 units, along x for a vertical font and along y otherwise. The point goes back to text
  // space, loses the offset there and is transformed forward again, so that the matrix's rotation
  // and scale apply to the offset too.
  if (std::fabs(s.rise) <= kAxisTolerance) return p;
  const CPdfiumTextObject* text = EntryTextObject(s.entry);
  const float r = s.rise * (text ? text->GetFontSize() : 0.0f);
  const CPdfiumPoint offset = text && IsVerticalCIDFont(text->GetFont()) ? CPdfiumPoint(r, 0) : CPdfiumPoint(0, r);
  const float det = t.a * t.d - t.b * t.c;
  // A matrix with determinant 0 has no inverse, so the identity stands in for it.
  const CPdfiumMatrix inverse = det == 0.0f ? CPdfiumMatrix() : t.GetInverse();
  return t.Transform(inverse.Transform(p) - offset);
}

CPdfiumPoint CTextRun::GetEndPoint() const { return EndPoint(true); }

CPdfiumPoint CTextRun::GetEndPointPlain() const { return EndPoint(false); }

float CTextRun::GetCharPitch() const {
  int32_t n = 0;
  CPdfiumPoint firstOrigin;
  const CTextRunSegment* lastSegment = nullptr;
  size_t lastItem = 0;
  for (const CTextRunSegment& s : segments_) {
    const CPdfiumTextObject* text = EntryTextObject(s.entry);
    if (!text) continue;
    const CPdfiumMatrix m = text->GetTextMatrix();
    ForEachCharItem(*text, s.first, s.last, [&](size_t item, int32_t) {
      // Only the run's first character sets the origin. lastSegment and lastItem end up on the
      // last character, which may lie in another object with its own matrix.
      if (n == 0) firstOrigin = TransformCharPosition(m, text->GetItemInfo(item));
      ++n;
      lastSegment = &s;
      lastItem = item;
      return true;
    });
  }
  if (n == 0 || !lastSegment) return 0.0f;
  const CPdfiumTextObject* text = EntryTextObject(lastSegment->entry);
  const CPdfiumPoint end =
      CTextObjectRef(lastSegment->entry.object).GetCharPointOnPage(text->GetItemInfo(lastItem), text->GetTextMatrix(), true);
  const float pitch = std::hypot(end.x - firstOrigin.x, end.y - firstOrigin.y) / static_cast<float>(n);
  // Three characters from x = 10 to x = 40 give a pitch of 10. If the digit zero is 12 wide the
  // result is 12, so narrow letters cannot pull the pitch below a digit.
  return std::max(pitch, MeasureCharWidthOrDefault(lastSegment->entry.object, U'0'));
}

float CTextRun::GetDigitWidth() const {
  if (segments_.empty()) return 0.0f;
  return MeasureCharWidthOrDefault(segments_.back().entry.object, U'0');
}

float CTextRun::GetMaxFontSize() const {
  float size = 0.0f;
  for (const CTextRunSegment& s : segments_) size = std::max(size, GetSegmentFontSize(s));
  return size;
}

float CTextRun::GetGapSpaceLimit(const CTextRun* neighbour) const {
  // Only a gap beside a run with segments has a limit. With a space 6 wide it is about 4, or the
  // gap's own width when that is smaller.
  if (!neighbour || !segments_.empty() || neighbour->segments_.empty()) return 0.0f;
  return std::min(0.666666f * MeasureSpaceWidth(neighbour->segments_.back().entry.object), width);
}

uint32_t CTextRun::GetGapCharCount(const CTextRun* neighbour, bool countEmptyAsOne, bool useLastSegment) const {
  // This answer comes before the neighbour is looked at, so with countEmptyAsOne a gap counts 1
  // even without one.
  if (segments_.empty() && countEmptyAsOne) return 1;
  if (!neighbour || !segments_.empty() || neighbour->segments_.empty()) return 0;
  const CTextRunSegment& s = useLastSegment ? neighbour->segments_.back() : neighbour->segments_.front();
  const float w = MeasureSpaceWidth(s.entry.object);
  // A space width near zero cannot serve as a divisor, and a gap no wider than one space still
  // counts as 1. A width of 20 over spaces of 6 gives 3.33, cut to 3.
  if (w <= kAxisTolerance || !(width > w)) return 1;
  // A gap of more spaces than a space text holds counts as that many.
  return static_cast<uint32_t>(std::min(width / w, static_cast<float>(kMaxSpaceCount)));
}

// The edit operations of CTextRun: segment split, the range walker and
// the operations built on it, transforms and the copy into a page.

namespace {

// Makes the start (or end) of segment `s` of the run at `e` an object
// boundary when it lies inside its object.
void BoundaryAtStart(CTextRun* run, CUndoGroup* group, CEditLine* line, int32_t e, int32_t s) {
  // A first above 0 means that the object has characters before the segment; at 0 there is nothing
  // to cut.
  if (s >= 0 && static_cast<size_t>(s) < run->Segments().size() && run->Segments()[static_cast<size_t>(s)].first > 0) {
    SplitSegmentObject(line, group, e, s, false, 0, -1, false);
  }
}

void BoundaryAtEnd(CTextRun* run, CUndoGroup* group, CEditLine* line, int32_t e, int32_t s) {
  if (s < 0 || static_cast<size_t>(s) >= run->Segments().size()) return;
  const CTextRunSegment& segment = run->Segments()[static_cast<size_t>(s)];
  // With last -1, or last on the object's final character, the boundary is already there.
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

CTextRunSegment* CTextRun::SplitSegment(CUndoGroup* group, CEditLine* line, int32_t segmentIndex,
                                        int32_t splitIndex) {
  auto model = ModelReferenceOf(line);
  if (segmentIndex < 0 || static_cast<size_t>(segmentIndex) >= segments_.size()) return nullptr;
  // Head and tail are built from a copy, so they do not depend on the list while the commands are
  // recorded.
  const CTextRunSegment s = segments_[static_cast<size_t>(segmentIndex)].CopyValue();
  // Both parts must keep at least one character: 2..8 can be split at 3 to 8, and a split at 5
  // gives 2..4 and 5..8.
  if (!(s.first < splitIndex && splitIndex <= s.LastIndex())) return nullptr;
  CTextRunSegment head = s;
  head.last = splitIndex - 1;
  CTextRunSegment tail;
  tail.entry = s.entry;
  tail.first = splitIndex;
  // An open end of -1 passes to the tail. The tail's shift starts at 0, so Rebuild does not join
  // the halves again while the head has another shift.
  tail.last = s.last;
  tail.rise = s.rise;
  tail.shift = 0.0f;
  tail.underline = s.underline;
  tail.strikeThrough = s.strikeThrough;
  RecordCommand(group, std::make_unique<CReplaceSegmentCommand>(this, model, head, static_cast<uint32_t>(segmentIndex)));
  RecordCommand(group,
                std::make_unique<CInsertSegmentCommand>(this, model, tail, static_cast<uint32_t>(segmentIndex + 1)));
  // The pointer names the head and holds only until the segment list changes.
  return &segments_[static_cast<size_t>(segmentIndex)];
}

void CTextRun::ForRange(const RangeOperation& operation, CUndoGroup* group, CEditLine* line, int32_t elementIndex,
                        int32_t first, int32_t last, bool splitRun) {
  const int32_t n = GetCharCount();
  // A run that has segments but no character at first or later is left alone. A gap goes on to the
  // operation.
  if (!segments_.empty() && (n == 0 || n <= first)) return;
  const bool endInside = last >= 0 && last < n - 1;
  const bool atStart = first < 1;
  // The code is 0 for a middle part, 1 for a part from the start, 2 for a part to the end and 3
  // for the whole run. With 10 characters, 3..6 is 0, 0..4 is 1 and 3..-1 is 2.
  const int code = (endInside ? 0 : 2) + (atStart ? 1 : 0);
  int32_t a = 0;
  const int32_t o1 = GetSegment(std::max(first, 0), nullptr, &a, nullptr);
  if (code == 1 && o1 >= 0 && (o1 > 0 || segments_[static_cast<size_t>(a)].first >= 1)) {
    BoundaryAtStart(this, group, line, elementIndex, a);
  }
  int32_t b = 0, length = 0;
  int32_t o2 = GetSegment(endInside ? last : n - 1, nullptr, &b, &length);
  // The end is cut before the start, because a cut at the start would renumber what follows and
  // last would no longer name the same character.
  if (endInside) {
    if (splitRun) {
      SplitWordAt(line, group, elementIndex, last + 1);
    } else if (o2 >= 0 && o2 < length - 1) {
      SplitSegment(group, line, b, segments_[static_cast<size_t>(b)].first + o2 + 1);
      // The split changed segment b and its length, so the place of last is looked up again.
      o2 = GetSegment(last, nullptr, &b, &length);
    }
  }
  if (!(splitRun && (endInside || atStart))) {
    BoundaryAtEnd(this, group, line, elementIndex, b);
  }
  if (atStart) {
    if (!segments_.empty()) {
      BoundaryAtStart(this, group, line, elementIndex, 0);
      if (code != 1) BoundaryAtEnd(this, group, line, elementIndex, static_cast<int32_t>(segments_.size()) - 1);
    }
    operation(this, elementIndex, a, b);
    return;
  }
  if (splitRun) {
    // The characters before first stay at elementIndex and the wanted ones become the next item,
    // so the operation gets that item whole, as segments 0 to -1.
    SplitWordAt(line, group, elementIndex, first);
    if (static_cast<size_t>(elementIndex + 1) < line->items.size()) {
      operation(line->items[static_cast<size_t>(elementIndex + 1)].get(), elementIndex + 1, 0, -1);
    }
    return;
  }
  // The characters before first stay in segment a, so the wanted ones start one segment further on
  // and both indices move up. For one segment 0..9 and the range 3..6, the end cut leaves 0..6 and
  // 7..9, this cut gives 0..2, 3..6 and 7..9, and a and b are both 1.
  if (o1 >= 1) {
    const int32_t segmentLength = segments_[static_cast<size_t>(a)].Length();
    if (o1 < segmentLength) {
      SplitSegment(group, line, a, segments_[static_cast<size_t>(a)].first + o1);
      BoundaryAtEnd(this, group, line, elementIndex, a);
    }
    ++a;
    ++b;
  }
  operation(this, elementIndex, a, b);
}

// Passing splitRun as true puts the range into a run of its own, so the operation can remove a
// whole item. Deleting 3..6 of 10 characters cuts at 7, then at 3, and removes the middle run at
// elementIndex + 1.
void CTextRun::DeleteRange(int32_t first, int32_t last, CUndoGroup* group, CEditLine* line, int32_t elementIndex) {
  ForRange(
      [group, line](CTextRun* run, int32_t e, int32_t, int32_t) { RemoveRunElement(run, group, line, e); }, group,
      line, elementIndex, first, last, true);
}

void CTextRun::Transform(const CPdfiumMatrix& m, CUndoGroup* group, CEditLine* line, int32_t elementIndex) {
  if (segments_.empty()) {
    auto model = ModelReferenceOf(line);
    RecordCommand(group, std::make_unique<CSwapPointFieldCommand>(model, this, m.Transform(startPoint)));
    return;
  }
  // Cutting at the run's ends first keeps other characters of the same objects from moving along.
  BoundariesAtRunEnds(this, group, line, elementIndex);
  const CPdfiumPageObject* previous = nullptr;
  for (size_t s = 0; s < segments_.size(); ++s) {
    CPdfiumPageObject* object = segments_[s].entry.object;
    // Segments that share an object must move it once: a shift by 5 recorded twice would make 10.
    // Only the object just before is compared, so segments of one object have to stand next to
    // each other.
    if (object == previous) continue;
    previous = object;
    RecordObjectMove(group, object, m);
  }
}

void CTextRun::TransformObjects(const std::vector<CPdfiumMatrix>& matrices, CUndoGroup* group, CEditLine* line,
                                int32_t elementIndex) {
  // The test comes before any cut, so a mismatch in size changes nothing.
  if (matrices.size() != segments_.size() || segments_.empty()) return;
  BoundariesAtRunEnds(this, group, line, elementIndex);
  const CPdfiumPageObject* previous = nullptr;
  size_t k = 0;
  for (size_t s = 0; s < segments_.size(); ++s) {
    CPdfiumPageObject* object = segments_[s].entry.object;
    if (object == previous) continue;
    previous = object;
    // k advances per object moved, not per segment: objects A, A, B take matrices 0 and 1.
    RecordObjectMove(group, object, matrices[k++]);
  }
}

void CTextRun::SetGapOrigin(const CPdfiumPoint& origin, CEditLine* line, CUndoGroup* group) {
  // Uses the same point command as Transform on a gap, so the change belongs to the undo group.
  RecordCommand(group, std::make_unique<CSwapPointFieldCommand>(ModelReferenceOf(line), this, origin));
}

std::unique_ptr<CTextRun> CTextRun::CloneToPage(CUndoGroup* group, CPdfiumPageObjects* list) const {
  auto run = std::make_unique<CTextRun>();
  if (!list) return run;
  // Copies go to the end of the list, one object for each segment, even where segments share a
  // source object. index follows the growing list.
  int32_t index = static_cast<int32_t>(list->GetCount());
  for (const CTextRunSegment& s : segments_) {
    if (!s.entry.object) continue;
    std::unique_ptr<CPdfiumPageObject> copy = s.entry.object->Clone();
    CTextObjectRef ref(copy.get());
    const int32_t count = GetTextObjectCharCount(s.entry);
    // The tail is cut first, while character numbers still match the source; cutting the head
    // first would shift last. To keep 2..6 of 10, the first cut leaves 0..6 and the second drops 0
    // and 1.
    if (s.last != -1 && s.last < count - 1) ref.SplitKeepHead(s.last + 1, true);
    if (s.first > 0) ref.SplitKeepTail(s.first, true);
    CTextRunSegment segment;
    // The raw pointer is taken before the command below receives ownership of the copy.
    segment.entry.object = copy.get();
    segment.entry.order = static_cast<uint32_t>(index);
    // After the cuts the copy holds just the segment's characters, so the new segment spans the
    // whole object.
    segment.first = 0;
    segment.last = -1;
    segment.rise = s.rise;
    segment.shift = s.shift;
    RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(list, std::move(copy), index));
    run->AppendSegment(segment);
    ++index;
  }
  // A cloned gap thus keeps its place and width, although it added no object.
  run->width = width;
  run->startPoint = startPoint;
  return run;
}

}  // namespace textedit
