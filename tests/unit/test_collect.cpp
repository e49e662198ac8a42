#include <gtest/gtest.h>

#include <vector>

#include "ExprTrees.h"
#include "TARN.h"
#include "TARNInternals.h"

namespace {

using namespace trees;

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
	Tree* a = focClass("A", {ref(ref(definition)), single}, node(T::LITERAL_shocks, "shocks", shock), postA,
	                   localsA);

	Tree* condition = mplus(expect("0", var("x")), expect("-1", var("x", "1")));
	Tree* postB = node(T::LITERAL_postfix, "POST", leaf(T::ID, "h1"), leaf(T::ID, "h2"));
	Tree* localsB = leaf(T::LITERAL_locals, "LOCALS");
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
	EXPECT_EQ(skip(shocks[0]->down->right->right), localsA);
	EXPECT_TRUE(geqs.empty());
	EXPECT_TRUE(leqs.empty());
	EXPECT_TRUE(posts.empty());
	EXPECT_TRUE(locals.empty());
	EXPECT_FALSE(opt.opt_collectFoc.isPost || opt.opt_collectFoc.isLoc);

	// The unexpected node is reported and skipped.
	EXPECT_EQ(model.getError(), "unsupported token class\n");
	root->deleteAll();
}

}  // namespace
