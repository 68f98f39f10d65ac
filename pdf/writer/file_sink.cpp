/*
 * Passes the writer's output to a standard I/O stream, whose own buffering delays the actual
 * writes until a flush or the close.
 */
#include "pdf/writer/file_sink.h"

#include <sys/types.h>

// fclose also writes out what is still buffered. Only an earlier Flush can report a failure to the
// caller.
CFileSink::~CFileSink() { fclose(file_); }

int32_t CFileSink::Flush() { return fflush(file_); }

int CFileSink::PutChar(int byte) { return fputc(byte, file_) == EOF ? 0 : 1; }

int64_t CFileSink::Tell() { return static_cast<int64_t>(ftello(file_)); }

int CFileSink::VPrintf(const char* format, va_list args) { return vfprintf(file_, format, args); }

uint32_t CFileSink::Write(const void* data, uint32_t count) {
  // With an element size of 1 the result counts bytes, so a short write shows as a smaller number.
  return static_cast<uint32_t>(fwrite(data, 1, count, file_));
}

std::shared_ptr<CFileSink> MakeFileSink(FILE* file) {
  if (!file) return nullptr;
  return std::make_shared<CFileSink>(file);
}
