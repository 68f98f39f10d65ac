#include "platform/pdf/object/pdfium_name.h"

#include "platform/pdf/object/pdfium_text_string.h"

void CPdfiumName::SetName(CPdfiumByteString name) {
  if (name_ == name) return;
  name_ = std::move(name);
  MarkModified();
}

CPdfiumWideString CPdfiumName::GetUnicodeText() const { return PdfiumDecodeTextString(name_.AsView()); }
