#include "hostapi/base/pdf_launch_win_params.h"

#include <new>
#include <string>

#include "api/last_error.h"
#include "api/std_wide_string.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"

IPdfLaunchWinParams* NewLaunchWinParams(CPdfiumDictionary* win) {
  return new (std::nothrow) CPdfLaunchWinParams(win);
}

bool CPdfLaunchWinParams::QueryInterface(const PdfInterfaceId& id, void** out) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!(id == kPdfLaunchWinParamsId)) return false;
  if (out) *out = &win_;
  return true;
}

IPdfByteString* CPdfLaunchWinParams::Get(const char* key) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumByteString value = win_ ? win_->GetStringFor(key) : CPdfiumByteString();
  return NewByteStringFromCString(value.AsView());
}

bool CPdfLaunchWinParams::Set(const char* key, IPdfByteString* value, bool removeEmpty) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!value) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  if (!win_) return false;
  const char* chars = value->GetString();
  const uint32_t length = value->GetLength();
  std::string text;
  if (chars && length == kPdfLengthToNul) {
    text = chars;
  } else if (chars) {
    text.assign(chars, length);
  }
  if (text.empty() && removeEmpty) {
    win_->RemoveFor(key);
  } else {
    win_->SetNewFor<CPdfiumString>(key, CPdfiumByteString(text));
  }
  return true;
}

IPdfByteString* CPdfLaunchWinParams::GetFileName() { return Get("F"); }
bool CPdfLaunchWinParams::SetFileName(IPdfByteString* name) { return Set("F", name, false); }
IPdfByteString* CPdfLaunchWinParams::GetDirectory() { return Get("D"); }
bool CPdfLaunchWinParams::SetDirectory(IPdfByteString* directory) { return Set("D", directory, true); }
IPdfByteString* CPdfLaunchWinParams::GetParameters() { return Get("P"); }
bool CPdfLaunchWinParams::SetParameters(IPdfByteString* parameters) { return Set("P", parameters, true); }

int32_t CPdfLaunchWinParams::GetOperation() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumObject* value = win_ ? win_->GetDirectObjectFor("O") : nullptr;
  const std::string operation = value ? value->GetString().ToStdString() : "open";
  if (operation == "open") return kPdfLaunchOpen;
  if (operation == "print") return kPdfLaunchPrint;
  SetPdfLastError(PdfErrorCode::kLoadFailed);
  return -1;
}

bool CPdfLaunchWinParams::SetOperation(int32_t operation) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (operation != kPdfLaunchOpen && operation != kPdfLaunchPrint) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  if (win_) win_->SetNewFor<CPdfiumString>("O", CPdfiumByteString(std::string(operation ? "print" : "open")));
  return true;
}
