#include "pdf/annot/engine/link_widget_accessors.h"

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/object/pdfium_dictionary.h"

using namespace annot_detail;

int32_t GetHighlightMode(const CAnnotHandle* handle) {
  const CPdfiumByteString h = PdfiumDictOrEmpty(DictOf(handle)).GetNameFor("H");
  if (h == "N") return kPdfHighlightNone;
  if (h == "O") return kPdfHighlightOutline;
  if (h == "P") return kPdfHighlightPush;
  return kPdfHighlightInvert;
}

void SetHighlightMode(CAnnotHandle* handle, int32_t mode) {
  constexpr const char* kLetters[] = {"I", "P", "O", "N"};
  if (mode >= 0 && mode <= 3) WriteName(DictOf(handle), "H", kLetters[mode]);
}

CPdfiumObject* GetLinkDest(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetDirectObjectFor("Dest");
}

void SetLinkDest(CAnnotHandle* handle, CPdfiumObject* dest, CPdfiumObjectList* objects) {
  WriteDict(DictOf(handle), "Dest", dest, objects);
}

CActionDict GetLinkUriAction(const CAnnotHandle* handle) {
  return CActionDict(PdfiumDictOrEmpty(DictOf(handle)).GetDictFor("PA"));
}

void SetLinkUriAction(CAnnotHandle* handle, const CActionDict& action, CPdfiumObjectList* objects) {
  WriteDict(DictOf(handle), "PA", action.GetDict(), objects);
}
