#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExprTrees.h"
#include "ModelStages.h"
#include "TARN.h"
#include "TARNInternals.h"
#include "TreeEval.h"

namespace {

using namespace stages;
using T = TARNTokenTypes;

// The conditions of a class: the entries of its COLLECTION after the
// equations that enter as they stand.
std::vector<Tree*> conditionsOf(Tree* cls, int equations) {
	std::vector<Tree*> all = children(child(cls, 1));
	return std::vector<Tree*>(all.begin() + equations, all.end());
}

// Checks one term EXP_CALL(TIME(NUMBER period), body) and returns the body
// below its MIT node, if it has one with the given shift.
Tree* term(Tree* t, const char* period, const char* shift) {
	EXPECT_EQ(t->ttype, T::EXP_CALL);
	Tree* time = t->down;
	EXPECT_EQ(time->ttype, T::TIME);
	EXPECT_STREQ(time->down->text, period);
	Tree* body = time->right;
	if (!shift) {
		EXPECT_NE(body->ttype, T::MIT);
		return body;
	}
	EXPECT_EQ(body->ttype, T::MIT);
	EXPECT_EQ(body->down->ttype, T::INT);
	EXPECT_STREQ(body->down->text, shift);
	return body->down->right;
}

TEST(Conditions, HouseholdExample) {
	TARN model;
	int h = conditions(model, household);
	ASSERT_EQ(h, 2);
	EXPECT_EQ(model.getError(), "");
	// Constraint, objective, definition and the conditions of c, k and U.
	EXPECT_EQ(model.parseInfo.nEQ, 6);
	EXPECT_EQ(model.parseInfo.nNEQ, 0);

	Tree* cls = tree(h)->down;
	ASSERT_EQ(tree(h)->nChild(), 1);
	ASSERT_EQ(cls->nChild(), 6);
	EXPECT_STREQ(cls->down->text, "household");
	std::vector<Tree*> foc = conditionsOf(cls, 3);
	ASSERT_EQ(foc.size(), 3u);

	// c occurs at t only: one term.
	term(foc[0], "0", nullptr);
	// k at t and t-1: the lag's term is moved forward under E[t].
	ASSERT_EQ(foc[1]->ttype, T::MPLUS);
	term(foc[1]->down, "0", nullptr);
	term(foc[1]->down->right, "0", "1");
	// U at t and t+1: the lead's term is moved back under E[t-1].
	ASSERT_EQ(foc[2]->ttype, T::MPLUS);
	term(foc[2]->down, "0", nullptr);
	term(foc[2]->down->right, "-1", "-1");

	// By hand, with L = -mu*[(U - log(c) - beta*E(U[1])) + lam*(c + k - z*k[-1]^alpha - (1-delta)*k[-1])]:
	//   c:  mu/c - mu*lam
	//   k:  -mu*lam + E[t]( mu[1]*lam[1]*(alpha*z[1]*k^(alpha-1) + 1 - delta) )
	//   U:  -mu + beta*mu[-1]
	const double c = 0.8, k = 3.1, mu = 1.7, muLead = 1.3, muLag = 2.2, lam = 0.6, lamLead = 0.9, zLead = 1.05,
	             alpha = 0.33, beta = 0.96, delta = 0.1;
	te::Values v = {{"c[0]", c},          {"k[0]", k},          {"k[-1]", 2.9},     {"lam_U[0]", mu},
	                {"lam_U[1]", muLead}, {"lam_U[-1]", muLag}, {"lam[0]", lam},    {"lam[1]", lamLead},
	                {"z[0]", 0.97},       {"z[1]", zLead},      {"alpha", alpha},   {"beta", beta},
	                {"delta", delta}};
	EXPECT_NEAR(te::eval(foc[0], v), mu / c - mu * lam, 1e-12);
	EXPECT_NEAR(te::eval(foc[1], v),
	            -mu * lam + muLead * lamLead * (alpha * zLead * std::pow(k, alpha - 1) + 1 - delta), 1e-12);
	EXPECT_NEAR(te::eval(foc[2], v), -mu + beta * muLag, 1e-12);

	// Printed for the steady state, expectations leave no trace.
	EXPECT_EQ(print(model, foc[0]), "(-(v_lam_U_0*((-((1/v_c_0)*1))+(v_lam_0*1))))");
	EXPECT_EQ(print(model, foc[2]), "((-(v_lam_U_0*1))+(-(v_lam_U_l1*(-(p_beta*1)))))");
}

TEST(Conditions, WhichControlsGetConditions) {
	struct Case {
		const char* what;
		const char* model;
		std::vector<std::string> conditions;  // conditions-mode texts
		int nEQ;
	};
	const char* value = " Objective { V[] = log(x[]) + beta*E[](V[1]) : mu[]; V[]; };";
	const std::string withValue = std::string("class {a} { controls { x[], q[]; };") + value + " };";
	const std::string steadyState =
	    "class {a} { controls { x[]; }; Objective { V[] = log(x[]) + x[inf] + beta*E[](V[1]) : mu[]; V[]; }; };";
	const std::string wrongCall =
	    "class {a} { controls { x[]; }; Objective { V[] = f(x[]) + beta*E[](V[1]) : mu[]; V[]; }; };";
	const std::string partlyWrong = "class {a} { controls { x[]; }; Objective { V[] = log(x[]) + f(x[1])"
	                                " + beta*E[](V[1]) : mu[]; V[]; }; };";
	const std::string postfixes = std::string("class {a} { controls { x[]; };") + value +
	                              " definitions { y[] = x[]; z[] = y[]; w[] = z[]; }; postfix { h1, h2, h3; }; };";
	const char* xCondition = "(-(v_mu_0*(-((1/v_x_0)*1))))";
	const char* vCondition = "((-(v_mu_0*1))+(-(v_mu_l1*(-(p_beta*1)))))";
	const Case cases[] = {
	    {"a control absent from L gets no condition", withValue.c_str(), {xCondition, vCondition}, 3},
	    {"no Lagrangian: the definitions alone",
	     "class {a} { controls { x[]; }; constraints { x[] = 1 : l[]; }; definitions { y[] = x[]; }; };", {}, 1},
	    {"the steady-state index gives no term", steadyState.c_str(), {xCondition, vCondition}, 3},
	    // A function the engine does not know leaves the derivative absent: no term.
	    {"all terms absent: no condition", wrongCall.c_str(), {vCondition}, 2},
	    {"absent terms are skipped", partlyWrong.c_str(), {xCondition, vCondition}, 3},
	    {"each postfix instantiates the equations", postfixes.c_str(), {xCondition, vCondition}, 18},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		TARN model;
		int h = conditions(model, c.model);
		ASSERT_GE(h, 0) << model.getError();
		model.getError();  // the engine's messages, if any, are not at stake here
		Tree* cls = tree(h)->down;
		int equations = child(tree(1)->down, 4)->nChild();  // of the class Lagrangian
		std::vector<std::string> printed;
		for (Tree* f : conditionsOf(cls, equations)) printed.push_back(print(model, f));
		EXPECT_EQ(printed, c.conditions);
		EXPECT_EQ(model.parseInfo.nEQ, c.nEQ);
	}
}

TEST(Conditions, TwoClassesAndWrongInput) {
	TARN model;
	int h = conditions(model,
	                   "class {a} { controls { x[]; }; Objective { V[] = log(x[]) + beta*E[](V[1]) : mu[]; V[]; }; };\n"
	                   "class {b} { definitions { y[] = 1; }; postfix { p, q; }; };\n");
	ASSERT_EQ(h, 2);
	std::vector<Tree*> classes = children(tree(h));
	ASSERT_EQ(classes.size(), 2u);
	EXPECT_EQ(classes[0]->nChild(), 6);
	EXPECT_EQ(classes[1]->nChild(), 6);
	EXPECT_EQ(model.parseInfo.nEQ, 3 + 2);

	EXPECT_EQ(model.createFOC(0), -1);  // the parsed model is no Lagrangian
	EXPECT_EQ(model.parseInfo.nEQ, 0);
	EXPECT_EQ(model.getError(), "input tree does not represent lagrangian\n");
}

TEST(Conditions, TermsFromDerivativesAndOffsets) {
	using namespace trees;
	TARN model;
	// Offsets met in the order 0, 1, -1.
	Tree* d0 = par("a");
	Tree* d1 = par("b");
	Tree* dLag = par("c");
	std::vector<int> offsets = {0, 1, -1};
	Tree* sum = TARNInternals::makeFocFromElements(model, {d0, d1, dLag}, offsets);
	ASSERT_EQ(sum->ttype, T::MPLUS);
	ASSERT_EQ(sum->down->ttype, T::MPLUS);
	EXPECT_EQ(term(sum->down->down, "0", nullptr), d0);
	EXPECT_EQ(term(sum->down->down->right, "-1", "-1"), d1);
	EXPECT_EQ(term(sum->down->right, "0", "1"), dLag);

	std::vector<int> none;
	EXPECT_EQ(TARNInternals::makeFocFromElements(model, {}, none), nullptr);

	Tree* out = nullptr;
	TARNInternals::moveInTime(model, d0, 0, out);
	EXPECT_EQ(out, d0);
	Tree* absent = nullptr;
	TARNInternals::moveInTime(model, absent, 3, out);
	EXPECT_EQ(out, nullptr);
	TARNInternals::takeExpectation(model, absent, -2, out);
	EXPECT_EQ(out->viewTree(), "( EXP ( T -2 ) )");
	sum->deleteAll();
}

}  // namespace
