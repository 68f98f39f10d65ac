#pragma once

#include <cstddef>

namespace sysbase {

// Asks the kernel for huge pages over the 2 MiB blocks that lie wholly
// inside the `size` bytes at `bytes`: memory first touched there is then
// filled a block at a time rather than by hundreds of faults of 4 KiB
// each, which threads touching fresh memory at once contend on (every
// fault takes the kernel's page lists). A block touched at all is held
// whole from then on. Only advice: where the kernel gives none, or on a
// system without it, the memory stays as it is.
void AdviseHugePages(void* bytes, size_t size);

}  // namespace sysbase
