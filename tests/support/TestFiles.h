#ifndef TARN_TEST_FILES_H
#define TARN_TEST_FILES_H

// Reading files and listing directories, and scratch directories of their
// own for the tests that write files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

// The whole file; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a directory, without "." and "..".
inline std::set<std::string> entries(const std::string& dir) {
	std::set<std::string> names;
	if (DIR* d = opendir(dir.c_str())) {
		while (dirent* e = readdir(d))
			if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
		closedir(d);
	}
	return names;
}

// A fresh, empty directory for one test (its path ends in "/"), removed
// after it. Every test runs in a process of its own, so the process id keeps
// the directories of tests run side by side apart.
struct ScratchDir {
	std::string dir;
	explicit ScratchDir(const std::string& name)
	    : dir(::testing::TempDir() + "tarn-" + name + "-" + std::to_string(getpid()) + "/") {
		remove();
		mkdir(dir.c_str(), 0700);
	}
	~ScratchDir() { remove(); }
	void remove() const { EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0); }
};

#endif
