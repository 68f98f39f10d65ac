/*
 * Turns a caller's page numbers and security object into the 0-based indexes and the encryptor
 * that a derived combiner works with.
 */
#include "hostapi/document/pdf_combiner_base.h"

#include <utility>
#include <vector>

#include "hostapi/document/pdf_document.h"

uint32_t CPdfCombinerBase::AppendPages(IPdfDocument* source, const int32_t* pages, int32_t count, IPdfStream* work,
                                       IPdfWideString* title, IPdfProgress* progress) {
  if (count < 0) return 0;
  if (!pages || count == 0) return AppendPageIndexes(source, nullptr, 0, work, title, progress);
  try {
    std::vector<uint32_t> indexes(static_cast<size_t>(count));
    // Page 3 becomes index 2; no upper bound is checked here.
    for (int32_t i = 0; i < count; ++i) indexes[static_cast<size_t>(i)] = static_cast<uint32_t>(pages[i] - 1);
    return AppendPageIndexes(source, indexes.data(), static_cast<uint32_t>(count), work, title, progress);
  } catch (...) {
    return 0;
  }
}

bool CPdfCombinerBase::SetSecurity(IPdfSecurity* security) {
  bool refused = false;
  DocumentEncryptorHandle encryptor = SaveEncryptor(security, &refused);
  // A refusal keeps the earlier encryptor, while an empty result without refusal replaces it and
  // ends encryption.
  if (refused) return false;
  encryptor_ = std::move(encryptor);
  return true;
}
