/*
 * Ends a holder: an owned object goes through Release, not delete, as it may by then live in a
 * container or document.
 */
#include "pdf/writer/writer_object_holder.h"

#include "platform/pdf/object/pdfium_object.h"

CWriterObjectHolder::~CWriterObjectHolder() {
  if (owns && object) object->Release();
}
