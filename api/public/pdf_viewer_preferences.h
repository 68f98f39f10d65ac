#pragma once

// The boolean viewer preferences of a document (IPdfDocument slot 38): the
// entries of the catalog's "ViewerPreferences" dictionary. Hosts call the
// operations by position, so the slot order is fixed. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_unknown.h"

// Preference indexes and the keys they stand for.
enum PdfViewerPreference : uint32_t {
  kPdfHideToolbar = 0,      // "HideToolbar"
  kPdfHideMenubar = 1,      // "HideMenubar"
  kPdfHideWindowUI = 2,     // "HideWindowUI"
  kPdfFitWindow = 3,        // "FitWindow"
  kPdfCenterWindow = 4,     // "CenterWindow"
  kPdfDisplayDocTitle = 5,  // "DisplayDocTitle"
};

class IPdfViewerPreferences : public IPdfUnknown {
 public:
  // Slot 5. The preference; false when the document has no preferences or
  // the entry is absent or not a boolean (last error then untouched when
  // there are no preferences).
  virtual bool GetPreference(uint32_t index) = 0;
  // Slot 6. Sets the preference, making the preferences dictionary when the
  // document has none; false for an index outside 0 to 5.
  virtual bool SetPreference(uint32_t index, bool value) = 0;
};
