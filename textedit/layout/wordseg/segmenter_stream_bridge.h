#pragma once

// CSegmenterStreamBridge: the record through which the segmenter reads a
// stream that has no record of its own. Closing the record clears its
// handle, closes the wrapped stream (which decides about itself) and frees
// the bridge.

#include "textedit/layout/wordseg/segmenter_stream_record.h"

namespace textedit {

class CSegmenterStreamBridge {
 public:
  // The record of a new bridge over `stream`, or null when memory runs
  // out (the stream is then closed).
  static wordseg::WordsegStream* Make(ISegmenterStream* stream);

 private:
  CSegmenterStreamBridge() = default;
  static int CloseRecord(wordseg::WordsegStream* record);

  SegmenterStreamView view_;
};

// The record to hand the segmenter for `stream`: its own record, or a new
// bridge. Null (the stream closed) when neither can be had.
wordseg::WordsegStream* SegmenterRecordFor(ISegmenterStream* stream);

}  // namespace textedit
