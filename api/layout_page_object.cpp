#include "api/layout_page_object.h"

ILaidOutPage* GetLaidOutPage(IPdfUnknown* object) {
  if (!object || !object->QueryInterface(kLayoutPageObjectId, nullptr)) return nullptr;
  return static_cast<CLayoutPageObject*>(object)->GetLaidOutPage();
}

CLayoutPage* GetLayoutPage(IPdfUnknown* object) {
  ILaidOutPage* page = GetLaidOutPage(object);
  return page ? page->GetLayoutPage() : nullptr;
}
