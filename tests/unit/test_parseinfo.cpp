// The model's symbol tables: adders, class bookkeeping and the queries over
// all classes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CParseInfo.h"
#include "TARN.h"

namespace {

using Names = std::vector<std::string>;

// The adders treat a repeated name differently. addVar refuses it, addControl stores it again, and
// addLambda returns false but stores it all the same. A main multiplier is also entered in the
// general multiplier list.
TEST(ParseInfo, AddersKeepTheirDuplicateRules) {
	CParseInfo p;
	EXPECT_TRUE(p.addVar("x"));
	EXPECT_FALSE(p.addVar("x"));
	EXPECT_EQ(p.getVarList(), (Names{"x"}));
	p.addControl("c");
	p.addControl("c");
	EXPECT_EQ(p.getControlList(), (Names{"c", "c"}));
	EXPECT_TRUE(p.addLambda("l"));
	EXPECT_FALSE(p.addLambda("l"));
	EXPECT_EQ(p.getLambdaList(), (Names{"l", "l"}));
	EXPECT_TRUE(p.addMainLambda("mu"));
	EXPECT_EQ(p.getMainLambdaList(), (Names{"mu"}));
	EXPECT_EQ(p.getLambdaList(), (Names{"l", "l", "mu"}));
	EXPECT_TRUE(p.isMainLambda("mu"));
	EXPECT_FALSE(p.isMainLambda("l"));
	Names local;
	p.getLocalLambda(local);
	EXPECT_EQ(local, (Names{"l", "l", "mu"}));
}

// Names are collected in work lists until addClass moves them into a new class entry and empties
// the lists for the next class. A class code is the index of its entry, and -1 stands for an
// unknown name.
TEST(ParseInfo, AddClassFilesTheWorkListsUnderTheName) {
	CParseInfo p;
	p.addVar("x");
	p.addShock("e");
	p.addClass("A");
	EXPECT_TRUE(p.getVarList().empty());
	EXPECT_TRUE(p.getShockList().empty());
	EXPECT_EQ(p.getClassCode("A"), 0);
	EXPECT_EQ(p.getClassCode("B"), -1);
	EXPECT_EQ(p.class_data[0].getClassName(), "A");
	EXPECT_EQ(p.class_data[0].getVarList(), (Names{"x"}));
	EXPECT_EQ(p.class_data[0].getShockList(), (Names{"e"}));
}

TEST(ParseInfo, QueriesOverClasses) {
	CParseInfo p;
	// The comma operator makes the three calls one loop body, so each name becomes a variable, a
	// parameter and a multiplier.
	for (const char* n : {"b", "a"}) p.addVar(n), p.addParam(n), p.addLambda(n);
	p.addClass("A");
	for (const char* n : {"a", "c"}) p.addVar(n), p.addParam(n), p.addLambda(n);
	p.addClass("B");
	// The old entry shows that a query replaces the contents of its argument instead of appending
	// to them.
	Names out{"stale"};
	p.getVars(out);
	// Variables keep the order in which they first appear, while parameters and multipliers below
	// come out sorted. Names shared by both classes are listed once.
	EXPECT_EQ(out, (Names{"b", "a", "c"}));
	p.getParams(out);
	EXPECT_EQ(out, (Names{"a", "b", "c"}));
	p.getLambda(out);
	EXPECT_EQ(out, (Names{"a", "b", "c"}));
	// Only a is a multiplier in both classes.
	EXPECT_EQ(p.getMultipleLambda(), (Names{"a"}));
}

// The local k yields one name for each postfix, while y is not local and stays as it is. The
// result is sorted, so k_F precedes k_H although H was added first.
TEST(ParseInfo, LocalNamesExpandPerPostfix) {
	CParseInfo p;
	p.addVar("k");
	p.addVar("y");
	p.addLocalVar("k");
	p.addPost("H");
	p.addPost("F");
	p.addClass("A");
	Names out;
	p.getVarsWithPost(out);
	EXPECT_EQ(out, (Names{"k_F", "k_H", "y"}));
}

TEST(ParseInfo, TimeIndexedNamesComeFromTheCodeTable) {
	TARN model;  // owns the code table for the test
	ARG a;
	// Registers the time indexes that the names below are built from: 0 gives _0, 1 gives _f1, -1
	// gives _l1 and 'i' gives _ss.
	model.genVar("x", int_or_inf(0), a);
	model.genVar("x", int_or_inf(1), a);
	model.genVar("x", int_or_inf('i'), a);
	model.genVar("k", int_or_inf(-1), a);
	CParseInfo p;
	for (const char* v : {"x", "k", "unused"}) p.addVar(v);
	p.addLocalVar("k");
	p.addPost("H");
	p.addShock("e");
	p.addShock("u");
	p.addLocalParam("e");  // a local parameter that is a shock is a local shock
	p.addClass("A");
	p.removeParamIfShock();
	Names out;
	p.getVarsWithPostAndIndex(out, false);
	// `unused` has no entry in the code table and is left out. For the local k the postfix comes
	// before the time index, giving k_H_l1.
	EXPECT_EQ(out, (Names{"k_H_l1", "x_0", "x_f1", "x_ss"}));
	p.getVarsWithPostAndIndex(out, true);
	// With true the shocks are added at index 0, although they were never registered in the code
	// table.
	EXPECT_EQ(out, (Names{"e_H_0", "k_H_l1", "u_0", "x_0", "x_f1", "x_ss"}));
}

// eps is a parameter in class A but a shock in class B. The clean-up works across classes: eps
// leaves the parameters of A, and its local entry there moves to the local shocks.
TEST(ParseInfo, ShocksLeaveTheParameters) {
	CParseInfo p;
	p.addParam("eps");
	p.addParam("beta");
	p.addLocalParam("eps");
	p.addPost("H");
	p.addClass("A");
	p.addShock("eps");
	p.addClass("B");
	p.removeParamIfShock();
	Names out;
	p.getParams(out);
	EXPECT_EQ(out, (Names{"beta"}));
	p.getParamsWithPost(out);
	EXPECT_EQ(out, (Names{"beta"}));
	EXPECT_EQ(p.class_data[0].getLocalShockList(), (Names{"eps"}));
	p.getShocksWithPost(out);
	// The shock is listed under its plain name as declared in B; the local entry in A adds no
	// eps_H.
	EXPECT_EQ(out, (Names{"eps"}));
}

// A name counts only if it is both a control and a multiplier in the same class, as c is in B. An
// unknown class gives false.
TEST(ParseInfo, ControlThatIsAMultiplier) {
	CParseInfo p;
	p.addControl("c");
	p.addLambda("lam");
	p.addClass("A");
	p.addControl("c");
	p.addLambda("c");
	p.addClass("B");
	EXPECT_FALSE(p.isControlLambda("A"));
	EXPECT_TRUE(p.isControlLambda("B"));
	EXPECT_FALSE(p.isControlLambda("missing"));
	EXPECT_TRUE(p.getMultipleLambda().empty());
}

TEST(ParseInfo, CheckModelComparesVariablesAndEquations) {
	TARN m;
	m.parse("class {a} { definitions { x[] + y[] + z[]; }; };", "m.txt");
	// Overwrites the equation count left by the parse, so both outcomes can be tested against the
	// three variables x, y and z.
	m.parseInfo.nEQ = 2;
	EXPECT_EQ(m.checkModel(), "number of variables and equations do not match, nvar=3 ,neq=2");
	m.parseInfo.nEQ = 3;
	EXPECT_EQ(m.checkModel(), "OK");
	// The mismatch is reported only through the return value and does not enter the error text.
	EXPECT_EQ(m.getError(), "");
}

}  // namespace
