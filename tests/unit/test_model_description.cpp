// The model description: what every row, variable and shock of small models
// is, and the _MODEL file as Octave loads it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "TARN.h"
#include "tarn.h"

namespace {

using Names = std::vector<std::string>;

// Each entry gets its own newline, the last one too, so entry n of the vector is line n of the
// model text. The line numbers the tests expect rest on this.
std::string lines(const Names& text) {
	std::string joined;
	for (const std::string& line : text) joined += line + "\n";
	return joined;
}

// Runs the stages of the pipeline up to the Jacobian pass and describes the
// model.
ModelDescription describe(TARN& model, const std::string& text) {
	// EXPECT rather than ASSERT throughout: ASSERT returns without a value and so cannot stand in
	// a function that returns one. A failed stage is therefore recorded, the later stages still
	// run, and the caller gets whatever d holds.
	ModelDescription d;
	int parsed = model.parse(text.c_str(), "m.tarn");
	EXPECT_GE(parsed, 0) << model.getError();
	// The handle of the parsed model goes into the Lagrangian and its handle into the conditions;
	// only the last one is checked, with the model's error text shown on failure.
	int conditions = model.createFOC(model.createLagr(parsed));
	EXPECT_GE(conditions, 0) << model.getError();
	// Called for its effect on the model, which the description reads afterwards; the result is
	// not used.
	model.jacobian(conditions);
	// Takes both handles: the parsed model and the conditions derived from it.
	EXPECT_TRUE(model.describeModel(parsed, conditions, d));
	EXPECT_EQ(model.getError(), "");
	return d;
}

// One row as "label | kind | control | multiplier | scale | line".
Names rows(const ModelDescription& d) {
	// An empty field still keeps its bars, so a definition without control, multiplier and scale
	// reads "mk: definition w | definition |  |  |  | 21".
	Names out;
	for (const DescribedEquation& e : d.equations)
		out.push_back(e.label + " | " + kindName(e.kind) + " | " + e.control + " | " + e.multiplier + " | " + e.scale +
		              " | " + std::to_string(e.line));
	return out;
}

// The result refers into d, so d must outlive it; the tests hold the description in a local
// variable for this reason.
const DescribedVariable& variable(const ModelDescription& d, const std::string& name) {
	int at = d.findVariable(name);
	EXPECT_GE(at, 0) << name;
	// Static, so that the reference returned for an unknown name stays valid after the call. The
	// test then fails on the name and on the empty entry instead of indexing with a negative
	// number.
	static const DescribedVariable none;
	return at < 0 ? none : d.variables[static_cast<size_t>(at)];
}

// Gives "role class/postfix" and then the time indices, each after a space: "control hh/b -1 0". A
// variable with neither class nor postfix leaves the bare slash, as in "other / 0".
std::string declaration(const DescribedVariable& v) {
	std::string indices;
	for (const int_or_inf& i : v.indices) indices += " " + (i.isInt() ? std::to_string(i.getInt()) : "inf");
	return std::string(roleName(v.role)) + " " + v.className + "/" + v.postfix + indices;
}

// Two instances with local variables, a local and a shared shock, and a
// shared market class.
const Names householdText = {
    "class {hh}",                                                                   // 1
    "{",                                                                            // 2
    "  controls { c[],",                                                            // 3
    "             k[]; };",                                                         // 4
    "  Objective { U[] = log(c[]) + beta*E[](U[1]) : mu[]; U[]; };",                // 5
    "  constraints {",                                                              // 6
    "    c[] + k[] = w[]*e[] + r*k[-1] : lam[];",                                   // 7
    "  };",                                                                         // 8
    "  definitions {",                                                              // 9
    "    inc[] = w[] + r*k[-1];",                                                   // 10
    "    inc[] - w[] = r*k[-1];",                                                   // 11
    "    log(e[]) = rho*log(e[-1]) + s;",                                           // 12
    "    inc[] = w[];",                                                             // 13
    "  };",                                                                         // 14
    "  shocks { s ~ normal(0, sd); z ~ normal(m, 2*sd); };",                        // 15
    "  postfix { a, b; };",                                                         // 16
    "  locals { inc[], e[], sd, s; };",                                             // 17
    "};",                                                                           // 18
    "class {mk}",                                                                   // 19
    "{",                                                                            // 20
    "  definitions { w[] = 1 + z;",                                                 // 21
    "    q[] - w[]; };",                                                            // 22
    "};",                                                                           // 23
};

// Equations come class by class: constraints, objectives, definitions, then conditions, with
// instances a and b side by side for each. A definition is named after the variable on its left,
// also inside log(); "inc[] - w[]" names no single one and gets its position, 2, and the second
// definition of inc gets "(2)". A condition carries the line on which its control stands, so c has
// 3 and k has 4.
TEST(ModelDescription, RowsOfClassInstancesInTheWritersOrder) {
	TARN model;
	ModelDescription d = describe(model, lines(householdText));
	EXPECT_EQ(rows(d), (Names{
	                       "hh a: constraint lam_a | constraint |  | lam_a |  | 7",
	                       "hh b: constraint lam_b | constraint |  | lam_b |  | 7",
	                       "hh a: objective U_a | objective |  | mu_a |  | 5",
	                       "hh b: objective U_b | objective |  | mu_b |  | 5",
	                       "hh a: definition inc_a | definition |  |  |  | 10",
	                       "hh b: definition inc_b | definition |  |  |  | 10",
	                       "hh a: definition 2 | definition |  |  |  | 11",
	                       "hh b: definition 2 | definition |  |  |  | 11",
	                       "hh a: definition e_a | definition |  |  |  | 12",
	                       "hh b: definition e_b | definition |  |  |  | 12",
	                       "hh a: definition inc_a (2) | definition |  |  |  | 13",
	                       "hh b: definition inc_b (2) | definition |  |  |  | 13",
	                       "hh a: FOC c_a | foc | c_a |  | mu_a | 3",
	                       "hh b: FOC c_b | foc | c_b |  | mu_b | 3",
	                       "hh a: FOC k_a | foc | k_a |  | mu_a | 4",
	                       "hh b: FOC k_b | foc | k_b |  | mu_b | 4",
	                       "hh a: FOC U_a | foc | U_a |  | mu_a | 5",
	                       "hh b: FOC U_b | foc | U_b |  | mu_b | 5",
	                       "mk: definition w | definition |  |  |  | 21",
	                       // Without "=" the whole equation is the left-hand side.
	                       "mk: definition 2 | definition |  |  |  | 22",
	                   }));
	// The first two rows are the same constraint for instances a and b; the last belongs to mk,
	// which has no postfixes.
	EXPECT_EQ(d.equations[0].className, "hh");
	EXPECT_EQ(d.equations[1].postfix, "b");
	EXPECT_EQ(d.equations.back().postfix, "");

	// ASSERT, since the elements are indexed below.
	ASSERT_EQ(d.objectiveMultipliers.size(), 2u);
	EXPECT_EQ(d.objectiveMultipliers[0].name, "mu_a");
	EXPECT_EQ(d.objectiveMultipliers[0].objective, "U_a");
	EXPECT_EQ(d.objectiveMultipliers[0].postfix, "a");
	// Rows count from 0: twelve rows of constraints, objectives and definitions, then the
	// conditions of c and k for both instances (12 to 15), so "FOC U_a" is 16 and "FOC U_b" 17.
	EXPECT_EQ(d.objectiveMultipliers[0].row, 16);
	EXPECT_EQ(d.objectiveMultipliers[1].row, 17);
	// The lead U[1] puts the condition of U under E[-1]: not written by the user.
	EXPECT_FALSE(d.laggedExpectations);
}

TEST(ModelDescription, VariablesAndShocksFollowTheFilesLists) {
	TARN model;
	ModelDescription d = describe(model, lines(householdText));
	// sd is local and appears once per instance, the others once. The position in this sorted
	// list, counted from 1, is the number in data_params(...) below.
	EXPECT_EQ(d.params, (Names{"beta", "m", "r", "rho", "sd_a", "sd_b"}));
	EXPECT_EQ(declaration(variable(d, "c_a")), "control hh/a 0");
	EXPECT_EQ(declaration(variable(d, "k_b")), "control hh/b -1 0");
	EXPECT_EQ(declaration(variable(d, "U_a")), "objective hh/a 0 1");
	// The lag comes from the condition of U, whose lead U[1] sits in the objective; the lead comes
	// from the condition of k, since k[-1] stands in the next period's constraint. The latter also
	// gives lam its lead.
	EXPECT_EQ(declaration(variable(d, "mu_b")), "objective_multiplier hh/b -1 0 1");
	EXPECT_EQ(declaration(variable(d, "lam_a")), "multiplier hh/a 0 1");
	EXPECT_EQ(declaration(variable(d, "e_a")), "other hh/a -1 0");
	EXPECT_EQ(declaration(variable(d, "inc_b")), "other hh/b 0");
	// w is in no locals list, so it has no class or postfix, while e and inc are locals of hh and
	// have both.
	EXPECT_EQ(declaration(variable(d, "w")), "other / 0");
	// Distinct names in the order in which the sorted variable list first
	// names them: "k_a_0" < "k_a_l1" < "k_b_0", "U_a_0" < "U_a_f1" < "U_b_0".
	Names order;
	for (const DescribedVariable& v : d.variables) order.push_back(v.name);
	EXPECT_EQ(order, (Names{"U_a", "U_b", "c_a", "c_b", "e_a", "e_b", "inc_a", "inc_b", "k_a", "k_b", "lam_a", "lam_b",
	                        "mu_a", "mu_b", "q", "w"}));

	// The local s gives one shock per instance, the shared z a single one.
	ASSERT_EQ(d.shocks.size(), 3u);
	const DescribedShock& sa = d.shocks[0];
	EXPECT_EQ(sa.name + " " + sa.className + "/" + sa.postfix + " " + std::to_string(sa.line), "s_a hh/a 15");
	EXPECT_EQ(sa.distribution, "normal");
	// sd_a is the fifth parameter, hence data_params(5); for s_b it is sd_b, the sixth.
	EXPECT_EQ(sa.args, (Names{"0", "data_params(5)"}));
	EXPECT_EQ(d.shocks[1].name, "s_b");
	EXPECT_EQ(d.shocks[1].args, (Names{"0", "data_params(6)"}));
	// A shared shock of a class with postfixes reads local parameters as the
	// first instance's.
	const DescribedShock& z = d.shocks[2];
	EXPECT_EQ(z.name + " " + z.className + "/" + z.postfix, "z hh/");
	// m is the second parameter, and sd is read as sd_a, the fifth.
	EXPECT_EQ(z.args, (Names{"data_params(2)", "(2*data_params(5))"}));
}

// Class p names an objective variable but gives it neither an expression nor a multiplier, so it
// has no objective row and its conditions show an empty multiplier. Class q has no objective at
// all, and only its definition remains.
TEST(ModelDescription, ClassesWithoutObjectiveMultiplierOrObjective) {
	TARN model;
	ModelDescription d = describe(model, lines({
	                                             "class {p}",
	                                             "{",
	                                             "  controls { x[], unused[], y[]; };",
	                                             "  Objective { ; V[]; };",
	                                             "  constraints { V[] = x[]^2 + E[-1](x[1]) + y[] : lam[]; };",
	                                             "  shocks { u ~ uniform(x[], 1); };",
	                                             "};",
	                                             "class {q}",
	                                             "{",
	                                             "  controls { v[]; };",
	                                             "  constraints { v[] = 1 : nu[]; };",
	                                             "  definitions { v[] = 2; };",
	                                             "};",
	                                         }));
	// A control the Lagrangian does not contain has no condition; without an
	// objective variable the constraints and conditions drop out.
	EXPECT_EQ(rows(d), (Names{
	                       "p: constraint lam | constraint |  | lam |  | 5",
	                       "p: FOC x | foc | x |  |  | 3",
	                       "p: FOC y | foc | y |  |  | 3",
	                       "p: FOC V | foc | V |  |  | 4",
	                       "q: definition v | definition |  |  |  | 12",
	                   }));
	EXPECT_TRUE(d.objectiveMultipliers.empty());
	// Here the user writes E[-1](x[1]) in the constraint, which sets the flag that the lead U[1]
	// alone leaves unset in the first test.
	EXPECT_TRUE(d.laggedExpectations);
	ASSERT_EQ(d.shocks.size(), 1u);
	EXPECT_EQ(d.shocks[0].distribution, "uniform");
	// x[] is a variable, not a parameter or a constant, so that argument is described as NaN; the
	// constant 1 stays as it is.
	EXPECT_EQ(d.shocks[0].args, (Names{"NaN", "1"}));
}

// Nothing has been parsed, so the model has no handle to describe; the call returns false and
// leaves a message.
TEST(ModelDescription, ImproperHandlesAreReported) {
	TARN model;
	ModelDescription d;
	EXPECT_FALSE(model.describeModel(-1, 0, d));
	EXPECT_EQ(model.getError(), "improper handle\n");
}

// Writes the text to a file of a fresh directory whose name holds a quote,
// a space and a byte outside ASCII; the file's path.
std::string modelFile(const std::string& text) {
	// The process id keeps parallel test processes apart. Within one process the name is the same
	// each time, so every test using it removes the directory at its end.
	std::string dir = ::testing::TempDir() + "tarn_model it's \xc3\xa9 " + std::to_string(getpid());
	mkdir(dir.c_str(), 0755);
	std::string path = dir + "/m.tarn";
	// The temporary stream is closed at the end of this statement, so the text is on disk before
	// the path is returned.
	std::ofstream(path) << text;
	return path;
}

// True for a directory as well as a file; any failure of stat counts as absent.
bool exists(const std::string& path) {
	struct stat info;
	return stat(path.c_str(), &info) == 0;
}

// Inside single quotes the shell takes every character literally except the quote itself, which
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& s) {
	std::string out = "'";
	for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
	return out + "'";
}

TEST(ModelFile, OctaveLoadsWhatTheOptionWrites) {
	const std::string path = modelFile("class {d} { definitions { x[] = 1; }; };\n");
	// Keeps the trailing slash, so file names can be appended directly.
	const std::string dir = path.substr(0, path.rfind('/') + 1);
	std::string output = dir;  // an empty base name: the functions FOC, ..., MODEL

	// Files stay in the directory between the calls, so both calls that must not write MODEL.m
	// come before the one that does.
	ASSERT_EQ(parseFile(const_cast<char*>(path.c_str()), const_cast<char*>(output.c_str())), 1) << getError();
	EXPECT_TRUE(exists(dir + "INFO.m"));
	EXPECT_FALSE(exists(dir + "MODEL.m"));
	ASSERT_EQ(tarn_compile(path.c_str(), output.c_str(), 0), 1) << getError();
	EXPECT_FALSE(exists(dir + "MODEL.m"));
	ASSERT_EQ(tarn_compile(path.c_str(), output.c_str(), TARN_MODEL_FILE), 1) << getError();
	ASSERT_TRUE(exists(dir + "MODEL.m"));

	// Empty lists keep their fields; the source path comes back byte for byte.
	std::ofstream(dir + "check.m") << R"(M = MODEL();
ok = M.format == 1 && isempty(M.name) && strcmp(M.source, fileread('source.txt'));
ok = ok && iscell(M.params) && isequal(size(M.params), [0 1]);
ok = ok && isequal(size(M.shocks), [0 0]) && isfield(M.shocks, 'args');
ok = ok && isequal(size(M.objective_multipliers), [0 0]) && isfield(M.objective_multipliers, 'row');
e = M.equations;
ok = ok && isequal(size(e), [1 1]) && strcmp(e.label, 'd: definition x') && e.line == 1;
ok = ok && strcmp(M.variables.role, 'other') && isequal(M.variables.indices, 0);
ok = ok && ~M.lagged_expectations;
if ~ok
  exit(1);
end
)";
	// No newline after the path: fileread returns the whole file, and strcmp must match M.source
	// exactly.
	std::ofstream(dir + "source.txt", std::ios::binary) << path;
	// Changing into the directory lets Octave find MODEL.m as a function and source.txt by its
	// relative name. The exit status is 0 only if cd succeeds and check.m ends without an error or
	// its exit(1).
	std::string command = "cd " + shellQuoted(dir) +
	                      " && octave-cli --no-gui --norc --no-history --no-window-system --quiet check.m";
	EXPECT_EQ(std::system(command.c_str()), 0);
	std::system(("rm -rf " + shellQuoted(dir)).c_str());
}

// When one file of the set cannot be created, the compile fails as a whole and the other files
// must not be left behind.
TEST(ModelFile, BelongsToTheSetOfFilesOfACompile) {
	const std::string path = modelFile("class {d} { definitions { x[] = 1; }; };\n");
	const std::string dir = path.substr(0, path.rfind('/') + 1);
	// A directory in the file's place stops even root, whom permissions would not.
	mkdir((dir + "m_MODEL.m").c_str(), 0755);  // where no file can be made
	EXPECT_EQ(tarn_compile(path.c_str(), (dir + "m").c_str(), TARN_MODEL_FILE), 0);
	EXPECT_EQ(std::string(getError()), "file " + dir + "m_MODEL.m could not be created\n");
	EXPECT_FALSE(exists(dir + "m_FOC.m"));
	EXPECT_FALSE(exists(dir + "m_INFO.m"));
	std::system(("rm -rf " + shellQuoted(dir)).c_str());
}

}  // namespace
