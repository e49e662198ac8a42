#include "dynareUnitRoots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "CModelDescription.h"
#include "CTree.h"
#include "DynarePrinter.h"
#include "TARNTokenTypes.hpp"
#include "exprParts.h"
#include "parsedModel.h"
#include "structuralAnalysis.h"
#include "treeWalk.h"

namespace {

using TT = TARNTokenTypes;

// How the symbols of one equation instance are named in the export, and
// which columns of the system each stands for: a variable its own, a
// calibrated parameter its own, a derived parameter that follows the
// calibration the calibrated parameters it reads.
struct Symbols {
	const std::set<std::string>& multipliers;                    // objective multipliers
	const std::map<std::string, std::set<std::string>>& follows;  // parameter -> calibrated ones
	std::string post;
	Tree* locals = nullptr;

	std::string name(const Tree* call) const {
		std::string s = call->down->text;
		if (!post.empty() && exprParts::isLocal(s.c_str(), locals)) s += "_" + post;
		return s;
	}
	std::set<std::string> ofParameter(const std::string& p) const {
		auto found = follows.find(p);
		return found == follows.end() ? std::set<std::string>() : found->second;
	}
};

// Every column an equation holds at any index, shared subtrees walked once.
void holds(Tree* equation, const Symbols& symbols, std::set<std::string>& out) {
	std::unordered_set<const Tree*> seen;
	treeWalk::walk(equation, [&](Tree* t, auto below) {
		if (!t || !seen.insert(t).second) return;
		if (t->ttype == TT::VAR_CALL) {
			const std::string name = symbols.name(t);
			if (!symbols.multipliers.count(name)) out.insert(name);
		} else if (t->ttype == TT::PARAM_CALL) {
			for (const std::string& c : symbols.ofParameter(symbols.name(t))) out.insert(c);
		} else {
			treeWalk::children(t, below);
		}
	});
}

// The static normal form: a sum of terms, each a numeric coefficient times
// a product of factors with integer powers. A factor is a symbol, a
// constant or a call, by a key of its static text; a sum that cannot be
// distributed (a product of two sums, a sum under a call) is one factor,
// keyed by its normal form. So like terms meet, and a variable that cancels
// leaves no factor behind.
class StaticForm {
public:
	using Powers = std::map<std::string, int>;
	using Sum = std::map<Powers, double>;

	explicit StaticForm(const Symbols& symbols) : symbols(symbols) {}

	// The columns the static equation holds; false when the form does not
	// reach them (a node it does not know, an objective multiplier, a tree
	// too large to walk without sharing).
	bool columns(const Tree* equation, std::set<std::string>& out) {
		const std::set<std::string> in = symbolsIn(of(equation));
		if (opaque) return false;
		out.insert(in.begin(), in.end());
		return true;
	}

private:
	const Symbols& symbols;
	std::unordered_map<std::string, std::set<std::string>> symbolsOf;  // by factor key
	bool opaque = false;
	size_t budget = 200000;  // nodes; trees with shared subtrees may be far larger unfolded
	// The form recurses along chains too; an equation that nests deeper
	// (a sum over thousands of households) is left to the walk of holds().
	static constexpr int maxDepth = 1000;
	int depth = 0;

	static Sum constant(double c) { return c == 0 ? Sum() : Sum{{Powers(), c}}; }
	static bool isConstant(const Sum& s, double& value) {
		if (s.size() > 1 || (s.size() == 1 && !s.begin()->first.empty())) return false;
		value = s.empty() ? 0 : s.begin()->second;
		return true;
	}

	Sum factor(const std::string& key, const std::set<std::string>& in) {
		symbolsOf.emplace(key, in);
		return Sum{{Powers{{key, 1}}, 1.0}};
	}

	static std::string number(double v) {
		char text[32];
		std::snprintf(text, sizeof text, "%.17g", v);
		return text;
	}

	std::string keyOf(const Sum& s) const {
		std::string key = "(";
		for (const auto& [term, coefficient] : s) {
			key += number(coefficient);
			for (const auto& [f, power] : term) key += "*" + f + "^" + std::to_string(power);
			key += ";";
		}
		return key + ")";
	}

	// A sum as one factor.
	Sum asFactor(const Sum& s) { return factor(keyOf(s), symbolsIn(s)); }

	static void addTerm(Sum& s, const Powers& term, double coefficient) {
		double& c = s[term];
		c += coefficient;
		if (c == 0) s.erase(term);
	}

	static Sum add(Sum a, const Sum& b, double sign) {
		for (const auto& [term, coefficient] : b) addTerm(a, term, sign * coefficient);
		return a;
	}

	Sum multiply(const Sum& a, const Sum& b) {
		if (a.empty() || b.empty()) return Sum();
		if (a.size() > 1 && b.size() > 1) return multiply(asFactor(a), asFactor(b));
		const Sum& single = a.size() == 1 ? a : b;
		const Sum& other = a.size() == 1 ? b : a;
		const auto& [by, scale] = *single.begin();
		Sum out;
		for (const auto& [term, coefficient] : other) {
			Powers product = term;
			for (const auto& [key, power] : by)
				if ((product[key] += power) == 0) product.erase(key);
			addTerm(out, product, scale * coefficient);
		}
		return out;
	}

	// A single term to an integer power.
	static Sum raise(const Sum& term, int n) {
		Powers powers;
		for (const auto& [key, power] : term.begin()->first) powers[key] = power * n;
		return Sum{{powers, std::pow(term.begin()->second, n)}};
	}

	Sum quotient(const Sum& a, const Sum& b) {
		if (b.size() == 1) return multiply(a, raise(b, -1));
		return multiply(a, raise(asFactor(b), -1));
	}

	// An integer power of a term keeps the factors apart, so that
	// (P/P(-1))^2 cancels as P/P(-1) does; any other power is one factor.
	Sum exponentiate(const Sum& base, const Sum& exponent) {
		double e = 0, b = 0;
		const bool whole = isConstant(exponent, e) && e == std::floor(e) && std::fabs(e) <= 64;
		if (whole && e == 0) return constant(1);
		if (whole && !base.empty()) return raise(base.size() == 1 ? base : asFactor(base), static_cast<int>(e));
		if (whole && e > 0) return Sum();
		if (isConstant(base, b) && isConstant(exponent, e)) return constant(std::pow(b, e));
		std::set<std::string> in = symbolsIn(base);
		const std::set<std::string> more = symbolsIn(exponent);
		in.insert(more.begin(), more.end());
		return factor("pow" + keyOf(base) + keyOf(exponent), in);
	}

	std::set<std::string> symbolsIn(const Sum& s) {
		std::set<std::string> in;
		for (const auto& [term, coefficient] : s)
			for (const auto& [key, power] : term) in.insert(symbolsOf[key].begin(), symbolsOf[key].end());
		return in;
	}

	Sum call(const Tree* t) {
		std::string key = std::string("f:") + t->down->text + "(";
		std::set<std::string> in;
		Tree* list = Tree::skipRefs(t->down->right);
		for (Tree* a = list ? list->down : nullptr; a; a = a->right) {
			const Sum arg = of(a);
			const std::set<std::string> held = symbolsIn(arg);
			in.insert(held.begin(), held.end());
			key += keyOf(arg) + ",";
		}
		return factor(key + ")", in);
	}

	Sum of(const Tree* t) {
		if (!t) return Sum();
		if (opaque || budget-- == 0 || depth >= maxDepth) {
			opaque = true;
			return Sum();
		}
		struct Deeper {
			int& depth;
			explicit Deeper(int& d) : depth(d) { ++depth; }
			~Deeper() { --depth; }
		} deeper(depth);
		switch (t->ttype) {
			case TT::INT:
			case TT::NUMBER: return constant(std::strtod(t->text, nullptr));
			case TT::ZEROAST: return Sum();
			case TT::ONEAST:
			case TT::HERE: return constant(1);
			case TT::MATH_CONST: return factor(std::string("c:") + t->text, {});
			case TT::ROOT:
			case TT::EQ: return of(t->down);
			case TT::EXP_CALL:
			case TT::MIT: return of(t->down->right);
			case TT::PLUS:
			case TT::MPLUS: return add(of(t->down), of(t->down->right), 1);
			case TT::MINUS: return add(of(t->down), of(t->down->right), -1);
			case TT::SIGN_MINUS: return add(Sum(), of(t->down), -1);
			case TT::MULT: return multiply(of(t->down), of(t->down->right));
			case TT::DIV: return quotient(of(t->down), of(t->down->right));
			case TT::POWER: return exponentiate(of(t->down), of(t->down->right));
			case TT::FUNC_CALL: return call(t);
			case TT::VAR_CALL: {
				const std::string name = symbols.name(t);
				// Its ratio across periods is no 1 in the static model.
				if (symbols.multipliers.count(name)) opaque = true;
				return factor("v:" + name, {name});
			}
			case TT::PARAM_CALL: {
				const std::string name = symbols.name(t);
				return factor("p:" + name, symbols.ofParameter(name));
			}
			default: opaque = true; return Sum();
		}
	}
};

}  // namespace

std::map<size_t, UnitRootLevel> unitRootLevels(
    const ModelDescription& model, const std::set<int>& dropped, const std::map<std::string, std::string>& ratios,
    DynarePrinter& printer,
    const std::function<void(int line, const std::string& where, const std::string& what)>& problem) {
	// The columns: the exported variables, the ratio variables, the
	// calibrated parameters; `level` marks those a level can be.
	std::map<std::string, size_t> columnOf;
	std::vector<std::string> names;
	std::vector<bool> level;
	auto addColumn = [&](const std::string& name, bool isLevel) {
		if (columnOf.emplace(name, names.size()).second) {
			names.push_back(name);
			level.push_back(isLevel);
		}
	};
	std::set<std::string> multipliers;
	for (const DescribedVariable& v : model.variables) {
		if (v.role == VariableRole::ObjectiveMultiplier)
			multipliers.insert(v.name);
		else
			addColumn(v.name, true);
	}
	for (const auto& [multiplier, ratio] : ratios) addColumn(ratio, false);
	std::map<std::string, std::set<std::string>> follows;
	for (const DescribedCalibration& c : model.calibration) {
		addColumn(c.parameter, false);
		follows[c.parameter] = {c.parameter};
	}
	for (size_t i : model.derivedOrder) {  // each after those it reads
		const DescribedParameter& p = model.parameters[i];
		if (!p.followsCalibration) continue;
		for (const std::string& read : p.reads) {
			auto found = follows.find(read);
			if (found != follows.end()) follows[p.name].insert(found->second.begin(), found->second.end());
		}
	}

	// The rows, dynamic and static, with the unknown each dynamic row is
	// written for: a target its parameter, a definition its variable.
	structure::Incidence dynamic, statics;
	dynamic.columns = statics.columns = names.size();
	std::vector<int> own;
	// The model row of each row. The targets come first, so that where the
	// matching may leave a target or an equation that lost its unknown, it
	// leaves the equation.
	const size_t calibrationRow = model.equations.size();
	std::vector<size_t> equationOf;
	auto indices = [&columnOf](const std::set<std::string>& held) {
		std::vector<size_t> out;
		for (const std::string& name : held) {
			auto found = columnOf.find(name);
			if (found != columnOf.end()) out.push_back(found->second);
		}
		return out;
	};
	for (const DescribedCalibration& c : model.calibration) {
		const Symbols symbols{multipliers, follows, "", nullptr};
		std::set<std::string> held;
		StaticForm form(symbols);
		if (!form.columns(c.equation, held)) holds(c.equation, symbols, held);
		own.push_back(static_cast<int>(columnOf[c.parameter]));
		dynamic.rows.push_back({columnOf[c.parameter]});
		statics.rows.push_back(indices(held));
		equationOf.push_back(calibrationRow);
	}
	for (size_t i = 0; i < model.equations.size(); ++i) {
		if (dropped.count(static_cast<int>(i))) continue;
		const DescribedEquation& e = model.equations[i];
		const Symbols symbols{multipliers, follows, e.postfix, e.locals};
		std::set<std::string> held;
		holds(e.item, symbols, held);
		auto ratio = ratios.find(e.scale);
		if (ratio != ratios.end()) held.insert(ratio->second);
		std::set<std::string> staticHeld;
		StaticForm form(symbols);
		if (e.kind == EquationKind::Foc || !form.columns(e.item, staticHeld)) staticHeld = held;
		dynamic.rows.push_back(indices(held));
		statics.rows.push_back(indices(staticHeld));
		int column = structure::unmatched;
		if (e.kind == EquationKind::Definition)
			if (Tree* v = ParsedModel::definedVariable(e.item)) {
				auto found = columnOf.find(symbols.name(v));
				if (found != columnOf.end()) column = static_cast<int>(found->second);
			}
		own.push_back(column);
		equationOf.push_back(i);
	}
	std::map<size_t, UnitRootLevel> levels;
	if (statics.rows.size() != names.size()) return levels;  // the export reports the counts

	// The static matching starts from the dynamic one where the static rows
	// keep its pairs, so the rows it leaves are rows that lost their unknown.
	const structure::Matching paired = structure::maximumMatching(dynamic, own, {});
	if (!paired.unmatchedRows().empty()) return levels;  // singular already in the dynamic model
	std::vector<int> kept(statics.rows.size(), structure::unmatched);
	for (size_t r = 0; r < statics.rows.size(); ++r) {
		const int c = paired.columnOfRow[r];
		for (size_t held : statics.rows[r])
			if (static_cast<int>(held) == c) kept[r] = c;
	}
	const structure::Matching matching = structure::maximumMatching(statics, kept, {});
	std::vector<size_t> free = matching.unmatchedRows();
	std::map<std::string, const DescribedInitial*> initial;
	for (const DescribedInitial& i : model.initial) initial[i.name] = &i;
	for (size_t column : matching.unmatchedColumns()) {
		if (!level[column]) continue;
		// The row the dynamic model gave this level, else any row left.
		auto row = std::find_if(free.begin(), free.end(), [&](size_t r) {
			return equationOf[r] != calibrationRow && paired.columnOfRow[r] == static_cast<int>(column);
		});
		if (row == free.end()) row = std::find_if(free.begin(), free.end(), [&](size_t r) { return equationOf[r] != calibrationRow; });
		if (row == free.end()) break;
		UnitRootLevel held{names[column], "1", false};
		auto given = initial.find(names[column]);
		if (given != initial.end()) {
			const DescribedInitial& i = *given->second;
			held.value = printer.expression(i.expression, "", nullptr);
			for (const std::string& p : printer.problems()) problem(i.line, "initial " + i.name, p);
			held.given = true;
		}
		levels[equationOf[*row]] = held;
		free.erase(row);
	}
	return levels;
}
