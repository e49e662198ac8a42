// The Dynare export: <out>_dynare.mod holds the declarations and the model
// block of every equation, <out>_dynare_shocks.mod the shocks block. The
// shocks are a file of their own because Dynare evaluates a standard
// deviation where it stands, after the user has set the parameters.
//
// Every first-order condition of a class instance with an objective
// multiplier mu is a sum of terms mu[k]*f_k; it is exported divided by mu,
// so that mu leaves the model. When the condition of the objective variable
// fixes g = mu[0]/mu[-1] at an expression of parameters, mu[k]/mu[0] is g^k
// and that condition is dropped with mu; otherwise g becomes the variable
// <mu>_ratio, determined by that condition.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DynarePrinter.h"
#include "TARN.h"
#include "exprParts.h"
#include "utils.h"

namespace {

// One row of the model: an equation of a class for one postfix.
struct Row {
	Tree* equation;
	std::string className;
	std::string post;
	Tree* locals;
	std::string label;
	bool isCondition;          // a first-order condition
	bool isObjectiveCondition; // the condition of the objective variable
	std::string multiplier;    // the instance's objective multiplier, or empty
};

// The rows in the order of the generated files: class by class, equation
// by equation, postfix by postfix. A class's tree holds its name, its
// equations (those of the model text, then the conditions in the order of
// the controls, the objective variable's last), its inequalities, then its
// shocks, postfix and locals blocks.
void collectRows(Tree* conditions, CParseInfo& info, std::vector<Row>& rows, std::vector<Tree*>& classes) {
	for (Tree* cls = Tree::skipRefs(conditions)->down; cls; cls = cls->right) {
		classes.push_back(cls);
		std::string className = cls->down->text;
		Tree* equations = cls->down->right;
		Tree* postfix = equations->right->right->right;
		Tree* locals = postfix->right;
		std::vector<std::string> posts;
		for (Tree* p = postfix->down; p; p = p->right) posts.push_back(p->text);
		if (posts.empty()) posts.push_back("");

		std::string mu;
		int code = info.getClassCode(className);
		if (code >= 0) {
			const std::vector<std::string>& main = info.class_data[static_cast<size_t>(code)].getMainLambdaList();
			for (const std::string& m : main)
				if (!m.empty()) mu = m;
		}
		std::vector<Tree*> entries;
		for (Tree* e = equations->down; e; e = e->right) entries.push_back(e);
		size_t lastCondition = entries.size();
		for (size_t i = 0; i < entries.size(); ++i)
			if (Tree::skipRefs(entries[i])->ttype != TARNTokenTypes::EQ) lastCondition = i;
		for (size_t i = 0; i < entries.size(); ++i) {
			bool condition = Tree::skipRefs(entries[i])->ttype != TARNTokenTypes::EQ;
			for (const std::string& post : posts) {
				std::string instance = className + (post.empty() ? "" : " " + post);
				Row row{entries[i], className, post, locals, instance + ": equation " + std::to_string(i + 1),
				        condition, condition && i == lastCondition && !mu.empty(), ""};
				if (condition && !mu.empty()) row.multiplier = post.empty() ? mu : mu + "_" + post;
				rows.push_back(row);
			}
		}
	}
}

bool isZero(const std::string& text) {
	char* end = nullptr;
	double value = std::strtod(text.c_str(), &end);
	return end && *end == '\0' && !text.empty() && value == 0.0;
}

// g = mu[0]/mu[-1] when the objective variable's condition is
// c_0*mu[0] + c_1*mu[-1] = 0 with c_0, c_1 free of variables: -c_1/c_0.
// Empty when the condition has another form.
std::string fixedRatio(DynarePrinter& printer, const Row& row) {
	auto terms = printer.multiplierTerms(row.equation, row.post, row.locals, row.multiplier);
	if (!printer.occurrences().empty() || !printer.problems().empty()) return "";
	std::string now, before;
	for (const auto& term : terms) {
		if (term.first == int_or_inf(0)) {
			now += (now.empty() ? "" : "+") + term.second;
		} else if (term.first == int_or_inf(-1)) {
			before += (before.empty() ? "" : "+") + term.second;
		} else {
			return "";
		}
	}
	if (now.empty() || before.empty()) return "";
	if (now == "(-1)") return before;
	if (now == "1") return "(-(" + before + "))";
	return "(-(" + before + ")/(" + now + "))";
}

// Names separated by spaces, a line break after every ten.
std::string nameList(const std::vector<std::string>& names) {
	std::string out;
	for (size_t i = 0; i < names.size(); ++i) out += (i % 10 == 0 ? (i ? "\n    " : " ") : " ") + names[i];
	return out;
}

bool writeText(const std::string& path, const std::string& text) {
	std::ofstream f(path.c_str(), std::ios::out | std::ios::trunc | std::ios::binary);
	if (!f) return false;
	f.write(text.data(), static_cast<std::streamsize>(text.size()));
	f.close();
	return static_cast<bool>(f);
}

}  // namespace

void TARN::wrapDynare(int h, std::string prefix, std::string name) {
	if (!isHandle(h)) {
		reportError("improper handle");
		return;
	}
	std::vector<std::string> problems;
	auto problem = [&](const std::string& where, const std::string& what) {
		problems.push_back("Dynare export: " + (where.empty() ? "" : where + ": ") + what);
	};

	std::vector<Row> rows;
	std::vector<Tree*> classes;
	collectRows(t_alloc[static_cast<size_t>(h)], parseInfo, rows, classes);

	std::set<std::string> multipliers;
	for (const Row& row : rows)
		if (!row.multiplier.empty()) multipliers.insert(row.multiplier);
	DynarePrinter printer(parseInfo, multipliers);

	// The scale of every class instance with an objective multiplier.
	std::vector<std::string> variables;
	parseInfo.getVarsWithPost(variables);
	std::map<std::string, DynareScale> scales;
	std::vector<std::string> ratioVariables;
	for (const Row& row : rows) {
		if (!row.isObjectiveCondition) continue;
		DynareScale scale{row.multiplier, false, fixedRatio(printer, row)};
		if (scale.ratio.empty()) {
			scale.ratioIsVariable = true;
			scale.ratio = row.multiplier + "_ratio";
			if (std::find(variables.begin(), variables.end(), scale.ratio) != variables.end())
				problem(row.label, "the ratio variable " + scale.ratio + " would take the name of a model variable");
			ratioVariables.push_back(scale.ratio);
		}
		scales[row.multiplier] = scale;
	}

	// The model block.
	std::string block;
	size_t nEquations = 0;
	for (const Row& row : rows) {
		const DynareScale* scale = row.multiplier.empty() ? nullptr : &scales[row.multiplier];
		if (row.isObjectiveCondition && !scale->ratioIsVariable) continue;  // it holds g = ratio
		std::string text = printer.equation(row.equation, row.post, row.locals, scale);
		for (const std::string& p : printer.problems()) problem(row.label, p);
		if (printer.occurrences().empty()) problem(row.label, "the equation holds no variable");
		block += "[name='" + row.label + "', class='" + row.className + "'";
		if (!row.post.empty()) block += ", postfix='" + row.post + "'";
		block += "]\n" + text + ";\n";
		++nEquations;
	}

	// Inequalities have no place in Dynare's model block.
	for (Tree* cls : classes)
		if (cls->down->right->right->down)
			problem(std::string(cls->down->text), "inequality constraints cannot be exported to Dynare");

	// The declarations.
	std::vector<std::string> endogenous;
	for (const std::string& v : variables)
		if (!multipliers.count(v)) endogenous.push_back(v);
	endogenous.insert(endogenous.end(), ratioVariables.begin(), ratioVariables.end());
	if (endogenous.size() != nEquations)
		problem("", "the exported model has " + std::to_string(nEquations) + " equations for " +
		                std::to_string(endogenous.size()) + " variables");
	std::vector<std::string> params, shocks;
	parseInfo.getParamsWithPost(params);
	parseInfo.getShocksWithPost(shocks);
	std::sort(params.begin(), params.end());
	std::sort(shocks.begin(), shocks.end());
	std::string externals;
	for (const auto& f : printer.externals()) {
		for (const std::vector<std::string>* names : {&variables, &params, &shocks})
			if (std::find(names->begin(), names->end(), f.first) != names->end())
				problem("", "function " + f.first +
				                " must be declared to Dynare, but the model has a symbol of the same name");
		externals += "external_function(name=" + f.first + ", nargs=" + std::to_string(f.second) + ");\n";
	}

	// The shocks: a normal distribution with mean zero has Dynare's meaning.
	std::map<std::string, std::string> deviations;
	for (Tree* cls : classes) {
		Tree* block = cls->down->right->right->right;
		Tree* postfix = block->right;
		Tree* locals = postfix->right;
		std::vector<std::string> posts;
		for (Tree* p = postfix->down; p; p = p->right) posts.push_back(p->text);
		if (posts.empty()) posts.push_back("");
		for (Tree* entry = Tree::skipRefs(block) ? Tree::skipRefs(block)->down : nullptr; entry; entry = entry->right) {
			Tree* s = Tree::skipRefs(entry);
			if (s->ttype != SHOCK) continue;
			Tree* distribution = s->down->right;
			Tree* mean = distribution->down->right;
			for (const std::string& post : posts) {
				std::string shock = s->down->text;
				if (!post.empty() && exprParts::isLocal(shock.c_str(), locals)) shock += "_" + post;
				std::string where = "shock " + shock;
				if (!utils::match(distribution->down->text, "normal")) {
					problem(where, std::string("the distribution ") + distribution->down->text +
					                   " has no counterpart in Dynare; only normal(0, sd) has");
					continue;
				}
				if (!isZero(printer.expression(mean, post, locals))) {
					problem(where, "normal(mean, sd) with a mean other than 0 has no counterpart in Dynare");
					continue;
				}
				deviations[shock] = printer.expression(mean->right, post, locals);
				for (const std::string& p : printer.problems()) problem(where, p);
			}
		}
	}

	for (const std::string& p : problems) reportError(p);
	if (!problems.empty()) return;

	std::string base = name.empty() ? "dynare" : name + "_dynare";
	std::string model = "// The model " + name + " for Dynare, written by TARN. Include it, set the parameters,\n"
	                    "// then include " + base + "_shocks.mod.\n"
	                    "var" + nameList(endogenous) + ";\n";
	if (!shocks.empty()) model += "varexo" + nameList(shocks) + ";\n";
	if (!params.empty()) model += "parameters" + nameList(params) + ";\n";
	model += externals + "\nmodel;\n" + block + "end;\n";
	std::string shocksText = "// The shocks of the model " + name + " for Dynare, written by TARN.\nshocks;\n";
	for (const auto& d : deviations) shocksText += "var " + d.first + "; stderr " + d.second + ";\n";
	shocksText += "end;\n";

	for (const auto& file : {std::make_pair(prefix + base + ".mod", model),
	                         std::make_pair(prefix + base + "_shocks.mod", shocksText)})
		if (!writeText(file.first, file.second)) reportError("file " + file.first + " could not be written");
}
