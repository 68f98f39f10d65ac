#pragma once

// Removes a file, or a folder with everything in it, without following
// symbolic links; a path that does not exist is left alone.

#include <cstddef>
#include <string>

void RemovePath(const std::string& path);

// The same for the end of the program by a signal, when the other threads
// are stopped wherever they were (inside the memory allocator, too): it
// allocates no memory and uses no standard stream. Folders nested deeper
// than kMaxRemoveDepth are left.
constexpr int kMaxRemoveDepth = 64;
void RemovePathNow(const char* path);
// Removes the entries of `folder` whose names are `length` characters long
// and start with `prefix`, in the same way.
void RemoveEntriesNow(const char* folder, const char* prefix, size_t length);
