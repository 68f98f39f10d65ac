#pragma once

// Room made ahead in the calling thread's own allocation heap.

#include <cstddef>

namespace sysbase {

// Makes the C library's heap of the calling thread (a heap of its own on
// a thread other than the first) able to grow to `bytes` without asking
// the kernel again. glibc grows such a heap page by page, one memory
// protection change each, and every change stops the other threads'
// page faults for its length: a thread that allocates a few megabytes in
// small pieces makes thousands of them. One block of `bytes` taken and
// given back leaves the heap writable that far (its pages stay untouched
// and cost no memory until used), and raises the size from which blocks
// are mapped on their own to `bytes`, as freeing any mapped block that
// large does. The room takes huge pages where the kernel gives them
// (huge_pages.h): a thread that fills megabytes of it, as a layout lane
// does beside the other lanes, takes a few faults instead of thousands,
// for memory held by the 2 MiB block it first touches. Does nothing for
// 0, above 31 MiB, or on another C library.
void ReserveThreadHeap(size_t bytes);

}  // namespace sysbase
