#include "platform/pdf/object/pdfium_boolean.h"

void CPdfiumBoolean::SetValue(bool value) {
  if (value_ == value) return;
  value_ = value;
  MarkModified();
}
