/*
 * Resolves slash-separated UTF-8 paths against an in-memory tree of directory entries and decides
 * when that tree goes back to disk. Open gets the tree from FileImageReader, or starts an empty
 * one that it writes at once. Lookups walk the tree through Find, while OpenStream does its own
 * walk because it may have to add entries. Changes in memory set modified_, and Flush turns that
 * flag into one rewrite of the whole file. Streams hold shared references to the file and to their
 * entry, so both outlive the caller's own pointers.
 */
#include "platform/cfb/compound_file.h"

#include <utility>

#include "platform/cfb/compound_stream.h"
#include "platform/cfb/directory_entry.h"
#include "platform/cfb/entry_name.h"
#include "platform/cfb/file_image_writer.h"

namespace cfb {

namespace {

// Splits a path into its non-empty components, as entry names; false when
// a component is not UTF-8.
bool SplitPath(std::string_view path, std::vector<std::u16string>* parts) {
  parts->clear();
  size_t start = 0;
  // The bound is inclusive so that a path ending in a slash gets one last, empty pass. For "a/b"
  // the passes cover 0 to 1 and 2 to 3, then start becomes 4 and the loop ends.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      std::u16string name;
      if (!Utf8ToEntryName(path.substr(start, end - start), &name)) return false;
      parts->push_back(std::move(name));
    }
    start = end + 1;
  }
  return true;
}

void CollectStreams(const DirectoryEntry& storage, const std::string& prefix, std::vector<std::string>* out) {
  for (const auto& [name, child] : storage.children) {
    // Only names a path can address again are listed: a stored name with
    // a slash, or one whose UTF-8 form reads back as another name (a lone
    // surrogate), could not be opened by the path given for it.
    const std::string utf8 = EntryNameToUtf8(name);
    std::u16string back;
    // An empty name is left out because SplitPath drops empty components. Skipping a storage also
    // leaves out all that lies below it.
    if (utf8.empty() || utf8.find('/') != std::string::npos || !Utf8ToEntryName(utf8, &back) || back != name) continue;
    const std::string path = prefix + "/" + utf8;
    if (child->isStorage) {
      CollectStreams(*child, path, out);
    } else {
      out->push_back(path);
    }
  }
}

}  // namespace

CompoundFile::CompoundFile(PrivateTag, std::string path, bool writable, std::shared_ptr<DirectoryEntry> root)
    : path_(std::move(path)), writable_(writable), root_(std::move(root)) {}

std::shared_ptr<CompoundFile> CompoundFile::Open(const std::string& path, bool writable, bool create,
                                                 OpenStatus* status) {
  auto report = [status](OpenStatus s) {
    if (status) *status = s;
  };
  std::shared_ptr<DirectoryEntry> root;
  if (create) {
    root = std::make_shared<DirectoryEntry>();
    root->isStorage = true;
    // Writing at once shows an unwritable path here instead of at a later Flush. modified_ can
    // stay false, since disk and memory then agree.
    if (!FileImageWriter::Write(*root, path)) {
      report(OpenStatus::kCannotWrite);
      return nullptr;
    }
  } else {
    switch (FileImageReader::Read(path, &root)) {
      case ReadStatus::kOk: break;
      case ReadStatus::kCannotOpen: report(OpenStatus::kCannotOpen); return nullptr;
      case ReadStatus::kNotCompoundFile: report(OpenStatus::kNotCompoundFile); return nullptr;
      case ReadStatus::kDamaged: report(OpenStatus::kDamaged); return nullptr;
      case ReadStatus::kTooLarge: report(OpenStatus::kTooLarge); return nullptr;
    }
  }
  report(OpenStatus::kOk);
  // The object must be owned by a shared_ptr, because OpenStream calls shared_from_this.
  return std::make_shared<CompoundFile>(PrivateTag{}, path, writable, std::move(root));
}

// Returns a raw pointer into the tree, good until that entry is erased. For "/a/b" the parent
// moves from the root to "a"; for the root it stays null. Lookup uses the map's ordering, so names
// match without regard to case.
DirectoryEntry* CompoundFile::Find(std::string_view path, DirectoryEntry** parent) const {
  std::vector<std::u16string> parts;
  if (parent) *parent = nullptr;
  if (!SplitPath(path, &parts)) return nullptr;
  DirectoryEntry* entry = root_.get();
  for (const std::u16string& part : parts) {
    if (!entry->isStorage) return nullptr;
    auto it = entry->children.find(part);
    if (it == entry->children.end()) return nullptr;
    if (parent) *parent = entry;
    entry = it->second.get();
  }
  return entry;
}

bool CompoundFile::Exists(std::string_view path) const { return Find(path, nullptr) != nullptr; }

bool CompoundFile::IsDirectory(std::string_view path) const {
  const DirectoryEntry* entry = Find(path, nullptr);
  return entry && entry->isStorage;
}

std::vector<std::string> CompoundFile::Entries(std::string_view folder) const {
  std::vector<std::string> names;
  const DirectoryEntry* entry = Find(folder, nullptr);
  if (!entry || !entry->isStorage) return names;
  for (const auto& [name, child] : entry->children) names.push_back(EntryNameToUtf8(name));
  return names;
}

std::vector<std::string> CompoundFile::AllStreams(std::string_view folder) const {
  std::vector<std::string> paths;
  const DirectoryEntry* entry = Find(folder, nullptr);
  if (!entry || !entry->isStorage) return paths;
  std::vector<std::u16string> parts;
  // The result can be ignored because Find has already split this same path successfully.
  // Rebuilding the prefix from the parts turns "a//b/" into "/a/b", and the root into an empty
  // prefix.
  SplitPath(folder, &parts);
  std::string prefix;
  for (const std::u16string& part : parts) prefix += "/" + EntryNameToUtf8(part);
  CollectStreams(*entry, prefix, &paths);
  return paths;
}

bool CompoundFile::DeleteByName(std::string_view path) {
  if (!writable_) return false;
  DirectoryEntry* parent = nullptr;
  DirectoryEntry* entry = Find(path, &parent);
  if (!entry || !parent) return false;
  // A stream still open on this entry holds its own reference and keeps working, but its bytes are
  // no longer in the tree that gets written.
  parent->children.erase(entry->name);
  modified_ = true;
  return Flush();
}

std::shared_ptr<CompoundStream> CompoundFile::OpenStream(std::string_view path, bool create) {
  std::vector<std::u16string> parts;
  if (!SplitPath(path, &parts) || parts.empty()) return nullptr;
  if (create && !writable_) return nullptr;
  // Names that would be made are checked before anything is made.
  const DirectoryEntry* probe = root_.get();
  for (const std::u16string& part : parts) {
    if (probe) {
      auto it = probe->children.find(part);
      probe = it != probe->children.end() ? it->second.get() : nullptr;
    }
    if (!probe && (!create || !IsValidNewEntryName(part))) return nullptr;
    // The last component is told by address, since by value both parts of "a/a" would look like
    // the last one.
    if (probe && !probe->isStorage && &part != &parts.back()) return nullptr;
  }
  DirectoryEntry* storage = root_.get();
  for (size_t k = 0; k < parts.size(); ++k) {
    const bool last = k + 1 == parts.size();
    auto it = storage->children.find(parts[k]);
    if (it == storage->children.end()) {
      if (!create || !IsValidNewEntryName(parts[k])) return nullptr;
      auto made = std::make_shared<DirectoryEntry>();
      made->name = parts[k];
      made->isStorage = !last;
      it = storage->children.emplace(parts[k], std::move(made)).first;
      modified_ = true;
    }
    std::shared_ptr<DirectoryEntry> entry = it->second;
    if (last) {
      if (entry->isStorage) return nullptr;
      // Streams already open on this entry share its data and see it emptied. An already empty
      // stream doesn't set the flag, so it causes no rewrite.
      if (create && !entry->data.empty()) {
        entry->data.clear();
        modified_ = true;
      }
      return std::make_shared<CompoundStream>(shared_from_this(), std::move(entry));
    }
    if (!entry->isStorage) return nullptr;
    storage = entry.get();
  }
  return nullptr;
}

bool CompoundFile::Flush() {
  // This test comes first so that an unchanged read-only file still reports success. The flag is
  // cleared only after a successful write, so a failed one is tried again by the next Flush.
  if (!modified_) return true;
  if (!writable_ || !FileImageWriter::Write(*root_, path_)) return false;
  modified_ = false;
  return true;
}

}  // namespace cfb
