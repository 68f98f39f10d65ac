#pragma once

// The two stream helpers of the Office 97 saves: creating a stream by one
// full path, and copying one stream into another.

#include <memory>
#include <string>

#include "api/binary_stream.h"

namespace office97 {

class CCompoundStorage;

// Splits `path` at its last "/" into folder and name and asks the storage's
// CreateStream; a path without "/" gives an empty folder (the root). Empty
// when there is no storage or it cannot create the stream.
std::shared_ptr<IBinaryStream> CreateStreamAtPath(const std::shared_ptr<CCompoundStorage>& storage,
                                                  const std::string& path);

// Copies the whole source (from its start) to the destination, at the
// destination's position when `append` is set, else from its start, in
// 4096-byte steps. True when the destination advanced by the source's
// size; false when either stream is missing or a write falls short.
bool CopyBinaryStream(const std::shared_ptr<IBinaryStream>& source, const std::shared_ptr<IBinaryStream>& destination,
                      bool append);

}  // namespace office97
