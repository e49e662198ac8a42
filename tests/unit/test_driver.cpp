// The driver's own conventions: --version, the usage, an output directory
// that cannot take files reported as "tarn: NAME: reason" before anything is
// compiled, and the library's texts for a model file it cannot read.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tarn.h"
#include "TestFiles.h"

namespace {

// Tests the command-line driver as a separate process, judging it by its exit code, its two output
// streams and the files it leaves behind. SetUp fills a scratch directory, run starts the driver
// there through the shell and returns an Outcome, and TearDown deletes the directory. Each test
// gets its own fixture, so no files pass from one test to the next, but several runs within one
// test share the directory.
struct Outcome {
	int status;
	std::string out;
	std::string err;
};

// A scratch directory holding a model, a directory, a plain file and a pipe;
// the driver runs in it.
class Driver : public ::testing::Test {
protected:
	// The process id keeps test processes running at the same time out of each other's directory;
	// within one process TearDown must clear it, since SetUp's mkdir fails on an existing one.
	std::string dir = ::testing::TempDir() + "tarn_driver_" + std::to_string(getpid()) + "/";

	void SetUp() override {
		ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
		std::ofstream(dir + "model.tarn") << "class {a} { definitions { y[] = 1; }; };\n";
		std::ofstream(dir + "plain") << "not a directory\n";
		ASSERT_EQ(mkdir((dir + "models").c_str(), 0755), 0);
		ASSERT_EQ(mkfifo((dir + "pipe").c_str(), 0644), 0);
		// The link points to itself, so resolving it can never end and gives ELOOP.
		ASSERT_EQ(symlink("loop", (dir + "loop").c_str()), 0);
		// The explicit length 31 = 15 + 1 + 15 keeps the text after the zero byte, where a plain C
		// string would stop. The zero opens the second line, hence the expected position 2:1.
		std::ofstream(dir + "nul.tarn", std::ios::binary) << std::string("class {a} { };\n\0class {b} { };\n", 31);
	}
	void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

	Outcome run(const std::string& arguments) {
		// Changing directory first lets the tests pass relative names, which the messages then
		// repeat without the scratch path. The captured streams land in the same directory.
		const std::string command =
		    "cd '" + dir + "' && " + TARN_CLI + " " + arguments + " >stdout.txt 2>stderr.txt";
		const int status = std::system(command.c_str());
		// system returns a wait status, not the exit code: on Linux an exit with 1 arrives as 256.
		return {WEXITSTATUS(status), readFile(dir + "stdout.txt"), readFile(dir + "stderr.txt")};
	}
	bool exists(const std::string& name) { return access((dir + name).c_str(), F_OK) == 0; }
};

TEST_F(Driver, FileFailuresNameTheFileAndTheReasonAndWriteNothing) {
	const struct {
		const char* arguments;
		const char* message;
	} cases[] = {
	    {"missing.tarn out", "missing.tarn: No such file or directory\n"},
	    {"models out", "models: Is a directory\n"},
	    {"pipe out", "pipe: Not a regular file\n"},
	    {"loop out", "loop: Too many levels of symbolic links\n"},
	    {"--check missing.tarn", "missing.tarn: No such file or directory\n"},
	    {"--check pipe", "pipe: Not a regular file\n"},
	    {"nul.tarn out", "nul.tarn:2:1: unexpected char: 0x00\n"},
	    {"--check nul.tarn", "nul.tarn:2:1: unexpected char: 0x00\n"},
	    {"model.tarn absent/out", "tarn: absent: No such file or directory\n"},
	    {"model.tarn plain/out", "tarn: plain: Not a directory\n"},
	    // A backslash is no directory separator: the name is no MATLAB name.
	    {"model.tarn 'models/a\\b'",
	     "output name 'a\\b' is not a valid MATLAB function name: it may hold only letters, digits and underscores\n"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.arguments);
		const Outcome r = run(c.arguments);
		EXPECT_EQ(r.err, c.message);
		EXPECT_EQ(r.status, 1);
		EXPECT_EQ(r.out, "");
	}
	// The two captured streams belong to the expected set because run itself creates them; any
	// other new name is a leftover of a refused compile.
	EXPECT_EQ(entries(dir), (std::set<std::string>{"model.tarn", "plain", "models", "pipe", "loop", "nul.tarn",
	                                               "stdout.txt", "stderr.txt"}));
	EXPECT_EQ(entries(dir + "models"), std::set<std::string>{});
}

TEST_F(Driver, CompilesIntoAnExistingDirectory) {
	const Outcome r = run("model.tarn models/m");
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(r.err, "");
	EXPECT_TRUE(exists("models/m_FOC.m"));
}

TEST_F(Driver, VersionIsTheLibrarysAndTheHeadersVersion) {
	EXPECT_STREQ(tarn_version(), TARN_VERSION);
	EXPECT_EQ(std::string(TARN_VERSION),
	          std::to_string(TARN_VERSION_MAJOR) + "." + std::to_string(TARN_VERSION_MINOR) + "." +
	              std::to_string(TARN_VERSION_PATCH));
	const Outcome r = run("--version");
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(r.out, std::string("tarn ") + TARN_VERSION + "\n");
	EXPECT_EQ(r.err, "");
}

TEST_F(Driver, WrongArgumentsShowTheUsageWithHelpAndVersion) {
	for (const char* arguments : {"", "model.tarn", "--bogus model.tarn out", "a b c"}) {
		SCOPED_TRACE(arguments);
		const Outcome r = run(arguments);
		EXPECT_EQ(r.status, 2);
		EXPECT_NE(r.err.find("usage: tarn"), std::string::npos) << r.err;
		EXPECT_NE(r.err.find("tarn --help | --version"), std::string::npos) << r.err;
	}
}

// Every option that --help lists has an entry in the man page.
TEST_F(Driver, ManPageDescribesEveryOptionOfTheHelp) {
	const Outcome help = run("--help");
	ASSERT_EQ(help.status, 0);
	const std::string man = readFile(std::string(TARN_SOURCE_DIR) + "/cli/tarn.1.in");
	std::istringstream lines(help.out);
	int options = 0;
	for (std::string line; std::getline(lines, line);) {
		if (line.rfind("  --", 0) != 0) continue;
		// The name runs from after the dashes to the next space: for "  --help  text" the space is
		// at 8, so 4 characters are taken. Without a space the count is huge and substr stops at
		// the line's end.
		const std::string option = line.substr(4, line.find(' ', 4) - 4);
		++options;
		EXPECT_NE(man.find(".B \\-\\-" + option + "\n"), std::string::npos) << option;
	}
	// Guards against a help layout in which no line matches and the loop would pass without
	// checking anything.
	EXPECT_GE(options, 4);
}

}  // namespace
