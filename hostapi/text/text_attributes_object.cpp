/*
 * Answers the host's questions about one character by reading the engine's run functions at a
 * stored position. Each public method starts with Enter, which compares the model with the stamp
 * taken at construction; when they differ, the method gives a default without touching the
 * position. Colours, fonts and text come back as new host objects, while numbers and points are
 * copied out. GetAttributes gathers several answers in one call, using the same engine reads and
 * some of the single getters.
 */
#include "hostapi/text/text_attributes_object.h"

#include <new>

#include "api/last_error.h"
#include "api/std_wide_string.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "hostapi/text/quad_helpers.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_attributes.h"
#include "hostapi/text/text_attribute_conversion.h"

namespace {

PdfPoint ToPoint(const CPdfiumPoint& p) { return PdfPoint{p.x, p.y}; }

}  // namespace

// The stamp is taken from the model of the position's own paragraph, so the position has to be
// current when the object is made; an edit made before that would go unnoticed.
CPdfTextAttributes::CPdfTextAttributes(CEngineDocument* document, const textedit::CPagePosition& position)
    : document_(document), position_(position), stamp_(textedit::GetParagraphModel(position.paragraph)) {}

// Must come before any use of position_, whose run and paragraph may be gone after an edit.
// Success also clears the last error, so a caller has to read an error before asking the next
// question.
bool CPdfTextAttributes::Enter() const {
  if (!stamp_.IsCurrent()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

IPdfColor* CPdfTextAttributes::GetFillColor() {
  if (!Enter()) return nullptr;
  // A run without a colour gives null and leaves the kSuccess set by Enter, while a changed model
  // gives null with kInvalidOperation. The last error is what tells the two apart.
  const CPdfiumColor* color = textedit::GetRunFillColor(position_);
  return color ? CreatePageObjectColor(color, false) : nullptr;
}

IPdfColor* CPdfTextAttributes::GetStrokeColor() {
  if (!Enter()) return nullptr;
  const CPdfiumColor* color = textedit::GetRunStrokeColor(position_);
  return color ? CreatePageObjectColor(color, false) : nullptr;
}

IPdfFontObject* CPdfTextAttributes::GetFont() {
  if (!Enter()) return nullptr;
  CPdfiumFont* font = textedit::GetRunFont(position_);
  return font ? CreateFontObject(document_, font, false) : nullptr;
}

float CPdfTextAttributes::GetFontSize() {
  if (!Enter()) return 0.0f;
  return textedit::GetRunFontSize(position_);
}

PdfQuad CPdfTextAttributes::GetCharQuad() {
  if (!Enter()) return PdfQuad{};
  const textedit::CBaseLineDirection* direction =
      position_.paragraph ? position_.paragraph->GetLineDirection() : nullptr;
  // The rectangle is measured in the frame of the text direction and turned into a quad with that
  // same frame, so the quad follows slanted text. Both calls need the same matrix; without a
  // direction it is the default one.
  const CPdfiumMatrix frame = direction ? textedit::MakeDirectionTransform(direction->vectors) : CPdfiumMatrix();
  return QuadFromFrameRect(textedit::GetRunCharRect(position_, frame), frame);
}

uint32_t CPdfTextAttributes::GetRenderMode() {
  if (!Enter()) return kPdfTextRenderFill;
  // The render mode is read from word items only; a missing item or one of another kind counts as
  // fill. GetAttributes keeps to the same rule.
  if (!position_.item || !position_.item->IsWord()) return kPdfTextRenderFill;
  return FromEngineRenderMode(textedit::GetRunRenderMode(position_));
}

uint32_t CPdfTextAttributes::GetScript() {
  if (!Enter()) return 0;
  return textedit::GetRunScriptPosition(position_);
}

IPdfWideString* CPdfTextAttributes::GetText() {
  if (!Enter()) return nullptr;
  return NewWideStringFromCString(textedit::GetRunCharText(position_).ToStdWString());
}

PdfPoint CPdfTextAttributes::GetCharOrigin() {
  if (!Enter()) return PdfPoint{};
  return ToPoint(textedit::GetRunCharOrigin(position_));
}

// Callers run Enter first. Both out-pointers are required: if either is null, neither is written
// and the error becomes kInvalidArgument.
void CPdfTextAttributes::CaretLine(bool trailing, PdfPoint* bottom, PdfPoint* top, float scale) const {
  if (!bottom || !top) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return;
  }
  CPdfiumPoint descent;
  CPdfiumPoint ascent;
  textedit::GetRunCaretLine(position_, trailing, &descent, &ascent, scale);
  *bottom = ToPoint(descent);
  *top = ToPoint(ascent);
}

void CPdfTextAttributes::GetCaretLineBefore(PdfPoint* bottom, PdfPoint* top, float scale) {
  // On a changed model the points are left as the caller had them, so the last error decides
  // whether they hold an answer.
  if (Enter()) CaretLine(false, bottom, top, scale);
}

void CPdfTextAttributes::GetCaretLineAfter(PdfPoint* bottom, PdfPoint* top, float scale) {
  if (Enter()) CaretLine(true, bottom, top, scale);
}

float CPdfTextAttributes::GetCharSpacing() {
  if (!Enter()) return 0.0f;
  return textedit::GetRunCharSpacing(position_);
}

float CPdfTextAttributes::GetWordSpacing() {
  if (!Enter()) return 0.0f;
  return textedit::GetRunWordSpacing(position_);
}

bool CPdfTextAttributes::GetAttributes(PdfTextAttributes* attributes) {
  if (!Enter()) return false;
  // No record asks for nothing.
  if (!attributes) return true;
  // The record is request and answer at once: the mask set by the host picks the fields to fill,
  // and the rest keep what they held. A changed model returns false before anything is written.
  const uint32_t mask = attributes->mask;
  if (mask & kPdfTextAttrCharSpacing) attributes->charSpacing = textedit::GetRunCharSpacing(position_);
  if (mask & kPdfTextAttrWordSpacing) attributes->wordSpacing = textedit::GetRunWordSpacing(position_);
  if (mask & kPdfTextAttrFillColor) {
    const CPdfiumColor* color = textedit::GetRunFillColor(position_);
    attributes->fillColor = color ? CreatePageObjectColor(color, false) : nullptr;
  }
  if (mask & kPdfTextAttrStrokeColor) {
    const CPdfiumColor* color = textedit::GetRunStrokeColor(position_);
    attributes->strokeColor = color ? CreatePageObjectColor(color, false) : nullptr;
  }
  if (mask & kPdfTextAttrFont) {
    CPdfiumFont* font = textedit::GetRunFont(position_);
    attributes->font = font ? CreateFontObject(document_, font, false) : nullptr;
  }
  if (mask & kPdfTextAttrFontSize) attributes->fontSize = textedit::GetRunFontSize(position_);
  if (mask & kPdfTextAttrRenderMode) {
    const bool text = position_.item && position_.item->IsWord();
    attributes->renderMode = text ? FromEngineRenderMode(textedit::GetRunRenderMode(position_)) : kPdfTextRenderFill;
  }
  if (mask & kPdfTextAttrScript) attributes->script = textedit::GetRunScriptPosition(position_);
  if (mask & kPdfTextAttrStyle) attributes->style = GetStyle();
  if (mask & kPdfTextAttrAlignment) attributes->alignment = GetAlignment();
  if (mask & kPdfTextAttrDirection) attributes->direction = GetDirection();
  if (mask & kPdfTextAttrDecoration) attributes->decoration = GetDecoration();
  // Replaces whatever last error the object creations above may have left, so a true answer comes
  // with kSuccess.
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

uint32_t CPdfTextAttributes::GetStyle() {
  if (!Enter()) return 0;
  uint32_t style = 0;
  // Bit 1 is bold and bit 2 italic, whether from the font or from the way the text is drawn.
  // Filled and stroked text of size 10 in a regular font with a 0.3 wide stroke has the ratio
  // 0.03, above 0.02, and so counts as bold. GetSyntheticStyle reports only the drawn kind, so a
  // bit set here and clear there comes from the font.
  if (textedit::IsRunBold(position_) || textedit::IsRunSyntheticBold(position_, kSyntheticBoldRatio)) style |= 1u;
  if (textedit::IsRunItalic(position_) || textedit::IsRunSyntheticItalic(position_, kSyntheticItalicDegrees))
    style |= 2u;
  return style;
}

uint32_t CPdfTextAttributes::GetSyntheticStyle() {
  if (!Enter()) return 0;
  uint32_t style = 0;
  if (textedit::IsRunSyntheticBold(position_, kSyntheticBoldRatio)) style |= 1u;
  if (textedit::IsRunSyntheticItalic(position_, kSyntheticItalicDegrees)) style |= 2u;
  return style;
}

uint32_t CPdfTextAttributes::GetAlignment() {
  if (!Enter()) return 0;
  // The engine's layout kind goes out unchanged, just as the record conversions copy it, so the
  // two sides must keep the same numbering.
  return position_.paragraph ? position_.paragraph->GetLayoutKind() : 0u;
}

PdfPoint CPdfTextAttributes::GetDirection() {
  if (!Enter()) return PdfPoint{};
  const textedit::CBaseLineDirection* direction =
      position_.paragraph ? position_.paragraph->GetLineDirection() : nullptr;
  // A zero point stands for a missing paragraph or direction as well as for a changed model; only
  // the latter sets an error.
  return direction ? ToPoint(direction->vectors.advance) : PdfPoint{};
}

// `leading` is true for the caret before the character, the reverse of `trailing` in CaretLine,
// where before is false. The script comes from the caller and is not read from the run.
PdfPoint CPdfTextAttributes::CaretEnd(bool top, bool leading, uint32_t script, float scale) const {
  return ToPoint(top ? textedit::GetRunScriptCaretTop(position_, leading, script, scale)
                     : textedit::GetRunScriptCaretBottom(position_, leading, script, scale));
}

PdfPoint CPdfTextAttributes::GetCaretTopBefore(uint32_t script, float scale) {
  return Enter() ? CaretEnd(true, true, script, scale) : PdfPoint{};
}

PdfPoint CPdfTextAttributes::GetCaretTopAfter(uint32_t script, float scale) {
  return Enter() ? CaretEnd(true, false, script, scale) : PdfPoint{};
}

PdfPoint CPdfTextAttributes::GetCaretBottomBefore(uint32_t script, float scale) {
  return Enter() ? CaretEnd(false, true, script, scale) : PdfPoint{};
}

PdfPoint CPdfTextAttributes::GetCaretBottomAfter(uint32_t script, float scale) {
  return Enter() ? CaretEnd(false, false, script, scale) : PdfPoint{};
}

uint32_t CPdfTextAttributes::GetDecoration() {
  if (!Enter()) return 0;
  // The bits combine: underline alone gives 1, strike-through alone 2, and both give 3.
  return (textedit::HasRunUnderline(position_) ? 1u : 0u) | (textedit::HasRunStrikeThrough(position_) ? 2u : 0u);
}

float CPdfTextAttributes::GetFirstLineIndent() {
  if (!Enter()) return 0.0f;
  return textedit::GetRunFirstLineIndent(position_);
}

float CPdfTextAttributes::GetLeftIndent() {
  if (!Enter()) return 0.0f;
  return textedit::GetRunLeftIndent(position_);
}

float CPdfTextAttributes::GetRightIndent() {
  if (!Enter()) return 0.0f;
  return textedit::GetRunRightIndent(position_);
}

ITextAttributes* CreateTextAttributes(ITextAttributes** out, CEngineDocument* document,
                                      const textedit::CPagePosition& position) {
  ITextAttributes* local = nullptr;
  // With no out-pointer the local takes its place, and the return value is then the caller's only
  // handle on the new object.
  if (!out) out = &local;
  *out = new (std::nothrow) CPdfTextAttributes(document, position);
  if (!*out) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return *out;
}
