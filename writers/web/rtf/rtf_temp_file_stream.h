#pragma once

// CRtfTempFileStream: a page element's image stream over a private
// temporary file that has no name any more (it goes when the stream
// closes it), so a picture's bytes can be read back for the RTF picture.

#include <cstdio>
#include <vector>

#include "layout/model/image_output_stream.h"

class CRtfTempFileStream final : public IImageOutputStream {
 public:
  // Makes the file; IsOpen tells whether that worked.
  CRtfTempFileStream();
  ~CRtfTempFileStream() override;
  CRtfTempFileStream(const CRtfTempFileStream&) = delete;
  CRtfTempFileStream& operator=(const CRtfTempFileStream&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  size_t Write(const void* buffer, size_t count) override;
  bool Seek(int64_t offset, int origin) override;
  int64_t Tell() override;
  bool Flush() override;
  // Everything written, from the start; false when it cannot be read.
  bool ReadAll(std::vector<unsigned char>* bytes);

 private:
  FILE* file_ = nullptr;
};
