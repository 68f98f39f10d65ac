#pragma once

// CreateCompoundStorage: opens or creates a compound file as a shared
// CCompoundStorage, for the Word, Excel and PowerPoint 97 file objects and
// export jobs. The open mode is a standard stream open-mode bit set: 0x04
// binary, 0x08 read, 0x10 write, 0x20 truncate (bit 0x20 becomes the
// create flag). Modes in use: 12 for read-only template copies, 52 for new
// output files (replacing a file at the path).

#include <cstdint>
#include <memory>
#include <string>

#include "api/binary_stream.h"

namespace office97 {

class CCompoundStorage;

// A non-zero `flag` gives an empty reference and touches no file. A file
// that cannot be opened gives a storage that reports itself not open.
std::shared_ptr<CCompoundStorage> CreateCompoundStorage(int32_t flag, const std::string& path, int32_t mode);
std::shared_ptr<CCompoundStorage> CreateCompoundStorage(int32_t flag, const std::wstring& path, int32_t mode);
// From a byte stream, always read-only; the temporary copy it makes is
// removed before the call returns.
std::shared_ptr<CCompoundStorage> CreateCompoundStorage(int32_t flag, IBinaryStream* source, int32_t mode);

}  // namespace office97
