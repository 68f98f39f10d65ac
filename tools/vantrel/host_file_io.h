#pragma once

// The reads and seeks the host's file streams share: reads from a file
// descriptor at a stream position, and the checked arithmetic of a seek.

#include <cstdint>

// Reads up to `count` bytes at `*position` from `fd` (retrying when a
// signal interrupts), moving `*position` past them; the number read, short
// at the end of the file, or ~0 on a read error.
uint64_t HostReadAt(int fd, void* buffer, uint64_t count, int64_t* position);

// The position a seek by `offset` from `origin` (kPdfSeek*) gives in a
// stream of `size` bytes at `position`; -1 for an unknown origin, a
// position before the start or past the largest one.
int64_t HostSeekPosition(int64_t offset, int32_t origin, int64_t position, int64_t size);
