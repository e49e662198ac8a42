#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DiffFixture.h"

namespace {

using namespace tb;
using T = TARNTokenTypes;

class PredefinedFunctions : public DiffTest {};

// Functions the evaluator cannot check numerically, the multi-argument forms
// and a few rules whose exact shape matters to the printer, by x at index 0.
TEST_F(PredefinedFunctions, DerivativeShapes) {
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
		EXPECT_EQ(tarn.getWarning(), c.warnings) << show(f);
	}
	EXPECT_EQ(tarn.error_text, "");
}

TEST_F(PredefinedFunctions, RulesReuseTheCallsOwnArgumentList) {
	Tree* f = fn("lambertw", {var("x")});
	Tree* d = derive(f, argVar("x"));
	// ((W/((W+1)*x))*H): one node W in both places, over the call's own list.
	Tree* quotient = d->down->down;
	Tree* w = quotient->down->down;
	Tree* wPlusOne = quotient->down->right->down->down->down->down;
	EXPECT_EQ(w, wPlusOne);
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
	int status = -1;
	Tree* result = two;
	TARNInternals::diff_pred_func(tarn, 28, two->down->right, x, status, opt, result);  // sin
	EXPECT_EQ(status, 1);
	EXPECT_EQ(result, nullptr);
	result = two;
	TARNInternals::diff_pred_func(tarn, 43, two->down->right, x, status, opt, result);
	EXPECT_EQ(status, 0);
	EXPECT_EQ(result, nullptr);
}

TEST_F(PredefinedFunctions, FindFunctionFollowsTheTableOrder) {
	const auto& names = TARNInternals::functions();
	ASSERT_EQ(names.size(), 43u);
	for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(TARNInternals::find_function(tarn, names[i].c_str()), int(i));
	EXPECT_EQ(TARNInternals::find_function(tarn, "Sin"), -1);
	EXPECT_EQ(TARNInternals::find_function(tarn, "si"), -1);
}

}  // namespace
