// The model checks: one case per mistake, with the findings it must give
// (text and position) and no other, warnings first, then errors; the
// shipped models give none.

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

#include "TestFiles.h"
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
// of its own, since tests may run at the same time, and an output named
// after it unless it gives one (a compile that writes needs one).
Compiled compile(const std::string& model, unsigned options, const std::string& output = "") {
	const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
	const std::string path = tempPath(test + ".tarn");
	std::ofstream(path) << model;
	const std::string out = output.empty() && !(options & TARN_CHECK_ONLY) ? tempPath(test) : output;
	Compiled c{tarn_compile(path.c_str(), out.empty() ? nullptr : out.c_str(), options), getWarning(), getError()};
	for (std::string* text : {&c.warnings, &c.errors})
		for (size_t at; (at = text->find(path)) != std::string::npos;) text->replace(at, path.size(), "m.tarn");
	return c;
}

struct CheckCase {
	const char* what;
	std::string model;
	std::string findings;
};

// A household whose two instances discount with a local beta, and a class
// that reads the shared y.
const std::string postfixed =
    "class {c}\n"
    "{\n"
    "  controls { x[]; };\n"
    "  Objective { V[] = log(x[]) - x[]^2/2 + y[] + beta*beta*E[](V[1]) : mu[]; V[]; };\n"
    "  postfix { H, F; };\n"
    "  locals { beta; };\n"
    "};\n"
    "class {g} { definitions { y[] = bta; }; };\n";

// The firm discounts its profits by the household's marginal utility lam.
const std::string firm =
    "class {firm}\n"
    "{\n"
    "  controls { x[]; };\n"
    "  Objective { V[] = z[]*x[]^alpha - x[] + beta*E[](lam[1]/lam[]*V[1]) : mu[]; V[]; };\n"
    "};\n";

std::string households() { return readFile(std::string(TARN_SOURCE_DIR) + "/examples/households.tarn"); }

TEST(ModelChecks, EachMistakeGivesItsFindingsAndNoOther) {
	const std::vector<CheckCase> cases = {
	    {"a correct model", correct, ""},
	    {"a shock with a time index", with("+ eps;", "+ eps[-1];"),
	     "m.tarn:6:45: warning: shock eps is used with a time index: a shock is written bare (eps); for its past "
	     "values define a variable, e.g. e[] = eps, and use e[-1]\n"
	     "m.tarn:7:12: warning: shock eps is declared but used in no equation\n"
	     "m.tarn: warning: the model has 7 equations but 8 unknowns (no equation is left to determine eps)\n"},
	    {"a variable written without []",
	     with("z[]*k[-1]^alpha*n[]^(1-alpha)", "w*n[]") + "class {firm} { definitions { w[] = z[]; }; };\n",
	     "m.tarn:5:29: warning: w is a variable elsewhere (w[]) but stands here without a time index, which makes it a "
	     "parameter\n"},

	    // Equations against unknowns: the matching names what no equation is
	    // left for, or what is left over.
	    {"a forgotten control", with("controls { c[], n[], k[]; };", "controls { c[], k[]; };"),
	     "m.tarn: warning: the model has 6 equations but 7 unknowns (no equation is left to determine n)\n"},
	    {"a variable only at the steady state", with("(1-delta)*k[-1]", "(1-delta)*k[-1] + kbar[inf]"),
	     "m.tarn: warning: the model has 7 equations but 8 unknowns (no equation is left to determine kbar; only at "
	     "the steady-state index: kbar)\n"},
	    {"a variable defined twice", with("definitions { ", "definitions { y[] = c[]; y[] = n[]; "),
	     "m.tarn: warning: the model has 9 equations but 8 unknowns (equations left over: h: definition y (2))\n"},
	    // Nothing tells the wage from the rental rate once the firm has no
	    // condition for its hours.
	    {"a firm without its labour condition", edit(households(), "controls { K[], N[]; };", "controls { K[]; };"),
	     "m.tarn: warning: the model has 20 equations but 21 unknowns (no equation is left to determine one of r, "
	     "w)\n"},

	    // Multipliers.
	    {"a multiplier named like a variable", with(": lam[]", ": z[]"),
	     "m.tarn:5:79: warning: multiplier z of class h is also a variable of the model (line 5): give the multiplier "
	     "a name of its own\n"
	     "m.tarn: warning: the model has 7 equations but 6 unknowns (equations left over: h: constraint z)\n"},
	    {"a multiplier of another class as discount factor", correct + firm, ""},
	    {"multipliers among the locals", with("shocks {", "locals { U[], lam_U[], lam[]; }; shocks {"), ""},
	    // The local names of a class with postfixes are names of their own.
	    {"a local multiplier named like a shared variable",
	     with("shocks {", "postfix { a, b; }; locals { z[]; }; shocks {") + "class {g} { definitions { lam[] = 1; }; };\n",
	     ""},

	    // Likely typos: a name that stands only once beside a name of the
	    // compiled model, of the same kind, that stands several times.
	    {"a misspelt variable", with("z[]*k[-1]", "z[]*K[-1]"),
	     "m.tarn:5:33: warning: variable K stands only here and differs from the variable k only in case: a typo?\n"
	     "m.tarn: warning: the model has 7 equations but 8 unknowns (no equation is left to determine K)\n"},
	    {"a misspelt parameter", with("definitions { ", "definitions { y[] = alpa*c[]; "),
	     "m.tarn:6:23: warning: parameter alpa stands only here and differs from the parameter alpha by one "
	     "character: a typo?\n"},
	    {"a misspelt shock", with("+ eps;", "+ eps + eeps*eps;"),
	     "m.tarn:6:51: warning: parameter eeps stands only here and differs from the shock eps by one character: a "
	     "typo?\n"},
	    {"a name beside one that stands once too", with("definitions { ", "definitions { y[] = bta*c[]; "), ""},
	    {"a parameter named like a variable but for case", with("theta*log", "Z*log"), ""},
	    // Names one replaced character apart, or extending another by a final
	    // character, are common on purpose; Dynare's New Keynesian example has
	    // all of these.
	    {"names of one family",
	     with("+ eps;", "+ eps; w[] = rho_a*rho_b + zeta*c[] + gammma*gammma*gammma1*gammma1*gammmay + "
	                    "chi*chi*chiw*chiw + Phi*phi[] + sigma_m*sigma_mu; phi[] = phi0*phi[-1];"),
	     ""},
	    {"a name the compiled model has only with postfixes", postfixed, ""},
	    // A name the parameters block gives is written on purpose, also
	    // beside a near name (rho and rhoR, beta and eta), and counts as one
	    // more place for the name it gives.
	    {"names the parameters block gives",
	     "parameters { rho = 0.95; beta = 0.99; };\n" + with("+ eps;", "+ rhoR*rhoR*eps + eta*eta*eps;"), ""},
	    {"a misspelt parameter beside one the block gives",
	     "parameters { theta = 1.8; };\n" + with("definitions { ", "definitions { y[] = thta*c[]; "),
	     "m.tarn:7:23: warning: parameter thta stands only here and differs from the parameter theta by one "
	     "character: a typo?\n"},
	    {"a misspelt local name",
	     edit(edit(edit(postfixed, "+ y[] +", "+ y[]*bta +"), "locals { beta; }", "locals { beta, bta; }"),
	          "y[] = bta", "y[] = 1"),
	     "m.tarn:4:46: warning: parameter bta stands only here and differs from the parameter beta by one "
	     "character: a typo?\n"},

	    // Controls, constraints and definitions.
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

	    // Functions the stages cannot compile end the compile at once.
	    {"an unknown function", with("log(c[])", "lg(c[])"),
	     "m.tarn:4:21: error: unknown function lg: it is not one of the predefined functions\n"},
	    {"a lag written as a call", with("z[]*k[-1]", "z[]*k(-1)"),
	     "m.tarn:5:33: error: k is a variable: write k[-1] for its value one period behind\n"},
	    {"a lead written as a call", with("beta*E[](U[1])", "beta*E[](U(+1))"),
	     "m.tarn:4:60: error: U is a variable: write U[1] for its value one period ahead\n"},
	    {"the current period written as a call", with("z[]*k[-1]", "z[]*k[-1]*n(0)"),
	     "m.tarn:5:39: error: n is a variable: write n[] for its current value\n"},
	    {"a call of an unknown name with a whole number", with("+ eps;", "+ eps + v(-02);"),
	     "m.tarn:6:51: error: unknown function v: if v is a variable, write v[-2] for its value 2 periods behind\n"},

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
	for (const CheckCase& c : cases) {
		const Compiled compiled = compile(c.model, TARN_CHECK_ONLY);
		EXPECT_EQ(compiled.warnings + compiled.errors, c.findings) << c.what;
	}
}

// What the options make of the findings.
TEST(ModelChecks, OptionsDecideWhatFindingsAreAndWhatIsWritten) {
	const std::string shockWithIndex = with("+ eps;", "+ eps[-1];");
	const std::string typo = with("definitions { ", "definitions { y[] = alpa*c[]; ");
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
	          "m.tarn:6:23: warning: parameter alpa stands only here and differs from the parameter alpha by one "
	          "character: a typo?\n");
	EXPECT_TRUE(written());

	// A multiplier of another class is no finding under strict checks
	// either.
	c = compile(correct + firm, TARN_STRICT | TARN_CHECK_ONLY);
	EXPECT_EQ(c.status, 1);
	EXPECT_EQ(c.warnings + c.errors, "");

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

// A later stage that fails does not hide what the parse already shows.
TEST(ModelChecks, SourceFindingsAlsoWhenAStageFails) {
	const Compiled c =
	    compile(edit(with("+ eps;", "+ eps[-1];"), "(1-delta)*k[-1]", "(1-delta)*k[-1] + k[2147483647]"), TARN_CHECK);
	EXPECT_EQ(c.status, 0);
	EXPECT_NE(c.errors.find("time index 2147483647 moved by 1 is out of range"), std::string::npos) << c.errors;
	EXPECT_NE(c.warnings.find("m.tarn:6:45: warning: shock eps is used with a time index"), std::string::npos);
}

// What the stages cannot compile is one positioned error through
// tarn_compile; parseFile keeps the stages' own lines.
TEST(ModelChecks, UnknownFunctionsEndTheCompileBeforeTheStages) {
	const std::string model = with("z[]*k[-1]", "z[]*k(-1)");
	const Compiled checked = compile(model, TARN_CHECK);
	EXPECT_EQ(checked.status, 0);
	EXPECT_EQ(checked.errors, "m.tarn:5:33: error: k is a variable: write k[-1] for its value one period behind\n");
	EXPECT_EQ(checked.warnings, "");

	const std::string path = tempPath("unknown_function_parse_file.tarn");
	std::ofstream(path) << model;
	EXPECT_EQ(parseFile(const_cast<char*>(path.c_str()), nullptr), 0);
	const std::string errors = getError();
	EXPECT_EQ(errors.find(":5:33"), std::string::npos) << errors;
	EXPECT_NE(errors.find("undefined function k\n"), std::string::npos) << errors;
	EXPECT_EQ(std::string(getWarning()), "");
}

// Beside a syntax error that a habit of other modelling languages causes,
// tarn_compile says what to write; parseFile reports the syntax errors only.
TEST(ModelChecks, SyntaxErrorsOfOtherLanguagesHabitsAreExplained) {
	struct HabitCase {
		const char* what;
		std::string model;
		std::string syntaxErrors;  // what parseFile reports
		std::string explained;     // what tarn_compile reports
	};
	const std::vector<HabitCase> cases = {
	    {"a keyword in lower case", with("Objective", "objective"), "m.tarn:4:3: expecting '}', found 'objective'\n",
	     "m.tarn:4:3: expecting '}', found 'objective'\n"
	     "m.tarn:4:3: objective is not a keyword: write Objective (keywords are case-sensitive)\n"},
	    {"a keyword in upper case", with("class {h}", "Class {h}"), "m.tarn:1:1: expecting EOF, found 'Class'\n",
	     "m.tarn:1:1: expecting EOF, found 'Class'\n"
	     "m.tarn:1:1: Class is not a keyword: write class (keywords are case-sensitive)\n"},
	    {"a constraint without multiplier", with(" : lam[];", ";"),
	     "m.tarn:5:76: expecting ':', found ';'\nm.tarn:6:3: expecting EOF, found 'definitions'\n",
	     "m.tarn:5:76: expecting ':', found ';'\n"
	     "m.tarn:5:76: every constraint needs ': multiplier[]' before its ';', as in c[] + k[] = y[] : lam[];\n"
	     "m.tarn:6:3: expecting EOF, found 'definitions'\n"},
	    {"an objective without multiplier", with(" : lam_U[];", ";"),
	     "m.tarn:4:65: expecting ':', found ';'\nm.tarn:5:3: expecting EOF, found 'constraints'\n",
	     "m.tarn:4:65: expecting ':', found ';'\n"
	     "m.tarn:4:65: the objective's equation needs ': multiplier[]' before its ';', as in Objective { V[] = u[] + "
	     "beta*E[](V[1]) : mu[]; V[]; };\n"
	     "m.tarn:5:3: expecting EOF, found 'constraints'\n"},
	    // The cascade after it expects a multiplier too, but not for want
	    // of one.
	    {"another syntax error", with("beta*E[]", "beta*E"),
	     "m.tarn:4:57: unexpected token: (\nm.tarn:4:61: expecting ':', found ']'\n"
	     "m.tarn:5:3: expecting EOF, found 'constraints'\n",
	     "m.tarn:4:57: unexpected token: (\nm.tarn:4:61: expecting ':', found ']'\n"
	     "m.tarn:5:3: expecting EOF, found 'constraints'\n"},
	};
	for (const HabitCase& c : cases) {
		const Compiled checked = compile(c.model, TARN_CHECK);
		EXPECT_EQ(checked.status, 0) << c.what;
		EXPECT_EQ(checked.errors, c.explained) << c.what;
		const std::string path = tempPath("habit.tarn");
		std::ofstream(path) << c.model;
		EXPECT_EQ(parseFile(const_cast<char*>(path.c_str()), nullptr), 0) << c.what;
		std::string errors = getError();
		for (size_t at; (at = errors.find(path)) != std::string::npos;) errors.replace(at, path.size(), "m.tarn");
		EXPECT_EQ(errors, c.syntaxErrors) << c.what;
	}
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
