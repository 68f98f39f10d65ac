#include "convert/error_reporter.h"

#include <iterator>
#include <string>

#include "api/public/pdf_ref.h"
#include "api/utf8_conversion.h"
#include "convert/convert_error_code.h"
#include "api/std_wide_string.h"

namespace {

// The conversion error codes of the load results 0 to 4 (1 is success).
constexpr uint32_t kLoadResultCodes[] = {
    ConvertErrorCode::kOpenPdfFailed, ConvertErrorCode::kOpenPdfFailed,
    ConvertErrorCode::kReadPdfFailed, ConvertErrorCode::kEncryptionNotSupported,
    ConvertErrorCode::kPdfEncrypted};

}  // namespace

CErrorReporter::~CErrorReporter() { SetSink(nullptr); }

bool CErrorReporter::SetSink(IConvertErrorSink* sink) {
  if (sink) sink->AddRef();
  IConvertErrorSink* previous = sink_;
  sink_ = sink;
  if (previous) previous->Release();
  return true;
}

void CErrorReporter::ReportError(uint32_t code) {
  if (!sink_) return;
  const char* utf8 = GetConvertErrorText(code);
  std::wstring text;
  Utf8ToWide(utf8, std::char_traits<char>::length(utf8), &text);
  ReportErrorText(code, text);
}

bool CErrorReporter::Report(uint32_t code) {
  ReportError(code);
  return false;
}

uint32_t CErrorReporter::ReportIfFailed(uint32_t ok, uint32_t code) {
  if (ok) return ok;
  ReportError(code);
  return 0;
}

void CErrorReporter::ReportErrorText(uint32_t code, std::wstring_view text) {
  if (!sink_) return;
  PdfRef<CStdWideString> object(new CStdWideString(text));
  sink_->OnError(object.Get(), code);
}

bool CErrorReporter::ReportText(uint32_t code, std::wstring_view text) {
  ReportErrorText(code, text);
  return false;
}

uint32_t CErrorReporter::ReportLoadResult(uint32_t result) {
  if (result != 1 && result < std::size(kLoadResultCodes)) ReportError(kLoadResultCodes[result]);
  return result;
}
