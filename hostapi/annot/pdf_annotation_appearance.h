#pragma once

// CPdfAnnotationAppearance: the AP dictionary of one annotation, through
// an appearance record it owns (opened, or made, when the object is made)
// and the handle and document it borrows.

#include <cstdint>
#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_annotation_appearance.h"

class CAnnotHandle;
class CAppearanceCache;
class CEngineDocument;

class CPdfAnnotationAppearance final : public CPdfRefCounted<IPdfAnnotationAppearance> {
 public:
  CPdfAnnotationAppearance(CEngineDocument* document, CAnnotHandle* handle, std::unique_ptr<CAppearanceCache> cache);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  IPdfAppearanceStream* SetStream(int32_t mode, IPdfUnknown* form) override;
  IPdfAppearanceStates* SetStates(int32_t mode, IPdfByteString* firstName, IPdfUnknown* firstForm,
                                  IPdfByteString* secondName, IPdfUnknown* secondForm, bool firstIsCurrent) override;
  IPdfUnknown* GetEntry(int32_t mode) override;
  bool RemoveAll() override;
  IPdfAppearanceStates* SetStatesW(int32_t mode, IPdfWideString* firstName, IPdfUnknown* firstForm,
                                   IPdfWideString* secondName, IPdfUnknown* secondForm, bool firstIsCurrent) override;

 private:
  ~CPdfAnnotationAppearance() override;
  bool Enter() const;
  // The shared steps of SetStates and SetStatesW; `exportValue` is what a
  // widget's Opt gets for the first state.
  IPdfAppearanceStates* StoreStates(int32_t mode, std::string firstName, IPdfUnknown* firstForm,
                                    std::string secondName, IPdfUnknown* secondForm, bool firstIsCurrent,
                                    const std::wstring* wideFirst);

  CEngineDocument* document_;
  CAnnotHandle* handle_;
  std::unique_ptr<CAppearanceCache> cache_;
};

// Opens (or makes) the annotation's AP and wraps it: a new indirect AP for
// every subtype but Redact, whose AP is stored directly. Null with
// 0x80131509 without a document or handle, 0x8007000e when it cannot be
// allocated.
IPdfAnnotationAppearance* NewAnnotationAppearance(CEngineDocument* document, CAnnotHandle* handle);
