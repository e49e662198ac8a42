#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ModelStages.h"
#include "TARN.h"
#include "TARNInternals.h"
#include "TestFiles.h"
#include "extensionBlocks.h"

namespace {

using namespace stages;

// The classes of an example, without the blocks that only tarn_compile reads.
std::string example(const char* name) {
	return classesText(readFile(std::string(TARN_SOURCE_DIR) + "/examples/" + name));
}

// Runs the stages up to the _FOC writer; returns the file's path.
std::string writeFOC(TARN& model, const std::string& text, const std::string& dir, const std::string& name) {
	int h = conditions(model, text.c_str());
	EXPECT_GE(h, 0) << model.getError();
	if (h < 0) return "";
	model.jacobian(h);  // gives the variables their codes, as in the pipeline
	model.wrapFOCToMatlab(h, dir, name);
	return dir + (name.empty() ? "FOC" : name + "_FOC") + ".m";
}

// The text with the postfix `from` of every name replaced by `to`: a name
// ends in "_" + postfix, or has "_" + postfix before its index suffix.
std::string postfixed(std::string text, char from, char to) {
	for (size_t i = 0; i + 2 <= text.size(); ++i) {
		bool ends = i + 2 == text.size() || std::string("_*)+-/^,").find(text[i + 2]) != std::string::npos;
		if (text[i] == '_' && text[i + 1] == from && ends) text[i + 1] = to;
	}
	return text;
}

std::vector<std::string> equationLines(const std::string& file) {
	std::vector<std::string> out;
	std::istringstream in(file);
	std::string line;
	bool inside = false;
	while (std::getline(in, line)) {
		if (line == "data_EQ = [...") inside = true;
		else if (line == "];") inside = false;
		else if (inside) out.push_back(line);
	}
	return out;
}

// A saver without shocks: sorted names with upper-case letters and every
// kind of index suffix, numbered equations, an empty shock block.
const char* const saver =
    "class {saver}\n"
    "{\n"
    "  controls { c[], a[]; };\n"
    "  Objective { V[] = log(c[]) + beta*E[](V[1]) : mu[]; V[]; };\n"
    "  constraints { c[] + a[] = R*a[-1] + w : lam[]; };\n"
    "};\n";

TEST(ConditionsFile, SmallModelMatchesGoldenFile) {
	TARN model;
	ScratchDir scratch("golden");
	const std::string& dir = scratch.dir;
	std::string path = writeFOC(model, saver, dir, "saver");
	EXPECT_EQ(model.getError(), "");
	EXPECT_EQ(readFile(path), readFile(std::string(TARN_SOURCE_DIR) + "/tests/golden/saver_FOC.m"));
	EXPECT_EQ(model.parseInfo.n_eq, 5);
	EXPECT_EQ(model.parseInfo.n_eq, model.parseInfo.nEQ);
	EXPECT_EQ(model.parseInfo.n_geq, 0);
	EXPECT_EQ(model.parseInfo.n_leq, 0);
	EXPECT_EQ(model.parseInfo.n_s, 0);
}

TEST(ConditionsFile, PostfixesInstantiateEveryEquation) {
	TARN model;
	ScratchDir scratch("postfix");
	const std::string& dir = scratch.dir;
	std::string file = readFile(writeFOC(model, example("households.tarn"), dir, "hh"));
	std::vector<std::string> lines = equationLines(file);
	ASSERT_EQ(lines.size(), 21u);
	EXPECT_EQ(model.parseInfo.n_eq, 21);
	EXPECT_EQ(model.parseInfo.nEQ, 21);
	EXPECT_EQ(model.parseInfo.n_s, 1);

	// Household equations come twice in a row, a before b, with the local
	// names of the instance; the firm's equations once.
	for (size_t i = 0; i < 14; i += 2) {
		SCOPED_TRACE(lines[i]);
		std::string a = lines[i].substr(0, lines[i].find(";%")), b = lines[i + 1].substr(0, lines[i + 1].find(";%"));
		EXPECT_NE(a, b);
		EXPECT_EQ(postfixed(a, 'b', 'a'), a);  // no name of kind b in kind a's line
		EXPECT_EQ(postfixed(a, 'a', 'b'), b);
	}
	EXPECT_EQ(lines[0],
	          "(((v_c_a_0+v_k_a_0)+((p_phi/2)*((v_k_a_0-p_kbar_a)^2)))-(((v_r_0*v_k_a_l1)+(v_w_0*v_n_a_0))+((1-p_delta)*v_k_a_l1)));%1");
	EXPECT_EQ(lines[2], "(v_U_a_0-((log(v_c_a_0)+(p_theta_a*log((1-v_n_a_0))))+(p_beta*v_U_a_f1)));%3");
	EXPECT_EQ(lines[15], "(v_K_0-(v_k_a_l1+v_k_b_l1));%16");

	EXPECT_NE(file.find("p_theta_a = data_params(9);\np_theta_b = data_params(10);\n"), std::string::npos);
	EXPECT_NE(file.find("v_c_a_0 = data_vars("), std::string::npos);
	EXPECT_EQ(file.find("v_c_0 "), std::string::npos);
	EXPECT_NE(file.find("data_SHK = [...\ns_eps-0;\n];\n"), std::string::npos);
}

TEST(ConditionsFile, NamesAndFailures) {
	TARN model;
	ScratchDir scratch("names");
	const std::string& dir = scratch.dir;
	std::string path = writeFOC(model, saver, dir, "");
	EXPECT_EQ(path, dir + "FOC.m");
	std::string file = readFile(path);
	EXPECT_EQ(file.substr(0, file.find('\n')), "function [data_EQ, data_SHK] = FOC(data_params, data_vars, data_shocks)");

	model.wrapFOCToMatlab(9, dir, "none");
	model.wrapFOCToMatlab(2, dir + "missing/", "m");
	EXPECT_EQ(model.getError(), "improper handle\nfile " + dir + "missing/m_FOC.m could not be created\n");
	EXPECT_FALSE(std::ifstream(dir + "none_FOC.m").good());

	// An equation with a node the printer does not know keeps its line and
	// number; the file is still written.
	TARN other;
	file = readFile(
	    writeFOC(other, "class {a} { definitions { y[] = diff[k[]](x[]); z[] = 1; }; };", dir, "odd"));
	EXPECT_EQ(equationLines(file), (std::vector<std::string>{"(v_y_0-);%1", "(v_z_0-1);%2"}));
	std::string errors = other.getError();
	EXPECT_EQ(errors.substr(errors.find("wrap")), "wrap expression: unsupported token diff\n");
}

// The driver compiles both examples; the generated functions are named
// after the base name of the output path.
TEST(ConditionsFile, DriverCompilesTheExamples) {
	ScratchDir scratch("driver");
	const std::string& dir = scratch.dir;
	for (const char* name : {"rbc", "households"}) {
		SCOPED_TRACE(name);
		std::string command = std::string(TARN_CLI) + " " + TARN_SOURCE_DIR + "/examples/" + name + ".tarn " + dir +
		                      name + " 2>&1";
		FILE* pipe = popen(command.c_str(), "r");
		ASSERT_NE(pipe, nullptr);
		std::string output;
		char buffer[256];
		while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
		EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0) << output;
		std::string file = readFile(dir + name + "_FOC.m");
		EXPECT_EQ(file.substr(0, file.find('\n')),
		          std::string("function [data_EQ, data_SHK] = ") + name + "_FOC(data_params, data_vars, data_shocks)");
	}
}

}  // namespace
