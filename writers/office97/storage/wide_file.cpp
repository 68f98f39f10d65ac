/*
 * Opens a file by wide path and mode, converting both to UTF-8 first.
 */
#include "writers/office97/storage/wide_file.h"

#include "api/utf8_conversion.h"

namespace office97 {

std::FILE* OpenWideFile(const std::wstring& path, const std::wstring& mode) {
  std::string narrowPath;
  std::string narrowMode;
  WideToUtf8(path.data(), path.size(), &narrowPath);
  // Three characters are enough for modes such as "r+b"; anything after them is dropped.
  WideToUtf8(mode.data(), mode.size() < 3 ? mode.size() : 3, &narrowMode);
  if (narrowPath.empty() || narrowMode.empty()) return nullptr;
  return std::fopen(narrowPath.c_str(), narrowMode.c_str());
}

}  // namespace office97
