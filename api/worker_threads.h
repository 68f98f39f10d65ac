#pragma once

#include <cstddef>
#include <functional>

// The number of threads the library's work may spread over: VANTREL_THREADS
// when it is a whole number from 1 to 256, else the machine's cores (at
// least 1, at most 256). 1 keeps every step on the calling thread.
size_t WorkerThreadCount();

// Calls `work` once for each index below `count`, on up to `threads`
// threads, the caller's among them; returns when every call has returned.
// The indices go to the threads as they come free, so the calls must not
// depend on one another's order. With one thread, or when no helper can
// start, the calls run here in order.
void ForEachOnThreads(size_t count, size_t threads, const std::function<void(size_t)>& work);
