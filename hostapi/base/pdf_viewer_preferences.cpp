/*
 * Reads and writes boolean viewer preferences through the document's catalog. Both accessors fetch
 * the catalog and then its preferences dictionary anew and translate the index into a key. They
 * differ when the dictionary is missing: reading gives up and leaves the document unchanged, while
 * writing creates it.
 */
#include "hostapi/base/pdf_viewer_preferences.h"

#include <memory>
#include <new>

#include "api/last_error.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

constexpr const char* kPreferencesKey = "ViewerPreferences";

CPdfiumDictionary* Catalog(CPdfiumDocument* document) { return document ? document->GetRoot() : nullptr; }

}  // namespace

const char* ViewerPreferenceKey(uint32_t index) {
  static constexpr const char* kKeys[] = {"HideToolbar", "HideMenubar", "HideWindowUI",
                                          "FitWindow",   "CenterWindow", "DisplayDocTitle"};
  return index < 6 ? kKeys[index] : "NULL";
}

bool CPdfViewerPreferences::GetPreference(uint32_t index) {
  CPdfiumDictionary* catalog = Catalog(document_);
  const CPdfiumDictionary* preferences = catalog ? catalog->GetDictFor(kPreferencesKey) : nullptr;
  // A missing catalog or dictionary reads as false and leaves the last error as it was; success is
  // recorded only once a dictionary was found.
  if (!preferences) return false;
  SetPdfLastError(PdfErrorCode::kSuccess);
  return preferences->GetBooleanFor(ViewerPreferenceKey(index), false);
}

bool CPdfViewerPreferences::SetPreference(uint32_t index, bool value) {
  // Refused before anything is touched, so a bad index neither creates the dictionary nor changes
  // the last error.
  if (index > kPdfDisplayDocTitle) return false;
  CPdfiumDictionary* catalog = Catalog(document_);
  if (!catalog) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  CPdfiumDictionary* preferences = catalog->GetDictFor(kPreferencesKey);
  // The first write creates the dictionary inside the catalog; later writes reuse it and keep its
  // other entries.
  if (!preferences) preferences = catalog->SetNewFor<CPdfiumDictionary>(kPreferencesKey);
  if (!preferences) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  preferences->SetNewFor<CPdfiumBoolean>(ViewerPreferenceKey(index), value);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

IPdfViewerPreferences* NewViewerPreferences(CPdfiumDocument* document) {
  auto* preferences = new (std::nothrow) CPdfViewerPreferences(document);
  if (!preferences) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return preferences;
}
