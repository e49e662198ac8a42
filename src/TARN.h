#ifndef TARN_TARN_H
#define TARN_TARN_H

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <tarn.h>

#include "CARG.h"
#include "CCODES.h"
#include "CModelDescription.h"
#include "COptions.h"
#include "COutputSet.h"
#include "CParseInfo.h"
#include "CTree.h"
#include "CWrapOutput.h"
#include "TARNTokenTypes.hpp"
#include "TARN_Classes.h"
#include "sourcePositions.h"

class SumChain;
class Temporaries;

// The model object: one model goes through its stages here. It owns the
// error and warning texts and the symbol tables; trees are registered in a
// process-wide handle table and named by their index. The last instance to
// go frees every pooled tree, empties the handle table and clears the code
// table.
class TARN_API TARN : public TARNTokenTypes {
#ifdef TARN_WHITE_BOX_TESTS
	friend struct TARNInternals;  // white-box access for the unit tests
#endif
	friend class ModelChecks;  // the checks read the stages' trees and tables
	// The parameters block is checked and written with the engine and the
	// printer of the stages.
	friend class ParameterDescriber;
	friend class ParameterFiles;

	static std::vector<Tree*> t_alloc;
	static int n_instance;
	static std::vector<std::string> func_predet;

	TARN(const TARN&);
	TARN& operator=(const TARN&);

public:
	std::string error_text;
	std::string warning_text;
	std::string header_text;
	CParseInfo parseInfo;
	// Where the parsed model's names and equations stand, for the model
	// checks and the model description.
	SourcePositions sourcePositions;
	// The control (as declared, without postfix) of every first-order
	// condition the FOC stage built, by the condition's tree.
	std::unordered_map<const Tree*, std::string> conditionControls;
	// Whether the Jacobian writer's internal error shows the whole tree of
	// conditions after its line; parseFile's does, tarn_compile's keeps to
	// the line.
	bool treeInInternalErrors = true;

	static CCODES codes;

	TARN();
	~TARN();

	void reportError(const std::string& msg);
	void reportWarning(const std::string& msg);
	std::string getError();
	std::string getWarning();
	bool isError();
	std::string viewTree(int h);

	// Front end.
	int parseFile(const char* name);
	int parse(const char* text, const char* name);
	// The same over a text of known length, which may hold NUL bytes.
	int parse(const std::string& text, const char* name);
	int parseExpr(const char* text, const char* name);

	// Symbol codes.
	void genVar(const char* name, int_or_inf index, ARG& a);
	void genParam(const char* name, ARG& a);
	void genShock(const char* name, ARG& a);

	std::string checkModel();

	// Pipeline stages over handles.
	int createLagr(int h);
	int createFOC(int h);
	int jacobian(int h);
	void diff_higher(int h, int order);
	void wrapFOCToMatlab(int h, std::string prefix, std::string name);
	void wrapJacobianToMatlab(int h, std::string prefix, std::string name);
	// The description of the model parsed into handle `model` whose
	// conditions are handle `conditions`, after the Jacobian pass (which
	// fixes the variables' time indices). False, with an error reported, for
	// an improper handle or tree.
	bool describeModel(int model, int conditions, ModelDescription& out);
	// Writes <prefix><name>_MODEL.m (MODEL.m for an empty name); `source` is
	// the model file as given to the compiler, `set` the other files of the
	// compile (all in `prefix`), which the description names by their digests.
	void wrapModelToMatlab(const ModelDescription& model, const std::string& source, std::string prefix,
	                       std::string name, const std::vector<COutputSet::Digest>& set);
	// Writes <prefix><name>_DATED.m (DATED.m for an empty name): the
	// equations of handle h with every shock dated by the period in which it
	// occurs, the periods of model.shockPeriods, and their derivatives.
	void wrapDatedToMatlab(int h, const ModelDescription& model, std::string prefix, std::string name);
	// Writes <prefix><name>_PATH.m (PATH.m for an empty name): the equations
	// of the _DATED file and their derivatives with respect to the variables,
	// evaluated for many periods in one call.
	void wrapPathToMatlab(int h, const ModelDescription& model, std::string prefix, std::string name);
	// Writes <prefix><name>_dynare.mod and <prefix><name>_dynare_shocks.mod
	// (through the output set, when there is one); what the export cannot
	// express is an error positioned in `source`, and then neither file is
	// written.
	void wrapDynare(const ModelDescription& model, const std::string& source, std::string prefix,
	                std::string name);

	// The set the writers add their files to; with none, each file is
	// written on its own (still atomically).
	COutputSet* outputSet = nullptr;
	// Whether the writers of _FOC.m, _JAC.m and the Dynare export write
	// repeated parts of their expressions once, as temporaries (see
	// temporaries.h); otherwise every file is as without it.
	bool compactOutput = false;
	// Writes the generated file `path` into the output set or on its own,
	// reporting "file <path> could not be created" or "... could not be
	// written" when that fails.
	COutputSet::Result writeOutput(const std::string& path, const std::string& text);

private:
	void init();
	// Appends a tree to the handle table and returns its handle.
	int registerTree(Tree* t);
	bool isHandle(int h) const;
	// Parses text as a model or as one expression; the body of parse and
	// parseExpr.
	int runParser(const std::string& text, const char* name, bool wholeModel);
	// The handle-taking pattern: validates h, runs the stage on a copy of the
	// handle's tree, turns any exception into `internalError` and registers a
	// non-null result.
	int runStage(int h, const std::function<Tree*(Tree*&)>& stage, const char* internalError);

	// Simplifying constructors.
	Tree* addR(Tree*& t, COptions& opt);
	void multAST(Tree*& a, Tree*& b, Tree*& out, COptions& opt);
	void divAST(Tree*& a, Tree*& b, Tree*& out, COptions& opt);
	void powAST(Tree*& a, Tree*& b, Tree*& out, COptions& opt);
	void plusAST(Tree*& a, Tree*& b, Tree*& out, COptions& opt, int kind);
	void minusAST(Tree*& a, Tree*& b, Tree*& out, COptions& opt);
	void sign_minAST(Tree*& a, Tree*& out, COptions& opt);
	Tree* intAST(const char* text, COptions& opt);
	void release(Tree*& t, COptions& opt);

	// Differentiation.
	void differentiate(Tree*& n, ARG& arg, COptions& opt);
	void getDiffAST(Tree*& n, ARG& arg, COptions& opt);
	int find_function(const char* name);
	void diff_pred_func(int code, Tree*& args, ARG& arg, int& status, COptions& opt, Tree*& result);
	void getTimeIndices(Tree*& n, const char* name, std::vector<int_or_inf>& out);
	// The time indices of every variable of n in one walk.
	void getTimeIndices(Tree*& n, std::unordered_map<std::string, std::vector<int_or_inf>>& out);
	void forEachTimeIndex(Tree* n, int shift, const std::function<void(const char*, int_or_inf)>& found);
	// The time index of a VAR_CALL node: 0 when its TIME child is empty.
	static int_or_inf varTimeIndex(Tree* var);
	// The released derivative of an operand, differentiated first when it
	// has no record; absent when the derivative is zero.
	Tree* diffOperand(Tree* p, ARG& arg, COptions& opt);
	// The derivative of a sum or difference (kind PLUS, MPLUS or MINUS) from
	// those of its operands; either may be absent (zero).
	Tree* addTerm(int kind, Tree* sum, Tree* term, COptions& opt);
	// Differentiates a chain of operations from `top` down its first operands
	// without recursing along it.
	void differentiateChain(Tree* top, ARG& arg, COptions& opt);
	// The long sum whose root is n, taken as one sum of terms; null for none.
	const SumChain* sumChainOf(Tree* n);
	// The derivative of the binary operation n from the released derivatives
	// of its operands; either may be absent (zero).
	Tree* operationDerivative(Tree* n, Tree* da, Tree* db, COptions& opt);
	void diffExprHigher(Tree*& e, int order);

	// Lagrangian.
	Tree* createLagr(Tree*& model);
	Tree* createLagrForClass(Tree*& cls);

	// First-order conditions.
	Tree* createFOC(Tree*& lagr);
	Tree* createFOCForClass(Tree*& lagr);
	Tree* makeFocFromElements(std::vector<Tree*> derivatives, std::vector<int>& offsets);
	void moveInTime(Tree*& t, int k, Tree*& out);
	void takeExpectation(Tree*& t, int k, Tree*& out);

	// Equation collection.
	void collectFOC(Tree*& t, std::vector<Tree*>& eqs, std::vector<Tree*>& geqs, std::vector<Tree*>& leqs,
	                std::vector<Tree*>& shocks, std::vector<Tree*>& posts, std::vector<Tree*>& locals,
	                COptions& opt);
	void addPOST(std::vector<Tree*>& list, std::vector<Tree*>& posts, COptions& opt);
	void addLOC(std::vector<Tree*>& list, std::vector<Tree*>& locals, COptions& opt);
	// The collected shock entries as the rows of the shock equations: one
	// entry of a single instance per shock of the shock list, in its order.
	std::vector<Tree*> shockRows(std::vector<Tree*>& entries);

	// Jacobian.
	void jacobian(Tree*& t);
	void getDiffTree(Tree* t, std::vector<int>& codes, Tree*& out);
	// One equation's printed pieces, one list element per piece set; a piece
	// set's variant j lands in row firstRows[set] + j.
	void createCorrectJacobian(std::vector<std::vector<std::vector<std::string>>>& texts,
	                           std::vector<std::vector<std::string>>& posts, std::vector<Tree*>& locals,
	                           std::vector<int>& firstRows, std::vector<std::vector<std::vector<int>>>& pieceCodes,
	                           std::vector<std::string>& outTexts, std::vector<int>& outRows,
	                           std::vector<int>& outCols);
	// Column of every column name: the variables with postfix and index suffix
	// in the order of the files' variable list, then the shocks in the order
	// of theirs. Built on first use; the Jacobian writer drops it at the start
	// of every run, since the symbol tables and codes may have changed.
	std::unordered_map<std::string, int> jacobianColumns;
	void buildJacobianColumns();
	// The column of the symbol of `code` in an instance with postfix `post`
	// of a class with the locals block `locals`. Throws TARNException when it
	// has none.
	int jacobianColumn(int code, const std::string& post, Tree* locals);
	// The triplets of printed pieces whose columns are known: piece v of
	// variant j of set c lands in row firstRows[c] + j and column
	// columns[c][j][v]; pieces on one cell are added up in order.
	static void mergeJacobianPieces(const std::vector<std::vector<std::vector<std::string>>>& texts,
	                                const std::vector<int>& firstRows,
	                                const std::vector<std::vector<std::vector<int>>>& columns,
	                                std::vector<std::string>& outTexts, std::vector<int>& outRows,
	                                std::vector<int>& outCols);

	// Binds a writer's Temporaries to the expression printer while it lives.
	class PrintInto {
	public:
		PrintInto(TARN& model, Temporaries& into);
		~PrintInto();
		PrintInto(const PrintInto&) = delete;
		PrintInto& operator=(const PrintInto&) = delete;

	private:
		TARN& model;
	};
	Temporaries* printInto = nullptr;
	// Printing into compact Temporaries: the output of every subtree met
	// more than once, by the subtree and what else decides its output.
	struct PrintedPlace {
		const Tree* tree;
		const Tree* locals;
		int shift;  // for an infinite shift, 0 and the flag
		int period;
		unsigned flags;
		int post;  // of `posts`
		bool operator==(const PrintedPlace& o) const {
			return tree == o.tree && locals == o.locals && shift == o.shift && period == o.period &&
			       flags == o.flags && post == o.post;
		}
	};
	struct PlaceHash {
		size_t operator()(const PrintedPlace& p) const;
	};
	struct PrintedParts {
		std::unordered_map<PrintedPlace, CWrapOutput, PlaceHash> outputs;
		std::unordered_set<size_t> met;  // the hashes of the places of large subtrees printed
		std::unordered_map<std::string, int> posts;
		size_t calls = 0;  // of wrapExpr
	};
	PrintedParts printed;
	bool printsParts() const;
	PrintedPlace placeKey(const Tree* t, const int_or_inf& shift, int period, const std::string& post,
	                      const Tree* locals, const COptions& opt);
	// Keeps the output of a subtree whose print made wrapExpr calls since
	// `callsBefore`, when it is worth keeping.
	void keepPrinted(const PrintedPlace& place, size_t callsBefore, const CWrapOutput& out);

	// Expression printer.
	void wrapExpr(Tree*& t, int_or_inf shift, int period, std::string& post, Tree*& locals, COptions& opt,
	              CWrapOutput& out);
	// A chain of operations, and in Jacobian mode a chain of MPLUS sums,
	// printed without recursing along the chain.
	void wrapChain(Tree* t, int_or_inf shift, int period, std::string& post, Tree*& locals, COptions& opt,
	               CWrapOutput& out);
	void wrapTerms(Tree* t, int_or_inf shift, int period, std::string& post, Tree*& locals, COptions& opt,
	               CWrapOutput& out);
	bool checkIfAdd(std::string name, Tree* locals);
	bool checkIfShocks(std::string name);
	// While set, the printer writes every shock with the suffix of the
	// period in which it stands (s_eps_f1 in a term moved one period ahead)
	// and notes the period.
	bool datingShocks = false;
	std::set<int> datedShockPeriods;
	// While set, the printer writes MATLAB's element-wise operators, for
	// files that evaluate many periods in one call.
	bool elementWise = false;
	// The printed derivatives of a set of equations: the text, row and
	// column (from 0) of each.
	struct Triplets {
		std::vector<std::string> values;
		std::vector<int> rows, cols;
	};
	// The equations of handle h with every shock dated (at the periods of
	// model.shockPeriods) as the _DATED and _PATH files print them: the
	// residuals, the derivatives with respect to the variables and those with
	// respect to the shocks (column (j-1)*n_s + i from 1 for shock i in the
	// j-th period), and the periods of the E indicators they hold. False,
	// with an error noted, when they cannot be printed.
	struct DatedEquations {
		std::string definitions;  // of the temporaries, before the first expression
		std::vector<std::string> residuals;
		Triplets byVariables, byShocks;
		std::vector<int> indicators;
	};
	bool printDatedEquations(int h, const ModelDescription& model, bool elementWise, DatedEquations& out);

	// Writers.
	void wrapFOCToMatlab(Tree*& t, std::vector<std::string>& texts);
	void wrapJacobianExprToMatlab(Tree*& t, std::vector<int>& codes, CWrapJacOutput& out);
	void createSparseJac(std::vector<Tree*>& entries, int nCodes, std::vector<std::string>& values,
	                     std::vector<int>& rows, std::vector<int>& cols, std::vector<int>& periods);
	// The printed derivatives of one collected entry: a piece set per code
	// for which it has a derivative, each with the terms of every instance
	// and the time shift of every term.
	struct JacobianPieces {
		std::vector<std::vector<std::vector<std::string>>> texts;
		std::vector<std::vector<std::string>> posts;
		std::vector<Tree*> locals;
		std::vector<int> firstRows;
		std::vector<int> codes;
		std::vector<std::vector<std::vector<int>>> shifts;
	};
	// Prints the derivatives of the entries one after the other and hands
	// each entry's pieces to `use`; the periods of the E indicators printed
	// are appended to `periods`.
	void printJacobianPieces(std::vector<Tree*>& entries, int nCodes, std::vector<int>& periods,
	                         const std::function<void(JacobianPieces&)>& use);
	void getNameAndInd(std::string& full, std::string& name, std::string& index);
};

#endif
