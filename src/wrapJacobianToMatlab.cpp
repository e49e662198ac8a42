// The _JAC file, a MATLAB function returning the sparse Jacobians of the
// equations and of the shock equations with their E indicators, and the
// _INFO file, which names what stands behind the rows and columns.
//
// Columns 1 ... n_v are the variables in the order of the variable list,
// columns n_v+1 ... n_v+n_s the shocks in the order of the shock list; both
// Jacobians have n_v+n_s columns.

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CDiff.h"
#include "TARN.h"
#include "largeStack.h"
#include "generatedText.h"
#include "matlabText.h"
#include "temporaries.h"
#include "utils.h"

namespace {

// Rows of a collected entry: one per postfix of its class, one without
// postfixes, none for what the writers do not print.
int instances(Tree* entry) {
	entry = Tree::skipRefs(entry);
	if (!entry || entry->ttype != TARNTokenTypes::COLLECTION) return 0;
	Tree* postfix = Tree::skipRefs(entry->down->right);
	return std::max(1, postfix->nChild());
}

}  // namespace

void TARN::getNameAndInd(std::string& full, std::string& name, std::string& index) {
	size_t cut = full.rfind('_');
	name = full.substr(0, cut);
	std::string suffix = cut == std::string::npos ? "" : full.substr(cut + 1);
	if (!suffix.empty() && suffix[0] == 's')
		index = "inf";
	else
		utils::name2str(suffix, index);
}

void TARN::wrapJacobianExprToMatlab(Tree*& t, std::vector<int>& c, CWrapJacOutput& out) {
	if (t->ttype == ROOT) {
		wrapJacobianExprToMatlab(t->down, c, out);
		return;
	}
	if (t->ttype != COLLECTION) {
		error_text += std::string("wrap Jacobian To Matlab: unsupported token ") + t->text + "\n";
		return;
	}
	// An entry: the item, its class's postfix block and locals block.
	Tree* item = t->down;
	Tree* postfix = Tree::skipRefs(item->right);
	Tree* locals = item->right->right;
	Tree* d = nullptr;
	getDiffTree(item, c, d);
	d = Tree::skipRefs(d);
	if (!d) return;

	// A derivative whose root the pass did not build with its main option (a
	// shock entry's, or one taken over whole from the first-order conditions)
	// prints every HERE node as an E indicator.
	COptions opt;
	opt.opt_wrap.isJ = true;
	opt.opt_wrap.isR = !d->data.isMain;
	auto print = [&](std::string post) {
		CWrapOutput printed;
		wrapExpr(d, int_or_inf(0), 0, post, locals, opt, printed);
		if (!out.collect(printed, post, locals))
			reportError("internal error during wrapping to Matlab: a Jacobian term without one E indicator");
	};
	if (!postfix->down) print("");
	for (Tree* p = postfix->down; p; p = p->right) print(p->text);
}

namespace {

// The codes for which an entry has a derivative, ascending: those recorded
// on its item. Looking at these alone gives what looking at every code gives,
// at the cost of the entry's own derivatives. Anything but an entry is looked
// at for every code, so that its message stands as often as ever.
std::vector<int> entryCodes(Tree* entry, int nCodes) {
	std::vector<int> found;
	entry = Tree::skipRefs(entry);
	if (entry && entry->ttype == TARNTokenTypes::COLLECTION && entry->down) {
		Tree* item = Tree::skipRefs(entry->down);
		for (CDiff* e = item ? item->pdiff : nullptr; e; e = e->right)
			if (e->code >= 0 && e->code < nCodes) found.push_back(e->code);
		std::sort(found.begin(), found.end());
		found.erase(std::unique(found.begin(), found.end()), found.end());
	} else {
		for (int j = 0; j < nCodes; ++j) found.push_back(j);
	}
	return found;
}

}  // namespace

void TARN::printJacobianPieces(std::vector<Tree*>& entries, int nCodes, std::vector<int>& periods,
                               const std::function<void(JacobianPieces&)>& use) {
	int firstRow = 0;  // rows of the entries before, printed or not
	for (Tree*& entry : entries) {
		JacobianPieces pieces;
		for (int j : entryCodes(entry, nCodes)) {
			CWrapJacOutput out;
			std::vector<int> code{j};
			wrapJacobianExprToMatlab(entry, code, out);
			if (out.out_EQ.empty()) continue;
			pieces.texts.push_back(out.out_EQ);
			pieces.posts.push_back(out.POST);
			pieces.locals.push_back(out.locals);
			pieces.firstRows.push_back(firstRow);
			pieces.codes.push_back(j);
			pieces.shifts.push_back(out.out_dT);
			periods.insert(periods.end(), out.out_E.begin(), out.out_E.end());
		}
		use(pieces);
		firstRow += instances(entry);
	}
}

void TARN::createSparseJac(std::vector<Tree*>& entries, int nCodes, std::vector<std::string>& values,
                           std::vector<int>& rows, std::vector<int>& cols, std::vector<int>& periods) {
	printJacobianPieces(entries, nCodes, periods, [&](JacobianPieces& p) {
		// A term under a time shift differentiates the variable of its code
		// moved by that shift.
		std::vector<std::vector<std::vector<int>>> pieceCodes(p.codes.size());
		for (size_t c = 0; c < p.codes.size(); ++c) codes.MIT(p.codes[c], p.shifts[c], pieceCodes[c]);
		createCorrectJacobian(p.texts, p.posts, p.locals, p.firstRows, pieceCodes, values, rows, cols);
	});
}

void TARN::wrapJacobianToMatlab(int h, std::string prefix, std::string name) {
	// Differentiating and printing recurse once per tree level.
	if (!isOnLargeStack()) return runOnLargeStack([&] { wrapJacobianToMatlab(h, prefix, name); });
	std::string jacFunction = name.empty() ? "JAC" : name + "_JAC";
	std::string infoFunction = name.empty() ? "INFO" : name + "_INFO";
	std::string jacPath = prefix + jacFunction + ".m";
	std::string infoPath = prefix + infoFunction + ".m";
	if (!isHandle(h)) {
		reportError("improper handle");
		return;
	}

	Tree* tree = t_alloc[static_cast<size_t>(h)];
	jacobianColumns.clear();
	try {
		std::vector<Tree*> eqs, geqs, leqs, shockEqs, postBlocks, localBlocks;
		COptions opt;
		collectFOC(tree, eqs, geqs, leqs, shockEqs, postBlocks, localBlocks, opt);
		shockEqs = shockRows(shockEqs);
		int nCodes = codes.nCodes();
		std::vector<std::string> eqValues, shockValues;
		std::vector<int> eqRows, eqCols, shockRows, shockCols, periods;
		Temporaries temporaries(Temporaries::Language::matlab, compactOutput);
		{
			PrintInto printing(*this, temporaries);
			createSparseJac(eqs, nCodes, eqValues, eqRows, eqCols, periods);
			createSparseJac(shockEqs, nCodes, shockValues, shockRows, shockCols, periods);
		}
		const std::vector<size_t> eqHandles = temporaries.addAll(eqValues);
		const std::vector<size_t> shockHandles = temporaries.addAll(shockValues);
		temporaries.decide();
		std::sort(periods.begin(), periods.end());
		periods.erase(std::unique(periods.begin(), periods.end()), periods.end());

		std::ostringstream jac;
		MatlabSymbols symbols(parseInfo);
		std::vector<std::string>& vars = symbols.vars;

		jac << "function [data_EQ, data_S] = " << jacFunction << "(data_params, data_vars, data_shocks, data_E)\n"
		    << "% PURPOSE:\t computes jacobian of model equations in the steady state with respect to variables\n"
		    << "%\t\t taking into account time indices of variables\n"
		    << "% INPUT:\n"
		    << "%\tdata_params\t - \t a vector of parameters\n"
		    << "%\tdata_vars\t - \t a vector of steady state values of variables\n"
		    << "%\tdata_shocks\t - \t a vector of mean values of shocks\n"
		    << "%\tdata_E\t - \t a vector of indicators (see manual for further details)\n"
		    << "% OUTPUT:\n"
		    << "%\t  data_EQ\t - \t a sparse matrix representing jacobian of equality consitions\n"
		    << "%\t  data_S\t - \t a sparse matrix representing jacobian of shock variables\n"
		    << "%\n"
		    << "% INFO:\n"
		    << header_text << "\n";
		writeAssignments(jac, "p_", symbols.params, "data_params");
		writeAssignments(jac, "v_", vars, "data_vars");
		writeAssignments(jac, "s_", symbols.shocks, "data_shocks");
		std::vector<std::string> indicators;
		for (int e : periods) {
			std::string suffix;
			utils::int2name(int_or_inf(e), suffix);
			indicators.push_back(suffix);
		}
		writeAssignments(jac, "E", indicators, "data_E");
		jac << temporaries.definitions();
		writeTriplets(jac, "data_EQ_ind", temporaries.textsOf(eqHandles), eqRows, eqCols);
		writeTriplets(jac, "data_S_ind", temporaries.textsOf(shockHandles), shockRows, shockCols);
		jac << "\n"
		    << "n_eq = " << parseInfo.n_eq << ";\n"
		    << "n_s = " << parseInfo.n_s << ";\n"
		    << "n_v = " << vars.size() << ";\n"
		    << "data_EQ  = [];\n"
		    << "data_S   = [];\n"
		    << "if size(data_EQ_ind,1)>0\n"
		    << "\t data_EQ = sparse(data_EQ_ind(:,1),data_EQ_ind(:,2),data_EQ_ind(:,3),n_eq,n_v+n_s,size(data_EQ_ind,1));\n"
		    << "end;\n"
		    << "if size(data_S_ind,1)>0\n"
		    << "\t data_S   = sparse(data_S_ind(:,1),data_S_ind(:,2),data_S_ind(:,3),n_s,n_v+n_s,size(data_S_ind,1));\n"
		    << "end;\n";
		if (writeOutput(jacPath, jac.str()) == COutputSet::Result::NotCreated) return;

		std::ostringstream info;
		info << "function [p_INFO, v_INFO, s_INFO, E_INFO] = " << infoFunction << "()\n"
		     << "% PURPOSE:\t generates information about parameters, variables and E indicators\n"
		     << "% INPUT:\n"
		     << "% OUTPUT:\n"
		     << "%\t  p_INFO\t - \t a cell array of parameter names in the same order as assumed in files _FOC and "
		        "_JAC\n"
		     << "%\t  v_INFO\t - \t a cell array VI of cells C which represent a variable with time indices,\n"
		     << "%\t\t\t\t C{1} is a variable name, C{2} is a variable time index;\n"
		     << "%\t\t\t\t the k-th column of jacobians is a differential with repsect to variable represented by "
		        "VI{k}\n"
		     << "%\t  s_INFO\t - \t a cell array of shocks names in the same order as assumed in files _FOC and _JAC\n"
		     << "%\t  E_INFO\t - \t a cell array of E indicators in the same order as assumed in _JAC file\n"
		     << "%\n"
		     << "% INFO:\n"
		     << header_text << "\n";
		info << "p_INFO = { ";
		for (const std::string& p : symbols.params) info << matlabLiteral("p_" + p) << " ";
		info << "};\n";
		info << "v_INFO = {...\n";
		for (std::string& v : vars) {
			std::string var, index;
			getNameAndInd(v, var, index);
			info << "{" << matlabLiteral("v_" + var) << "," << index << "};\n";
		}
		info << "};\n";
		info << "s_INFO = { ";
		for (const std::string& s : symbols.shocks) info << matlabLiteral("s_" + s) << " ";
		info << "};\n";
		info << "E_INFO = { ";
		for (int e : periods) info << e << " ";
		info << "};\n";
		writeOutput(infoPath, info.str());
	} catch (...) {
		error_text += "internal error during wrapping to Matlab\n";
		if (treeInInternalErrors) error_text += tree->viewTree();
	}
}
