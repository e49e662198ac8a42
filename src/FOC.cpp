// First-order conditions. A control x occurs in the period-t Lagrangian at
// several offsets k; the derivative with respect to x[t+k] is the derivative
// of the period-(t-k) term with respect to x[t]. So each derivative is moved
// by -k periods and taken under the expectation of the period in which its
// term is formed (t-k for leads, t otherwise), and the condition for x is
// the sum of these terms, equated to zero.

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "TARN.h"
#include "treeWalk.h"
#include "utils.h"

namespace {

// Number of instances of a class: one per postfix, at least one.
int instances(Tree* postfix) {
	int n = postfix->nChild();
	return n > 0 ? n : 1;
}

// The lowest and highest integer time index in a tree, of its variables and
// of its expectations; lo > hi when it has none.
void indexRange(Tree* root, long long& lo, long long& hi) {
	treeWalk::walk(root, [&](Tree* t, auto below) {
		if (!t) return;
		if (t->ttype == TARNTokenTypes::TIME) {
			int_or_inf index = t->down ? utils::atof(t->down->text) : int_or_inf(0);
			if (!index.isInt()) return;
			lo = std::min<long long>(lo, index.getInt());
			hi = std::max<long long>(hi, index.getInt());
			return;
		}
		treeWalk::children(t, below);
	});
}

bool fitsInt(long long n) { return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max(); }

// Why moving indices lo..hi by `shift` leaves the ints, or "" when it does not.
std::string shiftOutOfRange(long long lo, long long hi, long long shift) {
	if (!fitsInt(shift)) return "a move by " + std::to_string(shift) + " periods is out of range";
	if (fitsInt(lo + shift) && fitsInt(hi + shift)) return "";
	const long long index = fitsInt(lo + shift) ? hi : lo;
	return "time index " + std::to_string(index) + " moved by " + std::to_string(shift) + " is out of range";
}

}  // namespace

int TARN::createFOC(int h) {
	return runStage(h, [this](Tree*& t) { return createFOC(t); }, "internal error during creating FOC\n");
}

Tree* TARN::createFOC(Tree*& lagr) {
	parseInfo.nEQ = 0;
	parseInfo.nNEQ = 0;
	if (!lagr || lagr->ttype != LAGRANGE) {
		reportError("input tree does not represent lagrangian");
		return nullptr;
	}
	Tree* foc = new Tree(FOC, "FOC");
	for (Tree* cls = lagr->down; cls; cls = cls->right) foc->addChild(createFOCForClass(cls));

	// Each postfix instantiates the class's equations once.
	for (Tree* cls = foc->down; cls; cls = cls->right) {
		Tree* equations = cls->down->right;
		Tree* inequalities = equations->right;
		int n = instances(inequalities->right->right);
		parseInfo.nEQ += equations->nChild() * n;
		parseInfo.nNEQ += inequalities->nChild() * n;
	}
	return foc;
}

Tree* TARN::createFOCForClass(Tree*& lagr) {
	if (!lagr || lagr->ttype != LAGRANGE || lagr->nChild() != 9) {
		reportError("input tree does not represent lagrangian");
		return nullptr;
	}
	Tree* name = lagr->down;
	Tree* controls = Tree::skipRefs(name->right->right);
	Tree* expression = name->right->right->right;
	Tree* equations = expression->right;
	Tree* inequalities = equations->right;

	// The equations that enter the model as they stand come first.
	COptions opt;
	opt.opt_diff.isSimple = true;
	Tree* foc = new Tree(FOC, "FOC");
	Tree* collection = new Tree(COLLECTION, "COLLECTION");
	for (Tree* e = equations->down; e; e = e->right) collection->addChild(addR(e, opt));
	foc->addChild(new Tree(ID, name->text));

	// Without a Lagrangian expression there is nothing to differentiate.
	if (controls && controls->down && Tree::skipRefs(expression)) {
		std::vector<const char*> names;
		for (Tree* c = controls->down; c; c = c->right) names.push_back(Tree::skipRefs(c)->down->text);

		std::unordered_map<std::string, std::vector<int_or_inf>> indices;
		std::vector<std::vector<int_or_inf>> offsets;
		try {
			getTimeIndices(expression, indices);
			for (const char* name : names) offsets.push_back(indices[name]);
		} catch (...) {
			reportError("internal error during getting time indices");
			return nullptr;
		}

		// Moving the Lagrangian by -k must keep every index an int.
		long long lo = std::numeric_limits<long long>::max(), hi = std::numeric_limits<long long>::min();
		indexRange(expression, lo, hi);

		for (size_t i = 0; i < names.size(); ++i) {
			std::vector<Tree*> derivatives;
			std::vector<int> shifts;
			for (const int_or_inf& k : offsets[i]) {
				if (!k.isInt()) continue;  // the steady state is not a period of its own
				const std::string outOfRange = shiftOutOfRange(lo, hi, -static_cast<long long>(k.getInt()));
				if (!outOfRange.empty()) {
					reportError(outOfRange + " (the condition of " + names[i] + " in class " + name->text + ")");
					return nullptr;
				}
				ARG arg;
				genVar(names[i], k, arg);
				differentiate(expression, arg, opt);
				derivatives.push_back(expression->getDiffTree(arg));
				shifts.push_back(k.getInt());
			}
			Tree* condition = makeFocFromElements(derivatives, shifts);
			if (condition) conditionControls[condition] = names[i];
			collection->addChild(condition);
		}
	}

	foc->addChild(collection);
	foc->addChild(inequalities);  // the shocks, postfix and locals blocks follow it
	return foc;
}

Tree* TARN::makeFocFromElements(std::vector<Tree*> derivatives, std::vector<int>& offsets) {
	Tree* condition = nullptr;
	for (size_t i = 0; i < derivatives.size(); ++i) {
		// An absent derivative (a call the engine could not differentiate)
		// would be an expectation of nothing: it contributes no term.
		if (!derivatives[i]) continue;
		int k = offsets[i];
		Tree* body = nullptr;
		moveInTime(derivatives[i], -k, body);
		Tree* term = nullptr;
		takeExpectation(body, k > 0 ? -k : 0, term);
		if (!condition) {
			condition = term;
		} else {
			Tree* sum = new Tree(MPLUS, "+");
			sum->addChild(condition);
			sum->addChild(term);
			condition = sum;
		}
	}
	return condition;
}

void TARN::moveInTime(Tree*& t, int k, Tree*& out) {
	if (k == 0 || !t) {
		out = t;
		return;
	}
	Tree* shift = new Tree(INT, "");
	shift->setText(k);
	out = new Tree(MIT, "MIT");
	out->addChild(shift);
	out->addChild(t);
}

void TARN::takeExpectation(Tree*& t, int k, Tree*& out) {
	Tree* period = new Tree(NUMBER, "");
	period->setText(k);
	Tree* time = new Tree(TIME, "T");
	time->addChild(period);
	out = new Tree(EXP_CALL, "EXP");
	out->addChild(time);
	out->addChild(t);
}
