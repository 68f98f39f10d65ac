/*
 * Reads the text attributes at a position and merges those of a range. A position is first
 * resolved to the run segment under its character, and the segment to its text object, from which
 * the getters take their values, with neutral ones where nothing is found. Caret ends are worked
 * out in text space from a common base and then mapped to the page; space items borrow that base
 * from a neighbouring word. AccumulateRangeAttributes walks the segments in document order and
 * keeps two masks, one for attributes with a single value so far and one for those that differ.
 */
#include "textedit/layout/engine/text_attributes.h"

#include <cmath>
#include <utility>
#include <vector>

#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

namespace {

// The segment holding the position's character and the character's index
// in its text object; false when there is none.
bool FindSegment(const CPagePosition& position, CTextRunSegment* segment, int32_t* objectIndex) {
  const CTextRun* run = position.item;
  if (!run) return false;
  // GetSegment returns the offset within the segment, negative when there is none. In a segment
  // starting at object character 4, offset 2 gives object index 6.
  const int32_t offset = run->GetSegment(position.charIndex, segment, nullptr, nullptr);
  if (offset < 0) return false;
  if (objectIndex) *objectIndex = segment->first + offset;
  return true;
}

// The simple getters below read through this, so a position without a text object reaches them as
// null and gives their neutral value.
CPdfiumTextObject* SegmentText(const CPagePosition& position) {
  CTextRunSegment segment;
  return FindSegment(position, &segment, nullptr) ? EntryTextObject(segment.entry) : nullptr;
}

uint32_t ScriptOf(const CTextRunSegment& segment) {
  if (std::fabs(segment.rise) <= kAxisTolerance) return 0;
  return segment.rise > 0 ? 1 : 2;
}

struct Settings {
  // The model's default settings apply when neither the paragraph nor the line leads to a model.
  float vVert = CTextEditPage::kDefaultSettings[6];
  float vHorz = CTextEditPage::kDefaultSettings[5];
};

Settings SettingsOf(const CPagePosition& position) {
  Settings s;
  const CTextEditPage* model = GetParagraphModel(position.paragraph);
  if (!model && position.line) model = GetLineModel(position.line);
  if (model) {
    s.vVert = model->GetVerticalDescent();
    s.vHorz = model->GetHorizontalDescent();
  }
  return s;
}

bool IsVerticalParagraph(const CPagePosition& position) {
  // The line's paragraph stands in when the position names none; with no paragraph at all the text
  // counts as horizontal.
  const CEditParagraph* paragraph = position.paragraph ? position.paragraph : (position.line ? position.line->paragraph : nullptr);
  return paragraph && paragraph->IsVertical();
}

// What a caret end is computed from: a point in text space, the font, its
// size and the matrix to the page.
struct CaretBase {
  CPdfiumPoint origin;
  CPdfiumFont* font = nullptr;
  // Size 9 stays in force for a space item that has no neighbouring word to take a size from.
  float size = 9.0f;
  bool vertical = false;
  CPdfiumMatrix matrix;
  uint32_t script = 0;
};

// The caret base of a space item: its slot `slot` on the page, in the
// space of the neighbouring word's segment when there is one.
bool SpaceItemBase(const CPagePosition& position, int32_t slot, CaretBase* base) {
  CEditLine* line = position.line;
  if (!line) return false;
  const int32_t count = GetNonTextItemCharCount(line, position.item, position.itemIndex);
  const CPdfiumPoint point = GetSpaceCharPoint(line, position.item, count, slot);
  bool before = false;
  int32_t neighbourIndex = 0;
  const CTextRun* neighbour = FindNeighbourRun(line, position.itemIndex, &before, &neighbourIndex);
  if (neighbour && neighbour->IsWord()) {
    // Takes the segment that touches the space: the last one of a word before it, the first one of
    // a word after it.
    const CTextRunSegment& s = before ? neighbour->Segments().back() : neighbour->Segments().front();
    const CPdfiumTextObject* text = EntryTextObject(s.entry);
    if (text) {
      base->matrix = text->GetTextMatrix();
      // The space's point is on the page, while the base is kept in text space. Under a pure
      // translation by (100, 200), the page point (130, 200) becomes (30, 0), and the matrix later
      // takes it back.
      base->origin = base->matrix.GetInverse().Transform(point);
      base->font = text->GetFont();
      base->size = text->GetFontSize();
      base->vertical = IsVerticalCIDFont(base->font);
      return true;
    }
  }
  // Without a word the page itself serves as text space: identity matrix, no font, and the
  // direction of the paragraph.
  base->origin = point;
  base->matrix = CPdfiumMatrix();
  base->vertical = IsVerticalParagraph(position);
  return true;
}

// The caret base at the character (`after`: the one after it).
bool CharBase(const CPagePosition& position, bool after, CaretBase* base) {
  if (!position.item) return false;
  // A space item has slots instead of segments, and the trailing edge of one slot is the start of
  // the next.
  if (!position.item->IsWord()) return SpaceItemBase(position, position.charIndex + (after ? 1 : 0), base);
  CTextRunSegment segment;
  int32_t index = 0;
  if (!FindSegment(position, &segment, &index)) return false;
  const CPdfiumTextObject* text = EntryTextObject(segment.entry);
  if (!text) return false;
  if (after) ++index;
  // The identity matrix keeps the origin in text space. With `after` set, the index names the next
  // character, whose origin is this one's trailing edge.
  base->origin = CTextObjectRef(segment.entry.object).GetCharOriginOnPage(index, CPdfiumMatrix(), index);
  base->font = text->GetFont();
  base->size = text->GetFontSize();
  base->vertical = IsVerticalCIDFont(base->font);
  base->matrix = text->GetTextMatrix();
  base->script = ScriptOf(segment);
  return true;
}

// Finds the top or bottom end of a caret as it would stand in the script position `target`. The
// character's origin and size are converted from its own script position to the target, then moved
// by the ascent or descent across the writing direction. Without a base the result is (0, 0),
// which a caller cannot tell from a real point there.
CPdfiumPoint ScriptCaretEnd(const CPagePosition& position, bool leading, uint32_t target, float factor, bool top) {
  CaretBase base;
  if (!CharBase(position, !leading, &base)) return {0.0f, 0.0f};
  const Settings settings = SettingsOf(position);
  CPdfiumPoint origin = base.origin;
  float size = base.size;
  ConvertScriptPosition(&origin, &size, target, base.script, base.vertical);
  CScaleRecord record;
  // Without a font the extents come from the writing direction and the model settings.
  if (base.font)
    InitScaleRecordFromFont(&record, base.font, settings.vVert, settings.vHorz);
  else
    InitScaleRecord(&record, base.vertical, settings.vVert, settings.vHorz);
  // With an ascent of 0.75, a descent of 0.25, size 12 and factor 1, the top lies at +9 and the
  // bottom at -3, counted along x for vertical text and along y otherwise.
  const float along = top ? record.ascent * size * factor : -record.descent * size * factor;
  if (base.vertical)
    origin.x += along;
  else
    origin.y += along;
  return base.matrix.Transform(origin);
}

bool SameFloat(float a, float b) { return std::fabs(a - b) < 5e-7f; }

bool SameColor(const CPdfiumColor* a, const CPdfiumColor* b) {
  // Two missing colours are equal, while a missing one differs from any present one; two present
  // ones are compared by value, not by address.
  if (!a || !b) return !a && !b;
  return *a == *b;
}

// One attribute of the accumulator: skipped when mixed, taken when not
// yet defined, else compared.
template <typename T, typename Same>
void Handle(uint32_t bit, T* stored, T value, CTextAttributeRecord* record, uint32_t* mixed, const Same& same) {
  // The mixed bit is final. For the sizes 10, 12, 10 the first is stored, the second clears the
  // defined bit and sets the mixed one, and the third is skipped; without this test it would be
  // stored as if it held for the whole range.
  if (*mixed & bit) return;
  if (!(record->definedMask & bit)) {
    *stored = value;
    record->definedMask |= bit;
    return;
  }
  if (!same(*stored, value)) {
    // The old value stays in the record, so a reader must test the defined bit before using it.
    record->definedMask &= ~bit;
    *mixed |= bit;
  }
}

const auto kSameValue = [](const auto& a, const auto& b) { return a == b; };

void HandleObject(const CPdfiumPageObject* object, CTextAttributeRecord* r, uint32_t* mixed) {
  // An object that is not text takes part with zeros and nulls instead of being skipped, so it can
  // turn an attribute mixed.
  const CPdfiumTextObject* text = object && object->IsText() ? object->AsText() : nullptr;
  const float charSpacing = text ? text->textState.GetCharSpace() : 0.0f;
  const float wordSpacing = text ? text->textState.GetWordSpace() : 0.0f;
  const uint32_t renderMode = text ? static_cast<uint32_t>(text->textState.GetRenderMode()) : 0u;
  Handle(kAttrCharSpacing, &r->charSpacing, charSpacing, r, mixed, SameFloat);
  Handle(kAttrWordSpacing, &r->wordSpacing, wordSpacing, r, mixed, SameFloat);
  Handle(kAttrRenderMode, &r->renderMode, renderMode, r, mixed, kSameValue);
  const CPdfiumColor* fill = object ? object->colorState.GetFillColor() : nullptr;
  const CPdfiumColor* stroke = object ? object->colorState.GetStrokeColor() : nullptr;
  // The record keeps pointers to the colours and, below, to the font, not copies. They are good
  // only as long as the object holds on to them.
  Handle(kAttrFillColor, &r->fillColor, fill, r, mixed, SameColor);
  Handle(kAttrStrokeColor, &r->strokeColor, stroke, r, mixed, SameColor);
  CPdfiumFont* font = text ? text->GetFont() : nullptr;
  Handle(kAttrFont, &r->font, font, r, mixed, kSameValue);
  const float size = text ? CTextObjectRef(const_cast<CPdfiumTextObject*>(text)).GetEffectiveFontSize() : 0.0f;
  Handle(kAttrFontSize, &r->fontSize, size, r, mixed, SameFloat);
  Handle(kAttrStyle, &r->style, GetTextObjectStyleFlags(object), r, mixed, kSameValue);
}

void HandleSegment(const CTextRunSegment& segment, CEditParagraph* paragraph, CTextAttributeRecord* r,
                   uint32_t* mixed) {
  // These values belong to the segment or its paragraph and not to the text object, so they are
  // merged even when the object is the same as before.
  Handle(kAttrScriptPosition, &r->scriptPosition, ScriptOf(segment), r, mixed, kSameValue);
  Handle(kAttrLayoutKind, &r->layoutKind, paragraph ? paragraph->GetLayoutKind() : 0u, r, mixed, kSameValue);
  // Bit 1 is the underline and bit 2 the strike-through, so a segment with both gives 3. One
  // underlined and one plain segment make the attribute mixed.
  const uint32_t decoration = (segment.underline.kind != 0 ? 1u : 0u) | (segment.strikeThrough.kind != 0 ? 2u : 0u);
  Handle(kAttrDecoration, &r->decoration, decoration, r, mixed, kSameValue);
}

// A segment's place in the block: paragraph, line, item and the run index
// of its first character.
struct SegmentPlace {
  int32_t paragraph = 0;
  int32_t line = 0;
  int32_t item = 0;
  int32_t segment = 0;
  int32_t firstChar = 0;
};

// Compares paragraph, line, item and first character in this order; the first difference decides.
// A segment that starts at or before the character of `b` is not after it: with b at 5, a segment
// starting at 4 still belongs to the range and one starting at 6 does not.
bool IsAfter(const SegmentPlace& s, const CPagePosition& b) {
  if (s.paragraph != b.paragraphIndex) return s.paragraph > b.paragraphIndex;
  if (s.line != b.lineIndex) return s.line > b.lineIndex;
  if (s.item != b.itemIndex) return s.item > b.itemIndex;
  return s.firstChar > b.charIndex;
}

}  // namespace

const CPdfiumColor* GetRunFillColor(const CPagePosition& position) {
  const CPdfiumTextObject* text = SegmentText(position);
  return text ? text->colorState.GetFillColor() : nullptr;
}

const CPdfiumColor* GetRunStrokeColor(const CPagePosition& position) {
  const CPdfiumTextObject* text = SegmentText(position);
  return text ? text->colorState.GetStrokeColor() : nullptr;
}

CPdfiumFont* GetRunFont(const CPagePosition& position) {
  const CPdfiumTextObject* text = SegmentText(position);
  return text ? text->GetFont() : nullptr;
}

float GetRunFontSize(const CPagePosition& position) {
  CPdfiumTextObject* text = SegmentText(position);
  // This is the effective size, whereas the caret code works with the text-state size and lets the
  // matrix scale it.
  return text ? CTextObjectRef(text).GetEffectiveFontSize() : 0.0f;
}

CPdfiumRect GetRunCharRect(const CPagePosition& position, const CPdfiumMatrix& m) {
  CTextRunSegment segment;
  int32_t index = 0;
  // An item that is not a word has no character boxes, so its whole bounds stand for any of its
  // characters.
  if (position.item && !position.item->IsWord()) return position.item->GetBounds(m);
  if (!FindSegment(position, &segment, &index)) return CPdfiumRect();
  // GetSegmentCharBox adds the segment's start again, so the object index is made relative first.
  return GetSegmentCharBox(segment, index - segment.first, m);
}

uint32_t GetRunRenderMode(const CPagePosition& position) {
  const CPdfiumTextObject* text = SegmentText(position);
  return text ? static_cast<uint32_t>(text->textState.GetRenderMode()) : 0u;
}

float GetRunCharSpacing(const CPagePosition& position) {
  const CPdfiumTextObject* text = SegmentText(position);
  return text ? text->textState.GetCharSpace() : 0.0f;
}

float GetRunWordSpacing(const CPagePosition& position) {
  const CPdfiumTextObject* text = SegmentText(position);
  return text ? text->textState.GetWordSpace() : 0.0f;
}

uint32_t GetRunScriptPosition(const CPagePosition& position) {
  CTextRunSegment segment;
  return FindSegment(position, &segment, nullptr) ? ScriptOf(segment) : 0u;
}

CPdfiumWideString GetRunCharText(const CPagePosition& position) {
  // A position without an item reads as a space too, not as empty text; a negative index in a word
  // gives empty text.
  if (!position.item || !position.item->IsWord()) return CPdfiumWideString(L" ");
  CPdfiumWideString text;
  if (position.charIndex >= 0) position.item->GetTextRange(&text, position.charIndex, position.charIndex);
  return text;
}

CPdfiumPoint GetRunCharOrigin(const CPagePosition& position) {
  if (!position.item) return {};
  return position.item->GetCharOrigin(position.charIndex, nullptr);
}

// Gives both caret ends for the character's own size and position, with no script conversion. When
// no base is found, the two output points are left untouched, so a caller has to set them
// beforehand.
void GetRunCaretLine(const CPagePosition& position, bool trailing, CPdfiumPoint* descentPoint,
                     CPdfiumPoint* ascentPoint, float factor) {
  CaretBase base;
  if (!CharBase(position, trailing, &base)) return;
  const Settings settings = SettingsOf(position);
  CScaleRecord record;
  // A space item without a neighbouring word has its origin on the page already, hence the
  // identity matrix and the size 9.
  if (!base.font && (!position.item || !position.item->IsWord())) {
    InitScaleRecord(&record, IsVerticalParagraph(position), settings.vVert, settings.vHorz);
    GetCharExtentPoints(record, CPdfiumMatrix(), base.origin, descentPoint, ascentPoint, 9.0f, factor);
    return;
  }
  InitScaleRecordFromFont(&record, base.font, settings.vVert, settings.vHorz);
  GetCharExtentPoints(record, base.matrix, base.origin, descentPoint, ascentPoint, base.size, factor);
}

CPdfiumPoint GetRunScriptCaretTop(const CPagePosition& position, bool leading, uint32_t target, float factor) {
  return ScriptCaretEnd(position, leading, target, factor, true);
}

CPdfiumPoint GetRunScriptCaretBottom(const CPagePosition& position, bool leading, uint32_t target, float factor) {
  return ScriptCaretEnd(position, leading, target, factor, false);
}

bool IsRunBold(const CPagePosition& position) {
  CPdfiumTextObject* text = SegmentText(position);
  // Looks at the font's own weight; a stroked imitation is reported by IsRunSyntheticBold.
  return text && CTextObjectRef(text).IsBold();
}

bool IsRunItalic(const CPagePosition& position) {
  CPdfiumTextObject* text = SegmentText(position);
  return text && CTextObjectRef(text).IsItalic();
}

bool IsRunSyntheticBold(const CPagePosition& position, float ratio) {
  CPdfiumTextObject* text = SegmentText(position);
  return text && CTextObjectRef(text).CheckSizeRatio(ratio);
}

bool IsRunSyntheticItalic(const CPagePosition& position, float toleranceDegrees) {
  CPdfiumTextObject* text = SegmentText(position);
  return text && CTextObjectRef(text).IsSkewedBeyond(toleranceDegrees);
}

bool HasRunUnderline(const CPagePosition& position) {
  CTextRunSegment segment;
  return FindSegment(position, &segment, nullptr) && segment.underline.kind != 0;
}

bool HasRunStrikeThrough(const CPagePosition& position) {
  CTextRunSegment segment;
  return FindSegment(position, &segment, nullptr) && segment.strikeThrough.kind != 0;
}

float GetRunFirstLineIndent(const CPagePosition& position) {
  return position.paragraph ? position.paragraph->firstLineIndent : 0.0f;
}

float GetRunLeftIndent(const CPagePosition& position) {
  return position.paragraph ? position.paragraph->leftIndent : 0.0f;
}

float GetRunRightIndent(const CPagePosition& position) {
  return position.paragraph ? position.paragraph->rightIndent : 0.0f;
}

uint32_t GetTextObjectStyleFlags(const CPdfiumPageObject* object) {
  if (!object || !object->IsText()) return 0;
  CTextObjectRef ref(const_cast<CPdfiumPageObject*>(object));
  uint32_t flags = 0;
  // Here the real and the imitated forms count alike, with the same limits that StyleNewTextObject
  // uses. A bold font with a slant above 10 degrees gives 3.
  if (ref.IsBold() || ref.CheckSizeRatio(0.02f)) flags |= 1u;
  if (ref.IsItalic() || ref.IsSkewedBeyond(10.0f)) flags |= 2u;
  return flags;
}

// Merges the attributes of the segments from `first` to `last`. Both masks are taken as they come
// in, so a caller clears them for a fresh result or keeps them to add a further range. The segment
// of `first` is handled before any comparison with `last`, so it counts in any case.
void AccumulateRangeAttributes(const CPagePosition& first, CTextAttributeRecord* record, uint32_t* mixedMask,
                               const CPagePosition& last) {
  if (!record || !mixedMask || !first.item || !first.paragraph) return;
  int32_t segmentIndex = 0;
  CTextRunSegment found;
  if (first.item->GetSegment(first.charIndex, &found, &segmentIndex, nullptr) < 0) return;
  const CBaseBlock* block = first.paragraph->block;
  CEditParagraph* paragraph = first.paragraph;
  // Starts from the first character of the segment, not from the position's own character, because
  // later places are counted on from here by segment length.
  SegmentPlace place{first.paragraphIndex, first.lineIndex, first.itemIndex, segmentIndex,
                     first.item->GetSegmentStart(segmentIndex, 0)};
  const CPdfiumPageObject* previous = nullptr;
  bool started = false;
  const CTextRun* run = first.item;
  for (;;) {
    const CTextRunSegment& segment = run->Segments()[static_cast<size_t>(place.segment)];
    // Once every attribute is mixed, no segment can change the result, so the reading is skipped.
    if (*mixedMask != kAllRangeAttributes) {
      // Neighbouring segments often share a text object, and its attributes need to be read only
      // when the object changes from one segment to the next.
      if (!started || segment.entry.object != previous) HandleObject(segment.entry.object, record, mixedMask);
      HandleSegment(segment, paragraph, record, mixedMask);
    }
    started = true;
    previous = segment.entry.object;
    // The next segment in document order: in the run, in the line, in the
    // later lines, in the later paragraphs of the block.
    SegmentPlace next = place;
    // Keeps the run index in step: segments of 3 and 4 characters start at 0 and 3. It goes back
    // to 0 when the walk enters another run.
    next.firstChar += segment.Length();
    next.segment += 1;
    const CTextRun* nextRun = run;
    if (next.segment >= static_cast<int32_t>(run->Segments().size())) {
      nextRun = nullptr;
      next.segment = 0;
      next.firstChar = 0;
      int32_t p = place.paragraph;
      int32_t l = place.line;
      // The search starts behind the current item; for the lines after this one the loop header
      // sets the item index to 0.
      int32_t i = place.item + 1;
      CEditParagraph* q = paragraph;
      while (!nextRun && q) {
        for (; !nextRun && l < static_cast<int32_t>(q->lines.size()); ++l, i = 0) {
          const CEditLine* line = q->lines[static_cast<size_t>(l)].get();
          for (; i < static_cast<int32_t>(line->items.size()); ++i) {
            // Items that are not words have no segments to read, so spaces between words do not
            // affect the result.
            if (line->items[static_cast<size_t>(i)]->IsWord()) {
              nextRun = line->items[static_cast<size_t>(i)].get();
              break;
            }
          }
          // Leaving by break skips the loop's step, so `l` and `i` still name the item that was
          // found.
          if (nextRun) break;
        }
        if (nextRun) break;
        ++p;
        l = 0;
        i = 0;
        // Without a block the walk ends with the starting paragraph; otherwise it goes on until
        // the paragraphs run out.
        q = block && p < static_cast<int32_t>(block->paragraphs.size()) ? block->paragraphs[static_cast<size_t>(p)].get()
                                                                         : nullptr;
      }
      if (!nextRun) return;
      next.paragraph = p;
      next.line = l;
      next.item = i;
      // The paragraph has to follow the run, as HandleSegment takes the layout kind from it.
      paragraph = q;
    }
    // Tested before the segment is merged, so the one holding the character of `last` is still
    // included and the next one ends the walk.
    if (IsAfter(next, last)) return;
    place = next;
    run = nextRun;
  }
}

}  // namespace textedit
