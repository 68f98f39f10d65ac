/*
 * Turns an open mode or a byte stream into a shared CCompoundStorage. Failure to open is reported
 * by the storage's IsOpen, not by an empty reference, so callers need to check both.
 */
#include "writers/office97/storage/compound_storage_factory.h"

#include "writers/office97/storage/compound_storage.h"

namespace office97 {

std::shared_ptr<CCompoundStorage> CreateCompoundStorage(int32_t flag, const std::string& path, int32_t mode) {
  if (flag != 0) return nullptr;
  // Mode 52 (0x34) contains 0x20 and creates; mode 12 (0x0C) does not.
  return std::make_shared<CCompoundStorage>(path, mode, (mode & kStorageModeTruncate) != 0);
}

std::shared_ptr<CCompoundStorage> CreateCompoundStorage(int32_t flag, const std::wstring& path, int32_t mode) {
  if (flag != 0) return nullptr;
  return std::make_shared<CCompoundStorage>(path, mode, (mode & kStorageModeTruncate) != 0);
}

std::shared_ptr<CCompoundStorage> CreateCompoundStorage(int32_t flag, IBinaryStream* source, int32_t mode) {
  if (flag != 0) return nullptr;
  return std::make_shared<CCompoundStorage>(source);
}

}  // namespace office97
