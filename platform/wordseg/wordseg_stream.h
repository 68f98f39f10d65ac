#pragma once

// The stream record through which the segmenter reads dictionary and rule
// sources, and the segmenter's own sources: a file descriptor, a C runtime
// FILE and a memory copy.

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace wordseg {

struct WordsegStream {
  // The source: a descriptor, a FILE, a memory state, or a caller's object.
  void* handle = nullptr;
  // The record itself when this layer allocated it (freed on close).
  void* owner = nullptr;
  int (*is_open)(void* handle) = nullptr;
  int64_t (*seek)(void* handle, int64_t offset, int origin) = nullptr;
  size_t (*read)(void* handle, void* buffer, size_t length) = nullptr;
  char* (*gets)(void* handle, char* buffer, int size) = nullptr;
  int (*lock)(void* handle, int operation) = nullptr;
  size_t (*write)(void* handle, const void* buffer, size_t length) = nullptr;
  // 0 on success, -1 on failure; clears the handle.
  int (*close)(WordsegStream* record) = nullptr;
};

// Fill `out` with a source over an open descriptor (closed on close);
// false, and `out` left empty, when `fd` is negative.
bool OpenDescriptorStream(int fd, WordsegStream* out);
// Fill `out` with a source over an open FILE (closed on close); false when
// `file` is null.
bool OpenFileStream(FILE* file, WordsegStream* out);
// Fill `out` with a source over a copy of `size` bytes; false when `data`
// is null with a non-zero size or the copy cannot be made.
bool OpenMemoryStream(const void* data, size_t size, WordsegStream* out);

// Closes a record through its close operation when it has one and a handle.
int CloseStream(WordsegStream* record);

// One line in the Gets convention over a byte reader: bytes until a line
// feed, size - 1 bytes or a byte 255 have been stored, then a zero byte;
// null when no byte could be read or the size is below 1.
char* GetsByRead(void* handle, size_t (*read)(void*, void*, size_t), char* buffer, int size);

}  // namespace wordseg
