#ifndef TARN_LARGE_STACK_H
#define TARN_LARGE_STACK_H

#include <cstddef>
#include <functional>

// The stages recurse once per tree level, and derived trees are deeper than
// the parsed ones, so a run needs more stack than a host's thread may have.
// Reserved address space: pages are committed only as they are used.
constexpr size_t largeStackBytes = size_t(1) << 30;

// Runs f on a thread of its own with a stack of `bytes` and waits for it to
// end; an exception of f is rethrown to the caller. Where no such thread can
// be started, f runs on the caller's thread.
void runOnLargeStack(const std::function<void()>& f, size_t bytes = largeStackBytes);

#endif
