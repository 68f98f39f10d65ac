#pragma once

// CPdfDictionary: a platform dictionary shown to hosts as IPdfDictionary.
// A view leaves the dictionary alone (the host keeps its document alive
// while it uses one); an owning object destroys it with itself. Its
// private id hands out the platform dictionary, borrowed.

#include "hostapi/base/pdf_dictionary_view.h"

class CPdfDictionary final : public CPdfDictionaryView<IPdfDictionary> {
 public:
  using CPdfDictionaryView::CPdfDictionaryView;

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

 private:
  ~CPdfDictionary() override = default;
};

// A new dictionary object over `dictionary` (owning it when `owns` is set);
// null with 0x8007000e when it cannot be allocated (an owned dictionary is
// then destroyed).
IPdfDictionary* NewDictionaryObject(CPdfiumDictionary* dictionary, bool owns);
