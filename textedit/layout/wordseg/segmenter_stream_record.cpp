/*
 * Fills a segmenter record with plain functions that find the stream through the record's handle
 * and forward each call to it. Every forwarding function catches exceptions, so none reaches the
 * segmenter's code.
 */
#include "textedit/layout/wordseg/segmenter_stream_record.h"

#include <type_traits>

namespace textedit {

// ViewOf casts a record pointer to its view, which needs standard layout and the record as first
// member.
static_assert(std::is_standard_layout_v<SegmenterStreamView>);

namespace {

ISegmenterStream* StreamOf(void* handle) {
  // A cleared handle or a view without a stream gives null, and each operation then returns its
  // failure value.
  return handle ? static_cast<SegmenterStreamView*>(handle)->stream : nullptr;
}

}  // namespace

void FillSegmenterStreamView(SegmenterStreamView* view, ISegmenterStream* stream,
                             int (*closeRecord)(wordseg::WordsegStream*)) {
  wordseg::WordsegStream* record = &view->record;
  *record = wordseg::WordsegStream{};
  view->stream = stream;
  record->handle = view;
  record->owner = nullptr;
  // The lambdas capture nothing so that they convert to plain function pointers; the handle brings
  // the state.
  record->is_open = [](void* h) -> int {
    try {
      ISegmenterStream* s = StreamOf(h);
      return s && s->IsOpen() ? 1 : 0;
    } catch (...) {
      return 0;
    }
  };
  record->seek = [](void* h, int64_t offset, int origin) -> int64_t {
    try {
      ISegmenterStream* s = StreamOf(h);
      return s ? s->Seek(offset, origin) : -1;
    } catch (...) {
      return -1;
    }
  };
  record->read = [](void* h, void* buffer, size_t length) -> size_t {
    try {
      ISegmenterStream* s = StreamOf(h);
      return s ? s->Read(buffer, length) : 0;
    } catch (...) {
      return 0;
    }
  };
  record->gets = [](void* h, char* buffer, int size) -> char* {
    try {
      ISegmenterStream* s = StreamOf(h);
      return s ? s->Gets(buffer, size) : nullptr;
    } catch (...) {
      return nullptr;
    }
  };
  record->lock = [](void* h, int operation) -> int {
    try {
      ISegmenterStream* s = StreamOf(h);
      // Success is 0 here, the reverse of is_open above, where 1 means yes.
      return s && s->Lock(operation) ? 0 : -1;
    } catch (...) {
      return -1;
    }
  };
  record->write = [](void* h, const void* buffer, size_t length) -> size_t {
    try {
      ISegmenterStream* s = StreamOf(h);
      return s ? s->Write(buffer, length) : 0;
    } catch (...) {
      return 0;
    }
  };
  // This one is stored unwrapped, so the given function must catch exceptions itself and decide
  // what is freed.
  record->close = closeRecord;
}

}  // namespace textedit
