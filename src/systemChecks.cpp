// The model checks that read the compiled system: equations against
// unknowns, and the length of the generated names.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "TARN.h"
#include "modelChecks.h"
#include "parsedModel.h"
#include "treeWalk.h"
#include "utils.h"

namespace {

using TT = TARNTokenTypes;

// MATLAB's namelengthmax.
const size_t longestName = 63;

// The variables of one equation, each with whether it occurs at a period
// (not only at [inf]). Shared subtrees are walked once.
void variablesOf(Tree* root, std::map<std::string, bool>& out, std::unordered_set<const Tree*>& seen) {
	treeWalk::walk(root, [&](Tree* t, auto below) {
		if (!t || !seen.insert(t).second) return;
		if (t->ttype == TT::VAR_CALL) {
			bool& atPeriod = out[ParsedModel::nameOf(t)];
			atPeriod = atPeriod || ParsedModel::atPeriod(t);
			return;
		}
		treeWalk::children(t, below);
	});
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
	return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

void ModelChecks::checkSystem(int conditionsHandle) {
	Tree* conditions = tree(conditionsHandle);
	if (!conditions || conditions->ttype != TT::FOC) return;
	checkCounts(conditions);
	checkNameLengths();
}

// Every row of the system against every distinct variable in it; a local
// name of a class with postfixes is one variable per postfix.
void ModelChecks::checkCounts(Tree* conditions) {
	struct Occurrence {
		int rows = 0;
		bool atPeriod = false;
	};
	std::map<std::string, Occurrence> unknowns;
	size_t rows = 0;
	const std::vector<CParseInfo>& classes = model.parseInfo.class_data;
	size_t cls = 0;
	for (Tree* c = conditions->down; c && cls < classes.size(); c = c->right, ++cls) {
		std::vector<std::string> posts;
		for (const std::string& p : classes[cls].getPostList())
			if (!p.empty()) posts.push_back(p);
		if (posts.empty()) posts.push_back("");
		const std::vector<std::string>& locals = classes[cls].getLocalVarList();
		for (Tree* row = c->down->right->down; row; row = row->right) {
			// A set of its own per row: clearing one that a long row has
			// grown would cost its buckets on every row after.
			std::map<std::string, bool> names;
			std::unordered_set<const Tree*> seen;
			variablesOf(row, names, seen);
			for (const std::string& post : posts)
				for (const auto& [name, atPeriod] : names) {
					Occurrence& o = unknowns[!post.empty() && contains(locals, name) ? name + "_" + post : name];
					++o.rows;
					o.atPeriod = o.atPeriod || atPeriod;
				}
			rows += posts.size();
		}
	}
	if (rows == unknowns.size()) return;
	std::set<std::string> once, steadyOnly;
	for (const auto& [name, o] : unknowns) {
		if (o.rows == 1) once.insert(name);
		if (!o.atPeriod) steadyOnly.insert(name);
	}
	std::string detail;
	if (!once.empty()) detail = "variables that occur in only one equation: " + joined(once);
	if (!steadyOnly.empty())
		detail += std::string(detail.empty() ? "variables that occur " : "; ") + "only at the steady-state index: " +
		          joined(steadyOnly);
	find(SourcePosition(), "the model has " + std::to_string(rows) + " equations but " + std::to_string(unknowns.size()) +
	                           " unknowns" + (detail.empty() ? "" : " (" + detail + ")"));
}

// The longest name the generated files give each symbol: "p_", "v_" or "s_",
// the name, "_" and the postfix for a local name, and for a variable the
// suffix of its time index.
void ModelChecks::checkNameLengths() {
	std::set<std::string> reported;
	auto check = [&](const std::string& name, const std::string& generated) {
		if (generated.size() <= longestName || !reported.insert(name).second) return;
		auto at = firstUse.find(name);
		find(at == firstUse.end() ? SourcePosition() : at->second,
		     "the generated name " + generated + " is longer than " + std::to_string(longestName) +
		         " characters, the most MATLAB allows");
	};
	for (const CParseInfo& c : model.parseInfo.class_data) {
		std::string post;  // the longest
		for (const std::string& p : c.getPostList())
			if (p.size() + 1 > post.size()) post = "_" + p;
		auto local = [&](const std::vector<std::string>& locals, const std::string& name) {
			return !c.getPostList().empty() && contains(locals, name) ? name + post : name;
		};
		for (std::string v : c.getVarList()) {
			if (v.empty()) continue;
			std::vector<int_or_inf> indices;
			TARN::codes.getIndices(v, indices);
			std::string suffix;
			for (const int_or_inf& i : indices) {
				std::string s;
				utils::int2name(i, s);
				if (s.size() > suffix.size()) suffix = s;
			}
			if (!indices.empty()) check(v, "v_" + local(c.getLocalVarList(), v) + suffix);
		}
		for (const std::string& p : c.getParamList())
			if (!p.empty()) check(p, "p_" + local(c.getLocalParamList(), p));
		for (const std::string& s : c.getShockList())
			if (!s.empty()) check(s, "s_" + local(c.getLocalShockList(), s));
	}
}
