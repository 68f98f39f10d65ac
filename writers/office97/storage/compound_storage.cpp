/*
 * Maps storage calls onto one compound file held in file_, which the constructors set and which
 * stays null when opening fails. Each method tests it first, so a storage that is not open gives
 * empty results instead of crashing. Lookups check whether a path is a folder or a stream before
 * making a handle, and handles get the file to refer to it, while streams are wrapped as
 * CCompoundStream.
 */
#include "writers/office97/storage/compound_storage.h"

#include <unistd.h>

#include <string>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "platform/cfb/compound_file.h"
#include "platform/cfb/compound_stream.h"
#include "writers/office97/storage/compound_entry.h"
#include "writers/office97/storage/compound_stream.h"

namespace office97 {

CCompoundStorage::CCompoundStorage(const std::string& path, int32_t mode, bool create) { OpenPath(path, mode, create); }

CCompoundStorage::CCompoundStorage(const std::wstring& path, int32_t mode, bool create) {
  std::string utf8;
  WideToUtf8(path.data(), path.size(), &utf8);
  // A path that converts to nothing is never opened, so the storage stays not open.
  if (!utf8.empty()) OpenPath(utf8, mode, create);
}

CCompoundStorage::CCompoundStorage(IBinaryStream* source) {
  if (!source) return;
  std::string path;
  int fd = -1;
  if (!GetTempFilePath(&path, &fd)) return;
  // The name goes at once; the file lives on through its descriptor only.
  unlink(path.c_str());
  bool copied = true;
  source->Seek(0, kBinarySeekStart);
  char chunk[4096];
  while (copied && !source->IsEnd()) {
    const int64_t n = source->Read(chunk, sizeof chunk);
    if (n <= 0) break;
    // write may take fewer bytes than asked: if 1000 of 4096 go out, the next turn starts at chunk
    // + 1000 with 3096 left.
    for (int64_t done = 0; done < n;) {
      const ssize_t w = write(fd, chunk + done, static_cast<size_t>(n - done));
      if (w <= 0) {
        // Ends the outer loop too and keeps a partial copy from being opened.
        copied = false;
        break;
      }
      done += w;
    }
  }
  // The file has no name any more, so it is reached through its descriptor's entry under /proc.
  // This must come before close, after which that entry no longer leads to the file.
  if (copied) file_ = cfb::CompoundFile::Open("/proc/self/fd/" + std::to_string(fd), false, false);
  close(fd);
}

CCompoundStorage::~CCompoundStorage() = default;

void CCompoundStorage::OpenPath(const std::string& path, int32_t mode, bool create) {
  // Mode 12 (0x0C) lacks bit 0x10 and opens read-only; mode 52 (0x34) has it and opens for
  // writing.
  file_ = cfb::CompoundFile::Open(path, (mode & kStorageModeWrite) != 0, create);
}

bool CCompoundStorage::IsOpen() { return file_ != nullptr; }

std::shared_ptr<CCompoundEntry> CCompoundStorage::OpenStorage(const std::string& path) {
  if (!file_ || !file_->IsDirectory(path)) return nullptr;
  return std::make_shared<CCompoundEntry>(path, file_);
}

std::shared_ptr<IBinaryStream> CCompoundStorage::OpenStream(const std::string& path) {
  // The folder test is separate because Exists alone does not tell a stream from a folder.
  if (!file_ || !file_->Exists(path) || file_->IsDirectory(path)) return nullptr;
  std::shared_ptr<cfb::CompoundStream> stream = file_->OpenStream(path, false);
  if (!stream) return nullptr;
  return std::make_shared<CCompoundStream>(std::move(stream));
}

uint32_t CCompoundStorage::ListEntries(const std::string& path, std::vector<std::shared_ptr<CCompoundEntry>>* entries) {
  if (!file_ || !entries || !file_->IsDirectory(path)) return 0;
  for (const std::string& name : file_->Entries(path)) entries->push_back(std::make_shared<CCompoundEntry>(name, file_));
  // Counts handles that were in the list before the call: 2 old ones and 3 children return 5.
  return static_cast<uint32_t>(entries->size());
}

std::shared_ptr<IBinaryStream> CCompoundStorage::CreateStream(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  if (!file_ || file_->IsDirectory(path)) return nullptr;
  std::shared_ptr<cfb::CompoundStream> stream = file_->OpenStream(path, true);
  if (!stream) return nullptr;
  return std::make_shared<CCompoundStream>(std::move(stream));
}

bool CCompoundStorage::DeleteEntry(const std::shared_ptr<CCompoundEntry>& entry) {
  if (!file_ || !entry || !entry->IsStorage()) return false;
  return file_->DeleteByName(entry->GetPath());
}

bool CCompoundStorage::DeleteAllStreams() {
  if (!file_) return false;
  bool all = true;
  // DeleteByName stands left of && so that it runs even after an earlier failure; the other way
  // round, the first failure would skip all later streams.
  for (const std::string& path : file_->AllStreams("/")) all = file_->DeleteByName(path) && all;
  return all;
}

}  // namespace office97
