// Trees, symbol recording, semantic checks and recovery of the parser
// TARN_expr, through the model object's parse and parseExpr.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HouseholdExample.h"
#include "TARN.h"
#include "TARNInternals.h"

namespace {

using Names = std::vector<std::string>;

const char* const household = householdExample;

// Equations are stored as one side minus the other under "=", so y = z*k^alpha prints as ( = ( - y
// ... ) ). The tree is compared as one string, so a change in spacing, child order or block order
// fails here as well.
TEST(ModelGrammar, HouseholdExampleTreeAndSymbols) {
	TARN m;
	const int h = m.parse(household, "m.txt");
	// Fatal, because a negative handle has no tree to print below.
	ASSERT_GE(h, 0);
	EXPECT_EQ(m.getError(), "");
	EXPECT_EQ(m.getWarning(), "");
	EXPECT_EQ(m.viewTree(h),
	          "( MODEL ( class household"
	          " ( controls ( VAR c T ) ( VAR k T ) )"
	          " ( Objective ( VAR U T )"
	          " ( = ( - ( VAR U T ) ( + ( FUN log ( ARG ( VAR c T ) ) )"
	          " ( * ( PAR beta ) ( EXP T ( VAR U ( T 1 ) ) ) ) ) ) )"
	          " ( VAR lam_U T ) )"
	          " ( constraints ( C ( = ( - ( + ( VAR c T ) ( VAR k T ) )"
	          " ( + ( * ( VAR z T ) ( ^ ( VAR k ( T -1 ) ) ( PAR alpha ) ) )"
	          " ( * ( - 1 ( PAR delta ) ) ( VAR k ( T -1 ) ) ) ) ) ) ( VAR lam T ) ) )"
	          " ( definitions ( = ( - ( VAR y T ) ( * ( VAR z T ) ( ^ ( VAR k ( T -1 ) ) ( PAR alpha ) ) ) ) ) )"
	          " ( shocks ( shock eps ( distr normal 0 ( PAR sigma ) ) ) )"
	          " POST"
	          " ( LOCALS ( VAR U T ) ( VAR lam_U T ) ) ) )");

	// Fatal too: the next line indexes entry 0, which must exist.
	ASSERT_EQ(m.parseInfo.class_data.size(), 1u);
	const CParseInfo& c = m.parseInfo.class_data[0];
	EXPECT_EQ(c.getClassName(), "household");
	// Each list keeps the order of first appearance and holds a name once: k occurs five times in
	// the tree above but is listed second and only there.
	EXPECT_EQ(c.getVarList(), (Names{"c", "k", "U", "lam_U", "z", "lam", "y"}));
	EXPECT_EQ(c.getParamList(), (Names{"beta", "alpha", "delta", "sigma"}));
	EXPECT_EQ(c.getFuncList(), (Names{"log"}));
	EXPECT_EQ(c.getControlList(), (Names{"c", "k"}));
	// Multipliers of the objective and of the constraints share this list; the main list below
	// takes the objective's alone.
	EXPECT_EQ(c.getLambdaList(), (Names{"lam_U", "lam"}));
	EXPECT_EQ(c.getMainLambdaList(), (Names{"lam_U"}));
	EXPECT_EQ(c.getShockList(), (Names{"eps"}));
	// c, k and lam count as local although the LOCALS node names only U and lam_U: controls and
	// multipliers become local without being listed. z and y stay shared.
	EXPECT_EQ(c.getLocalVarList(), (Names{"c", "k", "lam_U", "U", "lam"}));
	EXPECT_TRUE(c.getPostList().empty());
	EXPECT_TRUE(c.getLocalParamList().empty());
	EXPECT_TRUE(c.getLocalShockList().empty());
}

// `text` is only the body of a class, while `tree` is the whole printed MODEL that classTree wraps
// around it.
struct TreeCase {
	const char* text;
	const char* tree;
};

// The tree of one class; `blocks` gives the class's body.
std::string classTree(const std::string& blocks, std::string* errors = nullptr, std::string* warnings = nullptr) {
	// A fresh model for each call keeps messages of one case out of the next one's exact
	// comparison.
	TARN m;
	// The prefix takes 11 columns, so the first character of `blocks` is reported as column 12.
	// Keep this in mind when changing the wrapper, since expected messages contain positions.
	const int h = m.parse(("class {a} {" + blocks + "};").c_str(), "m.txt");
	if (errors) *errors = m.getError();
	if (warnings) *warnings = m.getWarning();
	return m.viewTree(h);
}

// A class node has seven places in a fixed order, and a block that is absent or empty leaves its
// bare name there. Source order therefore does not matter: postfix written before Objective still
// prints after shocks. An equation without "=" gets the "=" node too, with the expression itself
// as its child.
TEST(ModelGrammar, BlocksTakeTheirFixedPlaces) {
	const std::vector<TreeCase> cases = {
	    {"", "( MODEL ( class a controls Objective constraints definitions shocks POST LOCALS ) )"},
	    {"locals { ; }; controls { };",
	     "( MODEL ( class a controls Objective constraints definitions shocks POST LOCALS ) )"},
	    {"postfix { 1, home; }; Objective { ; U[]; };",
	     "( MODEL ( class a controls ( Objective ( VAR U T ) ) constraints definitions shocks"
	     " ( POST 1 home ) LOCALS ) )"},
	    {"locals { a, b[]; };",
	     "( MODEL ( class a controls Objective constraints definitions shocks POST"
	     " ( LOCALS ( PAR a ) ( VAR b T ) ) ) )"},
	    {"definitions { y[] + 1; };",
	     "( MODEL ( class a controls Objective constraints ( definitions ( = ( + ( VAR y T ) 1 ) ) )"
	     " shocks POST LOCALS ) )"},
	};
	for (const TreeCase& c : cases) {
		std::string errors;
		EXPECT_EQ(classTree(c.text, &errors), c.tree) << "blocks: " << c.text;
		EXPECT_EQ(errors, "") << "blocks: " << c.text;
	}
}

// The brackets decide the kind of a local: p goes to the parameters and b[] to the variables. The
// controls c and k come first in the local variables without being named in the locals block.
TEST(ModelGrammar, LocalsAndPostfixesAreRecorded) {
	TARN m;
	m.parse("class {a} { controls { c[], k[]; }; postfix { 1, home; }; locals { p, b[]; }; };", "m.txt");
	EXPECT_EQ(m.getError(), "");
	const CParseInfo& c = m.parseInfo.class_data.at(0);
	EXPECT_EQ(c.getControlList(), (Names{"c", "k"}));
	EXPECT_EQ(c.getLocalVarList(), (Names{"c", "k", "b"}));
	EXPECT_EQ(c.getLocalParamList(), (Names{"p"}));
	EXPECT_EQ(c.getPostList(), (Names{"1", "home"}));
	// Locals written with [] are not variables of the class.
	EXPECT_EQ(c.getVarList(), (Names{"c", "k"}));
}

// Only a warning results, and the tree still carries ( T 1 ). Column 26 is the closing bracket of
// the subscript: 11 columns of wrapper, then the 15th character of the block text.
TEST(ModelGrammar, SubscriptOfADeclaredVariableIsIgnoredWithAWarning) {
	std::string errors, warnings;
	EXPECT_EQ(classTree("controls { c[1]; };", &errors, &warnings),
	          "( MODEL ( class a ( controls ( VAR c ( T 1 ) ) ) Objective constraints definitions shocks POST"
	          " LOCALS ) )");
	EXPECT_EQ(errors, "");
	EXPECT_EQ(warnings, "m.txt:1:26: time subscript of variable c is ignored\n");
}

// `errors` is the complete message text, one line per message in the order reported, so an
// additional message fails the case.
struct ErrorCase {
	const char* text;
	const char* errors;
	size_t classes;  // classes that survive in the tree
};

TEST(ModelGrammar, SemanticChecksAndRecovery) {
	// Positions show when a check runs. A repeated block is reported at the ';' after its closing
	// brace (column 35 for the second shocks), and its class is dropped from the tree. A control
	// used as multiplier is reported at the ';' ending the class, and a repeated multiplier at the
	// token after that, which may be the end of input, as in 2:1.
	const std::vector<ErrorCase> cases = {
	    {"class {a} { shocks { }; shocks { }; };\nclass {b} { };",
	     "m.txt:1:35: shocks are already defined\n", 1},
	    {"class {a} { controls { }; controls { }; };", "m.txt:1:39: controls are already defined\n", 0},
	    {"class {a} { Objective { }; Objective { }; };", "m.txt:1:41: Objective is already defined\n", 0},
	    {"class {a} { constraints { }; constraints { }; };", "m.txt:1:45: constraints are already defined\n",
	     0},
	    {"class {a} { definitions { }; definitions { }; };", "m.txt:1:45: definitions are already defined\n",
	     0},
	    {"class {a} { postfix { ; }; postfix { ; }; };", "m.txt:1:41: postfixes are already defined\n", 0},
	    {"class {a} { locals { ; }; locals { ; }; };", "m.txt:1:39: locals are already defined\n", 0},
	    // The class is kept in the tree and in the tables.
	    {"class {a} { controls { c[]; }; constraints { c[] - 1 : c[]; }; };",
	     "m.txt:1:65: one of the controls in class a is a lagrange multiplier\n", 1},
	    {"class {a} { constraints { x[] : lam[]; y[] : lam[]; }; };\n",
	     "m.txt:2:1: lagrange multiplier lam is multiply defined\n", 1},
	    {"class {a} { constraints { x[] : lam[]; }; };\nclass {b} { constraints { y[] : lam[]; }; };",
	     "m.txt:2:45: lagrange multiplier lam is multiply defined\n", 2},
	    // Syntax errors in the runtime's words.
	    // Without "=" the equation checks its own end; with it the block
	    // misses the ':' and skips to its '}', and the class is complete.
	    {"class {a} { constraints { x[] = 1; }; };",
	     "m.txt:1:34: expecting ':', found ';'\nm.txt:1:39: expecting EOF, found '}'\n", 1},
	    {"class {a} { definitions { x[] y[]; }; };\nclass {b} { };",
	     "m.txt:1:31: unexpected token: y\n", 2},
	    {"class {a} { };\n;", "m.txt:2:1: expecting EOF, found ';'\n", 1},
	    {"class {a} { controls { c[] }; };\nclass {b} { };", "m.txt:1:28: expecting ';', found '}'\n", 2},
	    // Recovery consumes the offending "class", so b goes with a.
	    {"class {a} { }\nclass {b} { };\nclass {c} { };", "m.txt:2:1: expecting ';', found 'class'\n", 1},
	    {"class a { };", "m.txt:1:7: expecting '{', found 'a'\n", 0},
	};
	for (const ErrorCase& c : cases) {
		TARN m;
		const int h = m.parse(c.text, "m.txt");
		// Parsing yields a usable handle even when errors were reported and no class survived, so
		// the tree can be inspected in each case.
		ASSERT_GE(h, 0) << c.text;
		EXPECT_EQ(m.getError(), c.errors) << c.text;
		// The children of the root are the classes, so their number tells how much recovery saved.
		EXPECT_EQ(static_cast<size_t>(TARNInternals::handles()[static_cast<size_t>(h)]->nChild()), c.classes) << c.text;
	}
}

// An empty `tree` means that parseExpr gave no handle; an empty `errors` means that nothing was
// reported.
struct ExprCase {
	const char* text;
	const char* tree;
	const char* errors;
};

TEST(ExpressionGrammar, TreesAndErrors) {
	// Some rules differ from common mathematical notation. Powers group to the left, so 2^3^2 is
	// (2^3)^2 = 64 and not 512, and a sign binds tighter than a power, so -2^2 is (-2)^2 = 4.
	// Numbers keep their spelling, as 007 does. A backslash divides like "/", with the operands in
	// the same order.
	const std::vector<ExprCase> cases = {
	    {"x[]", "( VAR x T )", ""},
	    {"x[1]", "( VAR x ( T 1 ) )", ""},
	    {"x[-1]", "( VAR x ( T -1 ) )", ""},
	    {"x[ - 1 ]", "( VAR x ( T -1 ) )", ""},
	    {"x[007]", "( VAR x ( T 007 ) )", ""},
	    {"x[inf]", "( VAR x ( T inf ) )", ""},
	    {"beta", "( PAR beta )", ""},
	    {"log(c[], 2)", "( FUN log ( ARG ( VAR c T ) 2 ) )", "e:1:1: function log takes 1 argument, 2 given\n"},
	    {"f()", "( FUN f ARG )", ""},
	    {"E[1](c[2]/c[1])", "( EXP ( T 1 ) ( / ( VAR c ( T 2 ) ) ( VAR c ( T 1 ) ) ) )", ""},
	    {"E[](u)", "( EXP T ( PAR u ) )", ""},
	    {"diff[k[]](y[])", "( diff ( VAR k T ) ( VAR y T ) )", ""},
	    {"a-b-c", "( - ( - ( PAR a ) ( PAR b ) ) ( PAR c ) )", ""},
	    {"2^3^2", "( ^ ( ^ 2 3 ) 2 )", ""},
	    {"-x^2", "( ^ ( - ( PAR x ) ) 2 )", ""},
	    {"-2^2", "( ^ ( - 2 ) 2 )", ""},
	    {"x^-2", "( ^ ( PAR x ) ( - 2 ) )", ""},
	    {"2*-3", "( * 2 ( - 3 ) )", ""},
	    {"a - -b", "( - ( PAR a ) ( - ( PAR b ) ) )", ""},
	    {"+(a)", "( PAR a )", ""},
	    {"1.5e-3", " 1.5e-3", ""},
	    {"a+b*c^d", "( + ( PAR a ) ( * ( PAR b ) ( ^ ( PAR c ) ( PAR d ) ) ) )", ""},
	    {"(a+b)*c", "( * ( + ( PAR a ) ( PAR b ) ) ( PAR c ) )", ""},
	    {"a\\b", "( / ( PAR a ) ( PAR b ) )", ""},
	    // The expectation is kept; the check reports at its ')'.
	    {"E[inf](x[])", "( EXP ( T inf ) ( VAR x T ) )",
	     "e:1:11: infinite time subscript is not allowed in expectations operator\n"},
	    {"E(x)", "", "e:1:2: unexpected token: (\n"},
	    {"diff(x)", "", "e:1:1: unexpected token: diff\n"},
	    // The operand's recovery takes the ')', so the call misses it.
	    {"f(a,)", "", "e:1:5: unexpected token: )\ne:1:6: expecting ')', found ''\n"},
	    {"x[+1]", "( VAR x T )", "e:1:3: unexpected token: +\n"},
	    {"x[1.5]", "( VAR x T )", "e:1:3: unexpected token: 1.5\n"},
	    {"inf", "", "e:1:1: unexpected token: inf\n"},
	};
	for (const ExprCase& c : cases) {
		TARN m;
		const int h = m.parseExpr(c.text, "e");
		// Tree and errors are compared separately because one does not exclude the other: x[+1]
		// reports an error yet still gives x with the plain subscript T.
		EXPECT_EQ(h >= 0 ? m.viewTree(h) : "", c.tree) << c.text;
		EXPECT_EQ(m.getError(), c.errors) << c.text;
	}
}

// k[] and k are two symbols, a variable and a parameter of the same name, and k[1] adds no second
// variable. E is an operator and stays out of the functions. g precedes f because a call is
// recorded after its arguments.
TEST(ExpressionGrammar, NamesAreClassifiedBySyntax) {
	TARN m;
	m.parseExpr("k[] + k + f(E[](g(k[1])))", "e");
	EXPECT_EQ(m.getError(), "");
	// parseExpr leaves the names in the work lists of the current class.
	CParseInfo& p = m.parseInfo;
	// Closes the current class, which turns the work lists into an entry of class_data; the lookup
	// below needs that entry.
	p.addClass("expr");
	const CParseInfo& c = p.class_data.at(0);
	EXPECT_EQ(c.getVarList(), (Names{"k"}));
	EXPECT_EQ(c.getParamList(), (Names{"k"}));
	EXPECT_EQ(c.getFuncList(), (Names{"g", "f"}));
}

}  // namespace
