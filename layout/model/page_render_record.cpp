/*
 * Returns a reference even without a context, by sharing one static empty list.
 */
#include "layout/model/page_render_record.h"

const std::vector<CPdfiumPageObject*>& CPageRenderRecord::GetKeepList() const {
  static const std::vector<CPdfiumPageObject*> kNone;
  return context ? context->GetKeepList() : kNone;
}
