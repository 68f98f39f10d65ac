#include "platform/pdf/font/pdfium_shared_font_programs.h"

#include "platform/pdf/font/font_limits.h"

CPdfiumSharedFontPrograms::Program CPdfiumSharedFontPrograms::Get(uint32_t objNum,
                                                                  const std::function<Program()>& decode) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = programs_.find(objNum);
    if (found != programs_.end()) return found->second;
  }
  Program made = decode ? decode() : nullptr;
  if (!made) return nullptr;
  std::lock_guard<std::mutex> guard(lock_);
  auto found = programs_.find(objNum);
  if (found != programs_.end()) return found->second;
  if (made->size() > pdfium_font_limits::kMaxSharedFontProgramBytes - bytes_) return made;
  bytes_ += made->size();
  programs_.emplace(objNum, made);
  return made;
}

size_t CPdfiumSharedFontPrograms::Bytes() const {
  std::lock_guard<std::mutex> guard(lock_);
  return bytes_;
}
