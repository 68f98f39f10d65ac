/*
 * Changes the look of a character range in a run. A setter checks its arguments, ForRunRange turns
 * the range into segment indices, and the segments are then visited from last to first, each cut
 * so that its object holds just its own characters. Sizes, spacings, colors, render modes, scripts
 * and styles are set on a clone that ChangeSegments swaps in together with a new segment. A new
 * font replaces the object by one or more new ones, and decorations change the segment alone. The
 * changes are recorded in the caller's group.
 */
#include "textedit/layout/engine/run_attribute_setters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "fonts/pdf_font.h"
#include "pdf/model/page_object_ref.h"
#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/font_candidates.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/run_edits.h"
#include "textedit/layout/engine/segment_commands.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/synthetic_style.h"
#include "textedit/layout/engine/text_run.h"
#include "textedit/layout/engine/undo_group.h"
#include "textedit/layout/object_commands/page_object_commands.h"

namespace textedit {

namespace {

// The rise a segment keeps in units of its own (scripted) size.
constexpr float kSuperscriptRise = 0.53846157f;
constexpr float kSubscriptRise = -0.16414437f;
constexpr float kBoldLineFactor = 1.5f;

// Changes the copy of a segment's object (and the new segment); false
// discards the copy and leaves the segment alone.
using ObjectChange = std::function<bool(CPdfiumTextObject* copy, CTextRunSegment* segment)>;

// Makes the object of segment `s` hold exactly the segment's characters.
void MakeObjectBoundaries(CTextRun* run, CUndoGroup* group, CEditLine* line, int32_t e, int32_t s) {
  if (run->Segments()[static_cast<size_t>(s)].first > 0) SplitSegmentObject(line, group, e, s, false, 0, -1, false);
  // Read again after the first cut, which can change the run's segments; a last of -1 already
  // means the object's end and needs no cut.
  const CTextRunSegment& segment = run->Segments()[static_cast<size_t>(s)];
  if (segment.last >= 0 && segment.last < GetTextObjectCharCount(segment.entry) - 1) {
    SplitSegmentObject(line, group, e, s, true, 0, -1, false);
  }
}

// The segment indices a..b clamped to the run; false when none is left.
bool ClampSegments(const CTextRun* run, int32_t* a, int32_t* b) {
  const int32_t count = static_cast<int32_t>(run->Segments().size());
  if (count == 0) return false;
  if (*b < 0 || *b >= count) *b = count - 1;
  *a = std::max(*a, 0);
  return *a <= *b;
}

// The segment loop the changers share: from the last segment to the first,
// each segment whose object is a text object of the line's page, cut first
// to hold exactly the segment's characters. `visit` gets the page, the
// model, the segment index, a copy of the segment and the object's index on
// the page.
using SegmentObjectVisit = std::function<void(CPdfiumPageObjects* page, const std::weak_ptr<CTextEditPage>& model,
                                              int32_t s, const CTextRunSegment& old, size_t index)>;

void ForEachSegmentObject(CTextRun* run, int32_t a, int32_t b, CUndoGroup* group, CEditLine* line, int32_t e,
                          const SegmentObjectVisit& visit) {
  if (!ClampSegments(run, &a, &b)) return;
  CPdfiumPageObjects* page = GetLineModelPage(line);
  if (!page) return;
  auto model = ModelReferenceOf(line);
  // Cuts and font replacement can add segments at s, so going downwards keeps the indices still to
  // be visited valid.
  for (int32_t s = b; s >= a; --s) {
    MakeObjectBoundaries(run, group, line, e, s);
    // A copy, because the visit's commands replace or remove this segment while its values are
    // still needed.
    const CTextRunSegment old = run->Segments()[static_cast<size_t>(s)].CopyValue();
    CPdfiumPageObject* object = old.entry.object;
    if (!object || !object->IsText()) continue;
    // Looked up after the cut, which can add page objects; an index at or past the count marks an
    // object that is not on this page.
    const size_t index = page->IndexOf(object);
    if (index >= page->GetCount()) continue;
    visit(page, model, s, old, index);
  }
}

// `old` moved to `object` at page index `index`, covering all its
// characters.
CTextRunSegment SegmentOnObject(const CTextRunSegment& old, CPdfiumPageObject* object, size_t index) {
  // Rise, shift and decorations carry over from the old segment, while last -1 makes the new one
  // reach to the object's end.
  CTextRunSegment segment = old;
  segment.entry = CTextObjectEntry();
  segment.entry.object = object;
  segment.entry.order = static_cast<uint32_t>(index);
  segment.first = 0;
  segment.last = -1;
  return segment;
}

// The common segment change: copy, change, swap the copy into the page and
// the new segment into the run, from the last segment to the first.
void ChangeSegments(CTextRun* run, int32_t a, int32_t b, CUndoGroup* group, CEditLine* line, int32_t e,
                    const ObjectChange& change) {
  ForEachSegmentObject(run, a, b, group, line, e,
                       [&](CPdfiumPageObjects* page, const std::weak_ptr<CTextEditPage>& model, int32_t s,
                           const CTextRunSegment& old, size_t index) {
    // The original stays unchanged, so undoing can put it back; the clone alone gets the new
    // attribute.
    std::unique_ptr<CPdfiumPageObject> copy = old.entry.object->Clone();
    if (!copy || !copy->IsText()) return;
    CTextRunSegment segment = SegmentOnObject(old, copy.get(), index);
    // A refusal drops the clone, but cuts made for the segment stay recorded.
    if (!change(copy->AsText(), &segment)) return;
    // The same index keeps the object's place in the page's drawing order.
    RecordCommand(group, std::make_unique<CReplacePageObjectCommand>(page, std::move(copy), static_cast<int32_t>(index)));
    RecordCommand(group, std::make_unique<CReplaceSegmentCommand>(run, model, segment, static_cast<uint32_t>(s)));
  });
}

// The range walk without splitting the run, then `loop` over the range's
// segments.
void ForRunRange(CTextRun* run, int32_t first, int32_t last, CUndoGroup* group, CEditLine* line,
                 int32_t elementIndex, const std::function<void(CTextRun*, int32_t, int32_t, int32_t)>& loop) {
  if (!run || !line || !run->IsWord()) return;
  // In a run of 8 characters, 8 to 10 and 3 to 2 do nothing, while 3 to -1 is passed on, a
  // negative last being open-ended.
  if (first >= run->GetCharCount()) return;
  if (last >= 0 && last < first) return;
  run->ForRange(loop, group, line, elementIndex, std::max(first, 0), last, false);
}

void SetRunSegments(CTextRun* run, int32_t first, int32_t last, CUndoGroup* group, CEditLine* line,
                    int32_t elementIndex, const ObjectChange& change) {
  ForRunRange(run, first, last, group, line, elementIndex,
              [&](CTextRun* r, int32_t e, int32_t a, int32_t b) { ChangeSegments(r, a, b, group, line, e, change); });
}

// The current script position by the rise.
ScriptPosition ScriptOf(const CTextRunSegment& segment) {
  if (segment.rise > kAxisTolerance) return ScriptPosition::kSuperscript;
  if (segment.rise < -kAxisTolerance) return ScriptPosition::kSubscript;
  return ScriptPosition::kNormal;
}

bool IsObjectBold(CPdfiumTextObject* text) {
  CTextObjectRef ref(text);
  return ref.IsBold() || ref.CheckSizeRatio(kSyntheticBoldRatio);
}

// Absent lines, kind 0, are left alone, and the offset is not scaled.
void ScaleLinePatterns(CTextRunSegment* segment, float factor) {
  if (segment->underline.kind != 0) segment->underline.width *= factor;
  if (segment->strikeThrough.kind != 0) segment->strikeThrough.width *= factor;
}

// Replaces each segment's object by one object per stretch of its text in
// the new font; with `size` above 0 each new object gets that on-page
// size.
void ReplaceSegmentsByFont(CTextRun* run, int32_t a, int32_t b, const CFontChange& font, float size,
                           CUndoGroup* group, CEditLine* line, int32_t e) {
  ForEachSegmentObject(run, a, b, group, line, e,
                       [&](CPdfiumPageObjects* page, const std::weak_ptr<CTextEditPage>& model, int32_t s,
                           const CTextRunSegment& old, size_t index) {
    CPdfiumPageObject* object = old.entry.object;
    std::vector<CFontCandidate> pieces =
        SplitTextForFont(font.font, object, font.nameMatching, font.model, font.substitution);
    std::erase_if(pieces, [](const CFontCandidate& piece) { return !piece.font || !piece.font->GetPlatformFont(); });
    // No removal is recorded before this test, so the old object stays in place when no usable
    // piece is left.
    if (pieces.empty()) return;
    const CPdfiumPoint position = object->AsText()->GetPos();
    // The object is still read below for its states, so the removal command must keep it alive
    // after taking it off the page.
    RecordCommand(group, std::make_unique<CRemovePageObjectCommand>(page, static_cast<int32_t>(index)));
    RecordCommand(group, std::make_unique<CRemoveSegmentCommand>(run, model, static_cast<uint32_t>(s)));
    // Inserting backwards at a fixed index yields the text order: C, B and A, each put at index 4,
    // end as A 4, B 5 and C 6.
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
      auto text = std::make_unique<CPdfiumTextObject>();
      text->CopyStates(*object);
      text->clipPath.SetNull();
      SetTextFontChecked(text.get(), AcquireFont(piece->font->GetPlatformFont()));
      text->SetText(piece->encoded);
      text->SetPosition(position.x, position.y);
      // Set before RecalcPositions so that the character positions follow the new size; with size
      // 0 the copied states decide.
      if (size > 0.0f) CTextObjectRef(text.get()).SetEffectiveFontSize(size);
      text->RecalcPositions();
      CTextRunSegment segment = SegmentOnObject(old, text.get(), index);
      RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(page, std::move(text), static_cast<int32_t>(index)));
      UpdateSegmentLinePatterns(&segment);
      RecordCommand(group, std::make_unique<CInsertSegmentCommand>(run, model, segment, static_cast<uint32_t>(s)));
    }
  });
}

}  // namespace

float GetScriptSizeFactor() { return kScriptSizeFactor; }
float GetSuperscriptShift() { return kSuperscriptShift; }
float GetSubscriptShift() { return kSubscriptShift; }

void SetRunFontSize(CTextRun* run, int32_t first, int32_t last, float size, CUndoGroup* group, CEditLine* line,
                    int32_t elementIndex) {
  // Written as a negation so that NaN fails too; infinity needs the separate test.
  if (!(size > 0.0f) || !std::isfinite(size)) return;
  SetRunSegments(run, first, last, group, line, elementIndex, [size](CPdfiumTextObject* copy, CTextRunSegment* s) {
    CTextObjectRef(copy).SetEffectiveFontSize(size);
    copy->RecalcPositions();
    UpdateSegmentLinePatterns(s);
    return true;
  });
}

void SetRunFont(CTextRun* run, int32_t first, int32_t last, const CFontChange& font, CUndoGroup* group,
                CEditLine* line, int32_t elementIndex) {
  if (!font.font) return;
  ForRunRange(run, first, last, group, line, elementIndex, [&](CTextRun* r, int32_t e, int32_t a, int32_t b) {
    // Size 0 tells the replacement to leave the size as the copied states give it.
    ReplaceSegmentsByFont(r, a, b, font, 0.0f, group, line, e);
  });
}

void SetRunFontAndSize(CTextRun* run, int32_t first, int32_t last, const CFontChange& font, float size,
                       CUndoGroup* group, CEditLine* line, int32_t elementIndex) {
  if (!font.font || !(size > 0.0f) || !std::isfinite(size)) return;
  ForRunRange(run, first, last, group, line, elementIndex, [&](CTextRun* r, int32_t e, int32_t a, int32_t b) {
    // One pass sets both, so each segment is replaced once instead of once per attribute.
    ReplaceSegmentsByFont(r, a, b, font, size, group, line, e);
  });
}

void SetRunCharSpacing(CTextRun* run, int32_t first, int32_t last, float spacing, CUndoGroup* group,
                       CEditLine* line, int32_t elementIndex) {
  // Zero and negative spacing are accepted; only NaN and infinity are refused.
  if (!std::isfinite(spacing)) return;
  SetRunSegments(run, first, last, group, line, elementIndex, [spacing](CPdfiumTextObject* copy, CTextRunSegment*) {
    copy->textState.GetWritable()->charSpace = spacing;
    copy->RecalcPositions();
    return true;
  });
}

void SetRunWordSpacing(CTextRun* run, int32_t first, int32_t last, float spacing, CUndoGroup* group,
                       CEditLine* line, int32_t elementIndex) {
  if (!std::isfinite(spacing)) return;
  SetRunSegments(run, first, last, group, line, elementIndex, [spacing](CPdfiumTextObject* copy, CTextRunSegment*) {
    copy->textState.GetWritable()->wordSpace = spacing;
    copy->RecalcPositions();
    return true;
  });
}

void SetRunColor(CTextRun* run, int32_t first, int32_t last, const CPdfiumColor* fill, const CPdfiumColor* stroke,
                 CUndoGroup* group, CEditLine* line, int32_t elementIndex) {
  // Tested before the walk, so a call without colors does not even cut objects.
  if (!fill && !stroke) return;
  SetRunSegments(run, first, last, group, line, elementIndex, [&](CPdfiumTextObject* copy, CTextRunSegment*) {
    // Each pointer is optional, and a null one leaves that color as cloned; no positions are
    // recalculated, as color moves no character.
    if (fill) CPageObjectRef(copy).SetFillColor(*fill);
    if (stroke) CPageObjectRef(copy).SetStrokeColor(*stroke);
    return true;
  });
}

void SetRunRenderMode(CTextRun* run, int32_t first, int32_t last, int32_t mode, CUndoGroup* group, CEditLine* line,
                      int32_t elementIndex) {
  // PDF defines text render modes 0 to 7, so the cast below cannot leave that range.
  if (mode < 0 || mode > 7) return;
  SetRunSegments(run, first, last, group, line, elementIndex, [mode](CPdfiumTextObject* copy, CTextRunSegment*) {
    copy->textState.GetWritable()->renderMode = static_cast<PdfiumTextRenderMode>(mode);
    return true;
  });
}

void SetRunScript(CTextRun* run, int32_t first, int32_t last, ScriptPosition script, CUndoGroup* group,
                  CEditLine* line, int32_t elementIndex) {
  if (script != ScriptPosition::kNormal && script != ScriptPosition::kSuperscript &&
      script != ScriptPosition::kSubscript) {
    return;
  }
  SetRunSegments(run, first, last, group, line, elementIndex, [script](CPdfiumTextObject* copy, CTextRunSegment* s) {
    const ScriptPosition current = ScriptOf(*s);
    // Setting the same script again would scale and shift the text a second time, so the clone is
    // dropped.
    if (current == script) return false;
    const bool vertical = IsVerticalTextObject(copy);
    const CPdfiumMatrix m = copy->GetTextMatrix();
    const float size = copy->GetFontSize();
    const CPdfiumPoint axis = m.TransformVector(vertical ? CPdfiumPoint{size, 0.0f} : CPdfiumPoint{0.0f, size});
    // Length on the page of one font size across the line, taken along x for vertical text; it is
    // measured before ScaleFontSize changes the size.
    const float distance = std::sqrt(axis.x * axis.x + axis.y * axis.y);
    float f = 1.0f, g = 0.0f;
    if (current == ScriptPosition::kNormal) {
      f = kScriptSizeFactor;
      g = script == ScriptPosition::kSuperscript ? kSuperscriptShift : kSubscriptShift;
    } else if (current == ScriptPosition::kSuperscript) {
      // The factors here relate to the current scripted size: superscript of size 6.5 under an
      // identity matrix returns to normal as size 10 with a move of -3.5, and going to subscript
      // keeps 6.5 and moves about -4.91.
      f = script == ScriptPosition::kSubscript ? 1.0f : 1.5384616f;
      g = script == ScriptPosition::kSubscript ? -0.755384624f : -0.53846157f;
    } else {
      f = script == ScriptPosition::kSuperscript ? 1.0f : 1.5384616f;
      g = script == ScriptPosition::kSuperscript ? 0.755384624f : 0.21692309f;
    }
    CTextObjectRef(copy).ScaleFontSize(f);
    const float move = g * distance;
    CPageObjectRef(copy).Transform(vertical ? CPdfiumMatrix(1, 0, 0, 1, move, 0) : CPdfiumMatrix(1, 0, 0, 1, 0, move));
    // The rise lets ScriptOf recognize the new state at the next change; 0 marks normal text.
    s->rise = script == ScriptPosition::kSuperscript ? kSuperscriptRise
              : script == ScriptPosition::kSubscript ? kSubscriptRise
                                                     : 0.0f;
    s->shift = 0.0f;
    return true;
  });
}

void SetRunStyle(CTextRun* run, int32_t first, int32_t last, bool bold, bool italic, bool nameMatching,
                 CTextEditPage* model, CFontSubstitution* substitution, CUndoGroup* group, CEditLine* line,
                 int32_t elementIndex) {
  SetRunSegments(run, first, last, group, line, elementIndex, [&](CPdfiumTextObject* copy, CTextRunSegment* s) {
    // Read before restyling, which changes the state it tests.
    const bool wasBold = IsObjectBold(copy);
    if (!StyleNewTextObject(copy, bold, italic, nameMatching, model, substitution)) return false;
    if (s->underline.kind != 0 || s->strikeThrough.kind != 0) {
      CTextObjectRef ref(copy);
      // With no bold font the synthetic weight decides, and a line is scaled only if that differs
      // from before; with a bold font it grows only if the text was not bold already.
      if (!ref.IsBold()) {
        const bool now = ref.CheckSizeRatio(kSyntheticBoldRatio);
        if (now != wasBold) ScaleLinePatterns(s, now ? kBoldLineFactor : 1.0f / kBoldLineFactor);
      } else if (!wasBold) {
        ScaleLinePatterns(s, kBoldLineFactor);
      }
    }
    return true;
  });
}

void SetRunDecoration(CTextRun* run, int32_t first, int32_t last, DecorationOperation operation,
                      CUndoGroup* group, CEditLine* line, int32_t elementIndex) {
  // The test relies on the enumerators standing in order from kUnderlineOn to kStrikeThroughOff.
  if (operation < DecorationOperation::kUnderlineOn || operation > DecorationOperation::kStrikeThroughOff) return;
  ForRunRange(run, first, last, group, line, elementIndex, [&](CTextRun* r, int32_t e, int32_t a, int32_t b) {
    if (!ClampSegments(r, &a, &b)) return;
    auto model = ModelReferenceOf(line);
    for (int32_t s = b; s >= a; --s) {
      MakeObjectBoundaries(r, group, line, e, s);
      CTextRunSegment segment = r->Segments()[static_cast<size_t>(s)].CopyValue();
      switch (operation) {
        case DecorationOperation::kUnderlineOn:
          // Any kind other than 0 counts as a line when widths are scaled; width and offset are
          // measured from this segment.
          segment.underline = {1, GetLinePatternWidth(segment, true), GetLinePatternOffset(segment, true)};
          break;
        case DecorationOperation::kUnderlineOff:
          segment.underline = {};
          break;
        case DecorationOperation::kStrikeThroughOn:
          segment.strikeThrough = {1, GetLinePatternWidth(segment, false), GetLinePatternOffset(segment, false)};
          break;
        // Only kStrikeThroughOff reaches this case after the range test.
        default:
          segment.strikeThrough = {};
          break;
      }
      RecordCommand(group, std::make_unique<CReplaceSegmentCommand>(r, model, segment, static_cast<uint32_t>(s)));
    }
  });
}

}  // namespace textedit
