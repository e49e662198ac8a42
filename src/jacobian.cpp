// The Jacobian pass: the first-order-condition tree is differentiated once
// per column argument (every variable at every time index at which it occurs,
// and every shock). No tree is built; the derivatives stay in the derivative
// caches of the equation nodes, where the Jacobian file writer reads them.

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "TARN.h"
#include "treeWalk.h"

namespace {

void appendNew(std::vector<int_or_inf>& list, const int_or_inf& index) {
	if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
}

// Calls f on the expression of every MIT node of the conditions: the MIT
// nodes of a first-order-condition tree stand in the terms of its conditions,
// MPLUS chains of EXP_CALL nodes.
void forEachShifted(Tree* root, const std::function<void(Tree*&)>& f) {
	treeWalk::walk(root, [&f](Tree* t, auto below) {
		if (!t) return;
		switch (t->ttype) {
			case TARNTokenTypes::FOC:
			case TARNTokenTypes::COLLECTION:
				for (Tree* c = t->down; c; c = c->right) below(c);
				break;
			case TARNTokenTypes::ROOT: below(t->down); break;
			case TARNTokenTypes::MPLUS:
				below(t->down);
				below(t->down->right);
				break;
			case TARNTokenTypes::EXP_CALL: below(t->down->right); break;
			case TARNTokenTypes::MIT: f(t->down->right); break;
			default: break;
		}
	});
}

// What differentiating t reaches below the engine's containers: the entries
// of FOC and COLLECTION nodes and the shocks of the shocks blocks.
void collectUnits(Tree* t, std::vector<Tree*>& units) {
	if (!t) return;
	switch (t->ttype) {
		case TARNTokenTypes::FOC:
		case TARNTokenTypes::COLLECTION:
		case TARNTokenTypes::LITERAL_shocks:
			for (Tree* c = t->down; c; c = c->right) collectUnits(c, units);
			break;
		case TARNTokenTypes::ID:
		case TARNTokenTypes::LITERAL_postfix:
		case TARNTokenTypes::LITERAL_locals: break;
		default: units.push_back(t);
	}
}

// Adds the names of the variables, parameters and shocks in t to `names`.
// Subtrees are shared, so each node is visited once.
void collectNames(Tree* root, std::unordered_set<Tree*>& seen, std::vector<std::string>& names) {
	treeWalk::walk(root, [&](Tree* t, auto below) {
		if (!t || !seen.insert(t).second) return;
		switch (t->ttype) {
			case TARNTokenTypes::VAR_CALL:
			case TARNTokenTypes::PARAM_CALL:
			case TARNTokenTypes::SHOCK:
				if (t->down) names.push_back(t->down->text);
				break;
			default: break;
		}
		treeWalk::children(t, below);
	});
}

// The units in which each name occurs, in the order of the units.
// Differentiating with respect to a symbol needs only the units that hold
// its name: in every other unit the derivative is zero and leaves no record
// that anything reads, so the pass costs per symbol what the symbol's own
// equations cost, not the whole model.
std::unordered_map<std::string, std::vector<Tree*>> unitsByName(const std::vector<Tree*>& units) {
	std::unordered_map<std::string, std::vector<Tree*>> byName;
	for (Tree* unit : units) {
		std::unordered_set<Tree*> seen;
		std::vector<std::string> names;
		collectNames(unit, seen, names);
		std::sort(names.begin(), names.end());
		names.erase(std::unique(names.begin(), names.end()), names.end());
		for (const std::string& name : names) byName[name].push_back(unit);
	}
	return byName;
}

using IndexLists = std::unordered_map<std::string, std::vector<int_or_inf>>;

// Appends every list of `from` to the list of the same name in `to`, each
// index once.
void appendLists(const IndexLists& from, IndexLists& to) {
	for (const auto& named : from) {
		std::vector<int_or_inf>& list = to[named.first];
		for (const int_or_inf& index : named.second) appendNew(list, index);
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
	std::vector<Tree*> unitList;
	collectUnits(t, unitList);
	std::unordered_map<std::string, std::vector<Tree*>> units = unitsByName(unitList);

	// Each unit is walked once for the indices of all its variables; the
	// units without a name contribute no index of it, so going over the units
	// in order gives each variable the list that walking t gives.
	// getTimeIndices reports the indices inside an MIT shifted, while the
	// engine matches the index written there; a variable that occurs only in
	// shifted terms (the multiplier of a constraint without a current control)
	// needs its written indices as arguments too, after the shifted ones.
	IndexLists shifted, written;
	try {
		for (Tree* unit : unitList) {
			IndexLists inUnit, writtenInUnit;
			getTimeIndices(unit, inUnit);
			forEachShifted(unit, [&](Tree*& e) { getTimeIndices(e, writtenInUnit); });
			appendLists(inUnit, shifted);
			appendLists(writtenInUnit, written);
		}
	} catch (...) {
		reportError("internal error during getting time indices");
	}
	std::vector<std::vector<int_or_inf>> indices(vars.size());
	for (size_t i = 0; i < vars.size(); ++i) {
		indices[i] = shifted[vars[i]];
		for (const int_or_inf& index : written[vars[i]]) appendNew(indices[i], index);
	}

	// Shocks are differentiated with the main option too: their HERE nodes
	// then print as E indicators, while factors taken over from the
	// first-order conditions keep printing 1.
	COptions opt;
	opt.opt_diff.isSimple = true;
	opt.opt_diff.isMain = true;
	auto differentiateUnits = [&](const std::string& name, ARG& arg) {
		for (Tree*& unit : units[name]) differentiate(unit, arg, opt);
	};
	for (size_t i = 0; i < vars.size(); ++i)
		for (const int_or_inf& index : indices[i]) {
			ARG arg;
			genVar(vars[i].c_str(), index, arg);
			differentiateUnits(vars[i], arg);
		}
	for (const std::string& shock : shocks) {
		ARG arg;
		genShock(shock.c_str(), arg);
		differentiateUnits(shock, arg);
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
