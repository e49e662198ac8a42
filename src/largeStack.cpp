#include "largeStack.h"

#include <exception>

#include <pthread.h>

namespace {

struct Job {
	const std::function<void()>& f;
	std::exception_ptr failure;
};

void* runJob(void* p) {
	Job& job = *static_cast<Job*>(p);
	try {
		job.f();
	} catch (...) {
		job.failure = std::current_exception();
	}
	return nullptr;
}

}  // namespace

void runOnLargeStack(const std::function<void()>& f, size_t bytes) {
	Job job{f, nullptr};
	pthread_attr_t attr;
	pthread_t thread;
	bool started = false;
	if (pthread_attr_init(&attr) == 0) {
		started = pthread_attr_setstacksize(&attr, bytes) == 0 && pthread_create(&thread, &attr, runJob, &job) == 0;
		pthread_attr_destroy(&attr);
	}
	if (!started) {
		f();
		return;
	}
	pthread_join(thread, nullptr);
	if (job.failure) std::rethrow_exception(job.failure);
}
