#pragma once

// CTempPictureFile: holds the path of one temporary file that keeps a
// picture's BLIP record until the save copies it; the file is removed when
// the last holder goes.

#include <cstdint>
#include <string>
#include <vector>

namespace doc97 {

class CTempPictureFile {
 public:
  CTempPictureFile() = default;
  ~CTempPictureFile();
  CTempPictureFile(const CTempPictureFile&) = delete;
  CTempPictureFile& operator=(const CTempPictureFile&) = delete;

  std::string path;
};

// Writes `bytes` into a new private temporary file, made and written
// through its descriptor, whose path goes into the holder; throws
// std::exception when no file can be made or the write falls short.
void WriteTempPictureFile(CTempPictureFile& holder, const std::vector<uint8_t>& bytes);

}  // namespace doc97
