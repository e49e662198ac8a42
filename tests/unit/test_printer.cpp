/*
 * Passes small expression trees to wrapExpr and compares the resulting text. In conditions mode
 * the whole expression ends up in basic_EQ; in Jacobian mode the output also lists expectation
 * periods and shifts, and an mplus sum is split into separate terms. The later tests feed such
 * output to collect, which turns it into one Jacobian entry or refuses it. The fixture's model
 * supplies the shock names and gathers the printer's errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExprTrees.h"
#include "TARN.h"
#include "TARNInternals.h"

namespace {

using namespace trees;

class Printer : public ::testing::Test {
protected:
	// The test framework creates a new fixture for each test, so shocks and errors recorded here
	// do not reach the next one.
	TARN model;

	void TearDown() override { leaf(T::ID, "pools")->deleteAll(); }

	CWrapOutput print(Tree* t, std::string post = "", Tree* locals = nullptr, bool jacobian = false) {
		COptions opt;
		opt.opt_wrap.isJ = jacobian;
		CWrapOutput out;
		TARNInternals::wrapExpr(model, t, int_or_inf(0), 0, post, locals, opt, out);
		return out;
	}

	// A locals block as the Lagrangian leaves it: declared locals, then
	// references to the controls.
	Tree* localsOf(std::vector<Tree*> entries) {
		Tree* block = leaf(T::LITERAL_locals, "LOCALS");
		for (Tree* e : entries) block->addChild(e);
		// The block is handed over behind a reference, and entries may be references too, as c is
		// in the postfix test, so name matching has to follow both.
		return ref(block);
	}
};

TEST_F(Printer, ConditionsModeTexts) {
	struct Case {
		const char* what;
		Tree* tree;
		const char* text;
	};
	// Shifts add to a variable's own date: c[1] under a shift of -1 prints as v_c_0. The steady
	// state absorbs them, so inf under a shift of 2 stays v_x_ss. Expectations leave no trace in
	// this mode, and an absent tree prints as 0 so that the surrounding operation stays complete.
	const Case cases[] = {
	    {"definition", eq(minus(var("y"), mult(par("a"), pow(var("k", "-1"), par("alpha"))))),
	     "(v_y_0-(p_a*(v_k_l1^p_alpha)))"},
	    {"shifted term", expect("-1", mit("-1", mult(par("beta"), var("c", "1")))), "(p_beta*v_c_0)"},
	    {"lead and lag", plus(var("x", "2"), var("x", "-3")), "(v_x_f2+v_x_l3)"},
	    {"steady state", var("x", "inf"), "v_x_ss"},
	    {"steady state under a shift", mit("2", var("x", "inf")), "v_x_ss"},
	    {"shift of a lag", mit("1", var("x", "-1")), "v_x_0"},
	    {"unary minus", neg(par("a")), "(-p_a)"},
	    {"unary minus of a sum", neg(plus(par("a"), num("2"))), "(-(p_a+2))"},
	    {"power of a negation", pow(neg(var("x")), num("2")), "((-v_x_0)^2)"},
	    {"call", call("log", var("c")), "log(v_c_0)"},
	    {"call of two arguments", call("beta", par("a"), num("2")), "beta(p_a,2)"},
	    {"call without arguments", node(T::FUNC_CALL, "FUN", leaf(T::ID, "f"), leaf(T::ARGLIST, "ARG")), "f()"},
	    {"three terms", mplus(mplus(expect("0", var("a")), expect("-1", mit("-1", var("b", "1")))), var("c")),
	     "((v_a_0+v_b_0)+v_c_0)"},
	    {"HERE is one", mult(par("a"), leaf(T::HERE, "H")), "(p_a*1)"},
	    {"reference and absent tree", mult(ref(par("a")), ref(nullptr)), "(p_a*0)"},
	    {"constants", plus(leaf(T::MATH_CONST, "pi"), leaf(T::ONEAST, "1")), "(pi+1)"},
	};
	for (const Case& c : cases) EXPECT_EQ(print(c.tree).basic_EQ, c.text) << c.what;
	EXPECT_FALSE(model.isError());
}

TEST_F(Printer, PostfixRuleAppliesToLocalsOnly) {
	Tree* locals = localsOf({var("k"), par("p"), ref(var("c"))});
	Tree* e = plus(mult(par("p"), var("c", "1")), mult(par("q"), var("x", "-1")));
	// The postfix goes between the name and the date, giving v_c_h1_f1, while q and x are not in
	// the block and keep their plain names. The same tree is printed again below, so printing must
	// leave it unchanged.
	EXPECT_EQ(print(e, "h1", locals).basic_EQ, "((p_p_h1*v_c_h1_f1)+(p_q*v_x_l1))");
	EXPECT_EQ(print(e, "", locals).basic_EQ, "((p_p*v_c_f1)+(p_q*v_x_l1))");
	EXPECT_EQ(print(var("k"), "2", locals).basic_EQ, "v_k_2_0");
	// A name is local only by exact match.
	EXPECT_EQ(print(var("kk"), "h1", locals).basic_EQ, "v_kk_0");

	EXPECT_TRUE(TARNInternals::checkIfAdd(model, "c", locals));
	EXPECT_FALSE(TARNInternals::checkIfAdd(model, "c", nullptr));
	EXPECT_FALSE(TARNInternals::checkIfAdd(model, "x", locals));
}

TEST_F(Printer, ShocksPrintAsShockSymbols) {
	// eps is built as a parameter below, so it is this registration by name, not the node type,
	// that turns p_ into s_.
	model.parseInfo.addShock("eps");
	model.parseInfo.addClass("household");
	EXPECT_TRUE(TARNInternals::checkIfShocks(model, "eps"));
	EXPECT_FALSE(TARNInternals::checkIfShocks(model, "sigma"));

	Tree* locals = localsOf({par("eps")});
	EXPECT_EQ(print(plus(par("eps"), par("sigma"))).basic_EQ, "(s_eps+p_sigma)");
	EXPECT_EQ(print(par("eps"), "h1", locals).basic_EQ, "s_eps_h1");

	// A shock entry is the shock minus the mean of its distribution.
	Tree* distr = node(T::DISTRIBUTION, "distr", leaf(T::ID, "normal"), num("0"));
	// The third child leaves no trace in the text, which subtracts just the mean, even when that
	// is 0.
	distr->addChild(par("sigma"));
	EXPECT_EQ(print(node(T::SHOCK, "shock", leaf(T::ID, "eps"), distr)).basic_EQ, "s_eps-0");
	EXPECT_EQ(print(node(T::SHOCK, "shock", leaf(T::ID, "eps"), distr), "h1", locals).basic_EQ, "s_eps_h1-0");
}

TEST_F(Printer, UnsupportedNodeLeavesAnErrorLineAndPrintingGoesOn) {
	CWrapOutput out = print(plus(leaf(T::LITERAL_class, "class"), par("a")));
	// The failed operand contributes empty text, so the result looks like output and the failure
	// has to be read from the model's error.
	EXPECT_EQ(out.basic_EQ, "(+p_a)");
	EXPECT_EQ(model.getError(), "wrap expression: unsupported token class\n");
}

// In Jacobian mode HERE nodes of the pass print as E indicators of the
// smallest expectation period above them.
TEST_F(Printer, JacobianModeIndicators) {
	struct Case {
		const char* what;
		Tree* tree;
		const char* text;
		std::vector<int> E, dT;
	};
	// E and dT get one entry per printed indicator. Nested expectations take the minimum, so -1
	// around 0 gives E_l1. A shift also moves the periods below it: -1 around an expectation of -1
	// gives period -2 and shift -1. With the expectation outside, as in t2 of the next test, the
	// period stays -1, so the order of nesting matters. Function arguments print 1 and add no
	// entry.
	const Case cases[] = {
	    {"current period", mult(par("a"), hereMain()), "(p_a*E_0)", {0}, {0}},
	    {"HERE of the conditions stage", mult(par("a"), leaf(T::HERE, "H")), "(p_a*1)", {}, {}},
	    {"below a released reference", mult(par("a"), released(mult(par("b"), leaf(T::HERE, "H")))),
	     "(p_a*(p_b*E_0))", {0}, {0}},
	    {"nested expectations: the smaller period wins",
	     expect("-1", mult(par("a"), expect("0", hereMain()))), "(p_a*E_l1)", {-1}, {0}},
	    {"inner period smaller", expect("0", expect("-2", hereMain())), "E_l2", {-2}, {0}},
	    // Derivative trees keep the time nodes of MIT and EXP_CALL behind
	    // references.
	    {"shift and period through references",
	     node(T::MIT, "MIT", ref(leaf(T::INT, "-1")),
	          node(T::EXP_CALL, "EXP", ref(node(T::TIME, "T", num("-1"))), hereMain())),
	     "E_l2", {-2}, {-1}},
	    {"function arguments never show indicators", mult(hereMain(), call("exp", hereMain())), "(E_0*exp(1))",
	     {0}, {0}},
	};
	for (const Case& c : cases) {
		CWrapOutput out = print(c.tree, "", nullptr, true);
		EXPECT_EQ(out.basic_EQ, c.text) << c.what;
		EXPECT_EQ(out.E, c.E) << c.what;
		EXPECT_EQ(out.dT, c.dT) << c.what;
	}
	// The same trees print 1 in conditions mode.
	EXPECT_EQ(print(cases[3].tree).basic_EQ, "(p_a*1)");
	EXPECT_FALSE(model.isError());
}

TEST_F(Printer, JacobianModeSeparatesTheTermsOfSums) {
	// Fresh terms for every sum: a node's sibling link belongs to one list.
	auto t1 = [] { return expect("0", mult(par("a"), hereMain())); };
	auto t2 = [] { return expect("-1", mit("-1", mult(par("b"), hereMain()))); };
	auto t3 = [] { return expect("0", mit("1", hereMain())); };

	CWrapOutput two = print(mplus(t1(), t2()), "", nullptr, true);
	// The three lists run in parallel: index 1 is the term with period -1 and shift -1. basic_EQ
	// stays empty once the terms are split.
	EXPECT_EQ(two.out_EQ, (std::vector<std::string>{"(p_a*E_0)", "(p_b*E_l1)"}));
	EXPECT_EQ(two.out_E, (std::vector<int>{0, -1}));
	EXPECT_EQ(two.out_dT, (std::vector<int>{0, -1}));
	EXPECT_EQ(two.basic_EQ, "");

	// A control at three dates: the left operand's terms are kept.
	CWrapOutput three = print(mplus(mplus(t1(), t2()), t3()), "", nullptr, true);
	EXPECT_EQ(three.out_EQ, (std::vector<std::string>{"(p_a*E_0)", "(p_b*E_l1)", "E_0"}));
	EXPECT_EQ(three.out_E, (std::vector<int>{0, -1, 0}));
	EXPECT_EQ(three.out_dT, (std::vector<int>{0, -1, 1}));
	EXPECT_FALSE(model.isError());

	// The text of a sum stays one term in conditions mode.
	EXPECT_EQ(print(mplus(mplus(t1(), t2()), t3())).basic_EQ, "(((p_a*1)+(p_b*1))+1)");
}

TEST_F(Printer, TermWithRepeatedIndicatorIsOneTerm) {
	// d/dk[-1] of c + k - (1-delta)*k[-1] - r*k[-1]: two indicators of one
	// period and shift in one term.
	Tree* cell = minus(neg(mult(minus(num("1"), par("delta")), hereMain())), mult(var("r"), hereMain()));
	CWrapOutput out = print(cell, "", nullptr, true);
	// The printer keeps duplicates, one entry per indicator; collect below reduces them to a
	// single period and a single shift.
	EXPECT_EQ(out.E, (std::vector<int>{0, 0}));

	CWrapJacOutput jac;
	std::string post;
	Tree* locals = nullptr;
	ASSERT_TRUE(jac.collect(out, post, locals));
	ASSERT_EQ(jac.out_EQ.size(), 1u);
	EXPECT_EQ(jac.out_EQ[0], (std::vector<std::string>{"((-((1-p_delta)*E_0))-(v_r_0*E_0))"}));
	EXPECT_EQ(jac.out_E, (std::vector<int>{0}));
	EXPECT_EQ(jac.out_dT, (std::vector<std::vector<int>>{{0}}));
	EXPECT_EQ(jac.POST, (std::vector<std::string>{""}));
}

TEST_F(Printer, PartsUnderDifferentPeriodsAreOneTermDisagreeingShiftsAnError) {
	// d/dx of x[] - E[-1](x[]): both indicators in one value, both assigned.
	CWrapOutput difference = print(minus(hereMain(), expect("-1", hereMain())), "", nullptr, true);
	CWrapJacOutput one;
	std::string noPost;
	Tree* noLocals = nullptr;
	ASSERT_TRUE(one.collect(difference, noPost, noLocals));
	EXPECT_EQ(one.out_EQ, (std::vector<std::vector<std::string>>{{"(E_0-E_l1)"}}));
	// The periods come out in ascending order, although the text names E_0 first. Differing
	// periods are accepted because both indicators have shift 0 and so belong to one column.
	EXPECT_EQ(one.out_E, (std::vector<int>{-1, 0}));

	// A term whose parts differentiate variables of different dates has no
	// one column.
	Tree* bad = mult(mit("1", hereMain()), hereMain());
	Tree* good = expect("0", mult(par("a"), hereMain()));

	CWrapOutput sum = print(mplus(good, bad), "", nullptr, true);
	// Just the offending term is dropped; the valid one before it is kept and the error goes to
	// the model.
	EXPECT_EQ(sum.out_EQ, (std::vector<std::string>{"(p_a*E_0)"}));
	EXPECT_EQ(model.getError(),
	          "internal error during wrapping expression: a term has no E indicator or disagreeing shifts\n");

	CWrapOutput single = print(bad, "", nullptr, true);
	CWrapJacOutput jac;
	std::string post;
	Tree* locals = nullptr;
	// collect is given no model, so the refusal shows in its return value and in the list left
	// empty.
	EXPECT_FALSE(jac.collect(single, post, locals));
	EXPECT_TRUE(jac.out_EQ.empty());

	// A term without any indicator breaks the rule too.
	CWrapOutput none = print(par("a"), "", nullptr, true);
	// With no indicator there is no shift to choose a column by, so the term is refused rather
	// than taken as current.
	EXPECT_FALSE(none.collect());
	EXPECT_TRUE(none.out_EQ.empty());
}

}  // namespace
