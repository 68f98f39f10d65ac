#include "platform/pdf/font/pdfium_cid_collection.h"

#include <iterator>

namespace {

constexpr std::string_view kOrderings[] = {"", "GB1", "CNS1", "Japan1", "Korea1", "Identity"};

}  // namespace

PdfiumCidCollection PdfiumCidCollectionFromOrdering(std::string_view ordering) {
  for (size_t i = 1; i < std::size(kOrderings); ++i) {
    if (ordering == kOrderings[i]) return static_cast<PdfiumCidCollection>(i);
  }
  return PdfiumCidCollection::kUnknown;
}

std::string_view PdfiumCidCollectionOrdering(PdfiumCidCollection collection) {
  size_t index = static_cast<size_t>(collection);
  return index < std::size(kOrderings) ? kOrderings[index] : std::string_view();
}
