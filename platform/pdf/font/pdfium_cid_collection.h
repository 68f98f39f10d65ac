#pragma once

// The character collections of CID-keyed fonts that the platform knows.

#include <cstdint>
#include <string_view>

// A CID font's character collection, from its CIDSystemInfo ordering.
enum class PdfiumCidCollection : uint8_t {
  kUnknown = 0,
  kGB1 = 1,     // Adobe-GB1, simplified Chinese
  kCNS1 = 2,    // Adobe-CNS1, traditional Chinese
  kJapan1 = 3,  // Adobe-Japan1
  kKorea1 = 4,  // Adobe-Korea1
  kIdentity = 5,
};

// The collection of an ordering ("GB1", "CNS1", "Japan1", "Korea1",
// "Identity"); kUnknown for any other text.
PdfiumCidCollection PdfiumCidCollectionFromOrdering(std::string_view ordering);

// The ordering text of a collection ("GB1" ...); empty for kUnknown.
std::string_view PdfiumCidCollectionOrdering(PdfiumCidCollection collection);

// True for the four CJK collections that have embedded CMap sets.
inline bool PdfiumIsCjkCollection(PdfiumCidCollection collection) {
  return collection >= PdfiumCidCollection::kGB1 && collection <= PdfiumCidCollection::kKorea1;
}
