// The generated files replace the previous ones as one set or not at all:
// a compile that fails while writing, runs out of disk or is killed leaves
// the previous set as it was and no temporary file behind.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "COutputSet.h"
#include "tarn.h"
#include "TestFiles.h"

namespace {

// A file's text, or "(a directory)" where a directory stands in its place.
std::string contents(const std::string& path) {
	struct stat st;
	if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "(a directory)";
	return readFile(path);
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

const char* const files[] = {"m_FOC.m", "m_JAC.m", "m_INFO.m"};

// The three files in `dir`, concatenated with their names.
std::string set(const std::string& dir) {
	std::string all;
	for (const char* f : files) all += std::string(f) + ":\n" + contents(dir + f);
	return all;
}

// N household classes: a model whose compile takes a while and whose
// Jacobian file is far larger than its conditions file.
std::string households(int n) {
	std::string text;
	for (int i = 0; i < n; ++i) {
		std::string s = std::to_string(i);
		text += "class {h" + s + "} {\n  controls { c" + s + "[], k" + s + "[]; };\n  Objective { U" + s + "[] = log(c" +
		        s + "[]) + beta*E[](U" + s + "[1]) : lamU" + s + "[]; U" + s + "[]; };\n  constraints { c" + s +
		        "[] + k" + s + "[] = z[]*k" + s + "[-1]^alpha + (1-delta)*k" + s + "[-1] : lam" + s + "[]; };\n};\n";
	}
	return text + "class {tech} { definitions { log(z[]) = rho*log(z[-1]) + e; }; shocks { e ~ normal(0, sigma); }; };\n";
}

// Compiles `text` into `dir` + "m" and returns the status.
int compile(const std::string& dir, const std::string& modelName, const std::string& text) {
	std::string model = dir + modelName;
	writeText(model, text);
	std::string out = dir + "m";
	return parseFile(&model[0], &out[0]);
}

struct Sets : ::testing::Test {
	ScratchDir scratch{::testing::UnitTest::GetInstance()->current_test_info()->name()};
	std::string& dir = scratch.dir;
	std::string oldSet;
	std::set<std::string> oldEntries;
	// Compiles a small model into the directory: the set to be kept.
	void SetUp() override {
		writeText(dir + "new.tarn", households(300));
		ASSERT_EQ(compile(dir, "old.tarn", households(1)), 1) << getError();
		oldSet = set(dir);
		oldEntries = entries(dir);
	}
	void expectOldSetIntact() {
		EXPECT_EQ(set(dir), oldSet);
		EXPECT_EQ(entries(dir), oldEntries) << "temporaries left behind";
	}
};

TEST_F(Sets, AFileThatCannotBeMadeKeepsThePreviousSet) {
	// The _INFO file cannot replace a directory; the new _FOC and _JAC files,
	// written fine, must not replace the old ones either.
	ASSERT_EQ(unlink((dir + "m_INFO.m").c_str()), 0);
	ASSERT_EQ(mkdir((dir + "m_INFO.m").c_str(), 0700), 0);
	oldSet = set(dir);
	oldEntries = entries(dir);
	std::string model = dir + "new.tarn", out = dir + "m";
	EXPECT_EQ(parseFile(&model[0], &out[0]), 0);
	EXPECT_EQ(std::string(getError()), "file " + dir + "m_INFO.m could not be created\n");
	expectOldSetIntact();
}

TEST_F(Sets, AFullDiskKeepsThePreviousSet) {
	// Beyond a file-size limit every write fails as on a full disk. The new
	// _FOC file fits under the limit, the new _JAC file does not.
	pid_t child = fork();
	ASSERT_GE(child, 0);
	if (child == 0) {
		signal(SIGXFSZ, SIG_IGN);
		rlimit limit{256 << 10, 256 << 10};
		setrlimit(RLIMIT_FSIZE, &limit);
		std::string model = dir + "new.tarn", out = dir + "m";
		int status = parseFile(&model[0], &out[0]);
		std::string error = getError();
		bool reported = error == "file " + dir + "m_JAC.m could not be written\n";
		if (!reported) fprintf(stderr, "%s", error.c_str());
		_exit(status == 0 && reported ? 0 : 1);
	}
	int status = 0;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
	expectOldSetIntact();
}

TEST_F(Sets, AKilledCompileLeavesOneWholeSet) {
	ScratchDir reference("reference");
	ASSERT_EQ(compile(reference.dir, "new.tarn", households(300)), 1);
	std::string newSet;
	for (const char* f : files) newSet += std::string(f) + ":\n" + contents(reference.dir + f);

	// Killed at random moments of a compile that takes about 0.3 s, before,
	// while and after the files are written.
	std::mt19937 random(20261221);
	std::uniform_int_distribution<int> delayMicroseconds(0, 400000);
	int newSets = 0;
	for (int round = 0; round < 12; ++round) {
		pid_t child = fork();
		ASSERT_GE(child, 0);
		if (child == 0) {
			std::string model = dir + "new.tarn", out = dir + "m";
			_exit(parseFile(&model[0], &out[0]) == 1 ? 0 : 1);
		}
		usleep(static_cast<useconds_t>(delayMicroseconds(random)));
		kill(child, SIGKILL);
		int status = 0;
		ASSERT_EQ(waitpid(child, &status, 0), child);
		std::string now = set(dir);
		if (now == newSet) {
			++newSets;
			ASSERT_EQ(compile(dir, "old.tarn", households(1)), 1);
		}
		expectOldSetIntact();
	}
	EXPECT_LT(newSets, 12) << "no compile was killed in time";
}

// A compile killed between naming its temporaries and renaming them leaves
// them behind; the next compile into the folder removes those of processes
// that have ended, for its own destinations only.
TEST(OutputSet, ACommitRemovesTheTemporariesOfEndedProcessesForItsFiles) {
	ScratchDir scratch("strays");
	pid_t ended = fork();
	ASSERT_GE(ended, 0);
	if (ended == 0) _exit(0);
	ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
	pid_t running = fork();
	ASSERT_GE(running, 0);
	if (running == 0) {
		pause();
		_exit(0);
	}
	const std::string dead = std::to_string(ended), alive = std::to_string(running);
	struct Case {
		std::string name;
		bool removed;
	};
	const Case cases[] = {
	    {"m_FOC.m.tmp-" + dead + "-0", true},
	    {"m_INFO.m.tmp-" + dead + "-17", true},
	    {"m_JAC.m.tmp-" + alive + "-3", false},      // may be committed yet
	    {"other_FOC.m.tmp-" + dead + "-0", false},   // not a file of this set
	    {"m_FOC.m.tmp-" + dead, false},              // not named as a temporary
	    {"m_FOC.m.tmp-" + dead + "-0x", false},
	    {"m_FOC.m.tmp--0", false},
	};
	for (const Case& c : cases) writeText(scratch.dir + c.name, "stray");
	EXPECT_EQ(compile(scratch.dir, "model.tarn", households(1)), 1) << getError();
	kill(running, SIGKILL);
	waitpid(running, nullptr, 0);
	const std::set<std::string> left = entries(scratch.dir);
	for (const Case& c : cases) EXPECT_EQ(left.count(c.name), c.removed ? 0u : 1u) << c.name;
}

TEST(OutputSet, FilesGetTheUsualPermissionsAndDiscardingKeepsTheDestination) {
	ScratchDir scratch("permissions");
	std::string path = scratch.dir + "a.m";
	writeText(path, "old");
	{
		COutputSet outputs;
		EXPECT_EQ(outputs.add(path, "new"), COutputSet::Result::Written);
		EXPECT_EQ(outputs.add(scratch.dir + "missing/b.m", "x"), COutputSet::Result::NotCreated);
		std::string failedPath = "?";
		EXPECT_FALSE(outputs.commit(failedPath));
		EXPECT_EQ(failedPath, "");
	}
	EXPECT_EQ(contents(path), "old");
	EXPECT_EQ(entries(scratch.dir), std::set<std::string>{"a.m"});

	mode_t mask = umask(022);
	EXPECT_EQ(COutputSet::writeFile(path, "new"), COutputSet::Result::Written);
	umask(mask);
	EXPECT_EQ(contents(path), "new");
	struct stat st;
	ASSERT_EQ(stat(path.c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0644u);
}

}  // namespace
