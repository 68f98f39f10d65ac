/*
 * Creates and deletes the directory through UTF-8 paths but hands out a wide string; while path_
 * is empty, Path tries again and the destructor does nothing.
 */
#include "layout/export/temp_media_folder.h"

#include "api/file_utils.h"
#include "api/utf8_conversion.h"

CTempMediaFolder::~CTempMediaFolder() {
  if (path_.empty()) return;
  std::string narrow;
  WideToUtf8(path_.data(), path_.size(), &narrow);
  if (!narrow.empty()) RemoveDirectoryTree(narrow.c_str(), narrow.size());
}

const std::wstring& CTempMediaFolder::Path() {
  if (path_.empty()) {
    std::string path;
    if (CreateTempDirectory(&path)) Utf8ToWide(path.data(), path.size(), &path_);
  }
  return path_;
}
