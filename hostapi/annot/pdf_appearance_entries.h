#pragma once

// CPdfAppearanceStream and CPdfAppearanceStates: what an appearance mode
// holds, a stream or a dictionary of named states. Each holds a reference
// on the appearance object whose record owns the engine entry it borrows.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_annotation_appearance.h"

class CAppearanceStateDict;
class CEngineDocument;
class CPdfiumStream;

class CPdfAppearanceStream final : public CPdfRefCounted<IPdfAppearanceStream> {
 public:
  // Adds a reference on `owner`.
  CPdfAppearanceStream(IPdfUnknown* owner, CPdfiumStream* stream, CEngineDocument* document);

  int32_t GetKind() override { return 0; }
  IPdfFormXObject* GetStream() override;

 private:
  ~CPdfAppearanceStream() override;

  IPdfUnknown* owner_;
  CPdfiumStream* stream_;
  CEngineDocument* document_;
};

class CPdfAppearanceStates final : public CPdfRefCounted<IPdfAppearanceStates> {
 public:
  // Adds a reference on `owner`.
  CPdfAppearanceStates(IPdfUnknown* owner, CAppearanceStateDict* states, CEngineDocument* document);

  int32_t GetKind() override { return 1; }
  IPdfFormXObject* GetStateStream(IPdfByteString* name) override;
  IPdfFormXObject* GetStateStream2(IPdfByteString* name) override { return GetStateStream(name); }
  IPdfByteString* GetOnStateName() override;
  IPdfByteString* GetOffStateName() override;

 private:
  ~CPdfAppearanceStates() override;

  IPdfUnknown* owner_;
  CAppearanceStateDict* states_;
  CEngineDocument* document_;
};

// A new form XObject object of its own over `stream` of the document;
// null with 0x80131509 without one, 0x8007000e when it cannot be made.
IPdfFormXObject* NewFormOverStream(CPdfiumStream* stream, CEngineDocument* document);
