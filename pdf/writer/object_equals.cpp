/*
 * Settles identity and absence first, so the deep comparison is given two objects that are both
 * present.
 */
#include "pdf/writer/object_equals.h"

#include "platform/pdf/object/pdfium_deep_equal.h"

bool ObjectEquals(const CWriterObject& handle, const CPdfiumObject* object) {
  const CPdfiumObject* own = handle.GetResolvedObject();
  if (own == object) return true;
  if (own == nullptr || object == nullptr) return false;
  return PdfiumDeepEqual(own, object);
}
