#include "largeStack.h"

#include <exception>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

thread_local bool onLargeStack = false;

struct Job {
	const std::function<void()>& f;
	std::exception_ptr failure;
};

void* runJob(void* p) {
	Job& job = *static_cast<Job*>(p);
	onLargeStack = true;
	try {
		job.f();
	} catch (...) {
		job.failure = std::current_exception();
	}
	return nullptr;
}

// Starts the job on a thread whose stack is `stack`; false when the thread
// could not be started.
bool start(Job& job, void* stack, size_t bytes, pthread_t& thread) {
	pthread_attr_t attr;
	if (pthread_attr_init(&attr) != 0) return false;
	const bool started =
	    pthread_attr_setstack(&attr, stack, bytes) == 0 && pthread_create(&thread, &attr, runJob, &job) == 0;
	pthread_attr_destroy(&attr);
	return started;
}

}  // namespace

bool isOnLargeStack() { return onLargeStack; }

void runOnLargeStack(const std::function<void()>& f, size_t bytes) {
	if (onLargeStack) {
		f();
		return;
	}
	Job job{f, nullptr};
	// Reserved without being committed, so even a host that counts every
	// commitment can give it; the lowest page is a guard against overflow.
	void* stack = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
	                   -1, 0);
	pthread_t thread;
	if (stack == MAP_FAILED ||
	    mprotect(stack, static_cast<size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE) != 0 ||
	    !start(job, stack, bytes, thread)) {
		if (stack != MAP_FAILED) munmap(stack, bytes);
		f();
		return;
	}
	pthread_join(thread, nullptr);
	munmap(stack, bytes);
	if (job.failure) std::rethrow_exception(job.failure);
}
