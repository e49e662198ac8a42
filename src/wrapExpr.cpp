// The expression printer: one tree to MATLAB text. In conditions mode every
// sum is text and every HERE node is 1; in Jacobian mode the terms of MPLUS
// sums are separated and HERE nodes of the pass that built them print as E
// indicators of their expectation period.

#include <string>
#include <utility>
#include <vector>

#include "TARN.h"
#include "exprParts.h"
#include "predefinedFunctions.h"
#include "utils.h"

namespace {

using exprParts::binaryOperator;
using exprParts::timeValue;

constexpr const char* termError =
    "internal error during wrapping expression: a term has no E indicator or disagreeing shifts";

}  // namespace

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
				CWrapOutput left, right;
				wrapExpr(t->down, shift, period, post, locals, o, left);
				wrapExpr(t->down->right, shift, period, post, locals, o, right);
				if (!out.collect(left, right)) reportError(termError);
				break;
			}
			[[fallthrough]];
		case PLUS:
		case MINUS:
		case MULT:
		case DIV:
		case POWER: {
			// The operands print onto the text so far: building each level's
			// text from its operands' would copy a long chain's text once per
			// level.
			CWrapOutput left, right;
			left.basic_EQ = std::move(out.basic_EQ);
			left.basic_EQ += "(";
			wrapExpr(t->down, shift, period, post, locals, o, left);
			right.basic_EQ = std::move(left.basic_EQ);
			right.basic_EQ += binaryOperator(t->ttype, elementWise);
			wrapExpr(t->down->right, shift, period, post, locals, o, right);
			out.basic_EQ = std::move(right.basic_EQ);
			out.basic_EQ += ")";
			out.collectOther(right);
			out.collectOther(left);
			break;
		}
		case SIGN_MINUS: {
			CWrapOutput operand;
			wrapExpr(t->down, shift, period, post, locals, o, operand);
			out.basic_EQ += "(-" + operand.basic_EQ + ")";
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
				out.periods.push_back(period);
			} else {
				out.basic_EQ += "1";
			}
			break;
		default: error_text += std::string("wrap expression: unsupported token ") + t->text + "\n";
	}
}
