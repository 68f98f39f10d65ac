#pragma once

// CPdfiumObjectStreamShelf: decoded object streams of one file, shared by
// the parsers of several copies of that file on different threads. A
// decoded stream never changes, so every parser reads it through a
// pointer to const; the shelf only guards its index. It keeps streams up
// to pdfium_limits::kSharedObjectStreamBytes of decoded data; beyond that
// each parser decodes for itself.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/pdf/parser/pdfium_object_stream.h"

class CPdfiumObjectStreamShelf {
 public:
  // The stream kept for object `objNum`; null when none is.
  std::shared_ptr<const CPdfiumObjectStream> Find(uint32_t objNum) const;
  // Keeps `stream` for object `objNum` unless one is kept already or the
  // byte budget is spent; the stream kept for that number afterwards (the
  // earlier one, `stream`, or `stream` itself when not kept).
  std::shared_ptr<const CPdfiumObjectStream> Keep(uint32_t objNum, std::shared_ptr<const CPdfiumObjectStream> stream);
  // Decoded bytes kept.
  size_t GetBytes() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<uint32_t, std::shared_ptr<const CPdfiumObjectStream>> streams_;
  size_t bytes_ = 0;
};
