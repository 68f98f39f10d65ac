#include "pdf/writer/formatting_sink.h"

int CFormattingSink::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int written = VPrintf(format, args);
  va_end(args);
  return written;
}
