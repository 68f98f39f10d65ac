/*
 * Wraps the engine's border style and border effect records as host objects, and unwraps them
 * again when the host passes one back. Getters and setters reset the last error and forward to the
 * record; setters with a limited range check it first, so a refused value changes nothing.
 * Wrapping and cloning give null with kOutOfMemory when the object cannot be allocated.
 */
#include "hostapi/annot/pdf_border_style.h"

#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/pdf_point_list.h"
#include "pdf/annot/engine/annot_engine_limits.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

// Returns false so that a setter can report the error and leave in one statement.
bool InvalidArgument() {
  SetPdfLastError(PdfErrorCode::kInvalidArgument);
  return false;
}

}  // namespace

// The id serves as a class test only and nothing is written out, which is why UnwrapBorderStyle
// can pass null.
bool CPdfBorderStyle::QueryInterface(const PdfInterfaceId& id, void**) { return id == kPdfBorderStyleId; }

IPdfIntegerList* CPdfBorderStyle::GetDashArray() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::vector<int32_t> dashes;
  // The engine reads an absent D as [3]; the host sees what is stored.
  const CPdfiumDictionary* dict = style_.GetDict();
  // Without a dictionary or a D entry the vector stays empty, and the host gets an empty list
  // rather than null.
  if (dict && dict->GetArrayFor("D")) style_.GetBorderDashArray(&dashes);
  IPdfIntegerList* list = NewIntegerList(std::move(dashes));
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

bool CPdfBorderStyle::SetDashArray(IPdfIntegerList* dashes) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::vector<int32_t> values;
  if (!ReadIntegerList(dashes, &values, annot_engine_limits::kMaxPoints)) return InvalidArgument();
  // Reading the host's list may change the last error, so it is reset again before the success is
  // reported.
  SetPdfLastError(PdfErrorCode::kSuccess);
  style_.SetBorderDashArray(values);
  return true;
}

float CPdfBorderStyle::GetWidth() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return style_.GetBorderWidth();
}

bool CPdfBorderStyle::SetWidth(float width) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  style_.SetBorderWidth(width);
  return true;
}

int32_t CPdfBorderStyle::GetStyle() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return style_.GetBorderStyleKind();
}

bool CPdfBorderStyle::SetStyle(int32_t style) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Five styles are accepted, 0 to 4; 5 or -1 gives kInvalidArgument.
  if (style < 0 || style > 4) return InvalidArgument();
  style_.SetBorderStyleKind(style);
  return true;
}

IPdfBorderStyle* CPdfBorderStyle::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // A record without a dictionary has nothing to copy, so the clone starts from an empty record.
  const CAnnotBorderStyle copy = style_.GetDict() ? CopyBorderStyle(style_, objects_) : CAnnotBorderStyle();
  return WrapBorderStyle(copy, objects_);
}

bool CPdfBorderEffect::QueryInterface(const PdfInterfaceId& id, void**) { return id == kPdfBorderEffectId; }

int32_t CPdfBorderEffect::GetStyle() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return effect_.GetBorderEffectStyle();
}

bool CPdfBorderEffect::SetStyle(int32_t style) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Only 0 and 1 are valid here, a narrower range than for the border style.
  if (style < 0 || style > 1) return InvalidArgument();
  effect_.SetBorderEffectStyle(style);
  return true;
}

int32_t CPdfBorderEffect::GetIntensity() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return effect_.GetBorderEffectIntensity();
}

bool CPdfBorderEffect::SetIntensity(int32_t intensity) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  effect_.SetBorderEffectIntensity(intensity);
  return true;
}

IPdfBorderEffect* CPdfBorderEffect::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CAnnotBorderEffect copy = effect_.GetDict() ? CopyBorderEffect(effect_, objects_) : CAnnotBorderEffect();
  return WrapBorderEffect(copy, objects_);
}

IPdfBorderStyle* WrapBorderStyle(const CAnnotBorderStyle& style, CPdfiumObjectList* objects) {
  auto* object = new (std::nothrow) CPdfBorderStyle(style, objects);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

IPdfBorderEffect* WrapBorderEffect(const CAnnotBorderEffect& effect, CPdfiumObjectList* objects) {
  auto* object = new (std::nothrow) CPdfBorderEffect(effect, objects);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

CAnnotBorderStyle UnwrapBorderStyle(IPdfBorderStyle* style) {
  // Null and objects of another class give an empty record instead of an error, so a caller that
  // must tell them apart has to check beforehand. The id test must precede the static cast, which
  // checks nothing itself.
  if (!style || !style->QueryInterface(kPdfBorderStyleId, nullptr)) return CAnnotBorderStyle();
  return static_cast<CPdfBorderStyle*>(style)->Record();
}

CAnnotBorderEffect UnwrapBorderEffect(IPdfBorderEffect* effect) {
  if (!effect || !effect->QueryInterface(kPdfBorderEffectId, nullptr)) return CAnnotBorderEffect();
  return static_cast<CPdfBorderEffect*>(effect)->Record();
}
