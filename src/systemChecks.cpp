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
#include "structuralAnalysis.h"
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

void ModelChecks::checkSystem(int modelHandle, int conditionsHandle) {
	Tree* conditions = tree(conditionsHandle);
	if (!conditions || conditions->ttype != TT::FOC) return;
	checkCounts(modelHandle, conditionsHandle);
	checkNameLengths();
	checkTypos();
}

// Every row of the system against every distinct variable in it; a local
// name of a class with postfixes is one variable per postfix. When the
// counts differ, a maximum matching of rows to variables names the
// variables no row is left for, or the rows too many.
void ModelChecks::checkCounts(int modelHandle, int conditionsHandle) {
	structure::Incidence system;
	std::vector<SystemRow> rows;
	std::map<std::string, size_t> columnOf;
	std::vector<std::string> columns;
	std::set<std::string> steadyOnly, atPeriod;
	const std::vector<CParseInfo>& classes = model.parseInfo.class_data;
	size_t cls = 0;
	for (Tree* c = tree(conditionsHandle)->down; c && cls < classes.size(); c = c->right, ++cls) {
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
			for (const std::string& post : posts) {
				rows.push_back({Tree::skipRefs(row), post});
				std::vector<size_t>& incidence = system.rows.emplace_back();
				for (const auto& [name, period] : names) {
					const std::string unknown = !post.empty() && contains(locals, name) ? name + "_" + post : name;
					auto [at, added] = columnOf.emplace(unknown, columns.size());
					if (added) columns.push_back(unknown);
					incidence.push_back(at->second);
					(period ? atPeriod : steadyOnly).insert(unknown);
				}
			}
		}
	}
	system.columns = columns.size();
	if (rows.size() == columns.size()) return;

	std::vector<std::string> labels;
	std::vector<bool> preferred;
	const structure::Matching matching =
	    matchRows(modelHandle, conditionsHandle, system, rows, columnOf, labels, preferred);
	// The unknowns left, and those that could be left in their place
	// without leaving one with a row of its own.
	std::set<std::string> undetermined, candidates;
	for (size_t column : matching.unmatchedColumns()) undetermined.insert(columns[column]);
	for (size_t column : structure::columnsLeftByAnyMatching(system, matching))
		if (!preferred[column] || undetermined.count(columns[column])) candidates.insert(columns[column]);
	std::string leftOver;
	for (size_t row : matching.unmatchedRows()) leftOver += (leftOver.empty() ? "" : ", ") + labels[row];
	for (const std::string& name : atPeriod) steadyOnly.erase(name);

	std::vector<std::string> details;
	if (!undetermined.empty())
		details.push_back("no equation is left to determine " +
		                  (candidates.size() == undetermined.size()
		                       ? joined(undetermined)
		                       : (undetermined.size() == 1 ? std::string("one") : std::to_string(undetermined.size())) +
		                             " of " + joined(candidates)));
	if (!leftOver.empty()) details.push_back("equations left over: " + leftOver);
	if (!steadyOnly.empty()) details.push_back("only at the steady-state index: " + joined(steadyOnly));
	std::string detail;
	for (const std::string& d : details) detail += (detail.empty() ? " (" : "; ") + d;
	find(SourcePosition(), "the model has " + std::to_string(rows.size()) + " equations but " +
	                           std::to_string(columns.size()) + " unknowns" + (detail.empty() ? "" : detail + ")"));
}

// The matching of the system's rows to its unknowns that keeps each row's
// own unknown where it can: a condition its control, the objective
// variable's condition the objective multiplier, the objective equation
// its variable, a definition the variable it defines. The unknowns with a
// row of their own are matched first, so that the ones left are those with
// none, as far as the structure allows. `labels` gets every row's label.
structure::Matching ModelChecks::matchRows(int modelHandle, int conditionsHandle, const structure::Incidence& system,
                                           const std::vector<SystemRow>& rows,
                                           const std::map<std::string, size_t>& columnOf,
                                           std::vector<std::string>& labels, std::vector<bool>& preferred) {
	std::vector<int> suggested(rows.size(), structure::unmatched);
	preferred.assign(system.columns, false);
	labels.clear();
	for (size_t i = 0; i < rows.size(); ++i) labels.push_back("equation " + std::to_string(i + 1));
	ModelDescription description;
	if (!model.describeModel(modelHandle, conditionsHandle, description))
		return maximumMatching(system, suggested, preferred);

	auto column = [&columnOf](const std::string& name) {
		auto found = columnOf.find(name);
		return found == columnOf.end() ? structure::unmatched : static_cast<int>(found->second);
	};
	for (const DescribedVariable& v : description.variables)
		if (v.role != VariableRole::Other && column(v.name) != structure::unmatched)
			preferred[static_cast<size_t>(column(v.name))] = true;
	std::map<std::string, std::string> objectiveOf;  // by objective multiplier
	std::set<int> objectiveConditions;
	for (const DescribedObjectiveMultiplier& m : description.objectiveMultipliers) {
		objectiveOf[m.name] = m.objective;
		if (m.row >= 0) objectiveConditions.insert(m.row);
	}
	std::map<std::pair<const Tree*, std::string>, size_t> rowOf;
	for (size_t i = 0; i < rows.size(); ++i) rowOf[{rows[i].item, rows[i].post}] = i;
	for (size_t e = 0; e < description.equations.size(); ++e) {
		const DescribedEquation& eq = description.equations[e];
		auto row = rowOf.find({eq.item, eq.postfix});
		if (row == rowOf.end()) continue;
		labels[row->second] = eq.label;
		std::string own;
		switch (eq.kind) {
			case EquationKind::Foc:
				own = objectiveConditions.count(static_cast<int>(e)) ? eq.scale : eq.control;
				break;
			case EquationKind::Objective: own = objectiveOf[eq.multiplier]; break;
			case EquationKind::Definition:
				if (Tree* v = ParsedModel::definedVariable(eq.item)) {
					own = ParsedModel::nameOf(v);
					if (!eq.postfix.empty() && model.checkIfAdd(own, eq.locals)) own += "_" + eq.postfix;
				}
				break;
			case EquationKind::Constraint: break;
		}
		// A suggested unknown counts as preferred in the matching; here too.
		suggested[row->second] = column(own);
		if (suggested[row->second] != structure::unmatched) preferred[static_cast<size_t>(suggested[row->second])] = true;
	}
	return maximumMatching(system, suggested, preferred);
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
