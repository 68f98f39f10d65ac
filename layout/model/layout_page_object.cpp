/*
 * Answers the raster image count and unwraps the laid-out page, downcasting only after the object
 * has accepted the layout page id.
 */
#include "layout/model/layout_page_object.h"

#include "layout/model/layout_page.h"

uint32_t CLayoutPageObject::GetImageCount() {
  return page_ ? static_cast<uint32_t>(page_->pictureElements.size()) : 0;
}

CLayoutPage* GetLayoutPage(IPdfUnknown* object) {
  if (!object || !object->QueryInterface(kLayoutPageObjectId, nullptr)) return nullptr;
  return static_cast<CLayoutPageObject*>(object)->GetLayoutPage();
}
