#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/codec/stream_filter.h"

// The DecodeParms entries the generic filters read, with their defaults.
struct PdfiumDecodeParams {
  int predictor = 1;
  int colors = 1;
  int bitsPerComponent = 8;
  int columns = 1;
  int earlyChange = 1;
};

// One entry of a stream's Filter array with its DecodeParms.
struct PdfiumFilterSpec {
  std::string name;  // full name or abbreviation, without the slash
  PdfiumDecodeParams params;
};

// What a filter name stands for.
enum class PdfiumFilterKind {
  kGeneric,  // decoded by this module's stream filters
  kImage,    // DCT, JPX, JBIG2 or CCITT: left to the image decoders
  kCrypt,    // Crypt: decrypted by the security layer, passed through here
  kUnknown,
};

// The full filter name for a name or its abbreviation (AHx, A85, RL, Fl,
// LZW, DCT, CCF); any other name is returned unchanged.
std::string_view PdfiumCanonicalFilterName(std::string_view name);

// Classifies a filter name (full or abbreviated).
PdfiumFilterKind PdfiumClassifyFilter(std::string_view name);

// Makes the decoder for one generic or Crypt filter, followed by its
// predictor when the parameters ask for one (FlateDecode and LZWDecode only).
// Null for image and unknown filters and for predictor parameters out of
// range.
std::unique_ptr<IPdfiumStreamFilter> PdfiumCreateDecodeFilter(const PdfiumFilterSpec& spec);

// Makes the predictor stage alone: TIFF for Predictor 2 to 9, PNG for 10
// and above, a pass-through filter for 1 or less. Null when Colors,
// BitsPerComponent or Columns are out of range.
std::unique_ptr<IPdfiumStreamFilter> PdfiumCreatePredictorFilter(const PdfiumDecodeParams& params);

// How a chain decode ended.
enum class PdfiumDecodeStatus {
  kOk,
  kDamaged,            // some data were malformed or truncated; what decoded is in data
  kLimitExceeded,      // decoding stopped at the limit; data holds the first limit bytes
  kImageFilter,        // stopped before an image filter; data is that filter's input
  kUnsupportedFilter,  // a filter name is unknown; data is empty
  kBadParameters,      // predictor parameters are out of range; data is empty
  kTooManyFilters,     // more filters than the chain limit; data is empty
  kUnreadable,         // the stream's stored bytes could not be read, or Filter is malformed; data is empty
};

// The result of a chain decode.
struct PdfiumDecodeResult {
  PdfiumDecodeStatus status = PdfiumDecodeStatus::kOk;
  std::vector<uint8_t> data;
  size_t decodedFilters = 0;  // filters applied, from the first
  bool damaged = false;       // with kImageFilter: the filters before it met malformed data
  std::string imageFilter;    // with kImageFilter: the full name of the filter that stopped the chain
};

// Decodes data through the filters in order, producing at most limit bytes.
// Decoding stops before the first image filter (status kImageFilter), so the
// caller can hand the bytes so far to the image decoders. Unknown names, bad
// predictor parameters and more than pdfium_limits::kMaxFilterChain filters
// are refused before anything is decoded.
PdfiumDecodeResult PdfiumDecodeFilters(const uint8_t* data, size_t size, const std::vector<PdfiumFilterSpec>& filters,
                                       uint64_t limit = pdfium_limits::kMaxDecodedStreamSize);
