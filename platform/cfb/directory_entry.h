#pragma once

// One entry of a compound file held in memory: a storage (the root is one)
// with its children in directory order, or a stream with its bytes.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/cfb/entry_name.h"
#include "platform/cfb/stream_buffer.h"

namespace cfb {

struct DirectoryEntry {
  std::u16string name;
  bool isStorage = false;
  // Kept as read (zero for new entries) and written back unchanged.
  std::array<uint8_t, 16> clsid{};
  uint32_t stateBits = 0;
  // Bytes of a stream; empty for storages.
  StreamBuffer data;
  // Children of a storage, in directory order.
  std::map<std::u16string, std::shared_ptr<DirectoryEntry>, EntryNameLess> children;
};

}  // namespace cfb
