// The parameters and initial blocks through the driver and the exported
// calls: every error of a block is positioned and leaves nothing written;
// the three files of a model with the blocks are those of the model without
// them; parseFile keeps rejecting the blocks; a comment may hold any
// character for tarn_compile, and parseFile's error says which it may hold.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "TARN.h"
#include "TestFiles.h"
#include "describeParameters.h"
#include "extensionBlocks.h"
#include "tarn.h"

namespace {

// A household with two correlated shocks: variables c, n, U, lam_U, lam, z;
// parameters theta, beta, rho, sigma, sigma_g.
const char* const household =
    "class {h}\n"
    "{\n"
    "  controls { c[], n[]; };\n"
    "  Objective { U[] = log(c[]) + theta*log(1-n[]) + beta*E[](U[1]) : lam_U[]; U[]; };\n"
    "  constraints { c[] = z[]*n[] : lam[]; };\n"
    "  definitions { log(z[]) = rho*log(z[-1]) + eps + g_eps; };\n"
    "  shocks { eps ~ normal(0, sigma); g_eps ~ normal(0, sigma_g); };\n"
    "};\n";

// The outcome of one run of the command-line program: its exit status and the whole text it wrote
// to standard error.
struct DriverRun {
	int status;
	std::string err;
};

// Runs the program through the shell from inside `dir`, so diagnostics name the model by its bare
// file name and relative outputs land in `dir`. `dir` must end with a slash, because file names
// are appended to it directly. `arguments` is not quoted, so the shell splits it into separate
// words.
DriverRun driver(const std::string& dir, const std::string& arguments) {
	const std::string command = "cd '" + dir + "' && " + TARN_CLI + " " + arguments + " 2>stderr.txt";
	// The && keeps the program from running in the wrong folder: if cd fails, the shell's own
	// nonzero status comes back instead.
	const int status = std::system(command.c_str());
	// std::system returns a wait status, so the exit code has to be extracted from it before it
	// can be compared with 0 or 1.
	DriverRun r{WEXITSTATUS(status), readFile(dir + "stderr.txt")};
	// The capture file lies in the folder under test. It has to go before the caller lists that
	// folder, or it would count as something the program left behind.
	std::remove((dir + "stderr.txt").c_str());
	return r;
}

// Puts each faulty block in front of the valid household and runs the result in three modes. Each
// mode must exit with 1, print exactly the one expected message and leave the model as the only
// file.
TEST(ParameterBlocks, ErrorsArePositionedAndWriteNothing) {
	const struct {
		const char* blocks;  // before the household's class
		// The complete standard error text without its final line feed, which the comparison adds.
		const char* error;
	} cases[] = {
	    {"parameters {\n  beta = 0.99;\n  beta = 0.98;\n};\n", "m.tarn:3:3: parameter beta is given twice (first at line 2)"},
	    {"parameters {\n  theta = a;\n  a = b + 1;\n  b = 2*a;\n};\n",
	     "m.tarn:3:3: derived parameters depend on each other in a cycle: a -> b -> a"},
	    {"parameters {\n  n = 0.3;\n};\n", "m.tarn:2:3: n is a variable of the model, not a parameter"},
	    {"parameters {\n  eps = 1;\n};\n", "m.tarn:2:3: eps is a shock of the model, not a parameter"},
	    {"parameters {\n  theta = 2*n;\n};\n",
	     "m.tarn:2:13: n is a variable of the model: the value of parameter theta cannot hold it"},
	    {"parameters {\n  theta = 2*n[];\n};\n",
	     "m.tarn:2:13: the value of parameter theta holds the variable n: only a calibration target holds "
	     "variables, at [inf]"},
	    {"parameters {\n  theta : n[] = 1/3;\n};\n",
	     "m.tarn:2:11: the target of calibrated parameter theta holds n at a time index other than [inf]: a "
	     "target holds steady-state values, n[inf]"},
	    {"parameters {\n  theta : n[-1] = 1/3;\n};\n",
	     "m.tarn:2:11: the target of calibrated parameter theta holds n at a time index other than [inf]: a "
	     "target holds steady-state values, n[inf]"},
	    {"parameters {\n  theta : n = 1/3;\n};\n",
	     "m.tarn:2:11: n is a variable of the model: write n[inf] for its steady-state value"},
	    {"parameters {\n  theta : x[inf] = 1/3;\n};\n", "m.tarn:2:11: x is no variable of the model"},
	    {"parameters {\n  psi : n[inf] = 1/3;\n};\n",
	     "m.tarn:2:3: calibrated parameter psi is not used by the model, so its target cannot determine it"},
	    {"parameters {\n  theta = beta : n[inf] = 1/3;\n};\n",
	     "m.tarn:2:3: the starting value of calibrated parameter theta must be a number, not an expression of beta"},
	    {"parameters {\n  corr(eps, e2) = 0.3;\n};\n", "m.tarn:2:13: corr: e2 is not a shock of the model"},
	    {"parameters {\n  corr(eps, eps) = 0.3;\n};\n",
	     "m.tarn:2:13: corr(eps, eps): a shock has no correlation with itself"},
	    {"parameters {\n  corr(eps, g_eps) = 0.3;\n  corr(g_eps, eps) = 0.2;\n};\n",
	     "m.tarn:3:3: the correlation of g_eps and eps is given twice (first at line 2)"},
	    {"parameters {\n  corr(eps, g_eps) = 1.5;\n};\n",
	     "m.tarn:2:22: the correlation of eps and g_eps is outside [-1, 1]"},
	    {"parameters {\n  corr(eps, g_eps) = -1 - 1e-9;\n};\n",
	     "m.tarn:2:22: the correlation of eps and g_eps is outside [-1, 1]"},
	    {"parameters {\n  corr(eps, g_eps) = rho;\n};\n", "m.tarn:2:22: the correlation of eps and g_eps must be a number"},
	    {"parameters { beta = 0.99; };\nparameters { rho = 0.9; };\n",
	     "m.tarn:2:1: a second parameters block: the model has one at line 1, and a model may have only one"},
	    {"initial { n = 0.3; };\ninitial { c = 1; };\n",
	     "m.tarn:2:1: a second initial block: the model has one at line 1, and a model may have only one"},
	    {"initial {\n  k = 10;\n};\n", "m.tarn:2:3: k in the initial block is no variable of the model"},
	    {"initial {\n  n = 0.3;\n  n = 0.2;\n};\n", "m.tarn:3:3: n is given twice in the initial block (first at line 2)"},
	    {"initial {\n  n = beta;\n};\n", "m.tarn:2:7: the starting value of n must be a number"},
	    {"parameters {\n  theta = foo(2);\n};\n", "m.tarn:2:11: unknown function foo"},
	    // Syntax errors are the parser's, positioned in the block.
	    {"parameters {\n  beta 0.99;\n};\n", "m.tarn:2:8: expecting '=' or ':', found '0.99'"},
	    {"parameters {\n  beta = 0.99\n};\n", "m.tarn:3:1: expecting ';', found '}'"},
	    {"parameters { beta = 0.99; }\n", "m.tarn:2:1: expecting ';', found 'class'"},
	    // A class after a block keeps its positions.
	    {"parameters {\n  beta = 0.99;\n};\nclass {x} { controls { a[] }; };\n",
	     "m.tarn:4:28: expecting ';', found '}'"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.blocks);
		// A fresh folder for each case, so files left by one failing case cannot make the next one
		// fail too.
		ScratchDir scratch("parameter-errors");
		// The unnamed stream is destroyed at the end of the statement, which flushes and closes
		// the file before the program reads it.
		std::ofstream(scratch.dir + "m.tarn") << c.blocks << household;
		// Plain compile, Dynare export and check only: the same diagnostic is required from each,
		// so a block error must be found before the modes go separate ways.
		for (const char* arguments : {"m.tarn out", "--dynare m.tarn out", "--check m.tarn"}) {
			const DriverRun r = driver(scratch.dir, arguments);
			EXPECT_EQ(r.status, 1) << arguments;
			// Compares the whole text rather than searching in it, so a follow-up message or an
			// extra warning fails the case as well.
			EXPECT_EQ(r.err, std::string(c.error) + "\n") << arguments;
			EXPECT_EQ(entries(scratch.dir), std::set<std::string>{"m.tarn"}) << arguments;
		}
	}
}

// The stages up to the checked blocks, as tarn_compile runs them.
bool describe(TARN& model, const std::string& text, ModelDescription& out) {
	// Must outlive both uses below: the parse fills it and the describer reads it after the
	// conditions have been derived.
	ExtensionBlocks blocks;
	const int h = parseExtendedModel(model, text, "m.tarn", blocks);
	// A tree can come back although errors were reported, so both are checked. Going on with a
	// negative handle would hand the later stages a tree that does not exist.
	if (h < 0 || model.isError()) return false;
	const int lagrangian = model.createLagr(h);
	const int conditions = model.createFOC(lagrangian);
	model.jacobian(conditions);
	// The order matters: describeModel fills `out` first, and the describer then works on that
	// same object. The && skips the second step when the first fails.
	return model.describeModel(h, conditions, out) && ParameterDescriber(model, blocks, out).describe();
}

// Describes one block that holds each kind of parameter, a correlation and starting values, then
// checks the kinds, the order, the texts and the line numbers recorded for them.
TEST(ParameterBlocks, TheDescriptionSaysWhatEachParameterIs) {
	TARN model;
	ModelDescription m;
	ASSERT_TRUE(describe(model,
	                     "parameters {\n"
	                     "  theta = a*J;\n"   // derived before what it reads
	                     "  a = 1/J;\n"
	                     "  J = 2;\n"
	                     "  beta = 0.98 : n[inf] = target;\n"
	                     "  target = 1/3;\n"
	                     "  unused = 1;\n"
	                     "  corr(g_eps, eps) = -0.5;\n"
	                     "};\n"
	                     "initial { n = 0.3; lam_U_ratio = 0.99; };\n" +
	                         std::string(household),
	                     m))
	    << model.getError();
	// Only `unused` is warned about. The model does not read a, J or target either, but theta
	// reads a and J, and the calibration target of beta reads target, so they serve a purpose.
	EXPECT_EQ(model.getWarning(), "m.tarn:7:3: warning: parameter unused of the parameters block is used nowhere in the model\n");
	// One row of the expected parameter table, compared field by field with the description.
	struct Expected {
		const char* name;
		ParameterKind kind;
		// The value as text. It is "NaN" where the block gives no number, which here covers both
		// the inputs and the derived parameters. A quotient of numbers is kept in parentheses, as
		// in "(1/3)".
		const char* value;
		// Whether the model itself reads the parameter. Being read by another parameter does not
		// count: a is false although theta = a*J needs it.
		bool used;
		// The line of the definition in the model text, or 0 for a parameter the block does not
		// give.
		int line;
		// The right-hand side as written, including the target of a calibrated parameter, and
		// empty for an input. It can differ from the value: target has "1/3" here and "(1/3)"
		// there.
		const char* definition;
	};
	const Expected expected[] = {
	    {"beta", ParameterKind::Calibrated, "0.98", true, 5, "0.98 : n[inf] = target"},
	    {"rho", ParameterKind::Input, "NaN", true, 0, ""},
	    {"sigma", ParameterKind::Input, "NaN", true, 0, ""},
	    {"sigma_g", ParameterKind::Input, "NaN", true, 0, ""},
	    {"theta", ParameterKind::Derived, "NaN", true, 2, "a*J"},
	    {"a", ParameterKind::Derived, "NaN", false, 3, "1/J"},
	    {"J", ParameterKind::Value, "2", false, 4, "2"},
	    {"target", ParameterKind::Value, "(1/3)", false, 6, "1/3"},
	    {"unused", ParameterKind::Value, "1", false, 7, "1"},
	};
	// Stops the test on a different count, since the loop below indexes `expected` by the position
	// in the description.
	ASSERT_EQ(m.parameters.size(), sizeof expected / sizeof expected[0]);
	for (size_t i = 0; i < m.parameters.size(); ++i) {
		const DescribedParameter& p = m.parameters[i];
		SCOPED_TRACE(expected[i].name);
		EXPECT_EQ(p.name, expected[i].name);
		EXPECT_EQ(p.kind, expected[i].kind);
		EXPECT_EQ(p.value, expected[i].value);
		EXPECT_EQ(p.used, expected[i].used);
		EXPECT_EQ(p.line, expected[i].line);
		EXPECT_EQ(p.definition, expected[i].definition);
	}
	// a before theta, whatever the order of definition.
	ASSERT_EQ(m.derivedOrder.size(), 2u);
	// derivedOrder holds indexes into the parameter list, not names. theta = a*J can only be
	// evaluated once a = 1/J is known, so a comes first although its line is later.
	EXPECT_EQ(m.parameters[m.derivedOrder[0]].name, "a");
	EXPECT_EQ(m.parameters[m.derivedOrder[1]].name, "theta");
	ASSERT_EQ(m.calibration.size(), 1u);
	EXPECT_EQ(m.calibration[0].parameter, "beta");
	// The target is kept as written, with the name of the parameter on its right side rather than
	// its value 1/3.
	EXPECT_EQ(m.calibration[0].target, "n[inf] = target");
	ASSERT_EQ(m.correlations.size(), 1u);
	// The pair keeps the order of corr(g_eps, eps) in the block, although the model declares eps
	// first.
	EXPECT_EQ(m.correlations[0].first, "g_eps");
	// An exact comparison works here because -0.5 has an exact binary representation.
	EXPECT_EQ(m.correlations[0].value, -0.5);
	ASSERT_EQ(m.initial.size(), 2u);
	// The household text never spells out lam_U_ratio, yet it is accepted as a name in the initial
	// block and keeps its place after n.
	EXPECT_EQ(m.initial[1].name, "lam_U_ratio");
	EXPECT_EQ(m.initial[1].value, "0.99");
}

// The class has the postfix a and declares delta as local, so the model's parameter is delta_a.
// The delta of the block therefore matches nothing, which is reported as a warning that also names
// the likely cause.
TEST(ParameterBlocks, AValueNothingReadsIsAWarning) {
	ScratchDir scratch("parameter-warning");
	std::ofstream(scratch.dir + "m.tarn") << "parameters {\n  beta = 0.99;\n  delta = 0.1;\n};\n"
	                                         "class {h} {\n"
	                                         "  controls { c[]; };\n"
	                                         "  Objective { U[] = log(c[]) + beta*E[](U[1]) : lam_U[]; U[]; };\n"
	                                         "  constraints { c[] = delta : lam[]; };\n"
	                                         "  postfix { a; }; locals { delta; };\n"
	                                         "};\n";
	const DriverRun r = driver(scratch.dir, "m.tarn out");
	// A warning does not fail the compile: the status stays 0 although standard error is not
	// empty.
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(r.err, "m.tarn:3:3: warning: parameter delta of the parameters block is used nowhere in the model (the "
	                 "model has delta_a: a local parameter of a class with postfixes is named with its postfix)\n");
}

// The model text without its blocks, deleted rather than blanked: from each
// block's keyword to the "};" that ends it.
std::string withoutBlocks(std::string text) {
	// The keywords must be spelled exactly so, with one space before the brace. Only the first
	// occurrence of each is removed, which is enough because a model may hold one block of each
	// kind.
	for (const char* keyword : {"parameters {", "initial {"}) {
		size_t at = text.find(keyword);
		if (at == std::string::npos) continue;
		// The length runs from the keyword to just past the "};". In "initial {n=1;};" the keyword
		// is at 0 and "};" at 13, so 15 characters go. A "};" inside a comment of the block would
		// end the cut too early.
		text.erase(at, text.find("};", at) + 2 - at);
	}
	return text;
}

// Compiles a model with its blocks and again with them cut out, and requires equal output files.
// Because the cut also removes lines, a line number of the model that leaked into an output would
// show up as a difference.
TEST(ParameterBlocks, TheThreeFilesAreThoseOfTheModelWithoutTheBlocks) {
	for (const char* model : {"examples/rbc.tarn", "tests/models/calibrated.tarn"}) {
		SCOPED_TRACE(model);
		ScratchDir scratch("parameter-files");
		const std::string text = readFile(std::string(TARN_SOURCE_DIR) + "/" + model);
		// Guards the comparison: if the model had no block, both inputs would be the same text and
		// the test would pass without showing anything.
		ASSERT_NE(text.find("parameters {"), std::string::npos);
		std::ofstream(scratch.dir + "with.tarn") << text;
		std::ofstream(scratch.dir + "without.tarn") << withoutBlocks(text);
		for (const char* name : {"with", "without"}) {
			// Each input is compiled to an output name equal to its own, so both sets of files can
			// share the folder.
			const DriverRun r = driver(scratch.dir, std::string(name) + ".tarn " + name);
			EXPECT_EQ(r.status, 0) << r.err;
		}
		for (const char* kind : {"_FOC.m", "_JAC.m", "_INFO.m"}) {
			std::string with = readFile(scratch.dir + "with" + kind), without = readFile(scratch.dir + "without" + kind);
			// Two empty texts would compare equal, so an output without content has to be caught
			// first.
			ASSERT_FALSE(with.empty()) << kind;
			// The functions are named after the outputs.
			for (size_t at; (at = without.find("without_")) != std::string::npos;) without.replace(at, 8, "with_");
			EXPECT_EQ(with, without) << kind;
		}
		// parseFile writes the same three files for the model without the
		// blocks, and rejects the model with them as text it does not know.
		std::string input = scratch.dir + "without.tarn", output = scratch.dir + "plain";
		// parseFile takes pointers to modifiable characters, which is why the paths are named
		// strings and not temporaries. It returns 1 on success, unlike the program's exit status.
		EXPECT_EQ(parseFile(&input[0], &output[0]), 1) << getError();
		for (const char* kind : {"_FOC.m", "_JAC.m", "_INFO.m"}) {
			// The file is read again because the copy above had its function names changed to
			// with_.
			std::string plain = readFile(scratch.dir + "plain" + kind), without = readFile(scratch.dir + "without" + kind);
			// The loop ends because the replacement "without_" does not contain "plain_", so each
			// pass leaves one occurrence fewer.
			for (size_t at; (at = plain.find("plain_")) != std::string::npos;) plain.replace(at, 6, "without_");
			EXPECT_EQ(plain, without) << kind;
		}
		input = scratch.dir + "with.tarn";
		output = scratch.dir + "rejected";
		EXPECT_EQ(parseFile(&input[0], &output[0]), 0);
		// Only the telling part of the message is checked, so the test does not depend on how the
		// rest is worded.
		EXPECT_NE(std::string(getError()).find("found 'parameters'"), std::string::npos) << getError();
	}
}

// What the blocks add to the export; Dynare runs it in tests/dynare.
TEST(ParameterBlocks, TheExportAssignsCalibratesAndCorrelates) {
	// Exports a model that combines plain, derived and calibrated parameters, a correlation and a
	// starting value, and looks for the passages of the output that each of them produces.
	ScratchDir scratch("parameter-export");
	std::ofstream(scratch.dir + "m.tarn") << "parameters {\n"
	                                         "  beta = 1/(1+r); r = 0.01; rho = 0.9; sigma = 0.01; sigma_g = 2*sigma;\n"
	                                         "  theta = 2 : n[inf] = 1/3;\n"
	                                         "  phi = theta/2;\n"
	                                         "  corr(eps, g_eps) = 0.3;\n"
	                                         "};\n"
	                                         "initial { n = 0.3; };\n"
	                                      << household;
	const DriverRun r = driver(scratch.dir, "--dynare m.tarn out");
	ASSERT_EQ(r.status, 0) << r.err;
	const std::string mod = readFile(scratch.dir + "out_dynare.mod");
	// The calibrated theta becomes a variable, so it is listed under var and not under parameters.
	// phi = theta/2 follows from it and moves into the model as a # definition. The numbers rho,
	// sigma and r are assigned before beta and sigma_g, which are computed from r and sigma,
	// although the block gives beta before r. In initval, n and theta take their given starts 0.3
	// and 2, and the other variables take 1.
	for (const char* text :
	     {"var U c lam n z theta;\n", "parameters beta rho sigma sigma_g r;\n",
	      "rho = 0.9;\nsigma = 0.01;\nr = 0.01;\nbeta = (1/(1+r));\nsigma_g = (2*sigma);\n\nmodel;\n#phi = (theta/2);\n",
	      "[static, name='calibration theta', kind='calibration', parameter='theta']\nn = (1/3);\n"
	      "[dynamic, name='calibration theta', kind='calibration', parameter='theta']\ntheta = steady_state(theta);\n"
	      "end;\ninitval;\n  U = 1;\n  c = 1;\n  lam = 1;\n  n = 0.3;\n  z = 1;\n  theta = 2;\nend;\n"})
		EXPECT_NE(mod.find(text), std::string::npos) << text << "\nnot in\n" << mod;
	// The shocks go to a file of their own. The standard deviation stays a reference to sigma_g,
	// while the correlation is written as a number.
	EXPECT_NE(readFile(scratch.dir + "out_dynare_shocks.mod").find("var g_eps; stderr sigma_g;\ncorr eps, g_eps = 0.3;\nend;\n"),
	          std::string::npos);

	// Dynare sets a standard deviation before it solves the steady state.
	std::ofstream(scratch.dir + "sd.tarn") << "parameters { sigma = theta/10; theta = 2 : n[inf] = 1/3; };\n" << household;
	const DriverRun sd = driver(scratch.dir, "--dynare sd.tarn sd");
	EXPECT_EQ(sd.status, 1);
	EXPECT_EQ(sd.err, "sd.tarn:8: Dynare export: shock eps: the standard deviation reads sigma, which follows from the "
	                  "calibration: Dynare sets a standard deviation before it solves the steady state\n");
}

// Gives one model with unusual characters in its comments to both entry points: the program
// accepts it, and parseFile refuses it with a message listing what a comment may not hold.
TEST(Comments, AnyCharacterForTarnCompileTheVocabularyForParseFile) {
	ScratchDir scratch("comments");
	const std::string model = scratch.dir + "m.tarn";
	// The first comment holds a two-byte letter. Fourteen characters stand before it, so its first
	// byte, 0xC3, is at column 15, the position expected from parseFile below.
	std::ofstream(model) << "% Schmitt-Groh\xc3\xa9 & Uribe (2003): hours!\n"
	                     << "parameters { theta = 1.8;  % \xe2\x80\x94 the weight of leisure? #$@`|\\\n};\n"
	                     << household;
	const DriverRun r = driver(scratch.dir, "m.tarn out");
	EXPECT_EQ(r.status, 0) << r.err;
	std::string output = scratch.dir + "plain";
	std::string input = model;
	EXPECT_EQ(parseFile(&input[0], &output[0]), 0);
	EXPECT_EQ(std::string(getError()),
	          model + ":1:15: unexpected char: 0xC3 in a comment: comments must be ASCII without ! # $ & ? @ \\ ` |\n");
}

}  // namespace
