#include "platform/pdf/codec/decode_stream.h"

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

PdfiumDecodeParams ReadParams(const CPdfiumDictionary* dict) {
  PdfiumDecodeParams params;
  if (!dict) return params;
  params.predictor = dict->GetIntegerFor("Predictor", params.predictor);
  params.colors = dict->GetIntegerFor("Colors", params.colors);
  params.bitsPerComponent = dict->GetIntegerFor("BitsPerComponent", params.bitsPerComponent);
  params.columns = dict->GetIntegerFor("Columns", params.columns);
  params.earlyChange = dict->GetIntegerFor("EarlyChange", params.earlyChange);
  return params;
}

}  // namespace

bool PdfiumReadStreamFilters(const CPdfiumDictionary& dict, std::vector<PdfiumFilterSpec>* filters) {
  filters->clear();
  const bool external = dict.KeyExist("F");
  const char* filterKey = external ? "FFilter" : "Filter";
  const char* paramsKey = external ? "FDecodeParms" : "DecodeParms";
  const CPdfiumObject* filter = dict.GetDirectObjectFor(filterKey);
  if (!filter) return true;
  if (filter->IsName()) {
    filters->push_back({std::string(filter->GetString().AsView()), ReadParams(dict.GetDictFor(paramsKey))});
    return true;
  }
  if (!filter->IsArray()) return false;
  const auto* names = static_cast<const CPdfiumArray*>(filter);
  const CPdfiumArray* paramsArray = dict.GetArrayFor(paramsKey);
  // A lone parameter dictionary beside a one-element array is common enough to honour.
  const CPdfiumDictionary* single = paramsArray ? nullptr : dict.GetDictFor(paramsKey);
  for (size_t i = 0; i < names->GetCount(); ++i) {
    const CPdfiumObject* name = names->GetDirectObjectAt(i);
    if (!name || !name->IsName()) {
      filters->clear();
      return false;
    }
    const CPdfiumDictionary* params = paramsArray ? paramsArray->GetDictAt(i) : (names->GetCount() == 1 ? single : nullptr);
    filters->push_back({std::string(name->GetString().AsView()), ReadParams(params)});
  }
  return true;
}

PdfiumDecodeResult PdfiumDecodeStream(const CPdfiumStream& stream, uint64_t limit) {
  PdfiumDecodeResult result;
  std::vector<PdfiumFilterSpec> filters;
  std::vector<uint8_t> raw;
  if (!PdfiumReadStreamFilters(*stream.GetDict(), &filters) || !stream.GetRawData(&raw)) {
    result.status = PdfiumDecodeStatus::kUnreadable;
    return result;
  }
  return PdfiumDecodeFilters(raw.data(), raw.size(), filters, limit);
}

bool PdfiumStreamDecoder(const CPdfiumStream& stream, size_t limit, std::vector<uint8_t>* out) {
  PdfiumDecodeResult result = PdfiumDecodeStream(stream, limit);
  out->clear();
  if (result.status != PdfiumDecodeStatus::kOk && result.status != PdfiumDecodeStatus::kDamaged) return false;
  *out = std::move(result.data);
  return true;
}

void PdfiumInstallStreamDecoder() { CPdfiumStream::SetDecoder(&PdfiumStreamDecoder); }
