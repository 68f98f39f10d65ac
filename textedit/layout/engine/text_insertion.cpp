/*
 * Puts new text into paragraphs: into an existing word or gap, at the end of a line, or as a fresh
 * line. The text arrives as pieces of encoded characters with a font; each usable piece becomes a
 * page text object and a run segment pointing at it, and both are recorded as commands.
 * InsertTextAtPosition chooses font and style from the surroundings and passes a caret that has an
 * item to InsertTextIntoElement, which cuts the text objects around the spot, adds the new ones
 * and splits the run into words again. Since that moves characters between items, the inserted
 * text is located afterwards by counting characters along the line, and only then do the requested
 * attributes go on.
 */
#include "textedit/layout/engine/text_insertion.h"

#include <algorithm>
#include <utility>

#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/line_field_commands.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/paragraph_field_commands.h"
#include "textedit/layout/engine/run_attribute_setters.h"
#include "textedit/layout/engine/run_edits.h"
#include "textedit/layout/engine/run_placement.h"
#include "textedit/layout/engine/segment_commands.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/synthetic_style.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/undo_group.h"
#include "textedit/layout/object_commands/page_object_commands.h"

namespace textedit {

namespace {

constexpr float kDefaultFontSize = 10.0f;

// The insertion in progress. Splitting and joining words keeps the
// sequence of the line's word characters, so the inserted text is found
// again after the re-split by its place in that sequence.
struct CInsertion {
  // These pointers are borrowed for the length of one InsertTextIntoElement call. templateObject
  // may be null, in which case the text state comes from the neighbouring segment.
  const std::vector<CFontCandidate>* pieces = nullptr;
  CPdfiumPageObject* templateObject = nullptr;
  const CSegmentStyle* style = nullptr;
  CUndoGroup* group = nullptr;
  CPdfiumPageObjects* list = nullptr;
  CEditLine* line = nullptr;
  // Word characters of the line before the inserted text, and its length.
  int64_t start = 0;
  // Stays 0 when nothing could be created, which makes CollectRanges report no ranges.
  int64_t total = 0;
};

CTextRun* ItemAt(CEditLine* line, int32_t e) {
  // Out-of-range indices give null, so callers can ask for the item before the first or after the
  // last without checking first.
  return e >= 0 && static_cast<size_t>(e) < line->items.size() ? line->items[static_cast<size_t>(e)].get() : nullptr;
}

CDirection LineDirectionOf(const CEditLine* line) {
  // A line not yet tied to a paragraph or direction counts as horizontal.
  const CBaseLineDirection* direction = line && line->paragraph ? line->paragraph->GetLineDirection() : nullptr;
  return direction ? direction->vectors.advance : CDirection{1.0f, 0.0f};
}

int32_t ItemCharCount(CEditLine* line, int32_t e) {
  CTextRun* item = ItemAt(line, e);
  if (!item) return 0;
  // A gap has no characters of its own; its count is worked out from the line.
  return item->IsWord() ? item->GetCharCount() : GetNonTextItemCharCount(line, item, e);
}

// A new run without segments standing at `point`, inserted as item `e`.
CTextRun* InsertEmptyRun(CInsertion* insertion, int32_t e, const CPdfiumPoint& point) {
  auto run = std::make_unique<CTextRun>();
  run->startPoint = point;
  // The address is noted before the run moves into the command. The check below returns the run
  // only if it really stands at position e, so callers do not write into some other item.
  CTextRun* made = run.get();
  RecordCommand(insertion->group, std::make_unique<CInsertItemCommand>(ModelReferenceOf(insertion->line),
                                                                        insertion->line, std::move(run),
                                                                        static_cast<uint32_t>(e)));
  return ItemAt(insertion->line, e) == made ? made : nullptr;
}

// Declared ahead because the two functions call each other: a gap hands the text to a neighbouring
// word or to a new run.
void InsertIntoRun(CInsertion* insertion, int32_t e, int32_t p);

// A space item: true when the text went elsewhere.
bool InsertIntoGap(CInsertion* insertion, int32_t e, int32_t p) {
  CEditLine* line = insertion->line;
  CTextRun* gap = ItemAt(line, e);
  const int32_t count = GetNonTextItemCharCount(line, gap, e);
  // At the front of a gap the text is joined to the word before it, at that word's end, so it
  // continues the word instead of starting a new item.
  if (p < 1) {
    CTextRun* previous = ItemAt(line, e - 1);
    if (previous && previous->IsWord()) {
      InsertIntoRun(insertion, e - 1, previous->GetCharCount());
      return true;
    }
    // The gap moves on into a new item; the text goes into this one,
    // which keeps the gap's start point and no width.
    auto model = ModelReferenceOf(line);
    // With no word in front, the gap is moved one place on. A gap of width 12 at item e becomes an
    // item of width 0 at e and one of width 12 at e + 1, and returning false tells the caller to
    // fill item e.
    auto rest = std::make_unique<CTextRun>();
    rest->width = gap->width;
    rest->startPoint = gap->startPoint;
    RecordCommand(insertion->group,
                  std::make_unique<CInsertItemCommand>(model, line, std::move(rest), static_cast<uint32_t>(e + 1)));
    RecordCommand(insertion->group, std::make_unique<CSetItemWidthCommand>(model, gap, 0.0f));
    return false;
  }
  // At the end of a gap the text goes to the front of the next word. If there is none, a new run
  // is made at the point where the gap ends.
  if (p >= count) {
    CTextRun* next = ItemAt(line, e + 1);
    if (next && next->IsWord()) {
      InsertIntoRun(insertion, e + 1, 0);
    } else if (InsertEmptyRun(insertion, e + 1, GetSpaceCharPoint(line, gap, count, count))) {
      InsertIntoRun(insertion, e + 1, 0);
    }
    return true;
  }
  // The point must be taken before the split, while the gap still has its full width and count.
  // After the split the halves are items e and e + 1, and the new run is put between them.
  const CPdfiumPoint point = GetSpaceCharPoint(line, gap, count, p);
  SplitWordAt(line, insertion->group, e, p);
  if (InsertEmptyRun(insertion, e + 1, point)) InsertIntoRun(insertion, e + 1, 0);
  return true;
}

void RemoveEmptySegments(CInsertion* insertion, CTextRun* run) {
  CPdfiumPageObjects* list = insertion->list;
  auto model = ModelReferenceOf(insertion->line);
  // Runs from the last segment to the first, so a removal does not shift the indices still to be
  // visited.
  for (size_t s = run->Segments().size(); s-- > 0;) {
    const CTextRunSegment& segment = run->Segments()[s];
    if (GetTextObjectCharCount(segment.entry) > 0) continue;
    // The object pointer is copied first, because removing the segment invalidates the reference
    // to it. The page object then goes too, provided the page lists it; otherwise two commands
    // would become one.
    CPdfiumPageObject* object = segment.entry.object;
    RecordCommand(insertion->group, std::make_unique<CRemoveSegmentCommand>(run, model, static_cast<uint32_t>(s)));
    const size_t index = object ? list->IndexOf(object) : list->GetCount();
    if (index < list->GetCount()) {
      RecordCommand(insertion->group, std::make_unique<CRemovePageObjectCommand>(list, static_cast<int32_t>(index)));
    }
  }
}

void InsertIntoRun(CInsertion* insertion, int32_t e, int32_t p) {
  CEditLine* line = insertion->line;
  CUndoGroup* group = insertion->group;
  CTextRun* run = ItemAt(line, e);
  if (!run) return;
  auto model = ModelReferenceOf(line);
  const bool blank = run->IsBlank();
  const int32_t count = run->GetCharCount();
  // Records where the text goes before anything is cut: 1 for the start of the item, 0 for its
  // middle, 2 for its end. The joins at the bottom depend on it, and by then the counts have
  // changed.
  const int32_t mode = p == 0 ? 1 : (ItemCharCount(line, e) > p ? 0 : 2);
  p = std::max(p, 0);

  // s names the segment next to the insertion, and after tells on which side of it the new text
  // goes. For an item that is not a word, s stays -1.
  int32_t s = -1;
  bool after = true;
  if (run->IsWord() && p < count) {
    int32_t si = 0;
    const int32_t o = run->GetSegment(p, nullptr, &si, nullptr);
    if (o > 0) {
      // The offset within the run segment is turned into one within its text object. For a segment
      // that starts at object character 2 and an offset of 3, the cut is at character 5. The new
      // text then follows the left half, which keeps index si.
      run->SplitSegment(group, line, si, run->Segments()[static_cast<size_t>(si)].first + o);
      s = si;
    } else {
      // The spot lies on a segment border. If the segment begins inside its text object, the
      // object has to be cut there, or no new object could stand between the two parts on the
      // page. The text then follows the previous segment, or precedes segment 0 when there is
      // none.
      if (run->Segments()[static_cast<size_t>(si)].first > 0) SplitSegmentObject(line, group, e, si, false, 0, -1, false);
      s = si > 0 ? si - 1 : 0;
      after = si > 0;
    }
  } else if (run->IsWord()) {
    s = static_cast<int32_t>(run->Segments().size()) - 1;
  }

  CTextRunSegment reference;
  if (run->IsWord()) {
    const CTextRunSegment& r = run->Segments()[static_cast<size_t>(s)];
    if (after) {
      // A negative last means the segment runs to the end of its object. Otherwise, with last at 4
      // in an object of 10 characters, characters 5 to 9 belong elsewhere and are cut off so the
      // new object can follow directly.
      if (r.last >= 0 && r.last < GetTextObjectCharCount(r.entry) - 1) SplitSegmentObject(line, group, e, s, true, 0, -1, false);
      CTextRun* next = ItemAt(line, e + 1);
      // Text typed at the end of a blank run that is followed by a word belongs to that word, so
      // the work restarts at its front.
      if (s == static_cast<int32_t>(run->Segments().size()) - 1 && blank && next && next->IsWord()) {
        InsertIntoRun(insertion, e + 1, 0);
        return;
      }
    } else if (r.first > 0) {
      SplitSegmentObject(line, group, e, s, false, 0, -1, false);
    }
    // A copy, not a reference: the segment list grows below, and CreateSegmentObject overwrites
    // this value with each segment it makes.
    reference = run->Segments()[static_cast<size_t>(s)].CopyValue();
  }

  CPdfiumPageObjects* list = insertion->list;
  int32_t pageIndex = 0;
  CPdfiumPoint start;
  CPdfiumPageObject* stateSource = insertion->templateObject;
  if (run->IsWord()) {
    // New objects are placed next to the neighbour in the page list, which keeps them at its level
    // in the drawing order.
    pageIndex = static_cast<int32_t>(list->IndexOf(reference.entry.object));
    start = after ? GetSegmentEndPoint(reference) : GetSegmentStartPoint(reference);
    if (!stateSource) stateSource = reference.entry.object;
  } else {
    const size_t index = insertion->templateObject ? list->IndexOf(insertion->templateObject) : list->GetCount();
    // Without a template on the page the last index is used, which the step below turns into the
    // end of the list. An empty page gives -1 and then 0.
    pageIndex = index < list->GetCount() ? static_cast<int32_t>(index)
                                         : static_cast<int32_t>(list->GetCount()) - 1;
    start = GetSpaceCharPoint(line, run, GetNonTextItemCharCount(line, run, e), p);
  }
  int32_t segmentIndex = s;
  // Inserting after a neighbour at page index 7 and segment 1 gives 8 and 2. Inserting before it
  // uses 7 and 1 and pushes the neighbour on. For a gap, s is -1 and after is true, so the first
  // new segment gets index 0.
  if (after) {
    ++pageIndex;
    ++segmentIndex;
  }
  const int32_t firstInserted = segmentIndex;
  insertion->start = run->IsWord() ? p : 0;
  // Counts from the start of the line. If the items before e hold 5 characters and p is 1, the
  // inserted text starts at 6, whatever items the re-split later creates.
  for (int32_t i = 0; i < e; ++i) insertion->start += line->items[static_cast<size_t>(i)]->GetCharCount();
  const CDirection direction = LineDirectionOf(line);
  int32_t total = 0;
  for (const CFontCandidate& piece : *insertion->pieces) {
    const int32_t made = CreateSegmentObject(run, piece, stateSource, *insertion->style, direction, start, pageIndex,
                                             segmentIndex, list, group, model, &reference);
    // Such a piece made no object, so neither the indices nor the start point may move on.
    if (!piece.font || !piece.font->GetPlatformFont()) continue;
    total += made;
    ++pageIndex;
    ++segmentIndex;
    // The reference now holds the segment just made, so the next piece starts where this one ends.
    start = GetSegmentEndPoint(reference);
  }

  if (run->IsWord()) {
    const CTextRunSegment& last = run->Segments().back();
    // The last segment may still cover only part of its object. The tail is cut off here so that
    // the word split below deals with whole objects.
    if (last.last >= 0 && last.last < GetTextObjectCharCount(last.entry) - 1) {
      SplitSegmentObject(line, group, e, static_cast<int32_t>(run->Segments().size()) - 1, true, 0, -1, false);
    }
  }
  int32_t current = e;
  // A blank run that received text is divided before the first new segment: the blanks stay as
  // item e and the text becomes item e + 1, which is the one split into words next.
  if (blank && count > 0 && after && firstInserted > 0 &&
      firstInserted < static_cast<int32_t>(run->Segments().size())) {
    SplitRunAtSegment(line, group, e, firstInserted);
    current = e + 1;
  }
  // Pieces that encoded to no characters leave empty segments behind. They are cleared only when
  // at least two characters were inserted.
  if (total >= 2) {
    if (CTextRun* target = ItemAt(line, current)) RemoveEmptySegments(insertion, target);
  }
  insertion->total = total;
  const size_t before = line->items.size();
  line->SplitWordAtBreaks(group, current);
  // If the split added no item, the run is still one word and there are no new edges to join.
  if (line->items.size() == before) return;
  const int32_t produced = static_cast<int32_t>(line->items.size() - before);
  // Text entered at the front may continue the item before it, so the first part is joined to the
  // left.
  if (mode == 1 && current > 0) {
    line->JoinWords(current - 1, group, true);
  } else if (mode == 2) {
    // Text entered at the end may continue into the following item. If item 3 was split into
    // three, produced is 2 and the last part is item 5, where the join to the right is made.
    line->JoinWords(current + produced, group, true);
  }
}

// The inserted characters, item by item.
void CollectRanges(const CInsertion& insertion, std::vector<CInsertedRange>* ranges) {
  if (insertion.total <= 0) return;
  const int64_t first = insertion.start;
  const int64_t last = insertion.start + insertion.total - 1;
  int64_t base = 0;
  for (const auto& item : insertion.line->items) {
    const int64_t count = item->GetCharCount();
    // The inserted span is intersected with each item's characters. With start 6, total 4 and
    // items of 5, 3 and 4 characters, the span 6 to 9 gives characters 1 to 2 of the second item
    // and 0 to 1 of the third. Both ends are inclusive.
    const int64_t from = std::max(first, base);
    const int64_t to = std::min(last, base + count - 1);
    if (count > 0 && from <= to) {
      ranges->push_back({item.get(), static_cast<int32_t>(from - base), static_cast<int32_t>(to - base)});
    }
    base += count;
    if (base > last) break;
  }
}

// Default colours, Helvetica with its built-in encoding, size 10.
void MakeDefaultTextObject(CPdfiumTextObject* text, CPdfiumPageObjects* page) {
  text->DefaultStates();
  text->textState.GetWritable()->fontSize = kDefaultFontSize;
  CPdfiumDocument* document = page ? page->GetDocument() : nullptr;
  // Without a document no standard font can be had; the object then keeps its default state and
  // size but gets no font here.
  if (!document) return;
  CPdfiumFont* font = CPdfiumPageDataCache::Get(document)->GetStandardFont(CPdfiumByteString("Helvetica"),
                                                                            PdfiumStandardFontEncoding::kBuiltin);
  SetTextFontChecked(text, font);
}

// The segment style of a reference segment.
CSegmentStyle StyleOf(const CTextRunSegment& segment) {
  return {segment.rise, segment.shift, segment.underline, segment.strikeThrough};
}

// The requested attributes on run characters first..last.
void ApplyAttributes(const CInsertedRange& range, int32_t index, const CTextAttributeRecord& a, CUndoGroup* group,
                     CEditLine* line, CTextEditPage* model, CFontSubstitution* substitution) {
  CTextRun* run = range.run;
  // Only attributes marked in the mask are applied; all others keep what the new text took over
  // from its surroundings. The character range stays valid from one setter to the next because the
  // setters divide segments and not items.
  const uint32_t mask = a.definedMask;
  if (mask & kAttrScriptPosition) {
    SetRunScript(run, range.first, range.last, static_cast<ScriptPosition>(a.scriptPosition), group, line, index);
  }
  if (mask & kAttrFontSize) SetRunFontSize(run, range.first, range.last, a.fontSize, group, line, index);
  if (mask & kAttrCharSpacing) SetRunCharSpacing(run, range.first, range.last, a.charSpacing, group, line, index);
  if (mask & kAttrWordSpacing) SetRunWordSpacing(run, range.first, range.last, a.wordSpacing, group, line, index);
  if (mask & (kAttrFillColor | kAttrStrokeColor)) {
    // Both colours go in one call, with null for a colour the mask does not name.
    SetRunColor(run, range.first, range.last, (mask & kAttrFillColor) ? a.fillColor : nullptr,
                (mask & kAttrStrokeColor) ? a.strokeColor : nullptr, group, line, index);
  }
  if (mask & kAttrRenderMode) {
    SetRunRenderMode(run, range.first, range.last, static_cast<int32_t>(a.renderMode), group, line, index);
  }
  if (mask & kAttrStyle) {
    const bool nameMatching = model && model->GetSetting(EditSetting::kNameMatching) != 0.0f;
    SetRunStyle(run, range.first, range.last, (a.style & 1) != 0, (a.style & 2) != 0, nameMatching, model,
                substitution, group, line, index);
  }
  if (mask & kAttrDecoration) {
    // Both decorations are switched off before the wanted ones are switched on, so the record
    // states the final result: 0 leaves none, 1 underlines, 2 strikes through and 3 does both,
    // whatever was inherited.
    SetRunDecoration(run, range.first, range.last, DecorationOperation::kUnderlineOff, group, line, index);
    SetRunDecoration(run, range.first, range.last, DecorationOperation::kStrikeThroughOff, group, line, index);
    if (a.decoration & 1) {
      SetRunDecoration(run, range.first, range.last, DecorationOperation::kUnderlineOn, group, line, index);
    }
    if (a.decoration & 2) {
      SetRunDecoration(run, range.first, range.last, DecorationOperation::kStrikeThroughOn, group, line, index);
    }
  }
}

int32_t IndexOfItem(const CEditLine* line, const CTextRun* run) {
  for (size_t i = 0; i < line->items.size(); ++i) {
    if (line->items[i].get() == run) return static_cast<int32_t>(i);
  }
  // A run not in the line gives the item count, not -1, so it compares as lying behind every item.
  return static_cast<int32_t>(line->items.size());
}

}  // namespace

// Makes the page object of one piece and the segment that shows it. reference is read for its
// decorations and then overwritten with the new segment, so it must not be null; a piece without a
// platform font returns 0 and leaves it untouched.
int32_t CreateSegmentObject(CTextRun* run, const CFontCandidate& piece, CPdfiumPageObject* textStateSource,
                            const CSegmentStyle& style, const CDirection& lineDirection, const CPdfiumPoint& start,
                            int32_t pageIndex, int32_t segmentIndex, CPdfiumPageObjects* list, CUndoGroup* group,
                            const std::weak_ptr<CTextEditPage>& model, CTextRunSegment* reference) {
  CPdfiumFont* platform = piece.font ? piece.font->GetPlatformFont() : nullptr;
  if (!platform || !list) return 0;
  auto text = std::make_unique<CPdfiumTextObject>();
  if (textStateSource) {
    text->CopyStates(*textStateSource);
    // CopyStates brings the clip of the source along. It is dropped because the new text stands
    // elsewhere and could be cut off by it.
    text->clipPath.SetNull();
  } else {
    text->DefaultStates();
    text->textState.GetWritable()->fontSize = kDefaultFontSize;
  }
  SetTextFontChecked(text.get(), AcquireFont(platform));
  text->SetPosition(start.x, start.y);
  text->SetText(piece.encoded);
  text->RecalcPositions();
  CPdfiumTextObject* made = text.get();
  // The index is limited to the list, so a caller may pass one past the end or a negative value;
  // the same is done for the segment index below.
  const int32_t index = std::clamp(pageIndex, 0, static_cast<int32_t>(list->GetCount()));
  RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(list, std::move(text), index));

  CTextRunSegment segment;
  segment.entry.object = made;
  segment.entry.order = static_cast<uint32_t>(index);
  // First 0 and last -1 make the segment cover the whole object, whatever its length.
  segment.first = 0;
  segment.last = -1;
  segment.rise = style.rise;
  segment.shift = style.shift;
  // The neighbour's underline is carried on. The style's underline is used only when the neighbour
  // has none, and the strike-through follows the same rule.
  segment.underline = reference->underline.kind == 0 && style.underline.kind != 0 ? style.underline
                                                                                   : reference->underline;
  segment.strikeThrough = reference->strikeThrough.kind == 0 && style.strikeThrough.kind != 0
                              ? style.strikeThrough
                              : reference->strikeThrough;
  // The object was placed at start by its position alone. Now that the segment can be measured,
  // the transform lines it up with the start point along the direction of the line.
  CPdfiumMatrix align;
  if (ComputeSegmentPlacementFresh(segment, start, lineDirection, &align)) made->Transform(align);
  const int32_t at = std::clamp(segmentIndex, 0, static_cast<int32_t>(run->Segments().size()));
  RecordCommand(group, std::make_unique<CInsertSegmentCommand>(run, model, segment, static_cast<uint32_t>(at)));
  *reference = segment;
  // InsertIntoRun adds these counts up to the length by which the inserted text is found again, so
  // this must be the number of characters really in the object.
  return static_cast<int32_t>(made->CountChars());
}

void InsertTextIntoElement(CTextRun* run, int32_t position, const std::vector<CFontCandidate>& pieces,
                           CPdfiumPageObject* templateObject, const CSegmentStyle& style, CUndoGroup* group,
                           CPdfiumPageObjects* list, CEditLine* line, int32_t elementIndex,
                           std::vector<CInsertedRange>* ranges) {
  // The index must belong to the run given. A stale one would direct the edit at another item, so
  // nothing is done in that case.
  if (!run || !line || !list || ItemAt(line, elementIndex) != run) return;
  TakeModelReference(GetLineModel(line));
  CInsertion insertion;
  insertion.pieces = &pieces;
  insertion.templateObject = templateObject;
  insertion.style = &style;
  insertion.group = group;
  insertion.list = list;
  insertion.line = line;
  // True means the gap has already passed the text to another item. False leaves item elementIndex
  // ready to take it, just as a word is.
  if (!run->IsWord() && InsertIntoGap(&insertion, elementIndex, position)) {
    // done
  } else {
    InsertIntoRun(&insertion, elementIndex, position);
  }
  // Read last, once all splitting and joining is over, because the ranges point at the runs as
  // they finally stand.
  if (ranges) CollectRanges(insertion, ranges);
}

std::unique_ptr<CPdfiumPageObject> MakeEmptyTextObjectAtCaret(const CTextPosition& caret, CEditParagraph* paragraph,
                                                              CPdfiumPageObject** reference,
                                                              std::optional<CTextRunSegment>* referenceSegment) {
  auto text = std::make_unique<CPdfiumTextObject>();
  if (referenceSegment) referenceSegment->reset();
  CPdfiumPageObject* source = nullptr;
  if (caret.item && caret.item->IsWord()) {
    // A caret on a word takes the state of the word's last segment and leaves referenceSegment
    // empty; that is filled only when a neighbouring run had to be found.
    source = caret.item->Segments().back().entry.object;
  } else {
    // The search moves a copy, so the caller's caret stays where it is.
    CTextPosition found = caret;
    bool backward = false;
    if (found.line && found.MoveToNearestTextRun(&backward) && found.item && found.item->IsWord()) {
      // Going backward, the text nearest the caret is at the end of the run found, so its last
      // segment is used; going forward it is the first.
      const CTextRunSegment& g = backward ? found.item->Segments().back() : found.item->Segments().front();
      if (referenceSegment) *referenceSegment = g.CopyValue();
      source = g.entry.object;
    }
  }
  if (!source) {
    CTextEditPage* model = GetParagraphModel(paragraph);
    MakeDefaultTextObject(text.get(), model ? model->GetPage() : nullptr);
    // Here the reference is the returned object itself, so it lives only as long as the caller
    // keeps that object.
    if (reference) *reference = text.get();
    return text;
  }
  text->CopyStates(*source);
  text->clipPath.SetNull();
  if (reference) *reference = source;
  return text;
}

// Gives a line an item holding a text object without characters, so that the line has a position
// and a text state though it shows nothing. With a reference the state is copied from it,
// otherwise the defaults are used.
void AddAnchorRun(CPdfiumPageObject* reference, const CTextRunSegment* referenceSegment, const CPdfiumMatrix& matrix,
                  CEditParagraph* paragraph, CEditLine* line, CUndoGroup* group) {
  if (!paragraph || !line) return;
  CTextEditPage* model = GetParagraphModel(paragraph);
  CPdfiumPageObjects* page = model ? model->GetPage() : nullptr;
  if (!page) return;
  auto text = std::make_unique<CPdfiumTextObject>();
  CPdfiumPoint position;
  if (!reference) {
    MakeDefaultTextObject(text.get(), page);
    text->Transform(matrix);
    const CPdfiumRect bounds = GetElementBounds(line);
    const bool horizontal = !paragraph->IsVertical();
    // Horizontal text starts at the lower left of the line's box, vertical text at the upper left,
    // since it runs downwards.
    position = {bounds.left, horizontal ? bounds.bottom : bounds.top};
  } else {
    text->CopyStates(*reference);
    text->clipPath.SetNull();
    position = reference->IsText() ? reference->AsText()->GetPos() : CPdfiumPoint();
  }
  text->SetPosition(position.x, position.y);
  text->RecalcPositions();
  CPdfiumTextObject* made = text.get();
  const int32_t index = static_cast<int32_t>(page->GetCount());
  RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(page, std::move(text), index));
  auto run = std::make_unique<CTextRun>();
  CTextRunSegment segment;
  segment.entry.object = made;
  segment.entry.order = static_cast<uint32_t>(index);
  if (referenceSegment) {
    segment.underline = referenceSegment->underline;
    segment.strikeThrough = referenceSegment->strikeThrough;
  }
  // The run is not in the tree yet, so the segment is added directly. The command that inserts the
  // run carries it along, and undo takes both out together.
  run->AppendSegment(segment);
  RecordCommand(group, std::make_unique<CInsertItemCommand>(ModelReferenceOf(line), line, std::move(run), 0u));
  CPdfiumRect bounds = paragraph->bounds;
  const CPdfiumPoint p = made->GetPos();
  // The paragraph box is widened to take in the anchor point: with left at 100 and the point at
  // 90, left becomes 90. The top is the larger y value, so it grows with max and the bottom with
  // min.
  bounds.left = std::min(bounds.left, p.x);
  bounds.right = std::max(bounds.right, p.x);
  bounds.bottom = std::min(bounds.bottom, p.y);
  bounds.top = std::max(bounds.top, p.y);
  RecordCommand(group, std::make_unique<CSetRectFieldCommand>(paragraph, bounds));
}

void AppendTextLine(CEditParagraph* paragraph, CUndoGroup* group, const CPdfiumMatrix& matrix,
                    const CPdfiumPoint& start, const std::vector<CFontCandidate>& pieces, float size) {
  CTextEditPage* model = GetParagraphModel(paragraph);
  // The commands below take their model reference from this weak pointer, so without a living
  // owner the function stops before it changes anything.
  if (!model || model->GetWeakSelf().expired()) return;
  CPdfiumPageObjects* page = model->GetPage();
  if (!page) return;
  auto newLine = std::make_unique<CEditLine>(paragraph);
  CEditLine* line = newLine.get();
  // The line is put into the paragraph before its run, and the run into the line before its
  // segments, because each command works on an owner already in the tree.
  RecordCommand(group, std::make_unique<CInsertLineCommand>(paragraph, std::move(newLine),
                                                            static_cast<uint32_t>(paragraph->lines.size())));
  auto newRun = std::make_unique<CTextRun>();
  CTextRun* run = newRun.get();
  RecordCommand(group, std::make_unique<CInsertItemCommand>(ModelReferenceOf(line), line, std::move(newRun), 0u));
  auto reference = ModelReferenceOf(line);
  CPdfiumPoint point = start;
  for (const CFontCandidate& piece : pieces) {
    CPdfiumFont* platform = piece.font ? piece.font->GetPlatformFont() : nullptr;
    CPdfiumFont* acquired = AcquireFont(platform);
    // A skipped piece does not move the point, so the next one closes up to the text before it.
    if (!acquired) continue;
    auto text = std::make_unique<CPdfiumTextObject>();
    text->DefaultStates();
    SetTextFontChecked(text.get(), acquired);
    // The size is set before the matrix is applied, so it is measured in the text frame and the
    // placement scales it from there. A size of zero or less keeps the default.
    if (size > 0.0f) CTextObjectRef(text.get()).SetEffectiveFontSize(size);
    text->Transform(matrix);
    text->SetText(piece.encoded);
    text->RecalcPositions();
    // The transform also acts on the object's position, so the final position is set after it, and
    // the character positions are worked out again to match.
    text->SetPosition(point.x, point.y);
    text->RecalcPositions();
    CPdfiumTextObject* made = text.get();
    const int32_t index = static_cast<int32_t>(page->GetCount());
    RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(page, std::move(text), index));
    CTextRunSegment segment;
    segment.entry.object = made;
    segment.entry.order = static_cast<uint32_t>(index);
    RecordCommand(group, std::make_unique<CInsertSegmentCommand>(run, reference, segment,
                                                                 static_cast<uint32_t>(run->Segments().size())));
    // Taken after the segment is in the run, so the end point includes the piece just added and
    // the next one starts there.
    point = run->GetEndPoint();
  }
  line->SplitWordAtBreaks(group, 0);
  // This is the case when no piece could be used or the text begins with a gap. The anchor run
  // then gives the line a text object at its front and updates the paragraph box itself, hence the
  // early return.
  if (line->items.empty() || !line->items.front()->IsWord()) {
    AddAnchorRun(nullptr, nullptr, matrix, paragraph, line, group);
    return;
  }
  // The paragraph box is rebuilt as the union of its line boxes, with the top as the largest y and
  // the bottom as the smallest, and recorded so that undo restores the old one.
  CPdfiumRect bounds = GetElementBounds(paragraph->lines.front().get());
  for (size_t i = 1; i < paragraph->lines.size(); ++i) {
    const CPdfiumRect r = GetElementBounds(paragraph->lines[i].get());
    bounds = CPdfiumRect::FromLRTB(std::min(bounds.left, r.left), std::max(bounds.right, r.right),
                                   std::max(bounds.top, r.top), std::min(bounds.bottom, r.bottom));
  }
  RecordCommand(group, std::make_unique<CSetRectFieldCommand>(paragraph, bounds));
}

// Returns the number of characters inserted, or 0 when the arguments are refused or nothing could
// be placed. The count is negative when the text ended up in an item ahead of the caret's, which
// tells the caller to move its caret there.
int64_t InsertTextAtPosition(CEditParagraph* paragraph, const wchar_t* text, int32_t length,
                             const CTextPosition& caret, const CTextAttributeRecord& attributes, CUndoGroup* group,
                             CEngineDocument* document, CFontSubstitution* substitution) {
  if (!paragraph || !text || length <= 0 || length > kMaxInsertedChars) return 0;
  // A caret of another paragraph, or one whose item no longer fits the tree, is refused before any
  // command is recorded.
  if (caret.line && caret.line->paragraph != paragraph) return 0;
  if (caret.item && !caret.IsValid(paragraph)) return 0;
  CTextEditPage* model = GetParagraphModel(paragraph);
  if (!model || !model->GetPage()) return 0;
  if (!document) document = model->GetDocument();
  CPdfiumPageObjects* page = model->GetPage();
  CPdfiumFont* font = (attributes.definedMask & kAttrFont) ? attributes.font : nullptr;

  // The reference segment: at the caret's character, else the nearest run
  // with visible text.
  std::optional<CTextRunSegment> reference;
  // With index -1 there is no character before the caret, and a blank item has no visible one, so
  // both cases go on to the search.
  if (caret.charIndex != -1 && caret.item && !caret.item->IsBlank()) {
    CTextRunSegment segment;
    if (caret.item->GetSegment(caret.charIndex, &segment, nullptr, nullptr) >= 0) reference = segment;
  }
  if (!reference && caret.line) {
    CTextPosition search = caret;
    bool backward = false, lastBackward = false, moved = false;
    int32_t changes = 0;
    // Each move reaches another run; the paragraph's item count bounds the
    // walk.
    size_t limit = 2;
    for (const auto& l : paragraph->lines) limit += l->items.size();
    for (size_t step = 0; step < limit; ++step) {
      CTextPosition next = search;
      if (!next.MoveToNearestTextRun(&backward)) {
        lastBackward = false;
        break;
      }
      // Counts the first move and each reversal of direction. Forward, forward counts 1, while
      // backward, forward, backward counts 3 and ends the search, which would otherwise swing
      // between the same runs.
      if (!moved || backward != lastBackward) ++changes;
      moved = true;
      lastBackward = backward;
      // A move that ends where it began would repeat for ever, so the position is compared before
      // it is taken over.
      const bool same = next.item == search.item && next.charIndex == search.charIndex;
      search = next;
      if (changes > 2) break;
      if (search.item && !search.item->IsBlank()) break;
      if (same) break;
    }
    if (search.item && search.item->IsWord() && changes <= 2 && moved) {
      // As in MakeEmptyTextObjectAtCaret, the segment nearest the caret is used: the last one
      // after a backward move, the first one after a forward move.
      reference = lastBackward ? search.item->Segments().back() : search.item->Segments().front();
    } else if (caret.item && caret.item->IsWord()) {
      reference = caret.item->Segments().front();
    }
  }
  CPdfiumPageObject* referenceObject = nullptr;
  CSegmentStyle style;
  if (reference) {
    // A font named in the attributes wins. Otherwise the new text continues in the font of the
    // reference segment, provided its object is text.
    if (!font && reference->entry.object && reference->entry.object->IsText()) {
      font = reference->entry.object->AsText()->GetFont();
    }
    referenceObject = reference->entry.object;
    style = StyleOf(*reference);
  }

  std::vector<CFontCandidate> pieces;
  if (substitution) {
    const uint32_t options = substitution->GetOptions();
    const bool nameMatching = model->GetSetting(EditSetting::kNameMatching) != 0.0f;
    substitution->SetOptions(nameMatching ? (options | kCandidateNameMatchBit) : (options & ~kCandidateNameMatchBit));
    const CBaseLineDirection* direction = paragraph->GetLineDirection();
    const bool vertical =
        direction && !AreDirectionsParallel(direction->vectors.xAxis, direction->vectors.advance);
    pieces = FindFontsForText(font, text, length, vertical, model, substitution);
  } else if (font && document) {
    CFontCandidate piece;
    piece.font = CPdfFont::Create(document->GetWeakHandle(), font, true);
    piece.text = CPdfiumWideString(std::wstring(text, static_cast<size_t>(length)));
    if (piece.font) {
      piece.encoded = piece.font->EncodeText(piece.text);
      pieces.push_back(std::move(piece));
    }
  }
  // From here on, every piece has a platform font. The loop for the case without an item relies on
  // this and uses piece.font unchecked.
  std::erase_if(pieces, [](const CFontCandidate& p) { return !p.font || !p.font->GetPlatformFont(); });

  if (caret.item && caret.line) {
    if (pieces.empty()) return 0;
    std::vector<CInsertedRange> ranges;
    // The caret stands behind character charIndex, so the insertion position is one more: index 2
    // inserts at 3, and -1 at the front.
    InsertTextIntoElement(caret.item, caret.charIndex + 1, pieces, referenceObject, style, group, page, caret.line,
                          caret.itemIndex, &ranges);
    if (ranges.empty()) return 0;
    const int32_t k = IndexOfItem(caret.line, ranges.front().run);
    int64_t count = 0;
    // Both ends of a range are inclusive, so 1 to 2 counts as 2 characters.
    for (const CInsertedRange& range : ranges) count += range.last - range.first + 1;
    // The attribute setters split segments, not items: the ranges keep
    // their runs.
    for (const CInsertedRange& range : ranges) {
      ApplyAttributes(range, IndexOfItem(caret.line, range.run), attributes, group, caret.line, model, substitution);
    }
    // When the caret is at the front of gap item 3 and the text was joined to the word at item 2,
    // k is 2 and the count comes back negative.
    return caret.itemIndex <= k ? count : -count;
  }

  // No item at the caret: a new run at the end of the caret's line (a new
  // line when there is none).
  CEditLine* line = caret.line;
  if (!line) {
    auto made = std::make_unique<CEditLine>(paragraph);
    line = made.get();
    RecordCommand(group, std::make_unique<CInsertLineCommand>(paragraph, std::move(made),
                                                              static_cast<uint32_t>(paragraph->lines.size())));
  }
  auto run = std::make_unique<CTextRun>();
  int64_t total = 0;
  const bool nameMatching = model->GetSetting(EditSetting::kNameMatching) != 0.0f;
  // There is no neighbouring segment to build on here, so the attributes are written straight into
  // each new object instead of going through the run setters afterwards.
  for (const CFontCandidate& piece : pieces) {
    CPdfiumFont* acquired = AcquireFont(piece.font->GetPlatformFont());
    if (!acquired) continue;
    auto object = std::make_unique<CPdfiumTextObject>();
    object->DefaultStates();
    SetTextFontChecked(object.get(), acquired);
    CPdfiumTextStateData* state = object->textState.GetWritable();
    // A size that is not set, or not positive, falls back to the default, so the new text cannot
    // vanish by having no height.
    state->fontSize = (attributes.definedMask & kAttrFontSize) && attributes.fontSize > 0.0f ? attributes.fontSize
                                                                                            : kDefaultFontSize;
    if (attributes.definedMask & kAttrCharSpacing) state->charSpace = attributes.charSpacing;
    if (attributes.definedMask & kAttrWordSpacing) state->wordSpace = attributes.wordSpacing;
    // PDF defines the text render modes 0 to 7; a larger value is ignored and the default mode
    // stays.
    if ((attributes.definedMask & kAttrRenderMode) && attributes.renderMode <= 7) {
      state->renderMode = static_cast<PdfiumTextRenderMode>(attributes.renderMode);
    }
    if ((attributes.definedMask & kAttrFillColor) && attributes.fillColor) {
      object->colorState.SetFillColor(*attributes.fillColor);
    }
    if ((attributes.definedMask & kAttrStrokeColor) && attributes.strokeColor) {
      object->colorState.SetStrokeColor(*attributes.strokeColor);
    }
    object->SetText(piece.encoded);
    object->RecalcPositions();
    // The style step comes after the text has been set and measured, and before the object is
    // handed to the page command.
    if (attributes.definedMask & kAttrStyle) {
      StyleNewTextObject(object.get(), (attributes.style & 1) != 0, (attributes.style & 2) != 0, nameMatching, model,
                         substitution);
    }
    CPdfiumTextObject* made = object.get();
    const int32_t index = static_cast<int32_t>(page->GetCount());
    RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(page, std::move(object), index));
    CTextRunSegment segment;
    segment.entry.object = made;
    segment.entry.order = static_cast<uint32_t>(index);
    // The segments are gathered in a run that is still outside the tree. A single command then
    // adds the whole run as the last item of the line.
    run->AppendSegment(segment);
    total += static_cast<int64_t>(made->CountChars());
  }
  RecordCommand(group, std::make_unique<CInsertItemCommand>(ModelReferenceOf(line), line, std::move(run),
                                                            static_cast<uint32_t>(line->items.size())));
  return total;
}

}  // namespace textedit
