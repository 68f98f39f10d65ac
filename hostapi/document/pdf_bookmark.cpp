#include "hostapi/document/pdf_bookmark.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "api/last_error.h"
#include "hostapi/base/pdf_action_list.h"
#include "hostapi/base/pdf_destination.h"
#include "hostapi/document/pdf_outlines.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_text_string.h"
#include "hostapi/base/private_ids.h"

namespace {

// A colour component from 0 to 1 as a byte, rounded half away from zero;
// values outside the range (and NaN) are clamped.
int ColorByte(double component) {
  if (!(component > 0)) return 0;
  if (component >= 1) return 255;
  return static_cast<int>(std::lround(component * 255.0));
}


// The text a host passes: GetLength characters, kPdfLengthToNul measured
// up to the NUL; empty for a null or zero-length text.
std::wstring HostText(IPdfWideString* text) {
  const wchar_t* chars = text->GetString();
  const uint32_t length = text->GetLength();
  if (!chars || length == 0) return std::wstring();
  if (length == kPdfLengthToNul) return std::wstring(chars);
  return std::wstring(chars, length);
}

}  // namespace

IPdfBookmark* NewBookmark(CPdfiumDictionary* item, CEngineDocument* document) {
  auto* bookmark = new (std::nothrow) CPdfBookmark(item, document);
  if (!bookmark) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return bookmark;
}

CPdfiumDictionary* BookmarkItem(IPdfBookmark* bookmark) {
  void* field = nullptr;
  if (!bookmark || !bookmark->QueryInterface(kPdfBookmarkItemId, &field) || !field) return nullptr;
  return *static_cast<CPdfiumDictionary**>(field);
}

bool CPdfBookmark::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfBookmarkItemId) || !out) return false;
  *out = &item_;
  return true;
}

IPdfBookmark* CPdfBookmark::GetParent() {
  return NewBookmark(item_ ? item_->GetDictFor("Parent") : nullptr, document_);
}

IPdfColor* CPdfBookmark::GetColor() {
  // C as red, green and blue bytes; black when C is not three numbers.
  const CPdfiumArray* c = item_ ? item_->GetArrayFor("C") : nullptr;
  float rgb[3] = {0, 0, 0};
  if (c && c->GetCount() == 3) {
    for (size_t i = 0; i < 3; ++i) rgb[i] = static_cast<float>(ColorByte(c->GetNumberAt(i)) / 255.0);
  }
  return CreateRgbColor(rgb);
}

void CPdfBookmark::SetColor(IPdfColor* color) {
  if (!item_ || !color) return;
  float rgb[3] = {0, 0, 0};
  if (!ReadRgbColor(color, rgb)) rgb[0] = rgb[1] = rgb[2] = 0;
  auto* c = item_->SetNewFor<CPdfiumArray>("C");
  for (float value : rgb) c->AppendNew<CPdfiumNumber>(static_cast<float>(ColorByte(value) / 255.0));
}

uint32_t CPdfBookmark::GetStyle() { return item_ ? static_cast<uint32_t>(item_->GetIntegerFor("F", 0)) : 0; }

void CPdfBookmark::SetStyle(uint32_t style) {
  if (item_) item_->SetNewFor<CPdfiumNumber>("F", static_cast<int32_t>(style));
}

IPdfWideString* CPdfBookmark::GetTitle() {
  std::wstring title;
  const CPdfiumObject* value = item_ ? item_->GetDirectObjectFor("Title") : nullptr;
  if (value && value->IsString()) {
    const CPdfiumWideString decoded = PdfiumDecodeTextString(value->GetString().AsView());
    title.assign(decoded.c_str(), decoded.GetLength());
    for (wchar_t& ch : title) {
      if (static_cast<uint32_t>(ch) < 32) ch = L' ';
    }
  }
  return NewWideStringFromCString(title);
}

void CPdfBookmark::SetTitle(IPdfWideString* title) {
  if (!item_ || !title) return;
  item_->SetNewFor<CPdfiumString>("Title", PdfiumEncodeTextString(HostText(title)));
}

IPdfDestination* CPdfBookmark::GetDest() {
  const CPdfiumObject* dest = item_ ? item_->GetDirectObjectFor("Dest") : nullptr;
  if (!dest) return nullptr;
  IPdfDestination* result = nullptr;
  if (dest->IsArray()) {
    result = GetDestination(dest->AsArray(), document_);
  } else if (dest->IsString() || dest->IsName()) {
    result = LookupNamedDestination(dest, document_);
  } else {
    SetPdfLastError(PdfErrorCode::kFormatError);
    return nullptr;
  }
  if (!result) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return result;
}

bool CPdfBookmark::SetDest(IPdfDestination* destination) {
  if (!destination) return false;
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  if (!item_ || !pdf) return true;
  std::unique_ptr<CPdfiumObject> written = BuildDestinationObject(destination, document_);
  if (!written) return true;
  CPdfiumObject* raw = written.get();
  if (!pdf->AddIndirectObject(std::move(written))) return true;
  item_->SetFor("Dest", raw, pdf);
  item_->RemoveFor("A");
  return true;
}

IPdfActionList* CPdfBookmark::GetAction() {
  CPdfiumDictionary* action = item_ ? item_->GetDictFor("A") : nullptr;
  if (!action) return nullptr;
  IPdfActionList* list = WrapAction(CActionDict(action), document_);
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

bool CPdfBookmark::SetAction(IPdfActionList* actions) {
  if (!actions) return false;
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  if (!item_ || !pdf) return true;
  std::unique_ptr<CPdfiumDictionary> chain = UnwrapAction(actions);
  if (!chain) {
    item_->RemoveFor("A");
    return true;
  }
  CPdfiumDictionary* raw = chain.get();
  if (!pdf->AddIndirectObject(std::move(chain))) return true;
  item_->SetFor("A", raw, pdf);
  item_->RemoveFor("Dest");
  return true;
}

bool CPdfBookmark::IsOpen() { return item_ && item_->GetIntegerFor("Count", 0) >= 0; }

bool CPdfBookmark::SetOpen(bool open) {
  if (!item_) return true;
  const int32_t count = item_->GetIntegerFor("Count", 0);
  const int32_t magnitude = count < 0 ? -count : count;
  const int32_t wanted = open ? magnitude : -magnitude;
  if (wanted == count) return true;
  item_->SetNewFor<CPdfiumNumber>("Count", wanted);
  // The item's descendants appear in, or leave, the visible lines of the
  // levels above.
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  if (pdf) AdjustOutlineCounts(item_->GetDictFor("Parent"), open ? magnitude : -static_cast<int64_t>(magnitude));
  return true;
}

bool CPdfBookmark::IsSame(IPdfBookmark* other) {
  void* field = nullptr;
  if (!other || !other->QueryInterface(kPdfBookmarkItemId, &field) || !field) return item_ == nullptr;
  return *static_cast<CPdfiumDictionary**>(field) == item_;
}
