// Equation collection: flattens a first-order-condition tree into lists of
// entries, each bound to the postfix and locals blocks of its class, which
// is what the printers need to print a class once per instance.

#include <string>
#include <vector>

#include "TARN.h"

void TARN::collectFOC(Tree*& t, std::vector<Tree*>& eqs, std::vector<Tree*>& geqs, std::vector<Tree*>& leqs,
                      std::vector<Tree*>& shocks, std::vector<Tree*>& posts, std::vector<Tree*>& locals,
                      COptions& opt) {
	if (!t) return;
	switch (t->ttype) {
		case ID: break;
		case ROOT: collectFOC(t->down, eqs, geqs, leqs, shocks, posts, locals, opt); break;
		case FOC:
		case COLLECTION:
			for (Tree* c = t->down; c; c = c->right) {
				collectFOC(c, eqs, geqs, leqs, shocks, posts, locals, opt);
				// A class lists its postfix block before its locals block, so
				// its entries are wrapped with the first and then extended
				// with the second before the next class is reached.
				if (opt.opt_collectFoc.isPost) {
					for (std::vector<Tree*>* list : {&eqs, &geqs, &leqs, &shocks}) addPOST(*list, posts, opt);
					opt.opt_collectFoc.isPost = false;
					posts.clear();
				}
				if (opt.opt_collectFoc.isLoc) {
					for (std::vector<Tree*>* list : {&eqs, &geqs, &leqs, &shocks}) addLOC(*list, locals, opt);
					locals.clear();
					opt.opt_collectFoc.isLoc = false;
				}
			}
			break;
		case LITERAL_shocks:
			for (Tree* c = t->down; c; c = c->right) collectFOC(c, eqs, geqs, leqs, shocks, posts, locals, opt);
			break;
		case SHOCK: shocks.push_back(t); break;
		case LITERAL_postfix:
			posts.push_back(t);
			opt.opt_collectFoc.isPost = true;
			break;
		case LITERAL_locals:
			locals.push_back(t);
			opt.opt_collectFoc.isLoc = true;
			break;
		case GEQ: geqs.push_back(t); break;
		case LEQ: leqs.push_back(t); break;
		case INT:
		case EQ:
		case PLUS:
		case MINUS:
		case MULT:
		case DIV:
		case POWER:
		case NUMBER:
		case ZEROAST:
		case ONEAST:
		case SIGN_MINUS:
		case FUNC_CALL:
		case VAR_CALL:
		case EXP_CALL:
		case PARAM_CALL:
		case ARGLIST:
		case MIT:
		case MATH_CONST:
		case MPLUS: eqs.push_back(t); break;
		default: error_text += std::string("unsupported token ") + t->text + "\n";
	}
}

// The lists only grow at their end, and each binding covers every entry that
// is not yet bound, so the bound entries of a list come first: the entries of
// the classes collected since the last binding are its tail. A binding looks
// at that tail alone, which keeps binding every class linear in the model.

void TARN::addPOST(std::vector<Tree*>& list, std::vector<Tree*>& posts, COptions& opt) {
	size_t unbound = list.size();
	while (unbound > 0 && list[unbound - 1]->ttype != COLLECTION) --unbound;
	for (size_t i = unbound; i < list.size(); ++i) {
		Tree* bound = new Tree(COLLECTION, "COLLECTION");
		bound->addChild(addR(list[i], opt));
		bound->addChild(addR(posts.front(), opt));
		list[i] = bound;
	}
}

void TARN::addLOC(std::vector<Tree*>& list, std::vector<Tree*>& locals, COptions& opt) {
	// Behind the entries without locals come only entries not yet bound to a
	// postfix block.
	size_t end = list.size();
	while (end > 0 && list[end - 1]->ttype != COLLECTION) --end;
	size_t first = end;
	while (first > 0 && list[first - 1]->nChild() == 2) --first;
	for (size_t i = first; i < end; ++i) list[i]->addChild(addR(locals.front(), opt));
}
