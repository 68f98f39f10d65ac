#pragma once

// Independent calls spread over a few threads, the caller's among them.

#include <cstddef>
#include <functional>

namespace sysbase {

// Calls `work` once for each index below `count`, on up to `threads`
// threads, the caller's among them; returns when every call has returned.
// The indices go to the threads as they come free, so the calls must not
// depend on one another's order. With one thread, or when no helper can
// start, the calls run here in order.
void ForEachOnThreads(size_t count, size_t threads, const std::function<void(size_t)>& work);

}  // namespace sysbase
