#pragma once

// The filter chain of an image stream: the filters that its re-encoding
// keeps (in encoding order, each with its decode parameters), read from
// Filter and DecodeParms (F and DP for inline images).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "hostapi/pageobjects/decode_params.h"

class CPdfiumDictionary;
class CPdfiumObject;

// Filter codes by name or inline abbreviation; any other name is kOther.
enum class PdfFilterCode : int32_t {
  kAsciiHex = 0,
  kAscii85 = 1,
  kLzw = 2,
  kFlate = 3,
  kCcittFax = 4,
  kJbig2 = 5,
  kRunLength = 6,
  kDct = 7,
  kJpx = 8,
  kCrypt = 9,
  kOther = 10,
};

struct ImageFilterEntry {
  PdfFilterCode code = PdfFilterCode::kOther;
  std::shared_ptr<CDecodeParams> params;
};

using ImageFilterChain = std::vector<ImageFilterEntry>;

PdfFilterCode FilterCodeFromName(const char* name, size_t length);
// Whether re-encoding keeps a filter of this code in the chain.
bool IsChainFilter(PdfFilterCode code);
// The record for the code (Flate for LZW and Flate, CCITT, else the
// record without parameters) after reading `value` (may be null).
std::shared_ptr<CDecodeParams> MakeDecodeParams(PdfFilterCode code, const CPdfiumObject* value);
// The chain of a stream dictionary, in encoding order (the reverse of the
// Filter array). A filter array without a DecodeParms array takes every
// filter with default parameters.
ImageFilterChain ParseFilterChain(const CPdfiumDictionary* dict, bool isInline);
