#pragma once

#include <cstddef>

namespace image {

// Asks the kernel for huge pages over the 2 MiB blocks that lie wholly
// inside `bytes`, a buffer of `size` bytes not yet touched that its user
// writes whole (a page image, a page's filtered rows): the kernel then
// fills it a block at a time rather than by thousands of faults of 4 KiB
// each, which threads filling their buffers at once contend on. Only
// advice: where the kernel gives none, the buffer stays as it is.
void AdviseHugePages(void* bytes, size_t size);

}  // namespace image
