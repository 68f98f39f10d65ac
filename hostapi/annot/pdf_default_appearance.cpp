/*
 * Exposes a parsed default appearance record as a counted object whose getters and setters work
 * directly on the record, and converts between colour objects and packed RGB values. Enter guards
 * each access to the record's values: it resets the last error and refuses a record that is null
 * or has no platform part. WrapDefaultAppearance passes a record into an object, and
 * UnwrapDefaultAppearance gets it back through a private interface id, without a change of
 * ownership.
 */
#include "hostapi/annot/pdf_default_appearance.h"

#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/pdf_color.h"
#include "pdf/annot/engine/da_string.h"
#include "api/std_wide_string.h"

namespace {

bool Fail(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

}  // namespace

// Each byte is divided by 255, so 0xFF8000 gives 1.0, about 0.502 and 0.0.
IPdfColor* ColorFromRgbValue(uint32_t value) {
  return NewDeviceColor({static_cast<float>((value >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((value >> 8) & 0xFF) / 255.0f, static_cast<float>(value & 0xFF) / 255.0f});
}

uint32_t RgbValueFromColor(IPdfColor* color) {
  std::vector<float> components;
  if (!ReadColorComponents(color, &components) || components.size() < 3) return 0;
  uint32_t value = 0xFF000000u;
  for (int i = 0; i < 3; ++i) {
    // Clamped first, so that the product stays within one byte and cannot spill into the next
    // channel. Truncation turns 0.5 into 127 (0x7F), and the shifts are 16, 8 and 0.
    float c = components[i] < 0.0f ? 0.0f : components[i] > 1.0f ? 1.0f : components[i];
    value |= static_cast<uint32_t>(c * 255.0f) << (16 - 8 * i);
  }
  return value;
}

IPdfDefaultAppearance* WrapDefaultAppearance(CDAString* record) {
  auto* object = new (std::nothrow) CPdfDefaultAppearance(record);
  if (!object) {
    FreeDAString(record);
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return object;
}

const CDAString* UnwrapDefaultAppearance(IPdfDefaultAppearance* appearance) {
  void* out = nullptr;
  // The pointer stays owned by the appearance, so it must not be freed or used after the
  // appearance's last release.
  if (!appearance || !appearance->QueryInterface(kPdfDefaultAppearanceId, &out)) return nullptr;
  return static_cast<const CDAString*>(out);
}

CPdfDefaultAppearance::~CPdfDefaultAppearance() { FreeDAString(record_); }

// Answers the private id only, and hands out the raw record, not an interface; no reference is
// added, so there is none to release.
bool CPdfDefaultAppearance::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfDefaultAppearanceId)) return false;
  if (out) *out = record_;
  return true;
}

bool CPdfDefaultAppearance::Enter() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (record_ && record_->platform) return true;
  return Fail(PdfErrorCode::kInvalidOperation);
}

IPdfByteString* CPdfDefaultAppearance::GetFontName() {
  return Enter() ? NewByteStringFromCString(GetDAFontName(record_).AsView()) : nullptr;
}

bool CPdfDefaultAppearance::SetFontName(IPdfByteString* name) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Tested before Enter, so a null name gives kInvalidArgument even on an object without a usable
  // record.
  if (!name) return Fail(PdfErrorCode::kInvalidArgument);
  if (!Enter()) return false;
  SetDAFontName(record_, CPdfiumByteString(ReadByteArgument(name)));
  return true;
}

float CPdfDefaultAppearance::GetFontSize() { return Enter() ? GetDAFontSize(record_) : 0.0f; }

bool CPdfDefaultAppearance::SetFontSize(float size) {
  if (!Enter()) return false;
  SetDAFontSize(record_, size);
  return true;
}

// The colour goes in its own space (g, rg or k), so that gray and CMYK
// colours keep their values.
bool CPdfDefaultAppearance::StoreColor(IPdfColor* color,
                                       bool (*store)(CDAString* record, const float* components, int count)) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!color) return Fail(PdfErrorCode::kInvalidArgument);
  if (!Enter()) return false;
  std::vector<float> components;
  if (!ReadColorComponents(color, &components)) return Fail(PdfErrorCode::kInvalidArgument);
  // Cleared again so that a code left behind by reading the components does not outlast a
  // successful store.
  SetPdfLastError(PdfErrorCode::kSuccess);
  return store(record_, components.data(), static_cast<int>(components.size())) || Fail(PdfErrorCode::kInvalidArgument);
}

IPdfColor* CPdfDefaultAppearance::GetFillColor() {
  if (!Enter()) return nullptr;
  // A record without a fill colour reads as 0, which is black; the getter does not show whether a
  // colour was set.
  IPdfColor* color = ColorFromRgbValue(HasDAFillColor(record_) ? GetDAFillColor(record_) : 0);
  if (!color) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return color;
}

bool CPdfDefaultAppearance::SetFillColor(IPdfColor* color) { return StoreColor(color, &SetDAFillColorComponents); }

IPdfColor* CPdfDefaultAppearance::GetStrokeColor() {
  if (!Enter()) return nullptr;
  IPdfColor* color = ColorFromRgbValue(HasDAStrokeColor(record_) ? GetDAStrokeColor(record_) : 0);
  if (!color) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return color;
}

bool CPdfDefaultAppearance::SetStrokeColor(IPdfColor* color) { return StoreColor(color, &SetDAStrokeColorComponents); }

PdfMatrix CPdfDefaultAppearance::GetTextMatrix() {
  PdfMatrix matrix;
  // When Enter fails, the matrix is returned as PdfMatrix initialises itself, so only the last
  // error shows the failure.
  if (Enter()) GetDATextMatrix(record_, &matrix.a, &matrix.b, &matrix.c, &matrix.d, &matrix.e, &matrix.f);
  return matrix;
}

// All six entries are replaced together; to change one, read the matrix first and write it back
// whole.
bool CPdfDefaultAppearance::SetTextMatrix(const PdfMatrix* matrix) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!matrix) return Fail(PdfErrorCode::kInvalidArgument);
  if (!Enter()) return false;
  SetDATextMatrix(record_, matrix->a, matrix->b, matrix->c, matrix->d, matrix->e, matrix->f);
  return true;
}
