#include "COutputSet.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <map>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fileDigest.h"

namespace {

std::string directoryOf(const std::string& path) {
	size_t slash = path.find_last_of('/');
	if (slash == std::string::npos) return ".";
	return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

const char* const temporaryMark = ".tmp-";

// A name beside `path` that no other call of any process uses at the same
// time; MATLAB does not take it for a function, as it does not end in ".m".
std::string temporaryName(const std::string& path) {
	static std::atomic<unsigned long> counter{0};
	return path + temporaryMark + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

bool allDigits(const std::string& text) {
	return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The process that made the temporary `name` for one of the destinations
// `bases` (named "<base>.tmp-<pid>-<n>"); 0 when it is no such temporary.
pid_t temporaryOwner(const std::string& name, const std::set<std::string>& bases) {
	size_t mark = name.rfind(temporaryMark);
	if (mark == std::string::npos || bases.count(name.substr(0, mark)) == 0) return 0;
	std::string tail = name.substr(mark + std::char_traits<char>::length(temporaryMark));
	size_t dash = tail.find('-');
	if (dash == std::string::npos || dash > 9 || !allDigits(tail.substr(0, dash)) || !allDigits(tail.substr(dash + 1)))
		return 0;
	return static_cast<pid_t>(std::stol(tail.substr(0, dash)));
}

// Removes what compiles killed after naming their temporaries and before
// renaming them left beside `destinations`: the temporaries of processes
// that no longer run. A running process's temporaries may be committed yet.
void removeStrayTemporaries(const std::vector<std::string>& destinations) {
	std::map<std::string, std::set<std::string>> basesByDirectory;
	for (const std::string& path : destinations) basesByDirectory[directoryOf(path)].insert(baseNameOf(path));
	for (const auto& [directory, bases] : basesByDirectory) {
		DIR* listing = opendir(directory.c_str());
		if (!listing) continue;
		std::vector<std::string> stray;
		while (const dirent* entry = readdir(listing)) {
			pid_t owner = temporaryOwner(entry->d_name, bases);
			if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) stray.push_back(directory + "/" + entry->d_name);
		}
		closedir(listing);
		for (const std::string& path : stray) unlink(path.c_str());
	}
}

// Creates the temporary for `path`: unnamed when the file system supports
// it (and /proc is there to name it by at the commit), else under a fresh
// name. -1 when neither can be made.
int createTemporary(const std::string& path, std::string& name) {
	name.clear();
#ifdef O_TMPFILE
	if (access("/proc/self/fd", F_OK) == 0) {
		int fd = open(directoryOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
		if (fd >= 0) return fd;
	}
#endif
	for (int attempt = 0; attempt < 100; ++attempt) {
		name = temporaryName(path);
		int named = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
		if (named >= 0 || errno != EEXIST) {
			if (named < 0) name.clear();
			return named;
		}
	}
	name.clear();
	return -1;
}

bool writeAll(int fd, const std::string& text) {
	const char* p = text.data();
	size_t left = text.size();
	while (left > 0) {
		ssize_t n = write(fd, p, left);
		if (n < 0 && errno == EINTR) continue;
		if (n <= 0) return false;
		p += n;
		left -= static_cast<size_t>(n);
	}
	return fdatasync(fd) == 0;
}

// A directory in the destination's place could not be renamed over at the
// commit, when other files may already be in place.
bool isDirectory(const std::string& path) {
	struct stat st;
	return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

COutputSet::~COutputSet() { discard(); }

COutputSet::Result COutputSet::add(const std::string& path, const std::string& text) {
	Pending file{path, -1, "", fileDigest(text)};
	if (!isDirectory(path)) file.fd = createTemporary(path, file.temporary);
	if (file.fd < 0) {
		failed = true;
		return Result::NotCreated;
	}
	if (!writeAll(file.fd, text)) {
		removeTemporary(file);
		failed = true;
		return Result::NotWritten;
	}
	files.push_back(file);
	return Result::Written;
}

std::vector<COutputSet::Digest> COutputSet::digests() const {
	std::vector<Digest> result;
	for (const Pending& file : files) result.push_back({file.path, file.digest});
	return result;
}

bool COutputSet::giveName(Pending& file) {
	if (!file.temporary.empty()) return true;
	for (int attempt = 0; attempt < 100; ++attempt) {
		std::string name = temporaryName(file.path);
		std::string self = "/proc/self/fd/" + std::to_string(file.fd);
		if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
			file.temporary = name;
			return true;
		}
		if (errno != EEXIST) return false;
	}
	return false;
}

bool COutputSet::commit(std::string& failedPath) {
	failedPath.clear();
	if (failed) {
		discard();
		return false;
	}
	// First every file gets a name beside its destination and is closed:
	// what may fail is done before the first rename, and the renames follow
	// one another with nothing in between.
	for (Pending& file : files) {
		bool named = giveName(file);
		bool closed = close(file.fd) == 0;
		file.fd = -1;
		if (!named || !closed) {
			failedPath = file.path;
			discard();
			return false;
		}
	}
	for (Pending& file : files) {
		if (std::rename(file.temporary.c_str(), file.path.c_str()) != 0) {
			failedPath = file.path;
			discard();
			return false;
		}
		file.temporary.clear();
	}
	std::vector<std::string> destinations;
	for (const Pending& file : files) destinations.push_back(file.path);
	files.clear();
	removeStrayTemporaries(destinations);
	return true;
}

void COutputSet::removeTemporary(Pending& file) {
	if (file.fd >= 0) close(file.fd);
	file.fd = -1;
	if (!file.temporary.empty()) unlink(file.temporary.c_str());
	file.temporary.clear();
}

void COutputSet::discard() {
	for (Pending& file : files) removeTemporary(file);
	files.clear();
	failed = false;
}

COutputSet::Result COutputSet::writeFile(const std::string& path, const std::string& text) {
	COutputSet one;
	Result result = one.add(path, text);
	std::string failedPath;
	if (result == Result::Written && !one.commit(failedPath)) return Result::NotWritten;
	return result;
}
