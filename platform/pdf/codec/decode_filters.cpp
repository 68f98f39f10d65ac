#include "platform/pdf/codec/decode_filters.h"

#include "platform/pdf/codec/ascii85_filter.h"
#include "platform/pdf/codec/ascii_hex_filter.h"
#include "platform/pdf/codec/filter_chain.h"
#include "platform/pdf/codec/flate_filter.h"
#include "platform/pdf/codec/lzw_filter.h"
#include "platform/pdf/codec/pass_through_filter.h"
#include "platform/pdf/codec/png_predictor_filter.h"
#include "platform/pdf/codec/run_length_filter.h"
#include "platform/pdf/codec/tiff_predictor_filter.h"

namespace {

struct FilterName {
  std::string_view name;
  std::string_view abbreviation;
  PdfiumFilterKind kind;
};

constexpr FilterName kFilterNames[] = {
    {"ASCIIHexDecode", "AHx", PdfiumFilterKind::kGeneric},
    {"ASCII85Decode", "A85", PdfiumFilterKind::kGeneric},
    {"LZWDecode", "LZW", PdfiumFilterKind::kGeneric},
    {"FlateDecode", "Fl", PdfiumFilterKind::kGeneric},
    {"RunLengthDecode", "RL", PdfiumFilterKind::kGeneric},
    {"Crypt", "", PdfiumFilterKind::kCrypt},
    {"CCITTFaxDecode", "CCF", PdfiumFilterKind::kImage},
    {"DCTDecode", "DCT", PdfiumFilterKind::kImage},
    {"JPXDecode", "", PdfiumFilterKind::kImage},
    {"JBIG2Decode", "", PdfiumFilterKind::kImage},
};

const FilterName* FindFilter(std::string_view name) {
  for (const FilterName& f : kFilterNames) {
    if (name == f.name || (!f.abbreviation.empty() && name == f.abbreviation)) return &f;
  }
  return nullptr;
}

// Wraps a decoder in its predictor; null when the predictor parameters are
// out of range.
std::unique_ptr<IPdfiumStreamFilter> WithPredictor(std::unique_ptr<IPdfiumStreamFilter> decoder,
                                                   const PdfiumDecodeParams& params) {
  if (params.predictor <= 1) return decoder;
  std::unique_ptr<IPdfiumStreamFilter> predictor = PdfiumCreatePredictorFilter(params);
  if (!predictor) return nullptr;
  auto chain = std::make_unique<CPdfiumFilterChain>();
  chain->Append(std::move(decoder));
  chain->Append(std::move(predictor));
  return chain;
}

}  // namespace

std::string_view PdfiumCanonicalFilterName(std::string_view name) {
  const FilterName* f = FindFilter(name);
  return f ? f->name : name;
}

PdfiumFilterKind PdfiumClassifyFilter(std::string_view name) {
  const FilterName* f = FindFilter(name);
  return f ? f->kind : PdfiumFilterKind::kUnknown;
}

std::unique_ptr<IPdfiumStreamFilter> PdfiumCreatePredictorFilter(const PdfiumDecodeParams& params) {
  if (params.predictor <= 1) return std::make_unique<CPdfiumPassThroughFilter>();
  PdfiumPredictorRows rows;
  if (!PdfiumComputePredictorRows(params.colors, params.bitsPerComponent, params.columns,
                                  pdfium_limits::kMaxDecodedStreamSize, &rows)) {
    return nullptr;
  }
  if (params.predictor < 10) return std::make_unique<CPdfiumTiffPredictorFilter>(rows);
  return std::make_unique<CPdfiumPngPredictorFilter>(rows);
}

std::unique_ptr<IPdfiumStreamFilter> PdfiumCreateDecodeFilter(const PdfiumFilterSpec& spec) {
  const std::string_view name = PdfiumCanonicalFilterName(spec.name);
  if (name == "ASCIIHexDecode") return std::make_unique<CPdfiumAsciiHexFilter>();
  if (name == "ASCII85Decode") return std::make_unique<CPdfiumAscii85Filter>();
  if (name == "RunLengthDecode") return std::make_unique<CPdfiumRunLengthFilter>();
  if (name == "Crypt") return std::make_unique<CPdfiumPassThroughFilter>();
  if (name == "FlateDecode") return WithPredictor(std::make_unique<CPdfiumFlateFilter>(), spec.params);
  if (name == "LZWDecode") {
    return WithPredictor(std::make_unique<CPdfiumLzwFilter>(spec.params.earlyChange), spec.params);
  }
  return nullptr;
}

PdfiumDecodeResult PdfiumDecodeFilters(const uint8_t* data, size_t size, const std::vector<PdfiumFilterSpec>& filters,
                                       uint64_t limit) {
  PdfiumDecodeResult result;
  if (filters.size() > pdfium_limits::kMaxFilterChain) {
    result.status = PdfiumDecodeStatus::kTooManyFilters;
    return result;
  }
  CPdfiumFilterChain chain;
  size_t stop = filters.size();
  for (size_t k = 0; k < filters.size(); ++k) {
    const PdfiumFilterKind kind = PdfiumClassifyFilter(filters[k].name);
    if (kind == PdfiumFilterKind::kImage) {
      stop = k;
      break;
    }
    if (kind == PdfiumFilterKind::kUnknown) {
      result.status = PdfiumDecodeStatus::kUnsupportedFilter;
      return result;
    }
    std::unique_ptr<IPdfiumStreamFilter> filter = PdfiumCreateDecodeFilter(filters[k]);
    if (!filter) {
      result.status = PdfiumDecodeStatus::kBadParameters;
      return result;
    }
    chain.Append(std::move(filter));
  }
  if (chain.GetStageCount() == 0) chain.Append(std::make_unique<CPdfiumPassThroughFilter>());
  chain.SetOutputLimit(limit);
  chain.FilterIn(data, size, result.data);
  chain.FilterFinish(result.data);
  result.decodedFilters = stop;

  const PdfiumFilterError error = chain.GetError();
  if (error == PdfiumFilterError::kLimitExceeded) {
    result.status = PdfiumDecodeStatus::kLimitExceeded;
  } else if (stop < filters.size()) {
    result.status = PdfiumDecodeStatus::kImageFilter;
    result.damaged = error == PdfiumFilterError::kDamaged;
    result.imageFilter = std::string(PdfiumCanonicalFilterName(filters[stop].name));
  } else if (error == PdfiumFilterError::kDamaged) {
    result.status = PdfiumDecodeStatus::kDamaged;
  }
  return result;
}
