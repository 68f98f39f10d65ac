#pragma once

// CFormattingSink: the base of the sinks whose Printf is their VPrintf
// over the same arguments.

#include "pdf/writer/writer_sink.h"

class CFormattingSink : public IWriterSink {
 public:
  __attribute__((format(printf, 2, 3))) int Printf(const char* format, ...) final;
};
