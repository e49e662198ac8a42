/*
 * Checks symbolic differentiation in three ways: numerically against finite differences, by the
 * printed shape of the result, and through the derivative records left on the nodes. An ARG
 * selects the kind, name and period to differentiate by. Its code keys the records, which hang
 * from a node's pdiff as a linked list and are found again with getDiffTree. Several tests
 * therefore compare pointers and allocation counts, to show that shared subtrees and repeated
 * calls use the existing records. Errors accumulate in tarn, so one comparison at the end covers a
 * whole table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DiffFixture.h"

namespace {

using namespace tb;
using T = TARNTokenTypes;

// The sample point. k[0] = k[-1] puts a zero base under the adjustment cost.
const te::Values point = {{"x[0]", 0.7}, {"x[1]", 1.3},  {"x[-1]", 0.4}, {"x[inf]", 0.9}, {"y[0]", 1.9},
                          {"k[0]", 2.0}, {"k[-1]", 2.0}, {"a", 0.5},     {"b", 1.5},      {"e", 0.2}};

// The tree comes from a function, so it is created when its case runs and not while the table is
// set up.
struct Case {
	const char* label;
	std::function<Tree*()> build;
	const char* by;  // the value differentiated by, as named in `point`
};

class Differentiate : public DiffTest {
protected:
	// Turns a key of `point` into the matching argument. A key without a bracket is the shock e or
	// a parameter, where whatever is not "a" is taken as "b"; likewise a variable that is neither
	// x nor y is taken as k. A new symbol in `point` needs its own branch here.
	ARG argFor(const std::string& key) {
		const size_t bracket = key.find('[');
		if (bracket == std::string::npos) return key == "e" ? argShock("e") : argPar(key == "a" ? "a" : "b");
		const std::string name = key.substr(0, bracket);
		// The 2 accounts for both brackets: "x[inf]" has six characters with the bracket at 1, so
		// three are taken from position 2, giving "inf".
		const std::string index = key.substr(bracket + 1, key.size() - bracket - 2);
		// String literals last for the whole program, so the name handed to argVar outlives this
		// call, which the local string would not.
		static const char* names[] = {"x", "y", "k"};
		const char* id = name == "x" ? names[0] : name == "y" ? names[1] : names[2];
		return argVar(id, utils::atof(index.c_str()));
	}
};

TEST_F(Differentiate, MatchesFiniteDifferences) {
	// The key fixes the period as well as the name: x[1] differentiated by x[0] counts as a
	// constant, so its derivative has to be zero.
	const Case cases[] = {
	    {"product", [] { return mul(var("x"), var("y")); }, "x[0]"},
	    {"product, first factor constant", [] { return mul(num("2"), var("x")); }, "x[0]"},
	    {"product, second factor constant", [] { return mul(var("x"), par("b")); }, "x[0]"},
	    {"product of constants", [] { return mul(par("a"), par("b")); }, "x[0]"},
	    {"square as a product", [] { return mul(var("x"), var("x")); }, "x[0]"},
	    {"quotient", [] { return div(var("x"), var("y")); }, "x[0]"},
	    {"quotient by its divisor", [] { return div(var("x"), var("y")); }, "y[0]"},
	    {"reciprocal", [] { return div(num("1"), var("x")); }, "x[0]"},
	    {"quotient by a number", [] { return div(var("x"), num("2")); }, "x[0]"},
	    {"quotient of equals", [] { return div(var("x"), var("x")); }, "x[0]"},
	    {"power, constant exponent", [] { return pow(var("x"), num("2")); }, "x[0]"},
	    {"power, constant base", [] { return pow(num("2"), var("x")); }, "x[0]"},
	    {"power, both variable", [] { return pow(var("x"), var("x")); }, "x[0]"},
	    {"power by its exponent", [] { return pow(var("x"), par("b")); }, "b"},
	    {"adjustment cost at its steady state", [] { return pow(sub(var("k"), var("k", "-1")), num("2")); }, "k[0]"},
	    {"adjustment cost by the lag", [] { return pow(sub(var("k"), var("k", "-1")), num("2")); }, "k[-1]"},
	    {"difference", [] { return sub(var("x"), num("3")); }, "x[0]"},
	    {"difference, first term constant", [] { return sub(num("3"), var("x")); }, "x[0]"},
	    {"difference of variables", [] { return sub(var("x"), var("y")); }, "y[0]"},
	    {"unary minus", [] { return neg(var("x")); }, "x[0]"},
	    {"nested",
	     [] {
		     // The denominator 1 + exp(-x) stays above one, so the quotient is well defined near
		     // the sample point.
		     return div(pow(fn("sin", {mul(var("x"), var("y"))}), num("2")),
		                add(num("1"), fn("exp", {neg(var("x"))})));
	     },
	     "x[0]"},
	    {"nested in a lead", [] { return fn("log", {add(mul(fn("sqrt", {var("x", "1")}), var("y")), par("a"))}); },
	     "x[1]"},
	    {"shared subexpression",
	     [] {
		     // One node u under three references gives u*u + sin(u), whose derivative by x is (2*u
		     // + cos(u))*y. Every use of u has to contribute, although its derivative is shared.
		     Tree* u = mul(var("x"), var("y"));
		     return add(mul(ref(u), ref(u)), fn("sin", {ref(u)}));
	     },
	     "x[0]"},
	    {"lead and current period", [] { return mul(var("x", "1"), var("x")); }, "x[1]"},
	    {"steady state", [] { return mul(var("x", "inf"), var("x")); }, "x[inf]"},
	    {"other period only", [] { return var("x", "1"); }, "x[0]"},
	    {"expectation", [] { return expect("0", mul(var("x", "1"), var("y"))); }, "x[1]"},
	    {"parameter", [] { return add(mul(par("a"), var("x")), mul(shock("e"), par("b"))); }, "a"},
	    {"shock", [] { return add(mul(par("a"), var("x")), mul(shock("e"), par("b"))); }, "e"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.label);
		// The same key chooses the symbolic argument and the value in `point` that the numeric
		// side varies.
		expectNumericDerivative(c.build(), argFor(c.by), c.by, point);
	}
	EXPECT_EQ(tarn.error_text, "");
}

// Every function the evaluator knows, at a point inside its domain, over the
// argument a·x so that the chain rule is exercised too.
TEST_F(Differentiate, PredefinedFunctionsMatchFiniteDifferences) {
	// The numbers are values of the function's argument, not of x, so each has to lie in that
	// function's domain: acosh needs one above 1, atanh one between -1 and 1.
	const std::pair<const char*, double> samples[] = {
	    {"acos", 0.3},  {"acosh", 1.7}, {"acot", 0.8},  {"acoth", 1.6}, {"acsc", 1.4}, {"acsch", 0.9},
	    {"asec", 1.8},  {"asech", 0.6}, {"asin", -0.4}, {"asinh", 0.7}, {"atan", 1.2}, {"atanh", 0.35},
	    {"cos", 0.9},   {"cosh", 0.6},  {"cot", 0.7},   {"coth", 1.1},  {"csc", 0.8},  {"csch", 0.9},
	    {"erf", 0.4},   {"erfc", 0.6},  {"exp", 0.3},   {"log", 1.7},   {"log10", 2.5}, {"sec", 0.5},
	    {"sech", 0.8},  {"sin", 1.1},   {"sinh", 0.5},  {"sqrt", 2.3},  {"tan", 0.6},  {"tanh", 0.4},
	};
	// Fails as soon as the evaluator gains a function without a sample here.
	ASSERT_EQ(std::size(samples), te::functions().size());
	for (const auto& [name, u] : samples) {
		SCOPED_TRACE(name);
		// Dividing by a makes the product come out at u: for acosh, x is 1.7/0.5 = 3.4 and a*x is
		// 1.7 again.
		te::Values values = {{"a", 0.5}, {"x[0]", u / 0.5}};
		expectNumericDerivative(fn(name, {mul(par("a"), var("x"))}), argVar("x"), "x[0]", values);
		// The same call by the parameter swaps the inner factor: for acosh it is now x = 3.4
		// instead of a = 0.5.
		expectNumericDerivative(fn(name, {mul(par("a"), var("x"))}), argPar("a"), "a", values);
	}
	EXPECT_EQ(tarn.error_text, "");
	EXPECT_EQ(tarn.warning_text, "");
}

// H is the derivative of a symbol by itself and stays in the tree, so 2*x gives (2*H), not 2. A
// null derivative prints as "0", and a term whose derivative is null drops out: 3-x leaves just
// -H. Constant arithmetic is not folded either, as the exponent (2-1) shows.
TEST_F(Differentiate, DerivativeShapes) {
	const struct {
		const char* label;
		std::function<Tree*()> build;
		const char* shape;
	} cases[] = {
	    {"own period", [] { return var("x"); }, "H"},
	    {"scaled", [] { return mul(num("2"), var("x")); }, "(2*H)"},
	    {"product rule", [] { return mul(var("x"), var("x")); }, "((H*x[])+(x[]*H))"},
	    {"difference", [] { return sub(var("x"), num("3")); }, "H"},
	    {"negated difference", [] { return sub(num("3"), var("x")); }, "-H"},
	    {"reciprocal", [] { return div(num("1"), var("x")); }, "-((1/x[])*(H/x[]))"},
	    {"quotient by a number", [] { return div(var("x"), num("2")); }, "(H/2)"},
	    {"quotient", [] { return div(var("x"), var("x")); }, "((H/x[])-((x[]/x[])*(H/x[])))"},
	    {"constant exponent", [] { return pow(var("x"), num("2")); }, "((2*(x[]^(2-1)))*H)"},
	    {"constant base", [] { return pow(num("2"), var("x")); }, "((2^x[])*(log(2)*H))"},
	    {"both", [] { return pow(var("x"), var("x")); }, "(((x[]^x[])*((x[]/x[])*H))+((x[]^x[])*(log(x[])*H)))"},
	    {"sum of kind MPLUS",
	     [] { return node(T::MPLUS, "+", {var("x"), var("x")}); }, "{H+H}"},
	    {"expectation", [] { return expect("1", mul(var("x"), var("y"))); }, "E[1]((H*y[]))"},
	    {"move in time", [] { return mit("-1", var("x")); }, "MIT[-1](H)"},
	    {"constant expectation", [] { return expect("1", var("y")); }, "0"},
	};
	// The strings pin the exact form, so a rule rewritten into an algebraically equal one fails
	// here and needs a new expected string.
	for (const auto& c : cases) EXPECT_EQ(show(derive(c.build(), argVar("x"))), c.shape) << c.label;
}

TEST_F(Differentiate, SymbolsMatchByKindNameAndPeriod) {
	// Kind, name and period all have to agree, with one exception that works in one direction
	// only: a parameter leaf matches a shock argument of the same name, but a shock leaf does not
	// match a parameter argument.
	const struct {
		const char* label;
		Tree* leaf;
		ARG by;
		bool matches;
	} cases[] = {
	    {"x[1] by x at 1", var("x", "1"), argVar("x", 1), true},
	    {"x[1] by x at 0", var("x", "1"), argVar("x", 0), false},
	    {"x[] by y", var("x"), argVar("y"), false},
	    {"x[inf] by x at inf", var("x", "inf"), argVar("x", int_or_inf('i')), true},
	    {"x[inf] by x at 0", var("x", "inf"), argVar("x"), false},
	    {"x[] by x at inf", var("x"), argVar("x", int_or_inf('i')), false},
	    {"parameter by parameter", par("x"), argPar("x"), true},
	    {"parameter by variable", par("x"), argVar("x"), false},
	    {"variable by parameter", var("x"), argPar("x"), false},
	    {"shock by shock", shock("x"), argShock("x"), true},
	    {"shock by parameter", shock("x"), argPar("x"), false},
	    {"shock in an equation by shock", par("x"), argShock("x"), true},
	    {"shock in an equation by another shock", par("x"), argShock("y"), false},
	};
	for (const auto& c : cases) {
		// A symbol that does not match yields a null tree, not a zero node, hence the guard before
		// the type is read.
		Tree* d = derive(c.leaf, c.by);
		EXPECT_EQ(d != nullptr, c.matches) << c.label;
		if (d) {
			EXPECT_EQ(d->ttype, T::HERE) << c.label;
			EXPECT_STREQ(d->text, "H");
		}
	}
}

TEST_F(Differentiate, ReferencesAndEquationsShareTheirChildsCache) {
	Tree* product = mul(var("x"), var("y"));
	Tree* r = ref(product);
	// The left side reaches the product through two references, so its records have to pass up
	// through both before the equation can show them.
	Tree* eq = node(T::EQ, "=", {ref(r), mul(var("x"), var("x"))});
	ARG x = argVar("x");
	TARNInternals::differentiate(tarn, eq, x, opt);
	EXPECT_NE(product->pdiff, nullptr);
	// Equal pointers mean that the reference and the equation expose the product's own record
	// list, not a copy of it.
	EXPECT_EQ(r->pdiff, product->pdiff);
	EXPECT_EQ(eq->pdiff, product->pdiff);
	EXPECT_EQ(eq->down->right->pdiff, nullptr);  // the right-hand side is not differentiated
}

TEST_F(Differentiate, ContainersAndBlocks) {
	Tree* inPostfix = var("x");
	Tree* inShocks = mul(var("x"), var("x"));
	// The walk has to descend into the FOC and shocks nodes but leave the postfix block alone; the
	// collection itself is only a container and gets no record.
	Tree* collection = node(T::COLLECTION, "COL",
	                        {node(T::FOC, "FOC", {var("x")}), node(T::LITERAL_shocks, "shocks", {inShocks}),
	                         node(T::LITERAL_postfix, "postfix", {inPostfix})});
	derive(collection, argVar("x"));
	EXPECT_EQ(collection->pdiff, nullptr);
	EXPECT_NE(collection->down->down->pdiff, nullptr);
	EXPECT_NE(inShocks->pdiff, nullptr);
	EXPECT_EQ(inPostfix->pdiff, nullptr);
}

TEST_F(Differentiate, ReportsUnsupportedNodesAndUnknownFunctions) {
	// This is foo(x)*x + T. Neither foo(x) nor T has a derivative, so of the product rule only
	// foo(x)*H remains.
	Tree* f = add(mul(fn("foo", {var("x")}), var("x")), node(T::TIME, "T"));
	Tree* d = derive(f, argVar("x"));
	EXPECT_EQ(show(d), "(foo(x[])*H)");  // both treated as constants
	derive(f, argVar("y"));                 // the unknown call is met again for a new argument
	derive(node(T::LITERAL_diff, "diff"), argVar("x"));
	// Nothing is remembered about a failed node, so each of the two passes over f reports both
	// problems; the diff token adds the fifth message.
	EXPECT_EQ(tarn.error_text,
	          "undefined function foo\nDIFF: unsupported token T\n"
	          "undefined function foo\nDIFF: unsupported token T\n"
	          "DIFF: unsupported token diff\n");
}

// Counts the records kept under one code. A result of 2 would mean that the subtree had been
// differentiated twice by the same argument.
int entriesFor(const Tree* t, int code) {
	int n = 0;
	for (const CDiff* c = t->pdiff; c; c = c->right) n += c->code == code;
	return n;
}

// Whether `target` is a node of the derivative tree t, following operands only.
bool reaches(const Tree* t, const Tree* target) {
	if (!t) return false;
	if (t == target) return true;
	switch (t->ttype) {
	case T::ROOT:
	case T::SIGN_MINUS: return reaches(t->down, target);
	case T::FUNC_CALL:
		// A call holds its name first and then a list node, whose children are the arguments.
		for (const Tree* a = t->down->right->down; a; a = a->right)
			if (reaches(a, target)) return true;
		return false;
	// Looks at two operands and no further: a shared second operand keeps its own right link,
	// which may lead into the tree it came from.
	default: return t->down && (reaches(t->down, target) || reaches(t->down->right, target));
	}
}

TEST_F(Differentiate, SharedSubtreeIsDifferentiatedOncePerArgument) {
	Tree* u = mul(var("x"), var("y"));
	Tree* f = add(mul(ref(u), num("2")), fn("sin", {ref(u)}));
	ARG x = argVar("x");
	ARG y = argVar("y");
	Tree* dfx = derive(f, x);
	derive(f, y);
	EXPECT_EQ(entriesFor(u, x.code), 1);
	EXPECT_EQ(entriesFor(u, y.code), 1);
	EXPECT_EQ(entriesFor(f, x.code), 1);

	// Both parents build on the one record of u.
	Tree* du = u->getDiffTree(x);
	// The first parent is the product u*2 and the second the sine call; both derivatives have to
	// contain this very node, not an equal copy.
	EXPECT_TRUE(reaches(f->down->getDiffTree(x), du));
	EXPECT_TRUE(reaches(f->down->right->getDiffTree(x), du));
	EXPECT_TRUE(reaches(dfx, du));

	// Snapshots taken once both arguments are recorded: repeating the calls has to return the same
	// tree and allocate neither records nor nodes.
	const int entries = CDiff::allocated();
	const int nodes = Tree::n_alloc;
	EXPECT_EQ(derive(f, x), dfx);
	derive(f, y);
	EXPECT_EQ(CDiff::allocated(), entries);
	EXPECT_EQ(Tree::n_alloc, nodes);
}

TEST_F(Differentiate, DerivativesShareOperandNodes) {
	Tree* y = var("y");
	Tree* product = mul(var("x"), y);
	Tree* d = derive(product, argVar("x"));  // (H*y[]) over the very y node
	ASSERT_EQ(d->ttype, T::MULT);
	// The operand is linked in, not copied, so changing a node of the source expression also
	// changes its derivatives.
	EXPECT_EQ(d->down->right, y);
	Tree* base = var("x");
	Tree* exponent = num("3");
	Tree* power = pow(base, exponent);
	Tree* dp = derive(power, argVar("x"));
	EXPECT_TRUE(reaches(dp, base));
	EXPECT_TRUE(reaches(dp, exponent));
	// The exponent was the last child of the power and has to remain so. The rule also uses it as
	// the left factor in 3*(x^(3-1)), where linking it directly would have given it a sibling and
	// the power a third child.
	EXPECT_EQ(exponent->right, nullptr);
}

TEST_F(Differentiate, ConstantSumIsWalkedAgainAndRecordsNothing) {
	Tree* f = add(par("a"), num("1"));
	ARG x = argVar("x");
	// Null is the whole answer for a constant sum. Because no record is left, isDiff cannot tell
	// "constant" from "not yet visited", and a later call walks the sum again.
	EXPECT_EQ(derive(f, x), nullptr);
	EXPECT_FALSE(f->isDiff(x));
	// An absolute count, unlike the before-and-after comparisons elsewhere, so the test has to
	// start without any records.
	EXPECT_EQ(CDiff::allocated(), 0);
}

// The first-order conditions call exp, cos, ... over an argument list whose
// records were made outside the Jacobian pass; in that pass the function
// rule must splice them in released, so the printer marks them.
TEST_F(Differentiate, EarlierRecordsAreReleasedInTheMainPass) {
	// The order matters: f is differentiated while isMain is still off, which leaves records on
	// the argument list that do not belong to the main pass.
	ARG x = argVar("x");
	Tree* f = fn("exp", {mul(var("x"), var("y"))});
	derive(f, x);
	Tree* args = f->down->right;
	Tree* g = node(T::FUNC_CALL, "FUN", {node(T::ID, "cos")});
	// The list now hangs under both calls, so differentiating g finds the records made for f.
	g->down->right = args;  // the shared argument list, as the FOC stage links it

	opt.opt_diff.isMain = true;
	Tree* dg = derive(g, x);
	// Fatal on a mismatch, because the lines below reach nodes by their position in exactly this
	// shape.
	ASSERT_EQ(show(dg), "-(sin((x[]*y[]))*(H*y[]))");
	Tree* factor = dg->down->down->right;  // d(x*y) as the rule spliced it in
	EXPECT_TRUE(factor->data.isReleased);
	// The wrapper holds the earlier record itself; only the wrapper is new and carries the mark.
	EXPECT_EQ(factor->down, args->down->getDiffTree(x));
	EXPECT_TRUE(dg->data.isMain);

	// The operator rules splice earlier records in released as well.
	Tree* h = mul(ref(args->down), num("3"));
	Tree* dh = derive(h, x);
	ASSERT_EQ(show(dh), "((H*y[])*3)");
	// One level deeper than in the cosine case: as the left operand, the released record sits
	// behind a reference, which show does not print.
	EXPECT_TRUE(dh->down->down->data.isReleased);
	EXPECT_EQ(dh->down->down->down, args->down->getDiffTree(x));
}

}  // namespace
