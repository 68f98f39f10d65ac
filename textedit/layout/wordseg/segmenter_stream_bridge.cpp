/*
 * Picks the record through which the segmenter will use a stream, making a heap-allocated bridge
 * when the stream offers none. Exceptions thrown by the stream are caught here.
 */
#include "textedit/layout/wordseg/segmenter_stream_bridge.h"

#include <new>

namespace textedit {

wordseg::WordsegStream* CSegmenterStreamBridge::Make(ISegmenterStream* stream) {
  if (!stream) return nullptr;
  auto* bridge = new (std::nothrow) CSegmenterStreamBridge;
  if (!bridge) {
    try {
      // The caller has already given the stream away, so it is closed even though no record can be
      // returned.
      stream->Close();
    } catch (...) {
    }
    return nullptr;
  }
  FillSegmenterStreamView(&bridge->view_, stream, CloseRecord);
  return &bridge->view_.record;
}

int CSegmenterStreamBridge::CloseRecord(wordseg::WordsegStream* record) {
  SegmenterStreamView* view = ViewOf(record);
  ISegmenterStream* stream = view->stream;
  record->handle = nullptr;
  view->stream = nullptr;
  int result = -1;
  try {
    result = stream && stream->Close() ? 0 : -1;
  } catch (...) {
    result = -1;
  }
  // The cast holds only while view_ is the bridge's first member and the class has no virtual
  // functions.
  delete reinterpret_cast<CSegmenterStreamBridge*>(view);
  return result;
}

wordseg::WordsegStream* SegmenterRecordFor(ISegmenterStream* stream) {
  if (!stream) return nullptr;
  wordseg::WordsegStream* native = nullptr;
  try {
    native = stream->GetNativeRecord();
  } catch (...) {
    // A throw counts as having no record, so a bridge is tried.
    native = nullptr;
  }
  return native ? native : CSegmenterStreamBridge::Make(stream);
}

}  // namespace textedit
