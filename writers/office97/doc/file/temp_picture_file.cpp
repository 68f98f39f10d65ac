/*
 * Stores a byte vector in a new temporary file, looping over partial writes, and removes the file
 * when its holder is destroyed.
 */
#include "writers/office97/doc/file/temp_picture_file.h"

#include <unistd.h>

#include <cstdio>
#include <exception>

#include "api/file_utils.h"

namespace doc97 {

CTempPictureFile::~CTempPictureFile() {
  if (!path.empty()) std::remove(path.c_str());
}

void WriteTempPictureFile(CTempPictureFile& holder, const std::vector<uint8_t>& bytes) {
  std::string made;
  int fd = -1;
  if (!GetTempFilePath(&made, &fd) || fd < 0) throw std::exception();
  // Set before the first write, so the holder's destructor also removes a file that a throw below
  // leaves incomplete.
  holder.path = made;
  const uint8_t* at = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (left > 0) {
    const ssize_t written = ::write(fd, at, left);
    if (written <= 0) {
      ok = false;
      break;
    }
    at += written;
    left -= static_cast<size_t>(written);
  }
  if (::close(fd) != 0) ok = false;
  if (!ok) throw std::exception();
}

}  // namespace doc97
