/*
 * Forwards style properties to a text style record that the object owns, converting strings and
 * colours on the way. Each method first calls Start, which resets the last error and requires both
 * a record and a document. The document pointer is only borrowed, so the document must outlive the
 * style object.
 */
#include "hostapi/annot/pdf_default_style.h"

#include <cmath>
#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_color.h"
#include "pdf/annot/engine/text_style_record.h"
#include "api/std_wide_string.h"

namespace {

bool Refuse(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

uint32_t Channel(float value) {
  // NaN and both infinities become 0, so positive infinity does not turn into full intensity. The
  // rest is clamped and rounded, so 0.5 gives 127.5 and then 128.
  const float clamped = std::isfinite(value) ? std::fmin(1.0f, std::fmax(0.0f, value)) : 0.0f;
  return static_cast<uint32_t>(std::lround(clamped * 255.0f));
}

}  // namespace

CPdfDefaultStyle::CPdfDefaultStyle(std::unique_ptr<CTextStyleRecord> record, CEngineDocument* document)
    : record_(std::move(record)), document_(document) {}

CPdfDefaultStyle::~CPdfDefaultStyle() = default;

bool CPdfDefaultStyle::Start() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (record_ && document_) return true;
  return Refuse(PdfErrorCode::kInvalidOperation);
}

bool CPdfDefaultStyle::SetStyleString(IPdfWideString* text) {
  if (!Start()) return false;
  // Start comes first here, so an object without record or document reports kInvalidOperation even
  // for a null text.
  if (!text) return Refuse(PdfErrorCode::kInvalidArgument);
  return record_->SetTextStyleString(CPdfiumWideString(ReadWideArgument(text)));
}

IPdfWideString* CPdfDefaultStyle::GetStyleString() {
  if (!Start()) return nullptr;
  return NewWideStringFromCString(record_->GetTextStyleString().AsView());
}

IPdfWideString* CPdfDefaultStyle::GetFontFamily() {
  if (!Start()) return nullptr;
  return NewWideStringFromCString(record_->ParseStyleFontName().AsView());
}

bool CPdfDefaultStyle::SetFontFamily(IPdfWideString* family) {
  if (!Start()) return false;
  if (!family) return Refuse(PdfErrorCode::kInvalidArgument);
  record_->SetStyleFontName(CPdfiumWideString(ReadWideArgument(family)));
  return true;
}

// False also stands for a failed Start; the last error tells that apart from a style that is not
// bold.
bool CPdfDefaultStyle::IsBold() { return Start() && record_->IsStyleBold(); }
bool CPdfDefaultStyle::IsItalic() { return Start() && record_->IsStyleItalic(); }

float CPdfDefaultStyle::GetFontSize() { return Start() ? record_->ParseStyleFontSize() : 0.0f; }

bool CPdfDefaultStyle::SetFontSize(float size) {
  if (!Start()) return false;
  record_->SetStyleFontSize(size);
  return true;
}

IPdfColor* CPdfDefaultStyle::GetColor() {
  if (!Start()) return nullptr;
  const uint32_t argb = record_->ParseStyleColor();
  // The top byte of the value is dropped, so the colour returned has no alpha.
  return NewDeviceColor({((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f});
}

bool CPdfDefaultStyle::SetColor(IPdfColor* color) {
  if (!Start()) return false;
  std::vector<float> c;
  if (!color || !ReadColorComponents(color, &c)) return Refuse(PdfErrorCode::kInvalidArgument);
  // One component is gray, three are RGB and four are CMYK; with any other count the colour stays
  // black.
  float r = 0, g = 0, b = 0;
  if (c.size() == 1) {
    r = g = b = c[0];
  } else if (c.size() == 3) {
    r = c[0], g = c[1], b = c[2];
  } else if (c.size() == 4) {
    // Black scales what each ink leaves over: 0, 1, 1, 0.2 gives red 0.8 and no green or blue,
    // stored as 0xFFCC0000.
    r = (1 - c[0]) * (1 - c[3]), g = (1 - c[1]) * (1 - c[3]), b = (1 - c[2]) * (1 - c[3]);
  }
  record_->SetStyleColor(0xFF000000u | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b));
  return true;
}

int32_t CPdfDefaultStyle::GetTextAlign() { return Start() ? record_->ParseStyleAlign() : 0; }

bool CPdfDefaultStyle::SetTextAlign(int32_t align) {
  if (!Start()) return false;
  record_->SetStyleAlign(align);
  return true;
}

bool CPdfDefaultStyle::SetBold(bool bold) {
  if (!Start()) return false;
  record_->SetStyleBold(bold);
  return true;
}

bool CPdfDefaultStyle::SetItalic(bool italic) {
  if (!Start()) return false;
  record_->SetStyleItalic(italic);
  return true;
}

IPdfDefaultStyle* NewDefaultStyle(CEngineDocument* document) {
  if (!document) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  auto record = std::unique_ptr<CTextStyleRecord>(new (std::nothrow) CTextStyleRecord());
  // If this allocation fails, the unique_ptr still frees the record.
  auto* style = record ? new (std::nothrow) CPdfDefaultStyle(std::move(record), document) : nullptr;
  if (!style) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return style;
}
