#pragma once

#include <cstddef>

// The number of threads the library's work may spread over: VANTREL_THREADS
// when it is a whole number from 1 to 256, else the machine's cores (at
// least 1, at most 256). 1 keeps every step on the calling thread.
size_t WorkerThreadCount();
