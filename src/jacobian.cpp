// The Jacobian pass: the first-order-condition tree is differentiated once
// per column argument (every variable at every time index at which it occurs,
// and every shock). No tree is built; the derivatives stay in the derivative
// caches of the equation nodes, where the Jacobian file writer reads them.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TARN.h"

namespace {

void appendNew(std::vector<int_or_inf>& list, const int_or_inf& index) {
	if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
}

// Calls f on the expression of every MIT node of the conditions: the MIT
// nodes of a first-order-condition tree stand in the terms of its conditions,
// MPLUS chains of EXP_CALL nodes.
void forEachShifted(Tree* t, const std::function<void(Tree*&)>& f) {
	if (!t) return;
	switch (t->ttype) {
		case TARNTokenTypes::FOC:
		case TARNTokenTypes::COLLECTION:
			for (Tree* c = t->down; c; c = c->right) forEachShifted(c, f);
			break;
		case TARNTokenTypes::ROOT: forEachShifted(t->down, f); break;
		case TARNTokenTypes::MPLUS:
			forEachShifted(t->down, f);
			forEachShifted(t->down->right, f);
			break;
		case TARNTokenTypes::EXP_CALL: forEachShifted(t->down->right, f); break;
		case TARNTokenTypes::MIT: f(t->down->right); break;
		default: break;
	}
}

}  // namespace

int TARN::jacobian(int h) {
	return runStage(
	    h,
	    [this](Tree*& t) -> Tree* {
		    jacobian(t);
		    return nullptr;
	    },
	    "internal error during reducing lag-lead\n");
}

void TARN::jacobian(Tree*& t) {
	std::vector<std::string> vars, shocks;
	parseInfo.getVars(vars);
	parseInfo.getShocks(shocks);

	std::vector<std::vector<int_or_inf>> indices(vars.size());
	for (size_t i = 0; i < vars.size(); ++i) {
		try {
			getTimeIndices(t, vars[i].c_str(), indices[i]);
		} catch (...) {
			reportError("internal error during getting time indices");
		}
	}
	// getTimeIndices reports the indices inside an MIT shifted, while the
	// engine matches the index written there; a variable that occurs only in
	// shifted terms (the multiplier of a constraint without a current control)
	// needs its written indices as arguments too, after the shifted ones.
	for (size_t i = 0; i < vars.size(); ++i) {
		std::vector<int_or_inf> written;
		try {
			forEachShifted(t, [&](Tree*& e) { getTimeIndices(e, vars[i].c_str(), written); });
		} catch (...) {
			reportError("internal error during getting time indices");
		}
		for (const int_or_inf& index : written) appendNew(indices[i], index);
	}

	// Shocks are differentiated with the main option too: their HERE nodes
	// then print as E indicators, while factors taken over from the
	// first-order conditions keep printing 1.
	COptions opt;
	opt.opt_diff.isSimple = true;
	opt.opt_diff.isMain = true;
	for (size_t i = 0; i < vars.size(); ++i)
		for (const int_or_inf& index : indices[i]) {
			ARG arg;
			genVar(vars[i].c_str(), index, arg);
			differentiate(t, arg, opt);
		}
	for (const std::string& shock : shocks) {
		ARG arg;
		genShock(shock.c_str(), arg);
		differentiate(t, arg, opt);
	}
}

void TARN::getDiffTree(Tree* t, std::vector<int>& codes, Tree*& out) {
	if (codes.empty()) {
		out = t;
		return;
	}
	while (t && t->ttype == ROOT) t = t->down;
	out = t ? t->getDiffTree(codes[0]) : nullptr;
}
