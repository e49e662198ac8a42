// The Lagrangian of every class,
//   L = -mu * [(objective equation) + sum_k lambda_k * (constraint k)],
// built from references to the parsed class tree; nothing is copied and
// nothing is differentiated here.

#include <string>
#include <vector>

#include "TARN.h"

namespace {

Tree* node(int ttype, const char* text, Tree* first, Tree* second) {
	Tree* n = new Tree(ttype, text);
	n->addChild(first);
	n->addChild(second);
	return n;
}

// A variable at the current period.
Tree* currentVar(const char* name) {
	Tree* id = new Tree(TARNTokenTypes::ID, "");
	id->setText(std::string(name));
	return node(TARNTokenTypes::VAR_CALL, "VAR", id, new Tree(TARNTokenTypes::TIME, "T"));
}

}  // namespace

int TARN::createLagr(int h) {
	return runStage(h, [this](Tree*& t) { return createLagr(t); }, "internal error during creating lagrangian\n");
}

Tree* TARN::createLagr(Tree*& model) {
	if (!model || model->ttype != MODEL) {
		reportError("input tree does not represent model structure");
		return nullptr;
	}
	Tree* lagr = new Tree(LAGRANGE, "L");
	for (Tree* cls = model->down; cls; cls = cls->right) lagr->addChild(createLagrForClass(cls));
	return lagr;
}

Tree* TARN::createLagrForClass(Tree*& cls) {
	if (!cls || cls->ttype != LITERAL_class || cls->nChild() != 8) {
		reportError("input tree does not represent class structure");
		return nullptr;
	}
	Tree* name = cls->down;
	Tree* controls = name->right;
	Tree* objective = controls->right;
	Tree* constraints = objective->right;
	Tree* definitions = constraints->right;
	Tree* shocks = definitions->right;
	Tree* locals = shocks->right->right;

	// The objective block holds nothing, the objective variable alone, or the
	// variable, its defining equation and its multiplier.
	Tree* objVar = objective->down;
	Tree* objEq = objVar ? objVar->right : nullptr;
	Tree* mu = objEq ? objEq->right : nullptr;

	COptions opt;
	opt.opt_diff.isSimple = true;

	Tree* lagr = new Tree(LAGRANGE, "L");
	lagr->addChild(new Tree(ID, name->text));
	lagr->addChild(addR(objVar, opt));

	// The objective variable is a control too: its condition ties mu across
	// periods.
	if (objVar) controls->addChild(currentVar(objVar->down->text));
	lagr->addChild(addR(controls, opt));

	// Controls and multipliers become local symbols of the class.
	for (Tree* c = controls->down; c; c = c->right) locals->addChild(addR(c, opt));
	int code = parseInfo.getClassCode(name->text);
	if (code >= 0) {
		std::vector<std::string> lambdas;
		parseInfo.class_data[static_cast<size_t>(code)].getLocalLambda(lambdas);
		for (const std::string& l : lambdas) locals->addChild(currentVar(l.c_str()));
	}

	Tree* equations = new Tree(FOC, "FOC");
	Tree* inequalities = new Tree(COLLECTION, "COLLECTION");

	// Without an objective variable the constraints have nothing to scale and
	// drop out.
	Tree* expression = nullptr;
	if (objVar) {
		Tree* sum = nullptr;
		for (Tree* c = constraints->down; c; c = c->right) {
			Tree* eq = c->down;
			Tree* lambda = eq->right;
			Tree* term = node(MULT, "*", addR(lambda, opt), addR(eq->down, opt));
			sum = sum ? node(PLUS, "+", sum, term) : term;
			equations->addChild(addR(eq, opt));
		}
		Tree* bracket = sum;
		if (objEq) {
			Tree* goal = addR(objEq->down, opt);
			bracket = sum ? node(PLUS, "+", goal, sum) : goal;
			equations->addChild(addR(objEq, opt));
		}
		// mu is the class tree's own node: its sibling link now leads to the
		// bracket.
		Tree* product = mu && bracket ? node(MULT, "*", mu, bracket) : bracket;
		if (product) expression = node(SIGN_MINUS, "-", product, nullptr);
	}
	lagr->addChild(addR(expression, opt));

	for (Tree* d = definitions->down; d; d = d->right) equations->addChild(addR(d, opt));

	// The shocks, postfix and locals blocks come along with their links.
	lagr->addChild(equations);
	lagr->addChild(inequalities);
	lagr->addChild(shocks);
	return lagr;
}
