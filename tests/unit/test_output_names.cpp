// The base name of the output becomes the names of the generated MATLAB
// functions; an output MATLAB could not call, or one that would overwrite
// the model file, is an error and nothing is written.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tarn.h"
#include "TestFiles.h"

namespace {

const char* const modelText = "class {a} { definitions { y[] = x[]; }; };\n";

// A fresh directory holding only the model file "model.tarn", removed after
// the test.
struct Scratch : ScratchDir {
	explicit Scratch(const std::string& name) : ScratchDir("names-" + name) {
		std::ofstream(dir + "model.tarn") << modelText;
	}
};

const std::string invalid = "' is not a valid MATLAB function name: ";
const std::string name56(56, 'n'), name57(57, 'n'), name58(58, 'n'), name59(59, 'n');

struct Case {
	std::string base;
	unsigned options;  // parseFile for ~0u, else tarn_compile's options
	std::string error;  // "" for an output that is fine
};

TEST(OutputNames, TableThroughTheExportedCalls) {
	const Case cases[] = {
	    {"1model", ~0u, "output name '1model" + invalid + "it must begin with a letter\n"},
	    {"_m", ~0u, "output name '_m" + invalid + "it must begin with a letter\n"},
	    {"my-model", ~0u, "output name 'my-model" + invalid + "it may hold only letters, digits and underscores\n"},
	    {"my model", 0, "output name 'my model" + invalid + "it may hold only letters, digits and underscores\n"},
	    {"it's", ~0u, "output name 'it's" + invalid + "it may hold only letters, digits and underscores\n"},
	    {"m.v2", TARN_MODEL_FILE, "output name 'm.v2" + invalid + "it may hold only letters, digits and underscores\n"},
	    {"caf\xc3\xa9", ~0u, "output name 'caf\xc3\xa9" + invalid + "it may hold only letters, digits and underscores\n"},
	    // The longest name in use counts: <base>_INFO for the three files,
	    // <base>_PARAMS with the model description.
	    {name58, ~0u, ""},
	    {name59, ~0u, "output name '" + name59 + invalid + name59 + "_INFO would be longer than 63 characters\n"},
	    {name56, TARN_MODEL_FILE, ""},
	    {name57, TARN_MODEL_FILE, "output name '" + name57 + invalid + name57 + "_PARAMS would be longer than 63 characters\n"},
	    // A backslash is a character of the name, no directory separator.
	    {"out\\m", ~0u, "output name 'out\\m" + invalid + "it may hold only letters, digits and underscores\n"},
	    {"m\\", TARN_MODEL_FILE, "output name 'm\\" + invalid + "it may hold only letters, digits and underscores\n"},
	    {"\\m", 0, "output name '\\m" + invalid + "it must begin with a letter\n"},
	    {"M_2", 0, ""},
	    {"", ~0u, ""},  // the files FOC.m, JAC.m and INFO.m
	};
	for (const Case& c : cases) {
		Scratch scratch("table");
		const std::string& dir = scratch.dir;
		std::string model = dir + "model.tarn", out = dir + c.base;
		int status = c.options == ~0u ? parseFile(&model[0], &out[0]) : tarn_compile(model.c_str(), out.c_str(), c.options);
		EXPECT_EQ(std::string(getError()), c.error) << c.base;
		EXPECT_EQ(status, c.error.empty() ? 1 : 0) << c.base;
		if (!c.error.empty()) {
			EXPECT_EQ(entries(dir), std::set<std::string>{"model.tarn"}) << c.base;
		}
	}
}

TEST(OutputNames, AnOutputOverTheModelFileIsAnError) {
	Scratch scratch("over");
	const std::string& dir = scratch.dir;
	for (std::string file : {"m_FOC.m", "m_INFO.m", "FOC.m"}) {
		std::ofstream(dir + file) << modelText;
		std::string model = dir + file, out = dir + (file == "FOC.m" ? "" : "m");
		EXPECT_EQ(parseFile(&model[0], &out[0]), 0);
		EXPECT_EQ(std::string(getError()), "output file " + model + " would overwrite the model file\n");
		EXPECT_EQ(readFile(model), modelText);
		EXPECT_EQ(entries(dir), (std::set<std::string>{"model.tarn", file}));
		std::remove(model.c_str());
	}
}

TEST(OutputNames, TheDriverRejectsThemToo) {
	Scratch scratch("driver");
	const std::string& dir = scratch.dir;
	for (std::string base : {"my-model", "1model"}) {
		std::string command = "cd '" + dir + "' && " + TARN_CLI + " model.tarn '" + base + "' 2>&1";
		FILE* p = popen(command.c_str(), "r");
		std::string text;
		char buf[256];
		while (p && fgets(buf, sizeof buf, p)) text += buf;
		int status = p ? pclose(p) : -1;
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << base;
		EXPECT_NE(text.find("output name '" + base + invalid), std::string::npos) << text;
		EXPECT_EQ(entries(dir), std::set<std::string>{"model.tarn"});
	}
	std::ofstream(dir + "m_FOC.m") << modelText;
	std::string command = "cd '" + dir + "' && " + TARN_CLI + " m_FOC.m m 2>/dev/null";
	EXPECT_NE(std::system(command.c_str()), 0);
	EXPECT_EQ(readFile(dir + "m_FOC.m"), modelText);
}

}  // namespace
