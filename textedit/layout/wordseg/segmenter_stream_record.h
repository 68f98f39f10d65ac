#pragma once

// SegmenterStreamView: a segmenter stream record followed by the stream
// object its operations call. The record's handle is the view itself. The
// operations turn the stream's answers and exceptions into the record's
// conventions: lock and close give 0 or -1; an exception gives is-open 0,
// seek -1, read 0, gets null, lock -1, write 0, close -1.

#include "platform/wordseg/wordseg_stream.h"
#include "textedit/layout/wordseg/segmenter_stream.h"

namespace textedit {

struct SegmenterStreamView {
  wordseg::WordsegStream record;
  ISegmenterStream* stream = nullptr;
};

// Points the view's record at `stream`; `closeRecord` is its close.
void FillSegmenterStreamView(SegmenterStreamView* view, ISegmenterStream* stream,
                             int (*closeRecord)(wordseg::WordsegStream*));

// The view of a record filled by FillSegmenterStreamView.
inline SegmenterStreamView* ViewOf(wordseg::WordsegStream* record) {
  return reinterpret_cast<SegmenterStreamView*>(record);
}

}  // namespace textedit
