/*
 * Answers questions about one stored path. The text methods only cut the string, so they work
 * after the file is gone; IsStorage and IsStream ask the file afresh on each call.
 */
#include "writers/office97/storage/compound_entry.h"

#include <utility>

#include "platform/cfb/compound_file.h"

namespace office97 {

CCompoundEntry::CCompoundEntry(std::string path, std::weak_ptr<cfb::CompoundFile> file)
    : path_(std::make_shared<const std::string>(std::move(path))), file_(std::move(file)) {}

bool CCompoundEntry::IsValid() { return path_ != nullptr; }

bool CCompoundEntry::IsStorage() {
  // The locked reference keeps the file alive until the answer is made.
  std::shared_ptr<cfb::CompoundFile> file = file_.lock();
  return path_ && file && file->IsDirectory(*path_);
}

bool CCompoundEntry::IsStream() {
  std::shared_ptr<cfb::CompoundFile> file = file_.lock();
  return path_ && file && file->Exists(*path_) && !file->IsDirectory(*path_);
}

std::string CCompoundEntry::GetPath() { return path_ ? *path_ : std::string(); }

std::string CCompoundEntry::GetParentPath() {
  if (!path_) return {};
  const size_t slash = path_->rfind('/');
  // "/a/b" gives "/a"; "/a" and a bare "a" both give an empty string.
  return slash == std::string::npos ? std::string() : path_->substr(0, slash);
}

std::string CCompoundEntry::GetName() {
  if (!path_) return {};
  const size_t slash = path_->rfind('/');
  // Without a slash the whole path is the name.
  return slash == std::string::npos ? *path_ : path_->substr(slash + 1);
}

}  // namespace office97
