/*
 * Calls pass through to the output stream while one is held, and failures gather in error_, which
 * nothing here resets. A caller can therefore write in many steps and ask Error once at the end.
 */
#include "layout/pipeline/image_stream_file.h"

#include "layout/model/image_output_stream.h"

// After a failed flush the stream is kept, so Close can be called again; after a good one, further
// closes succeed but writes fail.
bool CImageStreamFile::Close() {
  if (!stream_) return true;
  if (!stream_->Flush()) {
    error_ = true;
    return false;
  }
  stream_ = nullptr;
  return true;
}

size_t CImageStreamFile::Read(void*, size_t, size_t) {
  error_ = true;
  return 0;
}

size_t CImageStreamFile::Write(const void* buffer, size_t size, size_t count) {
  if (size == 0 || count == 0) return 0;
  // The division tests for overflow before size * count is formed.
  if (!stream_ || count > SIZE_MAX / size) {
    error_ = true;
    return 0;
  }
  size_t bytes = size * count;
  size_t written = stream_->Write(buffer, bytes);
  if (written != bytes) error_ = true;
  // Counts whole items: 10 bytes written of 3 items of 4 give 2, with the error set.
  return written / size;
}

bool CImageStreamFile::Seek(int64_t offset, int origin) {
  if (!stream_ || !stream_->Seek(offset, origin)) {
    error_ = true;
    return false;
  }
  return true;
}

bool CImageStreamFile::Flush() {
  if (!stream_ || !stream_->Flush()) {
    error_ = true;
    return false;
  }
  return true;
}

// Without a stream this gives -1 and leaves the error flag alone.
int64_t CImageStreamFile::Tell() { return stream_ ? stream_->Tell() : -1; }

int64_t CImageStreamFile::Size() {
  error_ = true;
  return 0;
}

bool CImageStreamFile::Eof() {
  error_ = true;
  return true;
}

bool CImageStreamFile::PutC(uint8_t c) { return Write(&c, 1, 1) == 1; }

int CImageStreamFile::GetC() {
  error_ = true;
  return -1;
}

char* CImageStreamFile::GetS(char*, int) {
  error_ = true;
  return nullptr;
}

int CImageStreamFile::Scanf(const char*, void*) {
  error_ = true;
  return 0;
}
