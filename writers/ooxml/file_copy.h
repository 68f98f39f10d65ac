#pragma once

// Whole-file copies the writers use for media and other package files.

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
