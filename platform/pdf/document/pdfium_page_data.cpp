#include "platform/pdf/document/pdfium_page_data.h"

CPdfiumPageData::~CPdfiumPageData() = default;

bool CPdfiumPageData::Clear(bool force) {
  if (force && parsedPages_ > 0) return false;
  ClearCaches(force);
  return true;
}
