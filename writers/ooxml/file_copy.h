#pragma once

// Whole-file copies and moves the writers use for media and other package
// files.

#include <cstdint>
#include <cstdio>
#include <string>

// Copies the file at `source` to `target` (wide paths, converted to UTF-8),
// creating or truncating the target; a symbolic link in the target's place
// is refused rather than followed. False when either file cannot be opened
// or the copy fails; a missing source leaves the target untouched.
bool CopyFileByPath(const std::wstring& source, const std::wstring& target);

// Copies the whole of `source` into `target`, both from their beginnings,
// in blocks of 4096 bytes; cuts the target's file at the copied length and
// flushes it. False for a missing stream, a read error, a short write, or a
// failed truncation or flush. Neither stream is closed.
bool CopyOpenFile(FILE* source, FILE* target);

// Moves the regular file at `source`, `size` bytes long, to `name` in the
// folder open as `folder` (AT_FDCWD: `name` is a path), never replacing a
// file there. False, with the file left where it was, when `source` is no
// such file (a link, another size) or the move is refused (another file
// system, a name taken).
bool MoveRegularFile(const std::string& source, int64_t size, int folder, const std::string& name);
