/*
 * Keeps the callbacks advised on a document and calls them in the order they were advised. Advise
 * stores the pointer that QueryInterface hands back together with its reference, which Unadvise or
 * the destructor gives up.
 */
#include "platform/ocr/ocr_event_list.h"

namespace ocr {

COcrEventList::~COcrEventList() {
  for (auto& entry : events_) entry.second->Release();
}

OcrResult COcrEventList::Advise(IOcrCallback* callback, uint32_t* cookie) {
  if (!callback || !cookie) return kOcrPointer;
  void* events = nullptr;
  // A refused callback uses up no cookie, and `*cookie` stays unwritten.
  if (callback->QueryInterface(kOcrDocumentEventsId, &events) != kOcrOk || !events)
    return OcrFailure(kOcrNoInterface, L"the callback does not take document events");
  *cookie = nextCookie_++;
  events_.emplace_back(*cookie, static_cast<IOcrDocumentEvents*>(events));
  return kOcrOk;
}

OcrResult COcrEventList::Unadvise(uint32_t cookie) {
  for (auto it = events_.begin(); it != events_.end(); ++it) {
    if (it->first != cookie) continue;
    IOcrDocumentEvents* events = it->second;
    // The entry leaves the list before Release, which may destroy the callback. The erase
    // invalidates `it`, hence the pointer copied first.
    events_.erase(it);
    events->Release();
    return kOcrOk;
  }
  return OcrFailure(kOcrInvalidArgument, L"no such advice");
}

bool COcrEventList::Progress(int32_t percentage) {
  bool cancel = false;
  // A callback may unadvise itself while it is called: walk a copy.
  auto events = events_;
  for (auto& entry : events) {
    int16_t flag = 0;
    entry.second->OnProgress(0, percentage, &flag);
    // The flag is merged after the call, so an early cancel does not keep later callbacks from
    // hearing the percentage.
    cancel = cancel || flag != 0;
  }
  return cancel;
}

bool COcrEventList::CancelRequested() {
  bool cancel = false;
  auto events = events_;
  for (auto& entry : events) {
    int16_t flag = 0;
    entry.second->OnCancelQuery(0, 0, 0, &flag);
    cancel = cancel || flag != 0;
  }
  return cancel;
}

void COcrEventList::End() {
  auto events = events_;
  for (auto& entry : events) entry.second->OnEnd();
}

}  // namespace ocr
