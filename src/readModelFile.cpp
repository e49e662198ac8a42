// Reading a model file: a regular file, whole, without ever waiting for a
// writer.

#include "readModelFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// strerror's text; strerror itself may share its buffer between threads.
std::string systemReason(int error) {
	char buffer[256];
	return strerror_r(error, buffer, sizeof buffer);
}

std::string kindProblem(const struct stat& info) {
	if (S_ISDIR(info.st_mode)) return systemReason(EISDIR);
	if (!S_ISREG(info.st_mode)) return "Not a regular file";
	return "";
}

// Closes the descriptor when the reading ends, however it ends.
struct Descriptor {
	int fd;
	~Descriptor() {
		if (fd >= 0) close(fd);
	}
};

}  // namespace

std::string readModelFile(const char* name, std::string& text) {
	// stat first, so that a device is never opened; the descriptor is
	// checked again, as the name may have changed in between. Non-blocking:
	// a pipe put in the file's place must not wait for a writer.
	struct stat info;
	if (stat(name, &info) != 0) return systemReason(errno);
	std::string problem = kindProblem(info);
	if (!problem.empty()) return problem;
	Descriptor file{open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
	if (file.fd < 0) return systemReason(errno);
	if (fstat(file.fd, &info) != 0) return systemReason(errno);
	problem = kindProblem(info);
	if (!problem.empty()) return problem;
	char chunk[1 << 16];
	for (;;) {
		const ssize_t n = read(file.fd, chunk, sizeof chunk);
		if (n < 0 && errno == EINTR) continue;
		if (n < 0) return systemReason(errno);
		if (n == 0) return "";
		text.append(chunk, static_cast<size_t>(n));
	}
}
