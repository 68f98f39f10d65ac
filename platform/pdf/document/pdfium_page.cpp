#include "platform/pdf/document/pdfium_page.h"

CPdfiumPage::~CPdfiumPage() = default;

void CPdfiumPage::Load(CPdfiumDocument* document, CPdfiumDictionary* dict, bool caching) {
  caching_ = caching;
  LoadGeometry(document, dict);
}

void CPdfiumPage::SetPageDict(CPdfiumDictionary* dict) { LoadGeometry(GetDocument(), dict); }
