#ifndef TARN_LARGE_STACK_H
#define TARN_LARGE_STACK_H

#include <cstddef>
#include <functional>

// The stages recurse once per tree level, and derived trees are deeper than
// the parsed ones, so a run needs more stack than a host's thread may have:
// at the nesting bound up to about 80 MiB, and six times that in the
// sanitizer build (bench/stack_depth). Only address space is reserved;
// pages are backed as the stack grows into them.
constexpr size_t largeStackBytes = size_t(4) << 30;

// Runs f on a thread of its own with a stack of `bytes` and waits for it to
// end; an exception of f is rethrown to the caller. On a thread that this
// started, and where no such thread can be started, f runs on the caller's
// thread.
void runOnLargeStack(const std::function<void()>& f, size_t bytes = largeStackBytes);

// True on a thread that runOnLargeStack started.
bool isOnLargeStack();

#endif
