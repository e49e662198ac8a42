// Derivatives of higher order, built on the first derivatives that the
// Jacobian pass leaves in the caches: every recorded derivative is
// differentiated again, and the results stay in the derivative trees' caches.

#include <vector>

#include "CDiff.h"
#include "TARN.h"
#include "largeStack.h"

void TARN::diffExprHigher(Tree*& e, int order) {
	if (order <= 0) return;
	const int n = codes.nCodes();
	COptions opt;
	opt.opt_diff.isSimple = true;
	for (CDiff* c = e->pdiff; c; c = c->right) {
		Tree*& d = c->tree;
		if (!d || d->ttype == ZEROAST || d->ttype == ONEAST) continue;
		// Codes below the entry's own are skipped: a mixed derivative is built
		// once, along a non-decreasing sequence of codes.
		for (int k = c->code; k < n; ++k) {
			ARG a;
			codes.genARG(k, a);
			differentiate(d, a, opt);
			diffExprHigher(d, order - 1);
		}
	}
}

void TARN::diff_higher(int h, int order) {
	if (!isHandle(h)) {
		reportError("improper handle");
		return;
	}
	std::vector<Tree*> equations, geqs, leqs, shocks, posts, locals;
	COptions opt;
	opt.opt_diff.isSimple = true;
	try {
		Tree* tree = t_alloc[static_cast<size_t>(h)];
		runOnLargeStack([&] {
			collectFOC(tree, equations, geqs, leqs, shocks, posts, locals, opt);
			for (Tree*& equation : equations) diffExprHigher(equation, order);
		});
	} catch (...) {
		error_text += "internal error during getting higher order differentials\n";
	}
}
