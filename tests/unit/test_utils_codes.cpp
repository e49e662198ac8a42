/*
 * Checks the basic pieces other code builds on: time indices that may be infinite, the conversions
 * between indices and text, and the table that numbers variables, parameters and shocks. An
 * infinite index stands for the steady state and absorbs whatever is added to it, which is also
 * why shifting a steady-state code in the table returns the same code. The table tests depend on
 * the order of registration, since codes are handed out consecutively from 0.
 */
#include <gtest/gtest.h>

#include "CCODES.h"
#include "TARN.h"
#include "utils.h"

namespace {

const int_or_inf inf('i');

TEST(TimeIndex, OrderAndArithmetic) {
	EXPECT_TRUE(inf == inf);
	EXPECT_FALSE(inf == int_or_inf(0));
	EXPECT_TRUE(int_or_inf(3) == int_or_inf(3));
	EXPECT_TRUE(int_or_inf(3) != int_or_inf(4));
	// The order is strict: infinity is above the finite values but not below itself.
	EXPECT_FALSE(inf < inf);
	EXPECT_FALSE(inf < int_or_inf(5));
	EXPECT_TRUE(int_or_inf(3) < inf);
	EXPECT_TRUE(int_or_inf(-1) < int_or_inf(0));
	EXPECT_FALSE((inf + 2).isInt());
	EXPECT_FALSE((int_or_inf(2) + inf).isInt());
	EXPECT_EQ((int_or_inf(2) + int_or_inf(3)).getInt(), 5);
	EXPECT_EQ((int_or_inf(2) + -3).getInt(), -1);
	EXPECT_EQ(int_or_inf().getInt(), 0);
	// Caught by hand rather than with EXPECT_THROW, because the message and the location are
	// checked too.
	try {
		inf.getInt();
		FAIL() << "getInt of infinity must throw";
	} catch (const TARNException& e) {
		EXPECT_EQ(e.message, "Internal parser error");
		EXPECT_EQ(e.location, "int or inf::getInt()");
	}
}

TEST(Utils, Match) {
	EXPECT_TRUE(utils::match("abc", "abc"));
	EXPECT_TRUE(utils::match("", ""));
	EXPECT_FALSE(utils::match("ab", "abc"));
	EXPECT_FALSE(utils::match("abc", "ab"));
	EXPECT_FALSE(utils::match("abd", "abc"));
}

TEST(Utils, Atof) {
	struct Case {
		const char* text;
		bool infinite;
		int value;
	};
	// Only the exact text "inf" is infinite. Otherwise the leading integer counts, after blanks,
	// and text without one gives 0, so "3x" is 3 and "infinity" is 0.
	const Case cases[] = {{"inf", true, 0},   {"Inf", false, 0}, {"infinity", false, 0}, {"-2", false, -2},
	                      {"3x", false, 3},   {"007", false, 7}, {" 12", false, 12},     {"", false, 0},
	                      {"abc", false, 0}};
	for (const Case& c : cases) {
		int_or_inf v = utils::atof(c.text);
		EXPECT_EQ(!v.isInt(), c.infinite) << c.text;
		// getInt throws on an infinite value, so the number is compared only for finite ones.
		if (v.isInt()) {
			EXPECT_EQ(v.getInt(), c.value) << c.text;
		}
	}
}

TEST(Utils, NameFragments) {
	struct Case {
		int_or_inf index;
		const char* name;
	};
	// The smallest int is written as a difference because 2147483648 alone does not fit an int.
	// Its name needs the digits without the sign, a number that int cannot hold either.
	const Case cases[] = {{0, "_0"}, {inf, "_ss"}, {1, "_f1"}, {-1, "_l1"}, {12, "_f12"}, {-2147483647 - 1, "_l2147483648"}};
	std::string out;
	for (const Case& c : cases) {
		utils::int2name(c.index, out);
		EXPECT_EQ(out, c.name);
	}
	// The fragments come without the underscore that int2name writes. The way back loses the
	// steady state: "ss" becomes "0", just like an empty fragment.
	const char* fragments[][2] = {{"f12", "12"}, {"l1", "-1"}, {"0", "0"}, {"ss", "0"}, {"", "0"}};
	for (auto& f : fragments) {
		std::string name = f[0];
		// A leftover value shows that the output is replaced, not appended to, even for an empty
		// fragment.
		out = "stale";
		utils::name2str(name, out);
		EXPECT_EQ(out, f[1]) << f[0];
	}
	utils::int2str(-7, out);
	EXPECT_EQ(out, "-7");
}

class Codes : public ::testing::Test {
protected:
	// Each test gets a fresh fixture and so its own model, which lets the tests expect numbering
	// from 0.
	TARN model;  // the table is TARN::codes, cleared when the last instance goes
};

TEST_F(Codes, NumberingAndKeys) {
	ARG a;
	model.genVar("x", 0, a);
	EXPECT_EQ(a.code, 0);
	model.genVar("x", 1, a);
	EXPECT_EQ(a.code, 1);
	// Asking again for a known pair of name and index returns its first code instead of a new one.
	model.genVar("x", 0, a);
	EXPECT_EQ(a.code, 0);

	ARG beta;
	model.genParam("beta", beta);
	EXPECT_EQ(beta.code, 2);
	beta.index = 5;
	TARN::codes.genCode(beta);  // a parameter's key ignores the index
	EXPECT_EQ(beta.code, 2);
	ARG back;
	TARN::codes.genARG(2, back);
	EXPECT_TRUE(back.isParam && !back.isVar && !back.isShock);
	EXPECT_STREQ(back.id, "beta");
	EXPECT_TRUE(back.index == int_or_inf(0));

	ARG xVar, xParam, xShock;
	model.genParam("x", xParam);
	model.genShock("x", xShock);
	EXPECT_EQ(xParam.code, 3);  // same name, different kinds: separate entries
	EXPECT_EQ(xShock.code, 4);
	// The codes of one variable need not be adjacent: x now has 0, 1 and 5.
	model.genVar("x", inf, xVar);
	EXPECT_EQ(xVar.code, 5);
	EXPECT_EQ(TARN::codes.nCodes(), 6);

	ARG unknown;
	unknown.isVar = true;
	unknown.id = "y";
	// getCode only looks up: an unknown symbol gives -1 and the table does not grow, whereas
	// genCode and the gen methods may add an entry.
	EXPECT_EQ(TARN::codes.getCode(unknown), -1);
	EXPECT_EQ(TARN::codes.nCodes(), 6);
}

TEST_F(Codes, IndicesAndShifts) {
	ARG a, beta, eps, ss;
	model.genVar("x", 0, a);
	model.genVar("x", 1, a);
	model.genVar("x", inf, ss);
	model.genParam("beta", beta);
	model.genShock("eps", eps);

	std::string x = "x", none = "none", b = "beta";
	// The 9 must disappear: getIndices replaces the content of the list, and empties it for an
	// unknown name.
	std::vector<int_or_inf> idx{int_or_inf(9)};
	TARN::codes.getIndices(x, idx);
	ASSERT_EQ(idx.size(), 3u);
	EXPECT_TRUE(idx[0] == int_or_inf(0));
	EXPECT_TRUE(idx[1] == int_or_inf(1));
	EXPECT_TRUE(idx[2] == inf);
	TARN::codes.getIndices(none, idx);
	EXPECT_TRUE(idx.empty());
	TARN::codes.getIndices(b, idx);
	ASSERT_EQ(idx.size(), 1u);

	// A shift is a lookup of the moved index. Code 0 is x[0], and moving it by 1 finds x[1], code
	// 1. Moving it by -1 gives x[-1], which was never registered, hence -1.
	EXPECT_EQ(TARN::codes.MIT_ONE(0, 1), 1);
	EXPECT_EQ(TARN::codes.MIT_ONE(1, -1), 0);
	EXPECT_EQ(TARN::codes.MIT_ONE(0, -1), -1);
	// The steady state, parameters and shocks do not move with time, so their codes come back
	// unchanged.
	EXPECT_EQ(TARN::codes.MIT_ONE(ss.code, 3), ss.code);
	EXPECT_EQ(TARN::codes.MIT_ONE(beta.code, -4), beta.code);
	EXPECT_EQ(TARN::codes.MIT_ONE(eps.code, 2), eps.code);

	std::vector<std::vector<int>> shifts{{0, 1}, {1}}, moved;
	TARN::codes.MIT(0, shifts, moved);
	EXPECT_EQ(moved, (std::vector<std::vector<int>>{{0, 1}, {1}}));
	// A -1, as MIT_ONE returns for an unregistered index, is not a valid code and throws even for
	// a shift of 0.
	shifts = {{-1}};
	EXPECT_THROW(TARN::codes.MIT(0, shifts, moved), TARNException);
}

}  // namespace
