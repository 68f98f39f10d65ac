/*
 * Makes a uniquely named working folder, inside a given one or in the temporary area, and removes
 * such a folder with its contents.
 */
#include "writers/ooxml/package_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"

namespace {

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  WideToUtf8(text.data(), text.size(), &narrow);
  return narrow;
}

}  // namespace

std::string MakePackageFolder(const std::wstring& given, const char* subfolderTemplate, std::wstring* folder) {
  folder->clear();
  std::string parent = Narrow(given);
  std::string own;
  struct stat status {};
  if (!parent.empty() && stat(parent.c_str(), &status) == 0) {
    // Something that is not a folder is not ours to write into.
    if (!S_ISDIR(status.st_mode)) return {};
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    // The template brings its own leading slash: "/data//" becomes "/data/hwpx_XXXXXX", and "/"
    // becomes "/hwpx_XXXXXX".
    if (parent == "/") parent.clear();
    own = parent + subfolderTemplate;
    // Replaces the X's in place, so `own` then holds the real name.
    if (!mkdtemp(own.data())) return {};
  } else if (!CreateTempDirectory(&own)) {
    return {};
  }
  Utf8ToWide(own.data(), own.size(), folder);
  // A path that did not convert would leave the caller no name to remove the folder by.
  if (folder->empty()) {
    RemoveDirectoryTree(own.c_str(), own.size());
    return {};
  }
  return own;
}

void RemovePackageFolder(const std::wstring& folder) {
  std::string narrow = Narrow(folder);
  if (!narrow.empty()) RemoveDirectoryTree(narrow.c_str(), narrow.size());
}
