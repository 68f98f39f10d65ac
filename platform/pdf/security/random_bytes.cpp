#include "platform/pdf/security/random_bytes.h"

#include <errno.h>
#include <sys/random.h>

#include <cstdint>

#include "platform/pdf/security/secure_memory.h"

bool PdfiumRandomBytes(void* out, size_t size) {
  auto* p = static_cast<uint8_t*>(out);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = getrandom(p + done, size - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      PdfiumSecureZero(out, size);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
