#include "platform/pdf/font/pdfium_shared_to_unicode_maps.h"

#include "platform/pdf/font/font_limits.h"

CPdfiumSharedToUnicodeMaps::Map CPdfiumSharedToUnicodeMaps::Get(uint32_t objNum, const std::function<Map()>& parse) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = maps_.find(objNum);
    if (found != maps_.end()) return found->second;
  }
  Map made = parse ? parse() : nullptr;
  if (!made) return nullptr;
  std::lock_guard<std::mutex> guard(lock_);
  auto found = maps_.find(objNum);
  if (found != maps_.end()) return found->second;
  if (maps_.size() >= pdfium_font_limits::kMaxSharedToUnicodeMaps) return made;
  maps_.emplace(objNum, made);
  return made;
}

size_t CPdfiumSharedToUnicodeMaps::Count() const {
  std::lock_guard<std::mutex> guard(lock_);
  return maps_.size();
}
