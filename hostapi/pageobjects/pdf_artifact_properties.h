#pragma once

// CPdfArtifactProperties: the property list of an "Artifact" mark shown to
// hosts as IPdfArtifactProperties, over a platform dictionary. A view
// leaves the dictionary alone (it belongs to the mark, or to the page's
// resources); an owning object destroys it with itself. Its private ids
// hand out the platform dictionary, borrowed.

#include "api/public/pdf_artifact_properties.h"
#include "hostapi/base/pdf_dictionary_view.h"

class CPdfArtifactProperties final : public CPdfDictionaryView<IPdfArtifactProperties> {
 public:
  using CPdfDictionaryView::CPdfDictionaryView;

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  int32_t IsArtifactProperties() override { return 1; }
  IPdfByteString* GetType() override;
  bool SetType(IPdfByteString* type) override;
  IPdfByteString* GetSubtype() override;
  bool SetSubtype(IPdfByteString* subtype) override;
  PdfRect GetBound() override;
  bool SetBound(const PdfRect& bound) override;
  IPdfUnknown* GetAttached() override;

 private:
  ~CPdfArtifactProperties() override = default;

  IPdfByteString* GetName(const char* key);
  bool SetName(const char* key, IPdfByteString* value);
};

// A new artefact-properties object over `dictionary` (owning it when
// `owns` is set); null with 0x8007000e when it cannot be allocated (an
// owned dictionary is then destroyed).
IPdfArtifactProperties* CreateArtifactProperties(CPdfiumDictionary* dictionary, bool owns);

// The platform dictionary of a properties object a host passed: the
// library's own artefact-properties or dictionary object gives its
// dictionary, borrowed (`*owned` false); a host's dictionary gives a new
// one filled from its entries (`*owned` true). Null for null.
CPdfiumDictionary* GetEngineArtifactProperties(IPdfDictionary* properties, bool* owned);
