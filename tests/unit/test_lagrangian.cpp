/*
 * Parses small models, has createLagr build a Lagrangian tree from each and compares the result
 * with the class tree it came from. Some checks compare node pointers, to show which parts are
 * shared with the class tree, others the printed formula or the names in a block. createLagr also
 * extends the controls and locals of the class tree itself, so expectations read after the call
 * see the added names. Handles count up from 0 in a fresh model, hence the parsed model is 0 and
 * its Lagrangian 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelStages.h"
#include "TARN.h"
#include "TARNInternals.h"

namespace {

using namespace stages;
using T = TARNTokenTypes;

// The class Lagrangian of a one-class model.
Tree* classLagrangian(TARN& model, const char* text) {
	// Both calls report failure by a negative handle, which becomes null here so that callers can
	// stop with ASSERT_TRUE. Otherwise down leads from the root to the first class.
	int h = model.parse(text, "m.txt");
	if (h < 0) return nullptr;
	int l = model.createLagr(h);
	return l < 0 ? nullptr : tree(l)->down;
}

// Entries may be references, so skip goes to the real node before its first child, which holds the
// name, is read.
std::vector<std::string> names(Tree* block) {
	std::vector<std::string> out;
	for (Tree* c : children(block)) out.push_back(skip(c)->down->text);
	return out;
}

TEST(Lagrangian, HouseholdExample) {
	TARN model;
	int h = model.parse(household, "m.txt");
	ASSERT_EQ(h, 0);
	// Children of a class by index: 0 name, 1 controls, 2 objective, 3 constraints, 4 definitions,
	// 5 shocks, 6 postfix, 7 locals.
	Tree* cls = tree(h)->down;
	ASSERT_EQ(model.createLagr(h), 1);
	EXPECT_EQ(model.getError(), "");

	Tree* lagr = tree(1);
	ASSERT_EQ(lagr->ttype, T::LAGRANGE);
	ASSERT_EQ(lagr->nChild(), 1);
	Tree* l = lagr->down;
	// The nine children: name, objective variable, controls, the expression L, equations, an empty
	// collection, then shocks, postfix and locals.
	ASSERT_EQ(l->nChild(), 9);
	EXPECT_STREQ(child(l, 0)->text, "household");
	EXPECT_EQ(skip(child(l, 1)), child(child(cls, 2), 0));  // the objective variable U

	// L = -lam_U*[(U - log(c) - beta*E(U[1])) + lam*(c + k - z*k[-1]^alpha - (1-delta)*k[-1])]
	Tree* expr = child(l, 3);
	// Printed names carry the period: k[-1] becomes v_k_l1, U[1] becomes v_U_f1 and a current
	// value ends in _0.
	EXPECT_EQ(print(model, expr),
	          "(-(v_lam_U_0*((v_U_0-(log(v_c_0)+(p_beta*v_U_f1)))"
	          "+(v_lam_0*((v_c_0+v_k_0)-((v_z_0*(v_k_l1^p_alpha))+((1-p_delta)*v_k_l1)))))))");
	// The multiplier is the class tree's own node; everything else is
	// reached through references.
	EXPECT_EQ(skip(expr)->down->down, child(child(cls, 2), 2));
	EXPECT_EQ(skip(expr)->viewTree(),
	          "( - ( * ( VAR lam_U T ) ( +"
	          "( - ( VAR U T ) ( + ( FUN log ( ARG ( VAR c T ) ) ) ( * ( PAR beta ) ( EXP T ( VAR U ( T 1 ) ) ) ) ) )"
	          " ( *( VAR lam T )"
	          "( - ( + ( VAR c T ) ( VAR k T ) ) ( + ( * ( VAR z T ) ( ^ ( VAR k ( T -1 ) ) ( PAR alpha ) ) )"
	          " ( * ( - 1 ( PAR delta ) ) ( VAR k ( T -1 ) ) ) ) ) ) ) ) )");

	// The objective variable joins the controls; controls and multipliers
	// join the locals.
	EXPECT_EQ(skip(child(l, 2)), child(cls, 1));
	EXPECT_EQ(names(child(cls, 1)), (std::vector<std::string>{"c", "k", "U"}));
	// U and lam_U stand twice: joining names to the locals does not drop duplicates.
	EXPECT_EQ(names(child(l, 8)), (std::vector<std::string>{"U", "lam_U", "c", "k", "U", "lam_U", "lam"}));

	// Equations that enter as they stand: constraint, objective, definition.
	Tree* constraint = child(child(cls, 3), 0)->down;
	// An objective holds variable, equation and multiplier in that order; a constraint holds its
	// equation first.
	Tree* objective = child(child(cls, 2), 1);
	Tree* definition = child(child(cls, 4), 0);
	std::vector<Tree*> equations;
	for (Tree* e : children(child(l, 4))) equations.push_back(skip(e));
	EXPECT_EQ(equations, (std::vector<Tree*>{constraint, objective, definition}));

	EXPECT_EQ(child(l, 5)->ttype, T::COLLECTION);
	EXPECT_EQ(child(l, 5)->nChild(), 0);
	EXPECT_EQ(child(l, 6), child(cls, 5));  // shocks, postfix and locals: the class's own blocks
	EXPECT_EQ(child(l, 7), child(cls, 6));
	EXPECT_EQ(child(l, 8), child(cls, 7));
}

TEST(Lagrangian, ShapesOfObjectivesAndConstraints) {
	struct Case {
		const char* what;
		const char* model;
		const char* lagrangian;
		std::vector<std::string> controls;
		int equations;
	};
	// The general form is L = -mu*(objective residual + sum of multiplier*constraint residual), a
	// residual being left minus right side. Without an objective equation the factor mu goes too,
	// and with nothing to sum L prints as absent. In the last case l1 and l2 are added first, then
	// l3, and the equations number 3 constraints + 1 objective + 1 definition = 5.
	const Case cases[] = {
	    {"empty objective: constraints vanish, definitions stay",
	     "class {a} { controls { x[]; }; constraints { x[] = 1 : l[]; }; definitions { y[] = x[]; }; };",
	     "absent", {"x"}, 1},
	    {"objective variable without equation: L = -S",
	     "class {a} { controls { x[]; }; Objective { ; V[]; }; constraints { x[] = V[] : l[]; }; };",
	     "(-(v_l_0*(v_x_0-v_V_0)))", {"x", "V"}, 1},
	    {"objective variable alone", "class {a} { controls { x[]; }; Objective { ; V[]; }; };", "absent",
	     {"x", "V"}, 0},
	    {"objective equation without constraints",
	     "class {a} { controls { x[]; }; Objective { V[] = log(x[]) + beta*E[](V[1]) : mu[]; V[]; }; };",
	     "(-(v_mu_0*(v_V_0-(log(v_x_0)+(p_beta*v_V_f1)))))", {"x", "V"}, 1},
	    {"equations without right-hand side contribute their left side",
	     "class {a} { controls { x[]; }; Objective { V[] + x[] : mu[]; V[]; }; constraints { x[] + 1 : l[]; }; };",
	     "(-(v_mu_0*((v_V_0+v_x_0)+(v_l_0*(v_x_0+1)))))", {"x", "V"}, 2},
	    {"three constraints nest to the left",
	     "class {a} { controls { x[], y[], z[]; }; Objective { V[] = x[] : mu[]; V[]; };"
	     " constraints { x[] = 1 : l1[]; y[] = 2 : l2[]; z[] = 3 : l3[]; }; definitions { w[] = z[]; }; };",
	     "(-(v_mu_0*((v_V_0-v_x_0)+(((v_l1_0*(v_x_0-1))+(v_l2_0*(v_y_0-2)))+(v_l3_0*(v_z_0-3))))))",
	     {"x", "y", "z", "V"}, 5},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		TARN model;
		Tree* l = classLagrangian(model, c.model);
		ASSERT_TRUE(l);
		EXPECT_EQ(model.getError(), "");
		ASSERT_EQ(l->nChild(), 9);
		EXPECT_EQ(print(model, child(l, 3)), c.lagrangian);
		// The controls are reached through a reference, so skip is needed before their entries can
		// be listed.
		EXPECT_EQ(names(skip(child(l, 2))), c.controls);
		EXPECT_EQ(child(l, 4)->nChild(), c.equations);
	}
}

TEST(Lagrangian, EquationOrderAndLocalsWithoutObjective) {
	TARN model;
	Tree* l = classLagrangian(model,
	                          "class {a} { controls { x[], y[]; }; Objective { V[] = x[] : mu[]; V[]; };"
	                          " constraints { x[] = 1 : l1[]; y[] = 2 : l2[]; }; definitions { w[] = y[]; }; };");
	ASSERT_TRUE(l);
	std::vector<std::string> equations;
	for (Tree* e : children(child(l, 4))) equations.push_back(print(model, e));
	// Constraints come before the objective's equation although the model text has them after it;
	// definitions come last.
	EXPECT_EQ(equations, (std::vector<std::string>{"(v_x_0-1)", "(v_y_0-2)", "(v_V_0-v_x_0)", "(v_w_0-v_y_0)"}));
	EXPECT_EQ(names(child(l, 8)), (std::vector<std::string>{"x", "y", "V", "mu", "l1", "l2"}));

	// Without an objective the multipliers are still locals.
	TARN other;
	l = classLagrangian(other, "class {a} { controls { x[]; }; constraints { x[] = 1 : l[]; }; };");
	ASSERT_TRUE(l);
	EXPECT_EQ(names(child(l, 8)), (std::vector<std::string>{"x", "l"}));
}

TEST(Lagrangian, TwoClassesAndWrongInput) {
	TARN model;
	int h = model.parse("class {a} { controls { x[]; }; };\nclass {b} { controls { y[]; }; };\n", "m.txt");
	ASSERT_EQ(model.createLagr(h), 1);
	std::vector<Tree*> classes = children(tree(1));
	ASSERT_EQ(classes.size(), 2u);
	EXPECT_STREQ(classes[0]->down->text, "a");
	EXPECT_STREQ(classes[1]->down->text, "b");
	EXPECT_EQ(classes[0]->nChild(), 9);
	EXPECT_EQ(classes[1]->nChild(), 9);

	// A handle of a tree that is not a model, a child that is not a class.
	EXPECT_EQ(model.createLagr(1), -1);
	// Handle 1 is the Lagrangian just built and 7 was never registered, so the two calls give
	// different messages, collected in call order.
	EXPECT_EQ(model.createLagr(7), -1);
	EXPECT_EQ(model.getError(), "input tree does not represent model structure\nimproper handle\n");

	Tree* odd = new Tree(T::MODEL, "MODEL");
	odd->addChild(new Tree(T::ID, "stray"));
	odd->addChild(tree(0)->down->right);  // class b
	int bad = TARNInternals::registerTree(model, odd);
	int l = model.createLagr(bad);
	ASSERT_GE(l, 0);
	EXPECT_EQ(tree(l)->nChild(), 1);
	// The stray child is reported and left out while class b still gets its Lagrangian. Only this
	// message appears, since reading the errors above emptied them.
	EXPECT_EQ(model.getError(), "input tree does not represent class structure\n");
}

}  // namespace
