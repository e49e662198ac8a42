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

void TARN::addPOST(std::vector<Tree*>& list, std::vector<Tree*>& posts, COptions& opt) {
	for (Tree*& entry : list) {
		if (entry->ttype == COLLECTION) continue;  // bound by an earlier class
		Tree* bound = new Tree(COLLECTION, "COLLECTION");
		bound->addChild(addR(entry, opt));
		bound->addChild(addR(posts.front(), opt));
		entry = bound;
	}
}

void TARN::addLOC(std::vector<Tree*>& list, std::vector<Tree*>& locals, COptions& opt) {
	for (Tree* entry : list)
		if (entry->ttype == COLLECTION && entry->nChild() == 2) entry->addChild(addR(locals.front(), opt));
}
