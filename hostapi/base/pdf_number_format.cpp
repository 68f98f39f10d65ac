#include "hostapi/base/pdf_number_format.h"

#include <climits>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/annot/engine/number_format.h"
#include "hostapi/base/pdf_number_formats.h"
#include "api/std_wide_string.h"
#include "hostapi/base/private_ids.h"

namespace {

IPdfWideString* Text(const CPdfiumWideString& text) { return NewWideStringFromCString(text.ToStdWString()); }
CPdfiumWideString Argument(IPdfWideString* text) { return CPdfiumWideString(ReadWideArgument(text)); }
// Stored integers below 0 read as 0; values above the stored range as its top.
uint32_t Unsigned(int32_t value) { return value < 0 ? 0u : static_cast<uint32_t>(value); }
int32_t Signed(uint32_t value) { return value > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int32_t>(value); }

}  // namespace

CPdfNumberFormat::CPdfNumberFormat(CPdfNumberFormats* list, size_t index) : list_(list), index_(index) {
  list_->AddRef();
}

CPdfNumberFormat::~CPdfNumberFormat() { list_->Release(); }

bool CPdfNumberFormat::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfNumberFormatId)) return false;
  if (out) *out = GetArrayElement(list_->Array(), index_).GetDict();
  return true;
}

CTypedDictHandle CPdfNumberFormat::Dict() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return GetArrayElement(list_->Array(), index_);
}

IPdfWideString* CPdfNumberFormat::GetUnit() { return Text(GetFormatLabel(Dict())); }
bool CPdfNumberFormat::SetUnit(IPdfWideString* unit) {
  CTypedDictHandle dict = Dict();
  SetFormatLabel(dict, Argument(unit));
  return true;
}
float CPdfNumberFormat::GetConversionFactor() { return GetFormatFactor(Dict()); }
bool CPdfNumberFormat::SetConversionFactor(float factor) {
  CTypedDictHandle dict = Dict();
  SetFormatFactor(dict, factor);
  return true;
}
uint32_t CPdfNumberFormat::GetFractionFormat() { return Unsigned(GetFormatStyle(Dict())); }
bool CPdfNumberFormat::SetFractionFormat(uint32_t format) {
  CTypedDictHandle dict = Dict();
  SetFormatStyle(dict, format <= 3 ? static_cast<int32_t>(format) : kNumberDecimal);
  return true;
}
uint32_t CPdfNumberFormat::GetPrecision() { return Unsigned(GetFormatPrecision(Dict())); }
bool CPdfNumberFormat::SetPrecision(uint32_t precision) {
  CTypedDictHandle dict = Dict();
  SetFormatPrecision(dict, Signed(precision));
  return true;
}
bool CPdfNumberFormat::GetNoReduce() { return GetFormatKeepZeros(Dict()); }
bool CPdfNumberFormat::SetNoReduce(bool noReduce) {
  CTypedDictHandle dict = Dict();
  SetFormatKeepZeros(dict, noReduce);
  return true;
}
uint32_t CPdfNumberFormat::GetDenominator() { return Unsigned(GetFormatDenominator(Dict())); }
bool CPdfNumberFormat::SetDenominator(uint32_t denominator) { return SetPrecision(denominator); }
IPdfWideString* CPdfNumberFormat::GetThousandsSeparator() { return Text(::GetThousandsSeparator(Dict())); }
bool CPdfNumberFormat::SetThousandsSeparator(IPdfWideString* text) {
  CTypedDictHandle dict = Dict();
  ::SetThousandsSeparator(dict, Argument(text));
  return true;
}
IPdfWideString* CPdfNumberFormat::GetDecimalSeparator() { return Text(::GetDecimalSeparator(Dict())); }
bool CPdfNumberFormat::SetDecimalSeparator(IPdfWideString* text) {
  CTypedDictHandle dict = Dict();
  ::SetDecimalSeparator(dict, Argument(text));
  return true;
}
IPdfWideString* CPdfNumberFormat::GetPrefixSpacing() { return Text(::GetPrefixSpacing(Dict())); }
bool CPdfNumberFormat::SetPrefixSpacing(IPdfWideString* text) {
  CTypedDictHandle dict = Dict();
  ::SetPrefixSpacing(dict, Argument(text));
  return true;
}
IPdfWideString* CPdfNumberFormat::GetSuffixSpacing() { return Text(::GetSuffixSpacing(Dict())); }
bool CPdfNumberFormat::SetSuffixSpacing(IPdfWideString* text) {
  CTypedDictHandle dict = Dict();
  ::SetSuffixSpacing(dict, Argument(text));
  return true;
}
bool CPdfNumberFormat::GetLabelIsSuffix() { return GetLabelAfter(Dict()); }
bool CPdfNumberFormat::SetLabelIsSuffix(bool suffix) {
  CTypedDictHandle dict = Dict();
  SetLabelAfter(dict, suffix);
  return true;
}
