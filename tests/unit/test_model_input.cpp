// Reading a model file through the exported calls: the whole text, so that
// a NUL byte is an error where it stands rather than the end of the model;
// only a regular file, with tarn_compile saying why another is refused; and
// no files without an output name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "tarn.h"
#include "TestFiles.h"

namespace {

const std::string classA = "class {a} { definitions { y[] = 1; }; };\n";
const std::string classB = "class {b} { definitions { z[] = 1; }; };\n";

// What tarn_compile or parseFile ("parseFile" as the options) leaves.
struct Outcome {
	int status;
	std::string error;
};

Outcome compile(std::string model, std::string out, unsigned options) {
	const int status = options == ~0u ? parseFile(&model[0], &out[0]) : tarn_compile(model.c_str(), out.c_str(), options);
	return {status, getError()};
}

TEST(ModelInput, NulByteIsALexicalErrorWhereItStandsAndNothingIsWritten) {
	const struct {
		const char* where;
		std::string text;
		std::string position;
		std::string after;  // what the message says after the character
	} cases[] = {
	    {"at the start", std::string(1, '\0') + classA, "1:1", ""},
	    {"between two classes", classA + std::string(1, '\0') + classB, "2:1", ""},
	    {"inside a comment", classA + "% a " + std::string(1, '\0') + " comment\n" + classB, "2:5", " in a comment"},
	};
	for (const auto& c : cases) {
		for (unsigned options : {~0u, 0u, TARN_MODEL_FILE | TARN_CHECK | TARN_DYNARE, TARN_CHECK_ONLY}) {
			SCOPED_TRACE(std::string(c.where) + ", options " + std::to_string(options));
			ScratchDir scratch("nul");
			const std::string model = scratch.dir + "model.tarn";
			std::ofstream(model, std::ios::binary) << c.text;
			const Outcome r = compile(model, scratch.dir + "m", options);
			EXPECT_EQ(r.status, 0);
			const std::string expected = model + ":" + c.position + ": unexpected char: 0x00" + c.after;
			EXPECT_EQ(r.error.substr(0, expected.size()), expected) << r.error;
			EXPECT_EQ(entries(scratch.dir), std::set<std::string>{"model.tarn"});
		}
	}
}

// parseFile keeps its one text for all of these, " not found" (tested with
// the hostile files); tarn_compile says why, in the driver's words.
TEST(ModelInput, CompileSaysWhyAModelFileCannotBeRead) {
	ScratchDir scratch("unreadable");
	const std::string& dir = scratch.dir;
	std::ofstream(dir + "plain") << classA;
	ASSERT_EQ(mkdir((dir + "folder").c_str(), 0755), 0);
	ASSERT_EQ(mkfifo((dir + "pipe").c_str(), 0644), 0);
	ASSERT_EQ(symlink("loop", (dir + "loop").c_str()), 0);
	struct Case {
		std::string model;
		std::string reason;
	};
	std::vector<Case> cases = {
	    {dir + "missing.tarn", "No such file or directory"},
	    {dir + "folder", "Is a directory"},
	    {dir + "pipe", "Not a regular file"},  // no writer: opening must not wait for one
	    {dir + "loop", "Too many levels of symbolic links"},
	    {dir + "plain/model.tarn", "Not a directory"},
	    {"/dev/zero", "Not a regular file"},        // would never end
	    {"/proc/self/mem", "Input/output error"},  // a regular file whose reading fails
	    {"", "No such file or directory"},
	};
	if (geteuid() != 0) {  // permissions do not stop root
		std::ofstream(dir + "locked.tarn") << classA;
		chmod((dir + "locked.tarn").c_str(), 0);
		cases.push_back({dir + "locked.tarn", "Permission denied"});
	}
	for (const Case& c : cases) {
		for (unsigned options : {TARN_MODEL_FILE, TARN_CHECK_ONLY}) {
			SCOPED_TRACE(c.model + ", options " + std::to_string(options));
			const Outcome r = compile(c.model, dir + "m", options);
			EXPECT_EQ(r.status, 0);
			EXPECT_EQ(r.error, c.model + ": " + c.reason + "\n");
		}
	}
	EXPECT_EQ(entries(dir).count("m_FOC.m"), 0u);
}

// Without an output name tarn_compile would write FOC.m and the others
// into whatever the current directory is; parseFile has always taken no
// name as the empty one, which names the files so.
TEST(ModelInput, CompileWithoutAnOutputNameWritesNothing) {
	ScratchDir scratch("no-output");
	const std::string model = scratch.dir + "model.tarn";
	std::ofstream(model) << classA;
	char* const back = getcwd(nullptr, 0);
	ASSERT_EQ(chdir(scratch.dir.c_str()), 0);
	for (unsigned options : {0u, TARN_MODEL_FILE | TARN_DYNARE}) {
		EXPECT_EQ(tarn_compile(model.c_str(), nullptr, options), 0);
		EXPECT_EQ(std::string(getError()),
		          "an output name is needed: the output is NULL and TARN_CHECK_ONLY is not set\n");
	}
	EXPECT_EQ(entries(scratch.dir), std::set<std::string>{"model.tarn"});
	EXPECT_EQ(tarn_compile(model.c_str(), nullptr, TARN_CHECK_ONLY), 1) << getError();
	std::string name = model;
	EXPECT_EQ(parseFile(&name[0], nullptr), 1) << getError();
	EXPECT_EQ(entries(scratch.dir), (std::set<std::string>{"model.tarn", "FOC.m", "JAC.m", "INFO.m"}));
	EXPECT_EQ(chdir(back), 0);
	free(back);
}

}  // namespace
