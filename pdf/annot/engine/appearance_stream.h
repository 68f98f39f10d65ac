#pragma once

// CAppearanceStream: an appearance stream entry, as the platform form
// built over the stream; the entry destroys the form when it owns it.

#include "pdf/annot/engine/appearance_entry.h"

class CPdfiumForm;

class CAppearanceStream final : public IAppearanceEntry {
 public:
  CAppearanceStream(CPdfiumForm* form, bool owns) : form_(form), owns_(owns) {}
  ~CAppearanceStream() override;
  CAppearanceStream(const CAppearanceStream&) = delete;
  CAppearanceStream& operator=(const CAppearanceStream&) = delete;

  int GetKind() const override { return 1; }
  // The form's stream.
  CPdfiumObject* GetPdfObject(CPdfiumObjectList* objects) const override;
  CPdfiumForm* GetAppearanceOwner() const { return form_; }

 private:
  CPdfiumForm* form_;
  bool owns_;
};

// A new entry over `form`; null for a null form.
CAppearanceStream* NewAppearanceRef(CPdfiumForm* form, bool owns);
