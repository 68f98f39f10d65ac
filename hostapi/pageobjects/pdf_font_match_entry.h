#pragma once

// CPdfFontMatchEntry: one run of a document's font match as an
// IPdfFontMatch: the font that shows it, its characters and their codes in
// that font. It holds a reference to the list that owns the run, so the
// run stays valid while the entry lives.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_font_match.h"

class CEngineDocument;
struct FontMatchRun;

class CPdfFontMatchEntry final : public CPdfRefCounted<IPdfFontMatch> {
 public:
  CPdfFontMatchEntry(CEngineDocument* document, IPdfUnknown* owner, const FontMatchRun* run);

  IPdfFontObject* GetFont() override;
  IPdfWideString* GetName() override;
  IPdfByteString* GetByteName() override;

 private:
  ~CPdfFontMatchEntry() override;

  CEngineDocument* document_;
  IPdfUnknown* owner_;
  const FontMatchRun* run_;
};

// A new entry over `run`, which `owner` keeps (a reference is taken on it);
// null for a null run; null with 0x8007000e when memory runs out.
IPdfFontMatch* CreateFontMatchEntry(CEngineDocument* document, IPdfUnknown* owner, const FontMatchRun* run);
