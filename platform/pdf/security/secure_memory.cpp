#include "platform/pdf/security/secure_memory.h"

#include <string.h>

void PdfiumSecureZero(void* data, size_t size) {
  if (data != nullptr && size > 0) explicit_bzero(data, size);
}
