/*
 * Owns one of the segmenter's source records and presents it as a stream object. Two records are
 * involved: source_ is the one the methods call, and view_ holds the one given to the segmenter,
 * whose calls come back to this object. The makers all end in Adopt, which takes ownership of the
 * opened source. Close ends only the source, while CloseRecord also deletes the object.
 */
#include "textedit/layout/wordseg/segmenter_file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <new>

namespace textedit {

CSegmenterStream::CSegmenterStream() { FillSegmenterStreamView(&view_, this, CloseRecord); }

CSegmenterStream::~CSegmenterStream() {
  // The test keeps a source that no longer reports itself open from being closed again.
  if (IsOpen()) wordseg::CloseStream(&source_);
}

CSegmenterStream* CSegmenterStream::Adopt(const wordseg::WordsegStream& source) {
  auto* stream = new (std::nothrow) CSegmenterStream;
  if (!stream) {
    // Adopt owns the source even when allocation fails, so it closes it here. The copy is needed
    // because CloseStream takes a pointer that is not const.
    wordseg::WordsegStream copy = source;
    wordseg::CloseStream(&copy);
    return nullptr;
  }
  stream->source_ = source;
  return stream;
}

CSegmenterStream* CSegmenterStream::FromPath(const char* path, int flags) {
  if (!path) return nullptr;
  // The mode 0644 matters only when the flags create a file. O_CLOEXEC keeps the descriptor from
  // passing to programs started by exec.
  int fd = ::open(path, flags | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  return FromDescriptor(fd);
}

CSegmenterStream* CSegmenterStream::FromPath(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  return FromFile(std::fopen(path, mode));
}

CSegmenterStream* CSegmenterStream::FromDescriptor(int fd) {
  wordseg::WordsegStream source;
  if (!wordseg::OpenDescriptorStream(fd, &source)) return nullptr;
  return Adopt(source);
}

CSegmenterStream* CSegmenterStream::FromFile(FILE* file) {
  wordseg::WordsegStream source;
  if (!wordseg::OpenFileStream(file, &source)) return nullptr;
  return Adopt(source);
}

CSegmenterStream* CSegmenterStream::FromMemoryRecord(wordseg::WordsegStream* source) {
  // Checked before anything is taken, so a refused record is left unchanged.
  if (!source || !source->handle || !source->is_open || !source->is_open(source->handle)) return nullptr;
  // The source is copied out and the given record then emptied, so that two records never claim
  // the same source.
  wordseg::WordsegStream taken = *source;
  *source = wordseg::WordsegStream{};
  // The source is held by value here; the given record stays the caller's.
  taken.owner = nullptr;
  return Adopt(taken);
}

bool CSegmenterStream::IsOpen() {
  return source_.handle && source_.is_open && source_.is_open(source_.handle) != 0;
}

int64_t CSegmenterStream::Seek(int64_t offset, int origin) {
  return IsOpen() && source_.seek ? source_.seek(source_.handle, offset, origin) : -1;
}

size_t CSegmenterStream::Read(void* buffer, size_t length) {
  return IsOpen() && source_.read ? source_.read(source_.handle, buffer, length) : 0;
}

char* CSegmenterStream::Gets(char* buffer, int size) {
  return IsOpen() && source_.gets ? source_.gets(source_.handle, buffer, size) : nullptr;
}

bool CSegmenterStream::Lock(int operation) {
  // The record's lock answers 0 for success, which becomes true here.
  return IsOpen() && source_.lock && source_.lock(source_.handle, operation) == 0;
}

size_t CSegmenterStream::Write(const void* buffer, size_t length) {
  return IsOpen() && source_.write ? source_.write(source_.handle, buffer, length) : 0;
}

bool CSegmenterStream::Close() {
  if (!IsOpen()) return false;
  return wordseg::CloseStream(&source_) == 0;
}

int CSegmenterStream::CloseRecord(wordseg::WordsegStream* record) {
  SegmenterStreamView* view = ViewOf(record);
  auto* stream = static_cast<CSegmenterStream*>(view->stream);
  record->handle = nullptr;
  if (!stream) return -1;
  int result = -1;
  try {
    result = stream->Close() ? 0 : -1;
  } catch (...) {
    return -1;
  }
  // The record lies inside the stream object, so neither may be used after this; the result is
  // kept in a local. A Close that returns false still leads here.
  delete stream;
  return result;
}

}  // namespace textedit
