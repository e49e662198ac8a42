/*
 * Builds small first-order-condition trees by hand and checks how collectFOC, addPOST and addLOC
 * tie entries to the postfix and locals blocks that apply to them. A bound entry is a COLLECTION
 * with three children: the item, its postfix block and its locals block, each possibly behind ROOT
 * references. The checks therefore look through the references and compare node pointers, not
 * printed text. One test runs the whole collection over two classes; the other calls the two
 * binding steps directly, with entries arriving between the calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ExprTrees.h"
#include "TARN.h"
#include "TARNInternals.h"

namespace {

using namespace trees;

// Strips a whole chain of ROOT nodes, so a null pointer or an empty reference comes back as null
// and fails the comparison instead of crashing.
Tree* skip(Tree* t) {
	while (t && t->ttype == T::ROOT) t = t->down;
	return t;
}

// A class node of the first-order-condition tree.
Tree* focClass(const char* name, std::vector<Tree*> items, Tree* shocks, Tree* postfix, Tree* locals) {
	Tree* cls = node(T::FOC, "FOC", leaf(T::ID, name));
	Tree* collection = leaf(T::COLLECTION, "COLLECTION");
	for (Tree* i : items) collection->addChild(i);
	cls->addChild(collection);
	cls->addChild(leaf(T::COLLECTION, "COLLECTION"));
	cls->addChild(shocks);
	cls->addChild(postfix);
	cls->addChild(locals);
	return cls;
}

TEST(Collection, EntriesAreBoundToTheirClassBlocks) {
	TARN model;
	Tree* definition = eq(minus(var("y"), var("k", "-1")));
	Tree* single = expect("0", var("c"));  // a condition with two children of its own
	Tree* shock = node(T::SHOCK, "shock", leaf(T::ID, "eps"));
	Tree* postA = leaf(T::LITERAL_postfix, "POST");
	Tree* localsA = leaf(T::LITERAL_locals, "LOCALS");
	// The definition sits behind two references while the other items are bare, so both forms have
	// to lead back to the original node.
	Tree* a = focClass("A", {ref(ref(definition)), single}, node(T::LITERAL_shocks, "shocks", shock), postA,
	                   localsA);

	Tree* condition = mplus(expect("0", var("x")), expect("-1", var("x", "1")));
	Tree* postB = node(T::LITERAL_postfix, "POST", leaf(T::ID, "h1"), leaf(T::ID, "h2"));
	Tree* localsB = leaf(T::LITERAL_locals, "LOCALS");
	// The LITERAL_class leaf is an item of a kind that collectFOC rejects: four items go in over
	// both classes, three entries come out.
	Tree* b = focClass("B", {condition, leaf(T::LITERAL_class, "class")}, leaf(T::LITERAL_shocks, "shocks"),
	                   postB, localsB);

	Tree* root = node(T::FOC, "FOC", a, b);
	std::vector<Tree*> eqs, geqs, leqs, shocks, posts, locals;
	COptions opt;
	TARNInternals::collectFOC(model, root, eqs, geqs, leqs, shocks, posts, locals, opt);

	struct Expected {
		Tree* item;
		Tree* post;
		Tree* locals;
	};
	const std::vector<Expected> expected = {{definition, postA, localsA}, {single, postA, localsA},
	                                        {condition, postB, localsB}};
	// Fatal on a mismatch, because the loop indexes expected by the position in eqs.
	ASSERT_EQ(eqs.size(), expected.size());
	for (size_t i = 0; i < eqs.size(); ++i) {
		SCOPED_TRACE(i);
		ASSERT_EQ(eqs[i]->ttype, T::COLLECTION);
		ASSERT_EQ(eqs[i]->nChild(), 3);
		EXPECT_EQ(skip(eqs[i]->down), expected[i].item);
		EXPECT_EQ(skip(eqs[i]->down->right), expected[i].post);
		EXPECT_EQ(skip(eqs[i]->down->right->right), expected[i].locals);
	}
	// The single-term condition was wrapped, not given a third child.
	EXPECT_EQ(single->nChild(), 2);

	ASSERT_EQ(shocks.size(), 1u);
	EXPECT_EQ(skip(shocks[0]->down), shock);
	// Shocks are bound like equations. B's shocks block has no children, so A's is the only entry.
	EXPECT_EQ(skip(shocks[0]->down->right->right), localsA);
	EXPECT_TRUE(geqs.empty());
	EXPECT_TRUE(leqs.empty());
	// The pending blocks have been consumed and both option flags are down again once the call
	// returns.
	EXPECT_TRUE(posts.empty());
	EXPECT_TRUE(locals.empty());
	EXPECT_FALSE(opt.opt_collectFoc.isPost || opt.opt_collectFoc.isLoc);

	// The unexpected node is reported and skipped.
	EXPECT_EQ(model.getError(), "unsupported token class\n");
	root->deleteAll();
}

// A binding covers what no earlier binding covered: postfix blocks wrap the
// entries not yet wrapped, locals blocks extend the wrapped entries without
// locals, whichever classes they came from.
TEST(Collection, BindingsCoverTheEntriesNotYetBound) {
	TARN model;
	COptions opt;
	Tree* e[4] = {var("a"), var("b"), var("c"), var("d")};
	std::vector<Tree*> posts1{leaf(T::LITERAL_postfix, "P1")}, posts2{leaf(T::LITERAL_postfix, "P2")};
	std::vector<Tree*> locals{leaf(T::LITERAL_locals, "L")};
	std::vector<Tree*> list{e[0], e[1]};
	TARNInternals::addPOST(model, list, posts1, opt);
	list.push_back(e[2]);
	TARNInternals::addPOST(model, list, posts2, opt);
	// This entry arrives after both addPOST calls, so it is still bare when addLOC runs.
	list.push_back(e[3]);
	TARNInternals::addLOC(model, list, locals, opt);

	// P1 wraps a and b; P2 then finds only c unwrapped, so a and b keep P1.
	const Tree* post[] = {posts1[0], posts1[0], posts2[0]};
	for (int i = 0; i < 3; ++i) {
		SCOPED_TRACE(i);
		ASSERT_EQ(list[i]->ttype, T::COLLECTION);
		EXPECT_EQ(skip(list[i]->down), e[i]);
		EXPECT_EQ(skip(list[i]->down->right), post[i]);
		ASSERT_EQ(list[i]->nChild(), 3);
		EXPECT_EQ(skip(list[i]->down->right->right), locals[0]);
	}
	EXPECT_EQ(list[3], e[3]);  // not wrapped: no locals
	list[0]->deleteAll();
}

}  // namespace
