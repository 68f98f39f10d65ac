#pragma once

// CPdfViewerPreferences: the six boolean entries of the catalog's
// "ViewerPreferences" dictionary. The dictionary is looked up in the
// catalog at every call, so that two objects over one document, or a
// dictionary replaced meanwhile, always work on the one the catalog holds.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_viewer_preferences.h"

class CPdfiumDocument;

class CPdfViewerPreferences final : public CPdfRefCounted<IPdfViewerPreferences> {
 public:
  explicit CPdfViewerPreferences(CPdfiumDocument* document) : document_(document) {}

  bool GetPreference(uint32_t index) override;
  bool SetPreference(uint32_t index, bool value) override;

 private:
  ~CPdfViewerPreferences() override = default;

  CPdfiumDocument* document_;
};

// The key of a preference index; the placeholder "NULL" for any index
// outside 0 to 5.
const char* ViewerPreferenceKey(uint32_t index);

// A new object over the document; null with 0x8007000e when it cannot be
// allocated.
IPdfViewerPreferences* NewViewerPreferences(CPdfiumDocument* document);
