// The Jacobian pass over handles and the reader of its cells.

#include <gtest/gtest.h>

#include <vector>

#include "TARN.h"
#include "TARNInternals.h"

namespace {

TEST(DiffTree, ReadsTheFirstCodeBehindReferences) {
	TARN model;
	COptions opt;
	Tree* x = new Tree(TARN::VAR_CALL, "VAR");
	Tree* d = new Tree(TARN::HERE, "H");
	ARG a;
	model.genVar("x", int_or_inf(0), a);
	x->addDiff(d, a);
	// x is wrapped twice, so a lookup must pass through more than one reference to reach the
	// derivative stored on x.
	Tree* ref = TARNInternals::addR(model, x, opt);
	Tree* refRef = TARNInternals::addR(model, ref, opt);

	Tree* out = nullptr;
	std::vector<int> none;
	// With no codes the node comes back as given, its references not followed.
	TARNInternals::getDiffTree(model, refRef, none, out);
	EXPECT_EQ(out, refRef);
	std::vector<int> codes{a.code, a.code + 1};
	TARNInternals::getDiffTree(model, refRef, codes, out);
	EXPECT_EQ(out, d);
	// Only the first code counts: a.code stands second here, so the lookup overwrites d with null.
	std::vector<int> other{a.code + 1, a.code};
	TARNInternals::getDiffTree(model, refRef, other, out);
	EXPECT_EQ(out, nullptr);
}

TEST(JacobianPass, ImproperHandle) {
	TARN model;
	EXPECT_EQ(model.jacobian(-1), -1);
	EXPECT_EQ(model.getError(), "improper handle\n");
}

}  // namespace
