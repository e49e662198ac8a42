/*
 * Builds small expression trees by hand and checks which time indices of a variable the walk over
 * them collects, in which order and without duplicates. Indices are compared as text, so order
 * counts as much as content. The walk comes in two forms, one for a single name and one filling a
 * map for all names, and the table of cases runs both on the same tree to keep them in agreement.
 * The remaining tests cover mixed variables, a list that already has entries, and node kinds the
 * walk does not know.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "DiffFixture.h"

namespace {

using namespace tb;
using T = TARNTokenTypes;

class TimeIndices : public DiffTest {};

// Joins the indices with commas in brackets; an infinite index prints as inf, because getInt
// throws on it.
std::string listed(const std::vector<int_or_inf>& indices) {
	std::string s;
	for (const int_or_inf& i : indices) s += (s.empty() ? "" : ",") + (i.isInt() ? std::to_string(i.getInt()) : "inf");
	return "[" + s + "]";
}

TEST_F(TimeIndices, OfX) {
	const struct {
		const char* label;
		std::function<Tree*()> build;
		const char* indices;
	} cases[] = {
	    {"absent variable", [] { return mul(var("y", "1"), par("a")); }, "[]"},
	    {"first occurrence, no duplicates", [] { return add(add(var("x"), var("x")), var("x", "1")); }, "[0,1]"},
	    {"order of occurrence", [] { return mul(var("x", "1"), var("x")); }, "[1,0]"},
	    {"expectation period is no occurrence", [] { return add(var("x", "-1"), expect("2", var("x", "1"))); },
	     "[-1,1]"},
	    {"shift back", [] { return mit("-1", add(var("x"), var("x", "1"))); }, "[-1,0]"},
	    {"shift merges into the outer list", [] { return add(var("x"), mit("1", add(var("x", "-1"), var("x")))); },
	     "[0,1]"},
	    {"steady state", [] { return var("x", "inf"); }, "[inf]"},
	    {"steady state under a shift", [] { return mit("2", var("x", "inf")); }, "[inf]"},
	    {"parameter of the same name", [] { return par("x"); }, "[]"},
	    {"blocks are skipped",
	     [] {
		     // Each block holds a different index, so a wrongly visited one can be told from the
		     // failure text.
		     return node(T::COLLECTION, "COL",
		                 {node(T::LITERAL_postfix, "postfix", {var("x", "5")}),
		                  node(T::LITERAL_locals, "locals", {var("x", "6")}),
		                  node(T::LITERAL_shocks, "shocks", {var("x", "7")})});
	     },
	     "[]"},
	    {"containers",
	     [] {
		     // The expected list has no -2: of the equation only the first side counts. The index
		     // 3 is found through the negation and the reference, and the quotient adds 4 and then
		     // 0.
		     return node(T::FOC, "FOC",
		                 {node(T::EQ, "=", {fn("sin", {var("x", "2")}), var("x", "-2")}),
		                  node(T::GEQ, ">=", {neg(ref(var("x", "3")))}), div(pow(var("x", "4"), num("2")), var("x"))});
	     },
	     "[2,3,4,0]"},
	};
	for (const auto& c : cases) {
		std::vector<int_or_inf> out;
		Tree* t = c.build();
		TARNInternals::getTimeIndices(tarn, t, "x", out);
		EXPECT_EQ(listed(out), c.indices) << c.label;
		std::unordered_map<std::string, std::vector<int_or_inf>> all;
		TARNInternals::getTimeIndices(tarn, t, all);
		// Looking up a name that was not found creates an empty list, which matches the expected
		// "[]".
		EXPECT_EQ(listed(all["x"]), c.indices) << c.label << ", all variables at once";
	}
	// One check after the loop is enough, since messages would pile up in error_text over the
	// cases.
	EXPECT_EQ(tarn.error_text, "");
}

TEST_F(TimeIndices, OfEveryVariableInOneWalk) {
	// The shift by -1 turns y[1] into y[0], x[0] into x[-1] and y[0] into y[-1]. The second
	// operand, outside the shift, adds x[2] and the steady state of y.
	Tree* t = add(mit("-1", add(var("y", "1"), mul(var("x"), var("y")))), add(var("x", "2"), var("y", "inf")));
	std::unordered_map<std::string, std::vector<int_or_inf>> all;
	TARNInternals::getTimeIndices(tarn, t, all);
	EXPECT_EQ(all.size(), 2u);
	EXPECT_EQ(listed(all["x"]), "[-1,2]");
	EXPECT_EQ(listed(all["y"]), "[0,-1,inf]");
}

TEST_F(TimeIndices, AppendToTheGivenList) {
	// The list starts with 1, so x[2] is appended and x[1] is dropped as a duplicate of an entry
	// that was there before the walk.
	std::vector<int_or_inf> out = {1};
	Tree* t = add(var("x", "2"), var("x", "1"));
	TARNInternals::getTimeIndices(tarn, t, "x", out);
	EXPECT_EQ(listed(out), "[1,2]");
}

TEST_F(TimeIndices, ReportUnknownKindsAndGoOn) {
	// The 9 below the first unknown node is missing from the result: such a node is reported and
	// not entered, while its siblings are still walked.
	Tree* t = add(node(T::LAGRANGE, "L", {var("x", "9")}), mul(node(T::TIME, "T"), var("x", "3")));
	std::vector<int_or_inf> out;
	TARNInternals::getTimeIndices(tarn, t, "x", out);
	EXPECT_EQ(listed(out), "[3]");
	EXPECT_EQ(tarn.error_text, "get time indices: unknown token L\nget time indices: unknown token T\n");
}

}  // namespace
