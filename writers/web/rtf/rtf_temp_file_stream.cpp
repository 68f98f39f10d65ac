/*
 * Reads a temporary file back whole, taking its size from the end position before rewinding.
 */
#include "writers/web/rtf/rtf_temp_file_stream.h"

CRtfTempFileStream::CRtfTempFileStream() : CFileImageStream(OpenNamelessTempFile()) {}

bool CRtfTempFileStream::ReadAll(std::vector<unsigned char>* bytes) {
  bytes->clear();
  // Buffered writes must reach the file first; a failure here leaves *bytes empty.
  if (!file_ || std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_END) != 0) return false;
  long size = std::ftell(file_);
  if (size < 0 || std::fseek(file_, 0, SEEK_SET) != 0) return false;
  bytes->resize(static_cast<size_t>(size));
  return std::fread(bytes->data(), 1, bytes->size(), file_) == bytes->size();
}
