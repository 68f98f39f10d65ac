#pragma once

// File-system and temporary-folder utilities. Paths are UTF-8. Failures are
// reported only by the answer.
//
// Temporary files and folders are made atomically with private modes and
// handed out as made: folders by mkdtemp (0700), files by mkstemp (0600).
// Temporary file names live in a private folder of this process (0700,
// under the system temporary folder, removed when the process ends), so a
// name handed out cannot be taken or replaced by another user.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "api/directory_node.h"

// Creates an empty file named `prefix` + a new UUID + "_" + six unique
// characters (up to ten attempts) and stores its path in *path. With `fd`,
// the file stays open and its descriptor is handed out; otherwise it is
// closed. False, with *path unchanged, when no file could be made.
bool MakeUniqueTempName(const std::string& prefix, std::string* path, int* fd = nullptr);

// MakeUniqueTempName in the process's private temporary folder.
bool GetTempFilePath(std::string* path, int* fd = nullptr);

// A new empty folder (0700) named system temporary folder + "/" + UUID + "_"
// + six unique characters. False, with *path unchanged, on failure.
bool CreateTempDirectory(std::string* path);

// Makes the one folder at `path` unless something exists there (its parent
// must exist). False for an empty path or when the folder cannot be made.
bool CreateDirectories(const std::string& path);

// Lists a folder into *node. `filter` (may be empty) answers whether a file's
// full path is included; depth -1 is unlimited, depth 1 lists subfolders
// without entering them. Symbolic links are listed as files, never
// followed. False for a null path, a length of 0, a folder that cannot be
// listed or one nested beyond the walk limit.
bool WalkDirectory(const char* path, size_t length, CDirectoryNode* node,
                   const std::function<bool(const std::string&)>& filter, int depth);

// Deletes a folder with everything in it, without following symbolic links
// (a link is deleted, never its target). False for a null path, a length of
// 0, a path that is not a folder, or when something could not be deleted.
bool RemoveDirectoryTree(const char* path, size_t length);
// The same, with the files of a large tree deleted on up to `threads`
// threads (the caller's among them) before its folders go.
bool RemoveDirectoryTreeOn(const char* path, size_t length, size_t threads);

// A unique file name in the process's private temporary folder ("ut" and six
// characters), without creating the file. False, with *path cleared, when
// none could be made.
bool MakeTempFileName(std::string* path);

// The folder of the running executable; empty when it cannot be found.
std::string GetExecutableDirectory();

// The operating-system version (all 0 when it is not available).
void GetOsVersion(int64_t* major, int64_t* minor, int64_t* patch);
