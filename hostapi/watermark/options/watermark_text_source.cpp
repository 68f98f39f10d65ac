/*
 * Keeps the text of a watermark with its font, colours, underline and border, and compares two
 * such sources. Setters check their arguments where a check applies and then replace the stored
 * value, while getters for objects hand out an extra reference. Dash lists and colours are
 * converted into the class's own types by two shared helpers. The text, the font and the font name
 * are kept by reference to the host's object.
 */
#include "hostapi/watermark/options/watermark_text_source.h"

#include <cmath>
#include <new>
#include <string_view>

#include "api/last_error.h"
#include "hostapi/watermark/options/keep_last_error.h"
#include "hostapi/watermark/options/option_values.h"

namespace {

bool Fail(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

// Copying the PdfRef adds a reference and Detach gives it to the caller, who must release it. An
// unset member comes out as null.
template <class T>
T* Handed(const PdfRef<T>& held) {
  return PdfRef<T>(held).Detach();
}

// The view borrows the characters, so the string object has to outlive it. A null object or a null
// buffer becomes an empty view.
std::wstring_view View(IPdfWideString* text) {
  if (!text || !text->GetString()) return {};
  return std::wstring_view(text->GetString(), text->GetLength());
}

// The font's base name; empty when it has none.
std::string FontNameOf(IPdfFontObject* font) {
  // Holds the name object until its characters have been copied into the returned string. A null
  // font gives an empty name.
  PdfRef<IPdfByteString> name(font ? font->GetBaseFont() : nullptr);
  if (!name || !name->GetString()) return {};
  return std::string(name->GetString(), name->GetLength());
}

}  // namespace

uint32_t CWatermarkTextSource::GetSourceType() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return kPdfTextSource;
}

IPdfWatermarkSource* CWatermarkTextSource::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* clone = new (std::nothrow) CWatermarkTextSource;
  if (!clone) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  clone->align_ = align_;
  clone->fontStyle_ = fontStyle_;
  clone->fontSize_ = fontSize_;
  clone->underlineWidth_ = underlineWidth_;
  clone->borderWidth_ = borderWidth_;
  // The text piece is cloned, so changes to the original piece do not reach the clone. The font,
  // the dash lists and the font name below stay shared objects.
  clone->text_ = PdfRef<IPdfTextPiece>(text_ ? text_->Clone() : nullptr);
  clone->font_ = font_;
  clone->underlineDashes_ = underlineDashes_;
  clone->borderDashes_ = borderDashes_;
  clone->fontName_ = fontName_;
  clone->color_ = color_;
  clone->borderColor_ = borderColor_;
  clone->fillColor_ = fillColor_;
  // Calls made while copying may have changed the last error.
  SetPdfLastError(PdfErrorCode::kSuccess);
  return clone;
}

bool CWatermarkTextSource::IsEqual(IPdfWatermarkSource* other) {
  // Everything below queries the other source, and those getters set the last error, so this must
  // come first.
  const CKeepLastError kept;
  if (!other || other->GetSourceType() != kPdfTextSource) return false;
  auto* theirs = static_cast<IPdfWatermarkTextSource*>(other);
  if (theirs->GetAlign() != align_) return false;
  PdfRef<IPdfTextPiece> theirText(theirs->GetText());
  // Two sources without text agree so far; text on one side only is a difference.
  if (!text_ || !theirText) {
    if (text_ || theirText) return false;
  } else if (!text_->IsEqual(theirText.Get())) {
    return false;
  }
  // The style must match exactly and the size to within 0.01: 12.0 and 12.005 pass, 12.0 and 12.02
  // do not.
  if (theirs->GetFontStyle() != fontStyle_ || std::fabs(theirs->GetFontSize() - fontSize_) >= 0.01f) return false;
  PdfRef<IPdfList> theirUnderline(theirs->GetUnderlineDashes());
  if (!SameDashes(underlineDashes_.Get(), theirUnderline.Get())) return false;
  // For the underline it only matters whether the width is positive: 2 and 5 match, 0 and 5 do
  // not. The signed cast makes 0xFFFFFFFF count as -1, so it is not positive. The border width
  // further down must be identical.
  if ((static_cast<int32_t>(underlineWidth_) > 0) != (static_cast<int32_t>(theirs->GetUnderlineWidth()) > 0)) {
    return false;
  }
  PdfRef<IPdfList> theirBorder(theirs->GetBorderDashes());
  if (!SameDashes(borderDashes_.Get(), theirBorder.Get()) || theirs->GetBorderWidth() != borderWidth_) return false;
  // Colours are compared on the stored values; a host's source hands out
  // colour objects, which are copied the same way.
  std::optional<CPdfiumColor> theirBorderColor;
  std::optional<CPdfiumColor> theirFillColor;
  {
    // The inner block releases both colour objects as soon as their values have been copied.
    PdfRef<IPdfColor> border(theirs->GetBorderColor());
    PdfRef<IPdfColor> fill(theirs->GetFillColor());
    if (border) theirBorderColor = CopyEngineColor(border.Get());
    if (fill) theirFillColor = CopyEngineColor(fill.Get());
  }
  if (!SameStoredColor(borderColor_, theirBorderColor) || !SameStoredColor(fillColor_, theirFillColor)) return false;
  PdfRef<IPdfFontObject> theirFont(theirs->GetFont());
  if (font_ && theirFont) {
    // Two font objects count as the same font when their base names agree. An empty name proves
    // nothing, so it goes on to the stored font names.
    const std::string name = FontNameOf(font_.Get());
    if (!name.empty() && name == FontNameOf(theirFont.Get())) return true;
  }
  PdfRef<IPdfWideString> theirName(theirs->GetFontName());
  // Reached when the fonts did not settle the matter. Both sources then need a font name, and the
  // names must be equal character for character.
  return fontName_ && theirName && View(fontName_.Get()) == View(theirName.Get());
}

bool CWatermarkTextSource::SetAlign(uint32_t align) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Accepts 0, 1 and 2; a refused value leaves the current alignment in place.
  if (align >= 3) return Fail(PdfErrorCode::kInvalidArgument);
  align_ = align;
  return true;
}

uint32_t CWatermarkTextSource::GetAlign() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return align_;
}

bool CWatermarkTextSource::SetText(IPdfTextPiece* text) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!text) return Fail(PdfErrorCode::kInvalidArgument);
  // Share adds a reference, so the piece outlives the host's own release. It remains the host's
  // object, and later changes to it show here.
  text_ = PdfRef<IPdfTextPiece>::Share(text);
  return true;
}

IPdfTextPiece* CWatermarkTextSource::GetText() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return Handed(text_);
}

bool CWatermarkTextSource::SetFont(IPdfFontObject* font) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!font) return Fail(PdfErrorCode::kInvalidArgument);
  font_ = PdfRef<IPdfFontObject>::Share(font);
  return true;
}

IPdfFontObject* CWatermarkTextSource::GetFont() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return Handed(font_);
}

bool CWatermarkTextSource::SetFontStyle(uint32_t style) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Accepts 0 to 3.
  if (style >= 4) return Fail(PdfErrorCode::kInvalidArgument);
  fontStyle_ = style;
  return true;
}

uint32_t CWatermarkTextSource::GetFontStyle() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return fontStyle_;
}

bool CWatermarkTextSource::SetFontSize(float size) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The size is stored unchecked, including zero and negative values.
  fontSize_ = size;
  return true;
}

float CWatermarkTextSource::GetFontSize() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return fontSize_;
}

// Common part of both dash setters; target is the member to replace. The host's list is converted
// into a CIntegerList, and the member is assigned only once that has worked, so a failure keeps
// the earlier dashes.
bool CWatermarkTextSource::SetDashes(IPdfList* dashes, PdfRef<CIntegerList>* target) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!dashes) return Fail(PdfErrorCode::kInvalidArgument);
  CIntegerList* list = IntegerListFrom(dashes);
  // A null result is reported as lack of memory, since a null argument has already been refused
  // above.
  if (!list) return Fail(PdfErrorCode::kOutOfMemory);
  *target = PdfRef<CIntegerList>(list);
  return true;
}

bool CWatermarkTextSource::SetUnderlineDashes(IPdfList* dashes) { return SetDashes(dashes, &underlineDashes_); }

IPdfList* CWatermarkTextSource::GetUnderlineDashes() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return Handed(underlineDashes_);
}

bool CWatermarkTextSource::SetUnderlineWidth(uint32_t width) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  underlineWidth_ = width;
  return true;
}

uint32_t CWatermarkTextSource::GetUnderlineWidth() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return underlineWidth_;
}

// Common part of the three colour setters. The target is an optional, so a colour that was never
// set can be told from one that was.
bool CWatermarkTextSource::SetStoredColor(IPdfColor* color, std::optional<CPdfiumColor>* target) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!color) return Fail(PdfErrorCode::kInvalidArgument);
  // The copy may throw when memory runs out, and the exception must not reach the host.
  try {
    *target = CopyEngineColor(color);
  } catch (const std::bad_alloc&) {
    return Fail(PdfErrorCode::kOutOfMemory);
  }
  return true;
}

bool CWatermarkTextSource::SetColor(IPdfColor* color) { return SetStoredColor(color, &color_); }

IPdfColor* CWatermarkTextSource::GetColor() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The member holds a plain colour value, so it goes through StoredColorObject to become an
  // interface pointer, not through Handed.
  return StoredColorObject(color_);
}

bool CWatermarkTextSource::SetBorderDashes(IPdfList* dashes) { return SetDashes(dashes, &borderDashes_); }

IPdfList* CWatermarkTextSource::GetBorderDashes() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return Handed(borderDashes_);
}

bool CWatermarkTextSource::SetBorderWidth(uint32_t width) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  borderWidth_ = width;
  return true;
}

uint32_t CWatermarkTextSource::GetBorderWidth() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return borderWidth_;
}

// The border and fill colours are kept as private copies, so they stay
// valid after the host releases its colour object.
bool CWatermarkTextSource::SetBorderColor(IPdfColor* color) { return SetStoredColor(color, &borderColor_); }

IPdfColor* CWatermarkTextSource::GetBorderColor() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return StoredColorObject(borderColor_);
}

bool CWatermarkTextSource::SetFillColor(IPdfColor* color) { return SetStoredColor(color, &fillColor_); }

IPdfColor* CWatermarkTextSource::GetFillColor() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return StoredColorObject(fillColor_);
}

// Neither this getter nor the setter below touches the last error.
IPdfWideString* CWatermarkTextSource::GetFontName() { return Handed(fontName_); }

bool CWatermarkTextSource::SetFontName(IPdfWideString* name) {
  // The host's string object is shared, not copied.
  fontName_ = PdfRef<IPdfWideString>::Share(name);
  return true;
}
