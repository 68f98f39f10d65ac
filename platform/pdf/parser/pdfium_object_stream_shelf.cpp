#include "platform/pdf/parser/pdfium_object_stream_shelf.h"

#include <utility>

#include "platform/pdf/base/limits.h"

std::shared_ptr<const CPdfiumObjectStream> CPdfiumObjectStreamShelf::Find(uint32_t objNum) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = streams_.find(objNum);
  return it == streams_.end() ? nullptr : it->second;
}

std::shared_ptr<const CPdfiumObjectStream> CPdfiumObjectStreamShelf::Keep(
    uint32_t objNum, std::shared_ptr<const CPdfiumObjectStream> stream) {
  if (!stream) return stream;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = streams_.find(objNum);
  if (it != streams_.end()) return it->second;
  const size_t size = stream->GetDataSize();
  if (size > pdfium_limits::kSharedObjectStreamBytes - bytes_) return stream;
  bytes_ += size;
  streams_.emplace(objNum, stream);
  return stream;
}

size_t CPdfiumObjectStreamShelf::GetBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return bytes_;
}
