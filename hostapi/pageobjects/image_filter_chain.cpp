/*
 * Turns the Filter entry of a stream dictionary into a list of filter codes with their decode
 * parameters. ParseFilterChain picks the pair of keys to read, then sends each name through CodeOf
 * and FilterCodeFromName to get a code. IsChainFilter decides whether that code stays, and
 * MakeDecodeParams builds the parameter record for those that do. Nothing is reported as an error:
 * a null dictionary, a missing entry or one of the wrong type gives an empty chain.
 */
#include "hostapi/pageobjects/image_filter_chain.h"

#include <string_view>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

// One row per known filter. An empty abbreviation means that the filter has no short form here.
struct FilterName {
  std::string_view name;
  std::string_view abbreviation;
  PdfFilterCode code;
};

constexpr FilterName kFilterNames[] = {
    {"ASCIIHexDecode", "AHx", PdfFilterCode::kAsciiHex}, {"ASCII85Decode", "A85", PdfFilterCode::kAscii85},
    {"LZWDecode", "LZW", PdfFilterCode::kLzw},           {"FlateDecode", "Fl", PdfFilterCode::kFlate},
    {"CCITTFaxDecode", "CCF", PdfFilterCode::kCcittFax}, {"JBIG2Decode", "", PdfFilterCode::kJbig2},
    {"RunLengthDecode", "RL", PdfFilterCode::kRunLength}, {"DCTDecode", "DCT", PdfFilterCode::kDct},
    {"JPXDecode", "", PdfFilterCode::kJpx},              {"Crypt", "", PdfFilterCode::kCrypt},
};

// Follows an indirect reference before testing the type. Null or anything but a name gives kOther,
// which IsChainFilter rejects, so a bad array element drops out without stopping the parse.
PdfFilterCode CodeOf(const CPdfiumObject* value) {
  const CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
  if (!direct || !direct->IsName()) return PdfFilterCode::kOther;
  // The local string keeps the characters alive while the lookup reads them through c_str().
  const CPdfiumByteString name = direct->GetString();
  return FilterCodeFromName(name.c_str(), name.GetLength());
}

}  // namespace

PdfFilterCode FilterCodeFromName(const char* name, size_t length) {
  if (!name || length == 0) return PdfFilterCode::kOther;
  const std::string_view text(name, length);
  // The whole name must match, case included: "Fl" and "FlateDecode" give kFlate, "fl" gives
  // kOther.
  for (const FilterName& entry : kFilterNames) {
    if (text == entry.name || (!entry.abbreviation.empty() && text == entry.abbreviation)) return entry.code;
  }
  return PdfFilterCode::kOther;
}

bool IsChainFilter(PdfFilterCode code) {
  switch (code) {
    case PdfFilterCode::kLzw:
    case PdfFilterCode::kFlate:
    case PdfFilterCode::kCcittFax:
    case PdfFilterCode::kJbig2:
    case PdfFilterCode::kDct:
    case PdfFilterCode::kCrypt:
      return true;
    // The two ASCII filters, run length, JPX and unknown names end here and are left out of the
    // chain.
    default:
      return false;
  }
}

std::shared_ptr<CDecodeParams> MakeDecodeParams(PdfFilterCode code, const CPdfiumObject* value) {
  // The pointer has the base type so that one chain can hold all three kinds of record; the code
  // stored beside it in the entry tells which kind was made.
  std::shared_ptr<CDecodeParams> params;
  if (code == PdfFilterCode::kLzw || code == PdfFilterCode::kFlate) {
    params = std::make_shared<CFlateDecodeParams>();
  } else if (code == PdfFilterCode::kCcittFax) {
    params = std::make_shared<CCcittDecodeParams>();
  } else {
    params = std::make_shared<CDecodeParams>();
  }
  params->Read(value);
  return params;
}

ImageFilterChain ParseFilterChain(const CPdfiumDictionary* dict, bool isInline) {
  ImageFilterChain chain;
  if (!dict) return chain;
  // The filter key and the parameter key change together in each fallback below, so parameters are
  // read under the same naming as the filters they belong to.
  std::string_view filterKey = isInline ? "F" : "Filter";
  std::string_view parmsKey = isInline ? "DP" : "DecodeParms";
  // Inline images read by the content parser carry the full key names.
  if (isInline && !dict->KeyExist(filterKey)) {
    filterKey = "Filter";
    parmsKey = "DecodeParms";
  }
  // Tried last, for both inline and ordinary streams, when none of the earlier filter keys is
  // present.
  if (!dict->KeyExist(filterKey)) {
    filterKey = "FFilter";
    parmsKey = "FDecodeParms";
  }
  const CPdfiumObject* filter = dict->GetDirectObjectFor(filterKey);
  const CPdfiumObject* parms = dict->GetDirectObjectFor(parmsKey);
  if (!filter) return chain;
  if (filter->IsName()) {
    const PdfFilterCode code = CodeOf(filter);
    if (IsChainFilter(code)) chain.push_back({code, MakeDecodeParams(code, parms)});
    return chain;
  }
  if (!filter->IsArray()) return chain;
  const CPdfiumArray* filters = filter->AsArray();
  const CPdfiumArray* parmsArray = parms && parms->IsArray() ? parms->AsArray() : nullptr;
  // Walks backwards because the array lists filters in decoding order. The test comes before the
  // decrement, so the unsigned index stops at 0 without wrapping. With [ASCII85Decode FlateDecode
  // DCTDecode], i runs 2, 1, 0: kDct and kFlate are added in that order and ASCII85 is skipped.
  for (size_t i = filters->GetCount(); i-- > 0;) {
    const PdfFilterCode code = CodeOf(filters->GetObjectAt(i));
    if (!IsChainFilter(code)) continue;
    if (parmsArray) {
      if (i >= parmsArray->GetCount()) continue;
      // The index is the filter's place in the Filter array, not in the chain, so skipped filters
      // do not shift the parameters of the others.
      chain.push_back({code, MakeDecodeParams(code, parmsArray->GetDirectObjectAt(i))});
    } else {
      // Absent parameters are the filters' defaults.
      chain.push_back({code, MakeDecodeParams(code, nullptr)});
    }
  }
  return chain;
}
