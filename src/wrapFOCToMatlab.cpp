// The _FOC file: a MATLAB function returning the steady-state residuals of
// every equation instance and the deviations of the shocks from their means.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "TARN.h"
#include "largeStack.h"
#include "matlabText.h"
#include "temporaries.h"

// Collects the equation and shock entries of one stored tree, prints them as MATLAB expressions
// and assembles the function text around them. The overload taking a handle drives the work; the
// overload taking a tree prints a single entry and appends its rows to a string list. Rows then
// pass through one Temporaries object, which must hold them all before decide() runs, and whose
// definitions are written ahead of the rows. The counts left in parseInfo at the end are what the
// Jacobian writer prints as n_eq and n_s.
void TARN::wrapFOCToMatlab(Tree*& t, std::vector<std::string>& texts) {
	if (!t) return;
	if (t->ttype == ROOT) {
		wrapFOCToMatlab(t->down, texts);
		return;
	}
	if (t->ttype != COLLECTION) {
		error_text += std::string("wrap FOC to M unsupported token ") + t->text + "\n";
		return;
	}
	// An entry: the item, its class's postfix block and locals block.
	Tree* item = t->down;
	// The item's sibling sits one level above the block, so its down is the block and the block's
	// children are the postfixes.
	Tree* postfix = item->right->down;
	Tree* locals = item->right->right;
	COptions opt;
	std::string post;
	if (!postfix->down) {
		CWrapOutput out;
		wrapExpr(item, int_or_inf(0), 0, post, locals, opt, out);
		texts.push_back(out.basic_EQ);
		return;
	}
	// Rows follow the sibling order of the postfixes: a and b give two rows. The Jacobian's
	// instances() counts rows by the same rule, which keeps row numbers aligned.
	for (Tree* p = postfix->down; p; p = p->right) {
		post = p->text;
		CWrapOutput out;
		wrapExpr(item, int_or_inf(0), 0, post, locals, opt, out);
		texts.push_back(out.basic_EQ);
	}
}

void TARN::wrapFOCToMatlab(int h, std::string prefix, std::string name) {
	// Printing recurses once per tree level.
	if (!isOnLargeStack()) return runOnLargeStack([&] { wrapFOCToMatlab(h, prefix, name); });
	std::string function = name.empty() ? "FOC" : name + "_FOC";
	std::string path = prefix + function + ".m";
	if (!isHandle(h)) {
		reportError("improper handle");
		return;
	}

	std::vector<std::string> eqs, geqs, leqs, shocks;
	Temporaries temporaries(Temporaries::Language::matlab, compactOutput);
	try {
		PrintInto printing(*this, temporaries);
		std::vector<Tree*> lists[4], posts, locals;
		COptions opt;
		Tree* tree = t_alloc[static_cast<size_t>(h)];
		collectFOC(tree, lists[0], lists[1], lists[2], lists[3], posts, locals, opt);
		lists[3] = shockRows(lists[3]);
		std::vector<std::string>* texts[4] = {&eqs, &geqs, &leqs, &shocks};
		for (int i = 0; i < 4; ++i)
			for (Tree*& entry : lists[i]) wrapFOCToMatlab(entry, *texts[i]);
	} catch (...) {
		error_text += "internal error during wrapping to Matlab\n";
	}
	std::vector<size_t> eqRows, shockRows;
	// Inequality rows are not handed over, since they are merely counted. Moving the strings out
	// leaves eqs.size() unchanged for the counts below.
	for (std::string& e : eqs) eqRows.push_back(temporaries.add(std::move(e)));
	for (std::string& s : shocks) shockRows.push_back(temporaries.add(std::move(s)));
	temporaries.decide();

	std::ostringstream f;
	MatlabSymbols symbols(parseInfo);

	f << "function [data_EQ, data_SHK] = " << function << "(data_params, data_vars, data_shocks)\n"
	  << "% PURPOSE:\tconditions that determines steady state values of variables\n"
	  << "% INPUT:\n"
	  << "%\tdata_params\t - \t a vector of parameters\n"
	  << "%\tdata_vars\t - \t a vector of steady state values of variables\n"
	  << "%\tdata_shocks\t - \t a vector of mean values of shocks\n"
	  << "% OUTPUT:\n"
	  << "%\t  data_EQ\t - \t a vector representing equality consitions\n"
	  << "%\t  data_SHK\t - \t a vector representing mean value of shocks\n"
	  << "%\n"
	  << "% INFO:\n"
	  << header_text << "\n";
	writeAssignments(f, "p_", symbols.params, "data_params");
	writeAssignments(f, "v_", symbols.vars, "data_vars");
	writeAssignments(f, "s_", symbols.shocks, "data_shocks");
	f << temporaries.definitions();
	f << "data_EQ = [...\n";
	// The number after % is a MATLAB comment counting from one, so i = 0 ends its row with ";%1".
	for (size_t i = 0; i < eqRows.size(); ++i) f << temporaries.text(eqRows[i]) << ";%" << i + 1 << "\n";
	f << "];\n";
	f << "data_SHK = [...\n";
	for (size_t row : shockRows) f << temporaries.text(row) << ";\n";
	f << "];\n";
	// Returning here leaves the earlier counts in parseInfo untouched.
	if (writeOutput(path, f.str()) == COutputSet::Result::NotCreated) return;

	parseInfo.n_eq = static_cast<int>(eqs.size());
	parseInfo.n_geq = static_cast<int>(geqs.size());
	parseInfo.n_leq = static_cast<int>(leqs.size());
	parseInfo.n_s = static_cast<int>(shocks.size());
}
