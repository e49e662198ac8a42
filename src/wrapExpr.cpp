// The expression printer: one tree to MATLAB text. In conditions mode every
// sum is text and every HERE node is 1; in Jacobian mode the terms of MPLUS
// sums are separated and HERE nodes of the pass that built them print as E
// indicators of their expectation period.
//
// Bound to compact Temporaries (PrintInto), it prints every part once: the
// text of a part is a reference into the Temporaries, and a subtree met
// again in the same place (the same shift, period, instance and mode) gives
// the output it gave before.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TARN.h"
#include "exprParts.h"
#include "predefinedFunctions.h"
#include "temporaries.h"
#include "treeWalk.h"
#include "utils.h"

namespace {

using exprParts::binaryOperator;
using exprParts::timeValue;

constexpr const char* termError =
    "internal error during wrapping expression: a term has no E indicator or disagreeing shifts";

// Adds what a subtree printed to the output so far.
void appendOutput(CWrapOutput& to, const CWrapOutput& from) {
	to.basic_EQ += from.basic_EQ;
	to.E.insert(to.E.end(), from.E.begin(), from.E.end());
	to.dT.insert(to.dT.end(), from.dT.begin(), from.dT.end());
	to.addPeriods(from.periods);
	to.out_EQ.insert(to.out_EQ.end(), from.out_EQ.begin(), from.out_EQ.end());
	to.out_E.insert(to.out_E.end(), from.out_E.begin(), from.out_E.end());
	to.out_dT.insert(to.out_dT.end(), from.out_dT.begin(), from.out_dT.end());
}

// Nodes whose output is worth keeping: those with parts below them.
bool hasParts(const Tree* t) {
	switch (t->ttype) {
		case TARNTokenTypes::SIGN_MINUS:
		case TARNTokenTypes::FUNC_CALL:
		case TARNTokenTypes::EXP_CALL:
		case TARNTokenTypes::MIT:
		case TARNTokenTypes::MPLUS:
		case TARNTokenTypes::PLUS:
		case TARNTokenTypes::MINUS:
		case TARNTokenTypes::MULT:
		case TARNTokenTypes::DIV:
		case TARNTokenTypes::POWER: return true;
		default: return false;
	}
}

// A level of a chain of operations, with the options it prints its
// operands under.
struct ChainLevel {
	Tree* node;
	COptions opt;
};

// Walks from t down the first operands while `continues(node)` holds,
// through the references between them (below a released reference all is
// released, in `o`); appends the levels to `chain`, top first, and returns
// the first operand.
template <class Continues>
Tree* chainDown(Tree* t, COptions& o, std::vector<ChainLevel>& chain, Continues continues) {
	for (;;) {
		if (t && t->ttype == TARNTokenTypes::ROOT) {
			if (t->data.isReleased) o.opt_wrap.isR = true;
			t = t->down;
		} else if (t && continues(t)) {
			chain.push_back({t, o});
			t = t->down;
		} else {
			return t;
		}
	}
}

}  // namespace

TARN::PrintInto::PrintInto(TARN& model, Temporaries& into) : model(model) {
	model.printInto = &into;
	model.printed = PrintedParts();
}

TARN::PrintInto::~PrintInto() {
	model.printInto = nullptr;
	model.printed = PrintedParts();
}

bool TARN::printsParts() const { return printInto && printInto->compact(); }

TARN::PrintedPlace TARN::placeKey(const Tree* t, const int_or_inf& shift, int period, const std::string& post,
                                  const Tree* locals, const COptions& opt) {
	const unsigned flags = (shift.isInt() ? 0u : 1u) | (opt.opt_wrap.isR ? 2u : 0u) | (opt.opt_wrap.isJ ? 4u : 0u);
	auto known = printed.posts.find(post);
	if (known == printed.posts.end()) known = printed.posts.emplace(post, static_cast<int>(printed.posts.size())).first;
	const int instance = known->second;
	return {t, locals, shift.isInt() ? shift.getInt() : 0, period, flags, instance};
}

// The output of a large subtree is kept from the second time it is met on:
// most subtrees are met once, and small ones print faster than they are
// looked up. The places met are known by their hashes only: two that share
// one keep an output that is not needed, which costs nothing else.
void TARN::keepPrinted(const PrintedPlace& place, size_t callsBefore, const CWrapOutput& out) {
	const size_t largeSubtree = 8;  // wrapExpr calls
	if (printed.calls - callsBefore < largeSubtree) return;
	if (!printed.met.insert(PlaceHash()(place)).second) printed.outputs[place] = out;
}

size_t TARN::PlaceHash::operator()(const PrintedPlace& p) const {
	uint64_t h = reinterpret_cast<uintptr_t>(p.tree);
	for (uint64_t part : {uint64_t(reinterpret_cast<uintptr_t>(p.locals)), uint64_t(uint32_t(p.shift)),
	                      uint64_t(uint32_t(p.period)) << 32 | p.flags, uint64_t(uint32_t(p.post))})
		h = utils::mixBits(h ^ part);
	return static_cast<size_t>(h);
}

// The chain of operations from t down its first operands (and the
// references between them) prints as ((b op1 r1) op2 r2) ...: the first
// operand b, then each operation with its second operand, deepest first,
// which is the order of a recursive print. The text grows at its end, so a
// long chain costs its length, and only the operands recurse. Printed into
// Temporaries, each operation is a part of its own, and so is a chain too
// long to print in plain mode.
void TARN::wrapChain(Tree* t, int_or_inf shift, int period, std::string& post, Tree*& locals, COptions& opt,
                     CWrapOutput& out) {
	const bool parts = printsParts();
	// The walk down the first operands ends at an operation printed before.
	std::vector<ChainLevel> chain;  // top first
	COptions o = opt;
	Tree* first = chainDown(t, o, chain, [&](Tree* node) {
		return treeWalk::isOperation(node) && !(node->ttype == MPLUS && o.opt_wrap.isJ) &&
		       (chain.empty() || !parts || !printed.outputs.count(placeKey(node, shift, period, post, locals, o)));
	});
	const bool intoTemporaries = parts || (printInto && chain.size() >= Temporaries::longChain);
	// Each operation passes up the first indicator of its second operand,
	// then that of its first operand, and the periods of both.
	CWrapOutput level;
	std::string before;  // the text the chain follows
	if (intoTemporaries) {
		before = std::move(out.basic_EQ);
	} else {
		level.basic_EQ = std::move(out.basic_EQ);
		level.basic_EQ.append(chain.size(), '(');
	}
	const size_t callsBefore = printed.calls;
	wrapExpr(first, shift, period, post, locals, o, level);
	// Of the first operand only its first indicator and its periods pass up.
	if (!level.E.empty()) level.E.resize(1);
	if (!level.dT.empty()) level.dT.resize(1);
	level.out_EQ.clear();
	level.out_E.clear();
	level.out_dT.clear();
	for (auto op = chain.rbegin(); op != chain.rend(); ++op) {
		const size_t errors = error_text.size();
		CWrapOutput second;
		const char* operation = binaryOperator(op->node->ttype, elementWise);
		if (!intoTemporaries) {
			second.basic_EQ = std::move(level.basic_EQ);
			second.basic_EQ += operation;
		}
		Tree* operand = op->node->down ? op->node->down->right : nullptr;
		wrapExpr(operand, shift, period, post, locals, op->opt, second);
		if (intoTemporaries) {
			level.basic_EQ = printInto->operation(binaryOperator(op->node->ttype)[0], level.basic_EQ, second.basic_EQ);
		} else {
			level.basic_EQ = std::move(second.basic_EQ);
			level.basic_EQ += ")";
		}
		// The level's indicators: its second operand's first, then its first
		// operand's.
		std::vector<int> E, dT;
		if (!second.E.empty()) E.push_back(second.E.front());
		if (!level.E.empty()) E.push_back(level.E.front());
		if (!second.dT.empty()) dT.push_back(second.dT.front());
		if (!level.dT.empty()) dT.push_back(level.dT.front());
		level.E = std::move(E);
		level.dT = std::move(dT);
		level.addPeriods(second.periods);
		if (parts && error_text.size() == errors)
			keepPrinted(placeKey(op->node, shift, period, post, locals, op->opt), callsBefore, level);
	}
	// The text moves on: copying it at every level of nesting would cost its
	// length each time.
	out.basic_EQ = intoTemporaries ? before + level.basic_EQ : std::move(level.basic_EQ);
	level.basic_EQ.clear();
	appendOutput(out, level);
}

// An MPLUS chain in Jacobian mode: its terms, in order, each separated from
// the others, from the deepest sum up.
void TARN::wrapTerms(Tree* t, int_or_inf shift, int period, std::string& post, Tree*& locals, COptions& opt,
                     CWrapOutput& out) {
	std::vector<ChainLevel> sums;  // top first
	COptions o = opt;
	Tree* first = chainDown(t, o, sums, [](Tree* node) { return node->ttype == MPLUS; });
	CWrapOutput terms;
	wrapExpr(first, shift, period, post, locals, o, terms);
	for (auto sum = sums.rbegin(); sum != sums.rend(); ++sum) {
		CWrapOutput second;
		Tree* operand = sum->node->down ? sum->node->down->right : nullptr;
		wrapExpr(operand, shift, period, post, locals, sum->opt, second);
		CWrapOutput both = sum + 1 == sums.rend() ? std::move(out) : CWrapOutput();
		if (!both.collect(terms, second)) reportError(termError);
		terms = std::move(both);
	}
	out = std::move(terms);
}

bool TARN::checkIfAdd(std::string name, Tree* locals) { return exprParts::isLocal(name.c_str(), locals); }

bool TARN::checkIfShocks(std::string name) { return parseInfo.isShock(name); }

void TARN::wrapExpr(Tree*& t, int_or_inf shift, int period, std::string& post, Tree*& locals, COptions& opt,
                    CWrapOutput& out) {
	if (!t) {  // an absent tree is the constant zero
		out.basic_EQ += "0";
		return;
	}
	COptions o = opt;
	if (t->ttype == ROOT && t->data.isReleased) o.opt_wrap.isR = true;
	// Printing parts, a subtree met again in the same place prints as before.
	++printed.calls;
	const size_t callsBefore = printed.calls;
	const bool keep = printsParts() && hasParts(t);
	PrintedPlace place{};
	const size_t errors = error_text.size();
	if (keep) {
		place = placeKey(t, shift, period, post, locals, o);
		auto known = printed.outputs.find(place);
		if (known != printed.outputs.end()) {
			appendOutput(out, known->second);
			return;
		}
	}

	// Local names take the postfix of the instance being printed.
	auto symbol = [&](const char* name) {
		std::string s = name;
		if (!post.empty() && checkIfAdd(s, locals)) s += "_" + post;
		return s;
	};

	switch (t->ttype) {
		case ID: break;
		case INT:
		case NUMBER:
		case ZEROAST:
		case ONEAST:
		case MATH_CONST: out.basic_EQ += t->text; break;
		case ROOT:
		case EQ:
		case GEQ:
		case LEQ: wrapExpr(t->down, shift, period, post, locals, o, out); break;
		case MPLUS:
			if (o.opt_wrap.isJ) {
				wrapTerms(t, shift, period, post, locals, o, out);
				break;
			}
			[[fallthrough]];
		case PLUS:
		case MINUS:
		case MULT:
		case DIV:
		case POWER: wrapChain(t, shift, period, post, locals, o, out); break;
		case SIGN_MINUS: {
			CWrapOutput operand;
			wrapExpr(t->down, shift, period, post, locals, o, operand);
			out.basic_EQ += "(-" + operand.basic_EQ + ")";
			if (printsParts()) out.basic_EQ = printInto->part(out.basic_EQ);
			out.collectOther(operand);
			break;
		}
		case FUNC_CALL: {
			// Arguments are printed in conditions mode: no E indicator there.
			COptions argOpt;
			argOpt.opt_wrap.isR = t->down->data.isReleased;
			CWrapOutput args;
			wrapExpr(t->down->right, shift, period, post, locals, argOpt, args);
			const PredefinedFunction* f = predefinedFunction(t->down->text);
			out.basic_EQ += std::string(f ? f->matlab : t->down->text) + "(" + args.basic_EQ + ")";
			if (printsParts()) out.basic_EQ = printInto->part(out.basic_EQ);
			out.collectOther(args);
			break;
		}
		case ARGLIST:
			for (Tree* a = t->down; a; a = a->right) {
				CWrapOutput arg;
				wrapExpr(a, shift, period, post, locals, o, arg);
				if (a != t->down) out.basic_EQ += ",";
				out.basic_EQ += arg.basic_EQ;
				out.collectOther(arg);
			}
			break;
		case VAR_CALL: {
			std::string suffix;
			utils::int2name(timeValue(t->down->right) + shift, suffix);
			out.basic_EQ += "v_" + symbol(t->down->text) + suffix;
			break;
		}
		case PARAM_CALL:
			out.basic_EQ += (checkIfShocks(t->down->text) ? "s_" : "p_") + symbol(t->down->text);
			if (datingShocks && checkIfShocks(t->down->text)) {
				std::string suffix;
				utils::int2name(shift, suffix);
				out.basic_EQ += suffix;
				datedShockPeriods.insert(shift.getInt());
			}
			break;
		case SHOCK: {
			// The shock minus the mean of its distribution.
			Tree* mean = t->down->right->down->right;
			CWrapOutput m;
			wrapExpr(mean, shift, period, post, locals, o, m);
			out.basic_EQ += "s_" + symbol(t->down->text) + "-" + m.basic_EQ;
			break;
		}
		case EXP_CALL: {
			// Derivative trees hold the time node of MIT and EXP_CALL behind
			// a reference.
			int_or_inf at = timeValue(Tree::skipRefs(t->down)) + shift;
			if (at.isInt() && at.getInt() < period) period = at.getInt();
			wrapExpr(t->down->right, shift, period, post, locals, o, out);
			break;
		}
		case MIT: {
			Tree* by = Tree::skipRefs(t->down);
			wrapExpr(t->down->right, shift + utils::atof(by->text), period, post, locals, o, out);
			break;
		}
		case TIME: out.basic_EQ += t->down ? t->down->text : "0"; break;
		case HERE:
			if (o.opt_wrap.isJ && (o.opt_wrap.isR || t->data.isMain)) {
				std::string suffix;
				utils::int2name(int_or_inf(period), suffix);
				out.basic_EQ += "E" + suffix;
				out.E.push_back(period);
				out.dT.push_back(shift.getInt());
				out.addPeriods({period});
			} else {
				out.basic_EQ += "1";
			}
			break;
		default: error_text += std::string("wrap expression: unsupported token ") + t->text + "\n";
	}
	if (keep && error_text.size() == errors) keepPrinted(place, callsBefore, out);
}
