/*
 * Builds calls of predefined functions as small trees, differentiates them and compares the
 * printed derivative, the warnings and the sharing of nodes with fixed expectations. Two tests
 * hand an argument list and a numeric function code straight to diff_pred_func, both after
 * deriving the list itself. A code is the function's position in the name table, so the table
 * tests guard the numbering the rules depend on. The last test uses no fixture and compiles a
 * model file in a scratch directory.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "DiffFixture.h"
#include "TestFiles.h"
#include "predefinedFunctions.h"
#include "tarn.h"

namespace {

using namespace tb;
using T = TARNTokenTypes;

class PredefinedFunctions : public DiffTest {};

// Functions the evaluator cannot check numerically, the multi-argument forms
// and a few rules whose exact shape matters to the printer, by x at index 0.
TEST_F(PredefinedFunctions, DerivativeShapes) {
	// Lambdas delay building a tree until the loop derives it. H stands where the argument itself
	// is differentiated: beta(x,x) shows H+H for x+x, beta(x,2) a single H because 2 adds nothing.
	// The run-time airy order agrees with the constant ones: for x=1, (1-cos(pi))/2 is 1, so the
	// order is 1+1-2=0 and the factor x^1; for x=2 it is 0, giving order 3 and factor 1.
	const struct {
		std::function<Tree*()> build;
		const char* shape;
		const char* warnings;
	} cases[] = {
	    {[] { return fn("cosint", {var("x")}); }, "((cos(x[])/x[])*H)", ""},
	    {[] { return fn("sinint", {var("x")}); }, "((sin(x[])/x[])*H)", ""},
	    {[] { return fn("gamma", {var("x")}); }, "((gamma(x[])*psi(x[]))*H)", ""},
	    {[] { return fn("gammaln", {var("x")}); }, "(psi(x[])*H)", ""},
	    {[] { return fn("heaviside", {var("x")}); }, "(dirac(x[])*H)", ""},
	    {[] { return fn("lambertw", {var("x")}); }, "((lambertw(x[])/((lambertw(x[])+1)*x[]))*H)", ""},
	    {[] { return fn("airy", {var("x")}); }, "(airy(1,x[])*H)", ""},
	    // Ai' and Bi' of the even orders, x·Ai and x·Bi of the odd ones.
	    {[] { return fn("airy", {num("0"), var("x")}); }, "(airy(1,x[])*H)", ""},
	    {[] { return fn("airy", {num("1"), var("x")}); }, "((x[]*airy(0,x[]))*H)", ""},
	    {[] { return fn("airy", {num("2"), var("x")}); }, "(airy(3,x[])*H)", ""},
	    {[] { return fn("airy", {num("3"), var("x")}); }, "((x[]*airy(2,x[]))*H)", ""},
	    // An order given otherwise decides by its parity at run time.
	    {[] { return fn("airy", {var("x"), var("x")}); },
	     "((airy(((x[]+1)-(2*((1-cos((pi*x[])))/2))),x[])*(x[]^((1-cos((pi*x[])))/2)))*H)",
	     "the first argument in function airy must be a constant integer\n"},
	    {[] { return fn("dirac", {var("x")}); }, "(dirac(1,x[])*H)", ""},
	    {[] { return fn("dirac", {var("x"), var("x")}); }, "(dirac((x[]+1),x[])*H)",
	     "the first argument in function dirac must be a constant integer\n"},
	    {[] { return fn("psi", {var("x")}); }, "(psi(1,x[])*H)", ""},
	    {[] { return fn("psi", {num("1"), var("x")}); }, "(psi((1+1),x[])*H)", ""},
	    {[] { return fn("psi", {var("x"), var("x")}); }, "(psi((x[]+1),x[])*H)",
	     "the first argument in function psi must be a constant integer\n"},
	    {[] { return fn("zeta", {var("x")}); }, "(zeta(1,x[])*H)", ""},
	    {[] { return fn("zeta", {var("x"), var("x")}); }, "(zeta((x[]+1),x[])*H)",
	     "the first argument in function zeta must be constant integer\n"},
	    {[] { return fn("psi", {var("x"), var("y")}); }, "0",
	     "the first argument in function psi must be a constant integer\n"},
	    {[] { return fn("hypergeom", {par("a"), par("b"), var("x")}); }, "(((a/b)*hypergeom((a+1),(b+1),x[]))*H)", ""},
	    {[] { return fn("hypergeom", {var("x"), var("x"), par("z")}); }, "0",
	     "the first argument in function hypergeom must be a constant integer\n"
	     "the second argument in function hypergeom must be a constant integer\n"},
	    {[] { return fn("hypergeom", {par("a"), var("x"), var("x")}); },
	     "(((a/x[])*hypergeom((a+1),(x[]+1),x[]))*H)",
	     "the second argument in function hypergeom must be a constant integer\n"},
	    {[] { return fn("beta", {var("x"), num("2")}); }, "(((psi(x[])*H)-(psi((x[]+2))*H))*beta(x[],2))", ""},
	    {[] { return fn("beta", {var("x"), var("x")}); },
	     "((((psi(x[])*H)+(psi(x[])*H))-(psi((x[]+x[]))*(H+H)))*beta(x[],x[]))", ""},
	    {[] { return fn("betaln", {par("a"), var("x")}); }, "((psi(x[])*H)-(psi((a+x[]))*H))", ""},
	    // Rules the printer shows as written.
	    {[] { return fn("sin", {var("x")}); }, "(cos(x[])*H)", ""},
	    {[] { return fn("sqrt", {var("x")}); }, "(((x[]^-0.5)*0.5)*H)", ""},
	    {[] { return fn("log10", {var("x")}); }, "((1/(x[]*log(10)))*H)", ""},
	    {[] { return fn("cot", {var("x")}); }, "((-1-(cot(x[])^2))*H)", ""},
	    {[] { return fn("erfc", {var("x")}); }, "-(((exp(-(x[]^2))/(pi^0.5))*2)*H)", ""},
	    {[] { return fn("asech", {var("x")}); }, "(-H/(((x[]^2)*(((1/x[])-1)^0.5))*(((1/x[])+1)^0.5)))", ""},
	    // Wrong argument counts and constant arguments give no derivative.
	    {[] { return fn("sin", {var("x"), var("y")}); }, "0", ""},
	    {[] { return fn("hypergeom", {var("x"), var("y")}); }, "0", ""},
	    {[] { return fn("beta", {var("x")}); }, "0", ""},
	    {[] { return fn("psi", {var("x"), var("x"), var("x")}); }, "0", ""},
	    {[] { return fn("cos", {par("a")}); }, "0", ""},
	};
	for (const auto& c : cases) {
		Tree* f = c.build();
		EXPECT_EQ(show(derive(f, argVar("x"))), c.shape) << show(f);
		// Read after derive, which raises the warnings. The match is exact, so earlier text must
		// be gone by now: psi(x) expects none right after dirac(x,x) has warned.
		EXPECT_EQ(tarn.getWarning(), c.warnings) << show(f);
	}
	// A wrong argument count ends as a plain 0 at this level, with neither a warning nor an error.
	EXPECT_EQ(tarn.error_text, "");
}

TEST_F(PredefinedFunctions, RulesReuseTheCallsOwnArgumentList) {
	Tree* f = fn("lambertw", {var("x")});
	Tree* d = derive(f, argVar("x"));
	// ((W/((W+1)*x))*H): one node W in both places, over the call's own list.
	Tree* quotient = d->down->down;
	// The path follows down to a first child and right to the next sibling, so it depends on the
	// exact nodes the rule builds. Addresses are compared because two equal copies would print the
	// same text.
	Tree* w = quotient->down->down;
	Tree* wPlusOne = quotient->down->right->down->down->down->down;
	EXPECT_EQ(w, wPlusOne);
	// The derivative reads the arguments of f itself, so a change to them through either tree
	// shows in both.
	EXPECT_EQ(w->down->right, f->down->right);
	EXPECT_FALSE(w->data.isMain);

	Tree* s = fn("sin", {mul(var("x"), var("y"))});
	Tree* byX = derive(s, argVar("x"));
	Tree* byY = derive(s, argVar("y"));
	Tree* cosByX = byX->down->down;
	Tree* cosByY = byY->down->down;
	EXPECT_NE(cosByX, cosByY);  // each derivative builds its own call ...
	EXPECT_EQ(cosByX->down->right, cosByY->down->right);  // ... over the shared list
}

TEST_F(PredefinedFunctions, RuleStatusAndCodeRange) {
	Tree* two = fn("sin", {var("x"), var("y")});
	ARG x = argVar("x");
	// The argument list records one reference per argument, zero ones too.
	EXPECT_EQ(show(derive(two->down->right, x)), "H,0");
	// -1 is neither of the expected statuses and result starts non-null, so the checks prove that
	// the rule sets both even when it refuses the count.
	int status = -1;
	Tree* result = two;
	TARNInternals::diff_pred_func(tarn, 28, two->down->right, x, status, opt, result);  // sin
	EXPECT_EQ(status, 1);
	EXPECT_EQ(result, nullptr);
	result = two;
	// The table has 43 entries numbered from 0, so 43 is one past the last code. It gives status 0
	// with a null result, which means status 0 alone does not promise a derivative.
	TARNInternals::diff_pred_func(tarn, 43, two->down->right, x, status, opt, result);
	EXPECT_EQ(status, 0);
	EXPECT_EQ(result, nullptr);
}

TEST_F(PredefinedFunctions, FindFunctionFollowsTheTableOrder) {
	const auto& names = TARNInternals::functions();
	ASSERT_EQ(names.size(), 43u);
	// The index is the code diff_pred_func works on, 28 for sin above, so moving an entry would
	// pair its name with another function's rule.
	for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(TARNInternals::find_function(tarn, names[i].c_str()), int(i));
	EXPECT_EQ(TARNInternals::find_function(tarn, "Sin"), -1);
	EXPECT_EQ(TARNInternals::find_function(tarn, "si"), -1);
}

// The rules take exactly the argument counts the table gives.
TEST_F(PredefinedFunctions, RulesTakeTheTablesArgumentCounts) {
	const auto& functions = predefinedFunctions();
	ASSERT_EQ(TARNInternals::functions().size(), functions.size());
	ARG x = argVar("x");
	for (size_t code = 0; code < functions.size(); ++code) {
		const PredefinedFunction& f = functions[code];
		EXPECT_EQ(TARNInternals::functions()[code], f.name);
		// Comparing addresses shows that the lookup returns the table's own entry; a name listed
		// twice would fail for one of its entries.
		EXPECT_EQ(predefinedFunction(f.name), &f);
		for (int n = 0; n <= 4; ++n) {
			Tree* call = fn(f.name, {});
			// x goes last and constants before it, so three arguments become (2,2,x). With x
			// first, psi would give 0 as psi(x,y) does above, and the result could not show that
			// the count was accepted.
			for (int i = 0; i < n; ++i) call->down->right->addChild(i + 1 == n ? var("x") : num("2"));
			derive(call->down->right, x);
			int status = -1;
			Tree* result = nullptr;
			TARNInternals::diff_pred_func(tarn, static_cast<int>(code), call->down->right, x, status, opt, result);
			EXPECT_EQ(status, f.takes(n) ? 0 : 1) << f.name << " of " << n;
			EXPECT_EQ(result != nullptr, f.takes(n)) << f.name << " of " << n;
		}
		tarn.getWarning();
	}
}

// A call with a number of arguments the function does not take is an error
// at the function's name, whichever way the model is compiled, and nothing
// is written.
TEST(ArgumentCounts, WrongCountIsAnErrorAtTheNameForEveryEntryPoint) {
	ScratchDir scratch("argument-counts");
	const std::string model = scratch.dir + "m.tarn";
	std::ofstream(model) << "class {d}\n{\n  definitions {\n"
	                        "    y[] = airy(0, x[], 1);\n"
	                        "    z[] = log(x[], 2) + sin(x[], 3);\n"
	                        "    w[] = exp() + x[];\n"
	                        "    v[] = hypergeom(1, x[]) + beta(x[]) + psi(1, x[]) + x[];\n"
	                        "  };\n};\n";
	// Columns count from 1: log starts at 11 after four spaces and "z[] = ", and sin at 25 after
	// the 11 characters of the log call and " + ". Checking goes on after a mistake, and psi(1,
	// x[]) gets no line because two arguments are valid.
	const std::string errors = model + ":4:11: function airy takes 1 or 2 arguments, 3 given\n" + model +
	                           ":5:11: function log takes 1 argument, 2 given\n" + model +
	                           ":5:25: function sin takes 1 argument, 2 given\n" + model +
	                           ":6:11: function exp takes 1 argument, 0 given\n" + model +
	                           ":7:11: function hypergeom takes 3 arguments, 2 given\n" + model +
	                           ":7:31: function beta takes 2 arguments, 1 given\n";
	const std::string out = scratch.dir + "m";
	EXPECT_EQ(parseFile(const_cast<char*>(model.c_str()), const_cast<char*>(out.c_str())), 0);
	EXPECT_EQ(std::string(getError()), errors);
	EXPECT_EQ(tarn_compile(model.c_str(), out.c_str(), TARN_MODEL_FILE | TARN_DYNARE | TARN_CHECK), 0);
	// An exact match after the second failing run shows that messages of the first are not carried
	// over.
	EXPECT_EQ(std::string(getError()), errors);
	const std::string command = std::string(TARN_CLI) + " '" + model + "' '" + out + "' 2>'" + scratch.dir + "err'";
	const int status = std::system(command.c_str());
	// system returns a wait status, from which the exit code must be extracted. The library calls
	// above signal failure with 0, the program with 1.
	EXPECT_EQ(WEXITSTATUS(status), 1);
	EXPECT_EQ(readFile(scratch.dir + "err"), errors);
	// The output prefix lies in this same directory, so a file written under it would appear in
	// the listing; err comes from the redirection.
	EXPECT_EQ(entries(scratch.dir), (std::set<std::string>{"m.tarn", "err"}));
}

}  // namespace
