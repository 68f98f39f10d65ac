#pragma once

// Files and folders of the folder outputs, never reached through a
// symbolic link.

#include <cstddef>
#include <string>

// True when `path` (UTF-8) is a folder itself, not a link to one.
bool IsRealFolder(const std::string& path);
// Makes `path` and its missing parents; true when it is a folder then.
bool MakeFolders(const std::string& path);
// Writes a whole file, creating or truncating it; a symbolic link in its
// place is refused. True when every byte was written and the file closed.
bool WriteWholeFile(const std::string& path, const void* data, size_t size);
