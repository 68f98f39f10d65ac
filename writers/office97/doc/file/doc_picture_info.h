#pragma once

// CDocPictureInfo: the page builder's description of one picture: its
// rectangle on the page in twips, the bitmap's pixel size, its name, the
// shape identifier, its z-order and a holder that keeps the caller's
// picture object alive during the call.

#include <cstdint>
#include <memory>
#include <string>

namespace doc97 {

struct CDocPictureInfo {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  uint32_t naturalWidth = 0;
  uint32_t naturalHeight = 0;
  std::wstring name;
  uint32_t spid = 1025;
  uint32_t zOrder = 0;
  std::shared_ptr<void> owner;
};

}  // namespace doc97
