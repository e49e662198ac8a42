// Time indices that do not fit the time-index type, as written or once the
// first-order conditions move them: an error, status 0, nothing written.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tarn.h"

namespace {

std::string tempPath(const std::string& name) { return ::testing::TempDir() + name; }

bool exists(const std::string& path) {
	struct stat info;
	return stat(path.c_str(), &info) == 0;
}

struct RangeCase {
	std::string model;
	std::string error;  // the whole error text
};

TEST(TimeIndexRange, OutOfRangeIsAnErrorAndNothingIsWritten) {
	const std::string m = tempPath("index_range.tarn");
	const std::string objective = "class {a} { controls { c[]; }; Objective { U[] = ";
	const std::string end = " + beta*E[](U[1]) : mu[]; U[]; }; };\n";
	const std::vector<RangeCase> cases = {
	    // As written: at the index, the sign included; the parse goes on.
	    {"class {a} { definitions { x[99999999999] = y[-2147483649] + z[2147483648]; }; };\n",
	     m + ":1:29: time index 99999999999 is out of range\n" + m + ":1:46: time index -2147483649 is out of range\n" +
	         m + ":1:63: time index 2147483648 is out of range\n"},
	    {"class {a} { definitions { x[] = E[00000000004294967296](y[1]); }; };\n",
	     m + ":1:35: time index 00000000004294967296 is out of range\n"},
	    // The condition of c moves the Lagrangian by -k for every offset k of c.
	    {objective + "log(c[2147483647]) + c[-1]" + end,
	     "time index 2147483647 moved by 1 is out of range (the condition of c in class a)\n"},
	    {objective + "log(c[]) + c[2] + k[-2147483647]" + end,
	     "time index -2147483647 moved by -2 is out of range (the condition of c in class a)\n"},
	    {objective + "log(c[-2147483648])" + end,
	     "a move by 2147483648 periods is out of range (the condition of c in class a)\n"},
	};
	for (const RangeCase& c : cases) {
		std::ofstream(m) << c.model;
		const std::string out = tempPath("index_range");
		std::remove((out + "_FOC.m").c_str());
		EXPECT_EQ(tarn_compile(m.c_str(), out.c_str(), 0), 0) << c.model;
		EXPECT_EQ(std::string(getError()), c.error) << c.model;
		EXPECT_FALSE(exists(out + "_FOC.m")) << c.model;
	}
}

TEST(TimeIndexRange, TheExtremesThemselvesCompile) {
	const std::string path = tempPath("extremes.tarn");
	std::ofstream(path) << "class {a} { definitions { y[] = k[2147483647] + k[-2147483648]; }; };\n";
	EXPECT_EQ(tarn_compile(path.c_str(), tempPath("extremes").c_str(), 0), 1) << getError();
	std::ifstream info(tempPath("extremes_INFO.m"));
	const std::string text((std::istreambuf_iterator<char>(info)), std::istreambuf_iterator<char>());
	EXPECT_NE(text.find("{'v_k',2147483647}"), std::string::npos) << text;
	EXPECT_NE(text.find("{'v_k',-2147483648}"), std::string::npos) << text;
}

}  // namespace
