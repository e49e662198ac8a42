/*
 * Checks the expression constructors of TARNInternals against a table of operand kinds, options
 * and output aliases. Each row builds fresh operands, runs one constructor and has describe render
 * the result as a short string naming the operand nodes that were reused and the wrappers around
 * them. Comparing strings therefore checks node identity as well as shape. A second test covers
 * the isMain flag and the ownership of number text, which the strings do not show.
 */
#include <gtest/gtest.h>

#include <string>

#include "TARN.h"
#include "TARNInternals.h"

namespace {

using T = TARNTokenTypes;

enum Op { MUL, DIV, POW, PLUS, MPLUS, MINUS, NEG, ADDR, RELEASE, RELEASE_TWICE };
// ABSENT is a null pointer. ZERO and ONE have token types of their own, whereas NUM0 is an
// ordinary NUMBER that merely reads "0", and MAIN_X is an x already marked isMain.
enum Operand { ABSENT, ZERO, ONE, X, Y, NUM0, MAIN_X };
// Names the input variable that also serves as the output, if there is one.
enum Alias { NONE, OUT_IS_A, OUT_IS_B };

// Operands carry a sibling, as an argument in a list does, so the table also
// shows that no constructor rewrites an operand's own links.
Tree* operand(Operand kind) {
	Tree* t = nullptr;
	switch (kind) {
	case ABSENT: return nullptr;
	case ZERO: t = new Tree(T::ZEROAST, "0"); break;
	case ONE: t = new Tree(T::ONEAST, "1"); break;
	case X: t = new Tree(T::ID, "x"); break;
	case Y: t = new Tree(T::ID, "y"); break;
	case NUM0: t = new Tree(T::NUMBER, "0"); break;
	case MAIN_X:
		t = new Tree(T::ID, "x");
		t->data.isMain = true;
		break;
	}
	t->right = new Tree(T::ID, "sibling");
	return t;
}

// The result in terms of the operands: "a" and "b" are the operand nodes
// themselves, "R(..)" a fresh reference, "rel(..)" a release wrapper.
std::string describe(const Tree* t, const Tree* a, const Tree* b) {
	// Must come before the identity checks: an absent operand is null too, so a null result would
	// otherwise be rendered as "a".
	if (!t) return "0";
	if (t == a) return "a";
	if (t == b) return "b";
	// A node of the right type but the wrong text gets a suffix that no row expects, so the row
	// fails.
	auto checked = [&](const char* name, const char* text) {
		return std::string(name) + (std::string(t->text) == text ? "" : "<bad text>");
	};
	auto two = [&](const char* name, const char* text) {
		// The second operand is read as the right sibling of the first. This is why the left
		// operand appears as R(a): the fresh reference carries the link to b, while a's own right
		// link still leads to its sibling.
		return checked(name, text) + "(" + describe(t->down, a, b) + "," + describe(t->down->right, a, b) + ")";
	};
	switch (t->ttype) {
	case T::ROOT: return checked(t->data.isReleased ? "rel" : "R", "R") + "(" + describe(t->down, a, b) + ")";
	case T::SIGN_MINUS: return checked("neg", "-") + "(" + describe(t->down, a, b) + ")";
	case T::ONEAST: return checked("one", "1");
	case T::MULT: return two("mul", "*");
	case T::DIV: return two("div", "/");
	case T::POWER: return two("pow", "^");
	case T::PLUS: return two("plus", "+");
	case T::MPLUS: return two("mplus", "+");
	case T::MINUS: return two("minus", "-");
	default: return "?";
	}
}

TEST(Constructors, IdentityTable) {
	struct Row {
		Op op;
		Operand a, b;
		bool simple, main;
		Alias alias;
		const char* expect;
	};
	// Short names for the simple and main columns; S simply means true, so it also appears in the
	// main column of the release rows.
	const bool S = true, F = false;
	// Reading two rows: x*1 gives "R(a)", a fresh reference to x, while 1*x gives "b", the x node
	// itself. With simple off the identities are not applied, so an absent factor stays in the
	// tree as "mul(R(0),b)".
	const Row rows[] = {
	    // Products: zero before one, and one on the right keeps a reference.
	    {MUL, ONE, ZERO, S, F, NONE, "b"},
	    {MUL, ZERO, ONE, S, F, NONE, "a"},
	    {MUL, ABSENT, X, S, F, NONE, "0"},
	    {MUL, X, ONE, S, F, NONE, "R(a)"},
	    {MUL, ONE, X, S, F, NONE, "b"},
	    {MUL, X, Y, S, F, NONE, "mul(R(a),b)"},
	    {MUL, NUM0, X, S, F, NONE, "mul(R(a),b)"},  // the number 0 is no zero
	    {MUL, ABSENT, X, F, F, NONE, "mul(R(0),b)"},
	    {MUL, X, Y, S, F, OUT_IS_A, "mul(R(a),b)"},
	    {MUL, X, Y, S, F, OUT_IS_B, "mul(R(a),b)"},
	    // Quotients: an absent divisor reads as one, a ZEROAST one does not.
	    {DIV, ABSENT, X, S, F, NONE, "0"},
	    {DIV, X, ABSENT, S, F, NONE, "R(a)"},
	    {DIV, X, ONE, S, F, NONE, "R(a)"},
	    {DIV, X, ZERO, S, F, NONE, "div(R(a),b)"},
	    {DIV, X, Y, S, F, OUT_IS_A, "div(R(a),b)"},
	    {DIV, X, ABSENT, F, F, NONE, "div(R(a),0)"},
	    // Powers.
	    {POW, ABSENT, ABSENT, S, F, NONE, "0"},
	    {POW, ZERO, ZERO, S, F, NONE, "a"},
	    {POW, X, ABSENT, S, F, NONE, "one"},
	    {POW, X, ONE, S, F, NONE, "R(a)"},
	    {POW, ONE, X, S, F, NONE, "R(a)"},
	    {POW, X, Y, S, F, OUT_IS_B, "pow(R(a),b)"},
	    // Sums and differences.
	    {PLUS, ABSENT, ABSENT, S, F, NONE, "0"},
	    {PLUS, ABSENT, X, S, F, NONE, "b"},
	    {PLUS, X, ZERO, S, F, NONE, "a"},
	    {PLUS, X, Y, S, F, OUT_IS_A, "plus(R(a),b)"},
	    {MPLUS, X, Y, S, F, NONE, "mplus(R(a),b)"},
	    {MINUS, ABSENT, ABSENT, S, F, NONE, "0"},
	    {MINUS, ABSENT, X, S, F, NONE, "neg(b)"},
	    {MINUS, X, ABSENT, S, F, NONE, "a"},
	    {MINUS, X, Y, S, F, OUT_IS_A, "minus(R(a),b)"},
	    {MINUS, ABSENT, X, F, F, NONE, "minus(R(0),b)"},
	    // Negation and references.
	    {NEG, ABSENT, ABSENT, S, F, NONE, "0"},
	    {NEG, ABSENT, ABSENT, F, F, NONE, "neg(0)"},
	    {NEG, X, ABSENT, S, F, OUT_IS_A, "neg(a)"},
	    {ADDR, ABSENT, ABSENT, S, F, NONE, "R(0)"},
	    {ADDR, X, ABSENT, S, F, NONE, "R(a)"},
	    // Release marks a foreign subtree once, and only in a main pass.
	    {RELEASE, X, ABSENT, S, F, NONE, "a"},
	    {RELEASE, ABSENT, ABSENT, S, S, NONE, "0"},
	    {RELEASE, X, ABSENT, S, S, NONE, "rel(a)"},
	    {RELEASE, MAIN_X, ABSENT, S, S, NONE, "a"},
	    {RELEASE_TWICE, X, ABSENT, S, S, NONE, "rel(a)"},
	};
	TARN tarn;
	for (const Row& row : rows) {
		COptions opt;
		opt.opt_diff.isSimple = row.simple;
		opt.opt_diff.isMain = row.main;
		// These copies keep the original addresses, since va or vb is overwritten when it doubles
		// as the output.
		Tree* const a = operand(row.a);
		Tree* const b = operand(row.b);
		Tree* const aSibling = a ? a->right : nullptr;
		Tree* const bSibling = b ? b->right : nullptr;
		Tree* va = a;
		Tree* vb = b;
		Tree* fresh = nullptr;
		// Binds the output to an input variable or to a separate one. With OUT_IS_A, a constructor
		// that stored its result before it had finished reading the first operand would fail the
		// row.
		Tree*& out = row.alias == OUT_IS_A ? va : row.alias == OUT_IS_B ? vb : fresh;
		switch (row.op) {
		case MUL: TARNInternals::multAST(tarn, va, vb, out, opt); break;
		case DIV: TARNInternals::divAST(tarn, va, vb, out, opt); break;
		case POW: TARNInternals::powAST(tarn, va, vb, out, opt); break;
		case PLUS: TARNInternals::plusAST(tarn, va, vb, out, opt, 0); break;
		case MPLUS: TARNInternals::plusAST(tarn, va, vb, out, opt, 1); break;
		case MINUS: TARNInternals::minusAST(tarn, va, vb, out, opt); break;
		case NEG: TARNInternals::sign_minAST(tarn, va, out, opt); break;
		case ADDR: out = TARNInternals::addR(tarn, va, opt); break;
		// The first call replaces va by the wrapper and the second then receives that wrapper, so
		// "rel(a)" shows that it is not wrapped again.
		case RELEASE_TWICE: TARNInternals::release(tarn, va, opt); [[fallthrough]];
		case RELEASE:
			TARNInternals::release(tarn, va, opt);
			out = va;
			break;
		}
		// The pointer difference gives the row index; it works only because row is a reference
		// into the array, not a copy.
		const std::string label = "row " + std::to_string(&row - rows);
		EXPECT_EQ(describe(out, a, b), row.expect) << label;
		if (a) {
			EXPECT_EQ(a->right, aSibling) << label;
		}
		if (b) {
			EXPECT_EQ(b->right, bSibling) << label;
		}
	}
	(new Tree(T::ID, "pools"))->deleteAll();
}

TEST(Constructors, NodeFlagsAndNumberText) {
	TARN tarn;
	COptions main;
	main.opt_diff.isSimple = true;
	main.opt_diff.isMain = true;
	Tree* x = new Tree(T::ID, "x");
	Tree* y = new Tree(T::ID, "y");
	Tree* product = nullptr;
	TARNInternals::multAST(tarn, x, y, product, main);
	EXPECT_TRUE(product->data.isMain);
	EXPECT_TRUE(product->down->data.isMain);  // the reference node too
	EXPECT_FALSE(product->data.isReleased);

	Tree* wrapped = x;
	// Changes only the local pointer: x was not made in a main pass, so wrapped now points to a
	// release node above it.
	TARNInternals::release(tarn, wrapped, main);
	EXPECT_FALSE(wrapped->data.isMain);
	EXPECT_TRUE(wrapped->data.isReleased);

	COptions plain;
	// Static storage, because the node keeps this pointer; the comparison below is of addresses,
	// not characters.
	static const char two[] = "2";
	Tree* number = TARNInternals::intAST(tarn, two, plain);
	EXPECT_EQ(number->ttype, T::NUMBER);
	EXPECT_EQ(number->text, two);  // the caller's text, not a copy
	EXPECT_FALSE(number->data.isMain);
	number->deleteAll();
}

}  // namespace
