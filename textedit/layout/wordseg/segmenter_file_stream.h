#pragma once

// CSegmenterStream: a segmenter stream over one of the segmenter's own
// sources (a descriptor, a C runtime FILE or a memory copy). Its own
// record, handed to the segmenter, calls this object; closing that record
// closes the source and destroys the object.

#include <cstdio>

#include "textedit/layout/wordseg/segmenter_stream_record.h"

namespace textedit {

class CSegmenterStream final : public ISegmenterStream {
 public:
  // Each maker returns null, leaving nothing allocated, when the source
  // cannot be opened.
  // open(2) of `path` with `flags`.
  static CSegmenterStream* FromPath(const char* path, int flags);
  // fopen of `path` with `mode`.
  static CSegmenterStream* FromPath(const char* path, const char* mode);
  // An open descriptor, which the stream closes; null when negative.
  static CSegmenterStream* FromDescriptor(int fd);
  // An open FILE, which the stream closes; null when null.
  static CSegmenterStream* FromFile(FILE* file);
  // Takes over a memory source record (the given record is emptied); null
  // when it holds no source.
  static CSegmenterStream* FromMemoryRecord(wordseg::WordsegStream* source);

  ~CSegmenterStream() override;
  CSegmenterStream(const CSegmenterStream&) = delete;
  CSegmenterStream& operator=(const CSegmenterStream&) = delete;

  bool IsOpen() override;
  wordseg::WordsegStream* GetNativeRecord() override { return &view_.record; }
  int64_t Seek(int64_t offset, int origin) override;
  size_t Read(void* buffer, size_t length) override;
  char* Gets(char* buffer, int size) override;
  bool Lock(int operation) override;
  size_t Write(const void* buffer, size_t length) override;
  bool Close() override;

 private:
  CSegmenterStream();
  static CSegmenterStream* Adopt(const wordseg::WordsegStream& source);
  static int CloseRecord(wordseg::WordsegStream* record);

  SegmenterStreamView view_;
  wordseg::WordsegStream source_;
};

}  // namespace textedit
