// The model checks: one case per mistake, with the findings it must give
// (text and position) and no other; the shipped models give none.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

#include "tarn.h"

namespace {

std::string tempPath(const std::string& name) { return ::testing::TempDir() + name; }

bool exists(const std::string& path) {
	struct stat info;
	return stat(path.c_str(), &info) == 0;
}

// A correct model: seven equations for seven unknowns.
const std::string correct =
    "class {h}\n"
    "{\n"
    "  controls { c[], n[], k[]; };\n"
    "  Objective { U[] = log(c[]) + theta*log(1-n[]) + beta*E[](U[1]) : lam_U[]; U[]; };\n"
    "  constraints { c[] + k[] = z[]*k[-1]^alpha*n[]^(1-alpha) + (1-delta)*k[-1] : lam[]; };\n"
    "  definitions { log(z[]) = rho*log(z[-1]) + eps; };\n"
    "  shocks { eps ~ normal(0, sigma); };\n"
    "};\n";

// `model` with the first `from` replaced by `to`.
std::string edit(std::string model, const std::string& from, const std::string& to) {
	const size_t at = model.find(from);
	if (at == std::string::npos) throw std::logic_error("no " + from + " in the model");
	return model.replace(at, from.size(), to);
}

std::string with(const std::string& from, const std::string& to) { return edit(correct, from, to); }

struct Compiled {
	int status;
	std::string warnings;
	std::string errors;
};

// Compiles `model`; the texts show its file as m.tarn. Each test has a file
// of its own, since tests may run at the same time.
Compiled compile(const std::string& model, unsigned options, const std::string& output = "") {
	const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
	const std::string path = tempPath(test + ".tarn");
	std::ofstream(path) << model;
	Compiled c{tarn_compile(path.c_str(), output.empty() ? nullptr : output.c_str(), options), getWarning(), getError()};
	for (std::string* text : {&c.warnings, &c.errors})
		for (size_t at; (at = text->find(path)) != std::string::npos;) text->replace(at, path.size(), "m.tarn");
	return c;
}

struct CheckCase {
	const char* what;
	std::string model;
	std::string findings;
};

TEST(ModelChecks, EachMistakeGivesItsFindingsAndNoOther) {
	const std::vector<CheckCase> cases = {
	    {"a correct model", correct, ""},
	    {"a shock with a time index", with("+ eps;", "+ eps[-1];"),
	     "m.tarn:6:45: warning: shock eps is used with a time index: a shock is written bare (eps); for its past "
	     "values define a variable, e.g. e[] = eps, and use e[-1]\n"
	     "m.tarn:7:12: warning: shock eps is declared but used in no equation\n"
	     "m.tarn: warning: the model has 7 equations but 8 unknowns (variables that occur in only one equation: U, "
	     "eps)\n"},
	    {"a misspelt variable", with("z[]*k[-1]", "z[]*K[-1]"),
	     "m.tarn:5:33: warning: variable K stands only here and differs from the variable k only in case: a typo?\n"
	     "m.tarn: warning: the model has 7 equations but 8 unknowns (variables that occur in only one equation: U, "
	     "k)\n"},
	    {"a variable only at the steady state", with("(1-delta)*k[-1]", "(1-delta)*k[-1] + kbar[inf]"),
	     "m.tarn: warning: the model has 7 equations but 8 unknowns (variables that occur in only one equation: U, "
	     "kbar; only at the steady-state index: kbar)\n"},
	    {"a misspelt parameter", with("definitions { ", "definitions { y[] = bta*c[]; "),
	     "m.tarn:6:23: warning: parameter bta differs from the parameter beta by one character: a typo?\n"},
	    // Names one replaced character apart are common on purpose.
	    {"parameters that differ in one letter", with("+ eps;", "+ eps; w[] = rho_a*rho_b + zeta*c[];"), ""},
	    // The local names of a class with postfixes are names of their own.
	    {"a local multiplier named like a shared variable",
	     with("shocks {", "postfix { a, b; }; locals { z[]; }; shocks {") + "class {g} { definitions { lam[] = 1; }; };\n",
	     ""},
	    {"a parameter named like a variable but for case", with("theta*log", "Z*log"),
	     "m.tarn:4:32: warning: parameter Z differs from the variable z only in case: a typo?\n"},
	    {"a variable written without []",
	     with("z[]*k[-1]^alpha*n[]^(1-alpha)", "w*n[]") + "class {firm} { definitions { w[] = z[]; }; };\n",
	     "m.tarn:5:29: warning: w is a variable elsewhere (w[]) but stands here without a time index, which makes it a "
	     "parameter\n"},
	    {"a multiplier named like a variable", with(": lam[]", ": z[]"),
	     "m.tarn:5:79: warning: multiplier z of class h is also a variable of the model (line 5): give the multiplier "
	     "a name of its own\n"
	     "m.tarn: warning: the model has 7 equations but 6 unknowns (variables that occur in only one equation: U)\n"},
	    {"an unused control", with("k[]; };", "k[], x[]; };"),
	     "m.tarn:3:29: warning: control x of class h is declared but used nowhere\n"},
	    {"a control outside the objective and constraints",
	     with("k[]; };", "k[], s[]; };") + "class {saving} { definitions { s[] = k[] - k[-1]; }; };\n",
	     "m.tarn:3:29: warning: control s of class h does not occur in its objective or constraints: it has no "
	     "first-order condition\n"},
	    {"a multiplier in no condition", with(": lam[]; };", ": lam[]; q[] = z[] : nu[]; };"),
	     "m.tarn:5:98: warning: the constraint of multiplier nu holds no control of class h: nu occurs in no "
	     "first-order condition\n"},
	    // Hours then have the condition theta/(1-n) = 0.
	    {"a definition from the class's own controls",
	     edit(with("z[]*k[-1]^alpha*n[]^(1-alpha)", "y[]"), "definitions { ",
	          "definitions { y[] = z[]*k[-1]^alpha*n[]^(1-alpha); "),
	     "m.tarn:6:17: warning: y is defined from controls of class h (k, n) and occurs in its objective or "
	     "constraints: the class takes y as given, so its first-order conditions miss that channel; to let the class "
	     "internalise it, make the definition a constraint with a multiplier\n"},
	    {"an unknown function", with("log(c[])", "lg(c[])"),
	     "m.tarn:4:21: warning: unknown function lg: it is not one of the predefined functions\n"},
	    {"a distribution other than normal", with("normal", "uniform"),
	     "m.tarn:7:18: warning: shock eps has the distribution uniform: the toolbox and the Dynare export understand "
	     "only normal(mean, sd)\n"},
	    {"an empty model", "", "m.tarn: warning: the model has no classes\n"},
	    {"classes without equations or objective",
	     correct + "class {empty} { };\nclass {f} { constraints { x[] = 1 : mu_f[]; }; controls { v[]; }; };\n",
	     "m.tarn:9:8: warning: class empty has no equations\n"
	     "m.tarn:10:8: warning: class f has controls but no objective: they get no first-order conditions\n"
	     "m.tarn:10:8: warning: class f has constraints but no objective: its constraints are dropped\n"},
	    {"a name too long for MATLAB", with("+ eps; };", "+ eps; " + std::string(61, 'x') + "[] = z[]; };"),
	     "m.tarn:6:50: warning: the generated name v_" + std::string(61, 'x') +
	         "_0 is longer than 63 characters, the most MATLAB allows\n"},
	};
	for (const CheckCase& c : cases) EXPECT_EQ(compile(c.model, TARN_CHECK_ONLY).warnings, c.findings) << c.what;
}

// What the options make of the findings.
TEST(ModelChecks, OptionsDecideWhatFindingsAreAndWhatIsWritten) {
	const std::string shockWithIndex = with("+ eps;", "+ eps[-1];");
	const std::string typo = with("definitions { ", "definitions { y[] = bta*c[]; ");
	const std::string out = tempPath("model_checks_options");
	auto written = [&] {
		const bool any = exists(out + "_FOC.m");
		for (const char* suffix : {"_FOC.m", "_JAC.m", "_INFO.m"}) std::remove((out + suffix).c_str());
		return any;
	};
	written();

	// Warnings: the files are written and the compile succeeds.
	Compiled c = compile(shockWithIndex, TARN_CHECK, out);
	EXPECT_EQ(c.status, 1);
	EXPECT_NE(c.warnings.find("m.tarn:6:45: warning: shock eps is used with a time index"), std::string::npos);
	EXPECT_EQ(c.errors, "");
	EXPECT_TRUE(written());

	// Strict: every finding is an error, nothing is written; a hint stays a
	// warning and fails nothing.
	c = compile(shockWithIndex, TARN_STRICT, out);
	EXPECT_EQ(c.status, 0);
	EXPECT_EQ(c.warnings, "");
	EXPECT_NE(c.errors.find("m.tarn:6:45: error: shock eps is used with a time index"), std::string::npos);
	EXPECT_NE(c.errors.find("m.tarn:7:12: error: shock eps is declared but used in no equation"), std::string::npos);
	EXPECT_NE(c.errors.find("m.tarn: error: the model has 7 equations but 8 unknowns"), std::string::npos);
	EXPECT_FALSE(written());
	c = compile(typo, TARN_STRICT, out);
	EXPECT_EQ(c.status, 1);
	EXPECT_EQ(c.warnings,
	          "m.tarn:6:23: warning: parameter bta differs from the parameter beta by one character: a typo?\n");
	EXPECT_TRUE(written());

	// Checks only: nothing is written, also for a correct model.
	c = compile(correct, TARN_CHECK_ONLY | TARN_STRICT, out);
	EXPECT_EQ(c.status, 1);
	EXPECT_EQ(c.warnings + c.errors, "");
	EXPECT_FALSE(written());

	// Without the options (and through parseFile) nothing is checked.
	c = compile(shockWithIndex, 0, out);
	EXPECT_EQ(c.status, 1);
	EXPECT_EQ(c.warnings, "");
	EXPECT_TRUE(written());
}

// A later stage that fails does not hide what the parse already shows: the
// unknown function is reported once, at its place, besides the stage's own
// unpositioned errors.
TEST(ModelChecks, SourceFindingsAlsoWhenAStageFails) {
	const Compiled c = compile(with("log(c[])", "lg(c[])"), TARN_STRICT);
	EXPECT_EQ(c.status, 0);
	EXPECT_NE(c.errors.find("undefined function lg\n"), std::string::npos);
	EXPECT_NE(c.errors.find("m.tarn:4:21: error: unknown function lg: it is not one of the predefined functions\n"),
	          std::string::npos);
}

// The shipped examples and the test models are correct models.
TEST(ModelChecks, ShippedModelsPassStrictly) {
	int models = 0;
	for (const char* dir : {"/examples", "/tests/models"})
		for (const auto& entry : std::filesystem::directory_iterator(std::string(TARN_SOURCE_DIR) + dir)) {
			if (entry.path().extension() != ".tarn") continue;
			++models;
			EXPECT_EQ(tarn_compile(entry.path().c_str(), nullptr, TARN_CHECK_ONLY | TARN_STRICT), 1) << entry.path();
			EXPECT_EQ(std::string(getWarning()) + getError(), "") << entry.path();
		}
	EXPECT_GE(models, 4);
}

// The driver always checks; --strict fails on a finding, --check writes nothing.
TEST(ModelChecks, Driver) {
	const std::string model = tempPath("driver_checks.tarn");
	std::ofstream(model) << with("+ eps;", "+ eps[-1];");
	const std::string out = tempPath("driver_checks");
	auto run = [&](const std::string& args) {
		const std::string command = std::string(TARN_CLI) + " " + args + " > /dev/null 2> " + out + ".err";
		const int status = std::system(command.c_str());
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	};
	EXPECT_EQ(run(model + " " + out), 0);
	EXPECT_TRUE(exists(out + "_FOC.m"));
	std::remove((out + "_FOC.m").c_str());
	EXPECT_EQ(run("--strict " + model + " " + out), 1);
	EXPECT_FALSE(exists(out + "_FOC.m"));
	EXPECT_EQ(run("--check " + model), 0);
	EXPECT_EQ(run("--check --strict " + model), 1);
	std::ifstream err(out + ".err");
	std::string first;
	std::getline(err, first);
	EXPECT_EQ(first.substr(first.find(".tarn:")), ".tarn:6:45: error: shock eps is used with a time index: a shock is "
	                                               "written bare (eps); for its past values define a variable, e.g. "
	                                               "e[] = eps, and use e[-1]");
}

}  // namespace
