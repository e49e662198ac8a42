// A long chain of sums is differentiated as one sum of its terms. The oracle
// is the same chain with each node's first operand behind a reference: that
// breaks the chain into two-term sums, which the engine differentiates node
// by node. Both must give the same derivative node for node, flags included,
// and the same messages.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DiffFixture.h"

namespace {

using namespace tb;
using T = TARNTokenTypes;

// Every node with its text and flags ('!' released, '*' main) and its
// children; a reference shows the node it refers to and no siblings of it.
std::string dump(const Tree* t) {
	if (!t) return "0";
	std::string s = t->text;
	if (t->data.isReleased) s += "!";
	if (t->data.isMain) s += "*";
	if (!t->down) return s;
	s += "(";
	for (const Tree* c = t->down; c; c = t->ttype == T::ROOT ? nullptr : c->right)
		s += (c == t->down ? "" : " ") + dump(c);
	return s + ")";
}

struct Link {
	int op;  // PLUS, MINUS or MPLUS
	std::function<Tree*()> term;
};

// ((t0 op1 t1) op2 t2) ...; `stepwise` puts each first operand behind a reference.
Tree* chain(Tree* first, const std::vector<Link>& links, bool stepwise) {
	Tree* sum = first;
	for (const Link& l : links) sum = node(l.op, l.op == T::MINUS ? "-" : "+", {stepwise ? ref(sum) : sum, l.term()});
	return sum;
}

class SumChainTest : public DiffTest {
protected:
	Tree* shared = nullptr;  // a product that both chains and a derivative before them share

	std::vector<Link> links() {
		return {
		    {T::MINUS, [] { return var("x", "-1"); }},
		    {T::PLUS, [] { return var("x", "1"); }},
		    {T::PLUS, [] { return mul(num("2"), var("x")); }},
		    {T::PLUS, [] { return sub(var("y"), var("x")); }},  // a sum as a term
		    {T::MINUS, [] { return fn("exp", {add(var("y", "-1"), var("x"))}); }},
		    {T::PLUS, [] { return mul(par("a"), par("b")); }},
		    {T::MPLUS, [] { return expect("-1", mul(var("x", "1"), var("y"))); }},
		    {T::MINUS, [] { return var("x", "inf"); }},
		    {T::PLUS, [] { return fn("foo", {var("y")}); }},  // reported at every visit
		    {T::PLUS, [] { return shock("e"); }},
		    {T::MINUS, [this] { return ref(shared); }},
		    {T::PLUS, [] { return mit("1", var("x", "-1")); }},
		    {T::MINUS, [] { return var("y"); }},
		};
	}

	// The derivatives of the chain by every argument, first without the main
	// option (as the first-order conditions do), then with it (as the
	// Jacobian pass does), and the messages on the way.
	std::string derivatives(bool stepwise) {
		shared = mul(var("x"), var("y"));
		Tree* root = chain(var("x"), links(), stepwise);
		std::string out;
		opt.opt_diff.isMain = false;
		derive(shared, argVar("y"));  // released when the main pass meets it
		out += dump(derive(root, argVar("x"))) + "\n";
		opt.opt_diff.isMain = true;
		for (ARG a : {argVar("x"), argVar("y"), argVar("x", -1), argVar("x", 1), argVar("x", int_or_inf('i')),
		              argVar("y", -1), argPar("a"), argShock("e"), argVar("z")})
			out += dump(derive(root, a)) + "\n";
		return out + tarn.getError();
	}
};

TEST_F(SumChainTest, SameDerivativesAndMessagesAsNodeByNode) {
	const std::string byNode = derivatives(true);
	const std::string asSum = derivatives(false);
	EXPECT_EQ(asSum, byNode);
	EXPECT_NE(asSum.find("undefined function foo"), std::string::npos);
}

TEST_F(SumChainTest, OnlyTheRootRecordsOncePerSymbol) {
	std::vector<Link> terms;
	for (int i = 0; i < 20; ++i) terms.push_back({T::PLUS, [] { return var("x", "-1"); }});
	Tree* root = chain(var("x"), terms, false);
	ARG lag = argVar("x", -1);
	derive(root, lag);
	derive(root, argVar("x"));
	derive(root, lag);
	int records = 0;
	for (const CDiff* e = root->pdiff; e; e = e->right) ++records;
	EXPECT_EQ(records, 2);
	EXPECT_EQ(root->down->pdiff, nullptr);
	std::string sum = "H";
	for (int i = 1; i < 20; ++i) sum = "(" + sum + "+H)";
	EXPECT_EQ(show(root->getDiffTree(lag)), sum);
}

}  // namespace
