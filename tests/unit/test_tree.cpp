/*
 * Checks the tree nodes and the derivative records hanging from them: how nodes are linked,
 * rendered, given texts and freed, and how a derivative is recorded and found by its code. Nodes,
 * their texts and the records live in shared pools, so a single deleteAll empties them for all
 * trees at once. The allocation counts are compared as absolute numbers, which is why each test
 * ends by emptying the pools.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "CDiff.h"
#include "CTree.h"
#include "TARN.h"

namespace {

Tree* leaf(const char* text) { return new Tree(TARNTokenTypes::ID, text); }

// A null second operand is ignored by addChild, which gives a node with one child.
Tree* node(int type, const char* text, Tree* a, Tree* b = nullptr) {
	Tree* n = new Tree(type, text);
	n->addChild(a);
	n->addChild(b);
	return n;
}

// Sets down directly instead of calling addChild, so the target may be null.
Tree* ref(Tree* t) {
	Tree* r = new Tree(TARNTokenTypes::ROOT, "R");
	r->down = t;
	return r;
}

TEST(Tree, PoolsCountAndDeleteAllTwice) {
	Tree* a = leaf("a");
	a->setText(std::string("copied"));
	a->setText(7);
	ARG code3;
	code3.code = 3;
	Tree* d = leaf("d");
	a->addDiff(d, code3);
	// The two leaves take their texts without a pool entry. Each setText on a adds one, and the
	// first stays pooled after the second replaced it, hence 2 texts.
	EXPECT_EQ(Tree::n_alloc, 2);
	EXPECT_EQ(Tree::pooledNodes(), 2u);
	EXPECT_EQ(Tree::pooledTexts(), 2u);
	EXPECT_EQ(CDiff::allocated(), 1);

	// Called on a alone, yet d goes too, although it is not a child of a.
	a->deleteAll();
	EXPECT_EQ(Tree::n_alloc, 0);
	EXPECT_EQ(Tree::pooledNodes(), 0u);
	EXPECT_EQ(Tree::pooledTexts(), 0u);
	EXPECT_EQ(CDiff::allocated(), 0);
	EXPECT_EQ(CDiff::pooled(), 0u);

	Tree* b = leaf("b");
	b->deleteAll();
	b = leaf("c");
	b->deleteAll();
	b->deleteAll();  // nothing left to free
	EXPECT_EQ(Tree::n_alloc, 0);
}

TEST(Tree, LinkingWithNullAndChains) {
	Tree* p = leaf("p");
	p->addChild(nullptr);
	p->addSibling(nullptr);
	EXPECT_EQ(p->down, nullptr);
	EXPECT_EQ(p->right, nullptr);
	EXPECT_EQ(p->nChild(), 0);

	Tree* x = leaf("x");
	Tree* y = leaf("y");
	x->addSibling(y);
	p->addChild(leaf("w"));
	p->addChild(x);  // x arrives with its sibling y
	EXPECT_EQ(p->nChild(), 3);
	EXPECT_EQ(p->viewTree(), "( p w x y )");

	Tree* z = leaf("z");
	// The chain from x was x, y, so z lands behind y, and p gains it as a child as well.
	x->addSibling(z);  // appended at the end of x's own chain
	EXPECT_EQ(y->right, z);
	p->deleteAll();
}

// Long lists keep their last child; the list must still be extended where it
// really ends, also after a link made behind addChild's back.
TEST(Tree, LongChildListsAppendAtTheirEnd) {
	Tree* p = leaf("p");
	std::string expected = "( p";
	for (int i = 0; i < 40; ++i) {
		p->addChild(leaf("a"));
		expected += " a";
	}
	Tree* last = p->down;
	while (last->right) last = last->right;
	// Linked by hand, so a last child remembered by p no longer is the end. The next addChild must
	// walk on from there, or it would cut this node off.
	last->right = leaf("linked");
	Tree* pair = leaf("b");
	pair->addSibling(leaf("c"));
	p->addChild(pair);
	p->addChild(leaf("d"));
	// 40 in the loop, one linked by hand, two from the pair b and c, and d.
	EXPECT_EQ(p->nChild(), 44);
	EXPECT_EQ(p->viewTree(), expected + " linked b c d )");
	p->deleteAll();
}

TEST(Tree, SetTextExtremes) {
	Tree* n = leaf("n");
	n->setText(INT_MIN);
	EXPECT_STREQ(n->text, "-2147483648");
	n->setText(INT_MAX);
	EXPECT_STREQ(n->text, "2147483647");
	n->setText(std::string(""));
	EXPECT_STREQ(n->text, "");
	n->deleteAll();
}

TEST(Tree, Renderings) {
	struct Case {
		Tree* tree;
		const char* view;
	};
	Tree* sum = node(TARNTokenTypes::PLUS, "+", leaf("a"), leaf("2"));
	Tree* sum2 = node(TARNTokenTypes::PLUS, "+", leaf("a"), leaf("2"));
	// The spaces are part of the expectation: a leaf brings its own leading one, whereas a
	// reference to an operation is written without any, as in "*( + a 2 )".
	const Case cases[] = {
	    {leaf("x"), " x"},
	    {node(TARNTokenTypes::PLUS, "+", leaf("a"), leaf("2")), "( + a 2 )"},
	    {node(TARNTokenTypes::MULT, "*", sum, leaf("b")), "( * ( + a 2 ) b )"},
	    {node(TARNTokenTypes::MULT, "*", ref(sum2), leaf("b")), "( *( + a 2 ) b )"},
	    {node(TARNTokenTypes::MULT, "*", ref(leaf("a")), leaf("b")), "( * a b )"},
	    {node(TARNTokenTypes::MULT, "*", ref(nullptr), leaf("b")), "( *R b )"},
	    // Any node whose text is "R" renders like a reference.
	    {node(TARNTokenTypes::MULT, "*", leaf("R"), leaf("b")), "( *R b )"},
	};
	for (const Case& c : cases) EXPECT_EQ(c.tree->viewTree(), c.view);
	EXPECT_EQ(ref(nullptr)->viewList(), "R");
	Tree* l = leaf("l");
	l->addSibling(leaf("m"));
	EXPECT_EQ(l->viewTree(), " l");  // siblings are not part of the node's own rendering
	EXPECT_EQ(l->viewList(), " l m");
	l->deleteAll();
}

TEST(DerivativeCache, RecordsAndLooksUp) {
	Tree* n = leaf("n");
	ARG c5, c6, c7;
	c5.code = 5;
	c6.code = 6;
	c7.code = 7;
	// Without a record a derivative counts as zero, so isDiffZero alone cannot tell "not yet
	// derived" from "derived and zero"; isDiff makes that distinction.
	EXPECT_TRUE(n->isDiffZero(c5));
	EXPECT_FALSE(n->isDiff(c5));
	EXPECT_EQ(n->getDiffTree(c5), nullptr);
	// Adding a null derivative leaves no record, so the code still counts as not derived.
	Tree* none = nullptr;
	n->addDiff(none, c5);
	EXPECT_EQ(n->pdiff, nullptr);

	Tree* d5 = leaf("d5");
	Tree* d7 = leaf("d7");
	Tree* again = leaf("again");
	n->addDiff(d5, c5);
	n->addDiff(d7, c7);
	n->addDiff(again, c5);
	EXPECT_EQ(n->getDiffTree(5), d5);  // the first record of a code answers
	EXPECT_EQ(n->getDiffTree(c7), d7);
	EXPECT_EQ(n->getDiffTree(6), nullptr);
	EXPECT_TRUE(n->isDiffZero(c6));
	EXPECT_FALSE(n->isDiff(c6));
	EXPECT_TRUE(n->isDiff(c7));
	EXPECT_FALSE(n->isDiffZero(c7));

	// A recorded zero answers true to both questions, unlike the missing record for the same code
	// above.
	Tree* zero = new Tree(TARNTokenTypes::ZEROAST, "0");
	n->addDiff(zero, c6);
	EXPECT_TRUE(n->isDiff(c6));
	EXPECT_TRUE(n->isDiffZero(c6));

	// A record that was never filled in answers like a missing one.
	CDiff head;
	EXPECT_FALSE(head.isD(c5));
	EXPECT_TRUE(head.isZ(c5));
	EXPECT_EQ(head.getT(5), nullptr);
	n->deleteAll();
}

}  // namespace
