#pragma once

// CReadOnlySegmenterStream: the common part of the segmenter streams over
// the project's own sources: no native record, no locking, no writing.

#include <cstddef>

#include "textedit/layout/wordseg/segmenter_stream.h"

namespace textedit {

class CReadOnlySegmenterStream : public ISegmenterStream {
 public:
  wordseg::WordsegStream* GetNativeRecord() override { return nullptr; }
  bool Lock(int) override { return false; }
  size_t Write(const void*, size_t) override { return 0; }
};

}  // namespace textedit
