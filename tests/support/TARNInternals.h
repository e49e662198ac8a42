/*
 * Forwards calls from the tests to the model object's own stages, adding no logic, so a test
 * exercises the same code as the pipeline. Most functions take the model first and pass the
 * remaining arguments on unchanged. Many parameters are non-const references to tree pointers: a
 * caller needs a named pointer variable, since a temporary won't bind, and must expect that the
 * callee may change it. Results often come back through such references instead of a return value.
 */
#ifndef TARN_TEST_INTERNALS_H
#define TARN_TEST_INTERNALS_H

// White-box access to the model object's internal stages for the unit tests.

#include <string>
#include <unordered_map>
#include <vector>

#include "TARN.h"

struct TARNInternals {
	// A reference to the static list itself, shared by all model objects: a change made through it
	// outlasts the test's own model. A handle is an index into this list.
	static std::vector<Tree*>& handles() { return TARN::t_alloc; }
	// A copy of the counter, unlike the two lists around it, so a test can read it but not alter
	// it.
	static int instances() { return TARN::n_instance; }
	static std::vector<std::string>& functions() { return TARN::func_predet; }
	static int registerTree(TARN& t, Tree* tree) { return t.registerTree(tree); }
	// The stage is any callable from a tree reference to a tree, which lets a test pass a lambda
	// in place of a real stage.
	static int runStage(TARN& t, int h, const std::function<Tree*(Tree*&)>& stage, const char* msg) {
		return t.runStage(h, stage, msg);
	}

	static Tree* addR(TARN& t, Tree*& a, COptions& o) { return t.addR(a, o); }
	// Here and in the similar calls below, the result arrives in out, and both operands are passed
	// by reference as well.
	static void multAST(TARN& t, Tree*& a, Tree*& b, Tree*& out, COptions& o) { t.multAST(a, b, out, o); }
	static void divAST(TARN& t, Tree*& a, Tree*& b, Tree*& out, COptions& o) { t.divAST(a, b, out, o); }
	static void powAST(TARN& t, Tree*& a, Tree*& b, Tree*& out, COptions& o) { t.powAST(a, b, out, o); }
	static void plusAST(TARN& t, Tree*& a, Tree*& b, Tree*& out, COptions& o, int kind) {
		t.plusAST(a, b, out, o, kind);
	}
	static void minusAST(TARN& t, Tree*& a, Tree*& b, Tree*& out, COptions& o) { t.minusAST(a, b, out, o); }
	static void sign_minAST(TARN& t, Tree*& a, Tree*& out, COptions& o) { t.sign_minAST(a, out, o); }
	static Tree* intAST(TARN& t, const char* text, COptions& o) { return t.intAST(text, o); }
	static void release(TARN& t, Tree*& a, COptions& o) { t.release(a, o); }

	// Returns nothing: the derivative is recorded on the tree and read with getDiffTree for the
	// same argument, as DiffTest::derive does.
	static void differentiate(TARN& t, Tree*& n, ARG& arg, COptions& o) { t.differentiate(n, arg, o); }
	static int find_function(TARN& t, const char* name) { return t.find_function(name); }
	static void diff_pred_func(TARN& t, int code, Tree*& args, ARG& arg, int& status, COptions& o, Tree*& r) {
		t.diff_pred_func(code, args, arg, status, o, r);
	}
	// This overload gathers the indices of one name into a list; the next takes no name and fills
	// a map with a list per name.
	static void getTimeIndices(TARN& t, Tree*& n, const char* name, std::vector<int_or_inf>& out) {
		t.getTimeIndices(n, name, out);
	}
	static void getTimeIndices(TARN& t, Tree*& n, std::unordered_map<std::string, std::vector<int_or_inf>>& out) {
		t.getTimeIndices(n, out);
	}
	static void diffExprHigher(TARN& t, Tree*& e, int order) { t.diffExprHigher(e, order); }

	// Works on a tree pointer, while the method of this name that hosts call takes and returns an
	// integer handle. The same holds for createFOC and jacobian below.
	static Tree* createLagr(TARN& t, Tree*& m) { return t.createLagr(m); }
	static Tree* createLagrForClass(TARN& t, Tree*& c) { return t.createLagrForClass(c); }
	static Tree* createFOC(TARN& t, Tree*& l) { return t.createFOC(l); }
	static Tree* createFOCForClass(TARN& t, Tree*& l) { return t.createFOCForClass(l); }
	// The list of trees is copied on the way in, so the caller's vector keeps its contents; k is
	// passed by reference.
	static Tree* makeFocFromElements(TARN& t, std::vector<Tree*> d, std::vector<int>& k) {
		return t.makeFocFromElements(d, k);
	}
	static void moveInTime(TARN& t, Tree*& a, int k, Tree*& out) { t.moveInTime(a, k, out); }
	static void takeExpectation(TARN& t, Tree*& a, int k, Tree*& out) { t.takeExpectation(a, k, out); }

	// The six lists are passed by reference, so a test declares them first and inspects them after
	// the call.
	static void collectFOC(TARN& t, Tree*& tree, std::vector<Tree*>& eqs, std::vector<Tree*>& geqs,
	                       std::vector<Tree*>& leqs, std::vector<Tree*>& shocks, std::vector<Tree*>& posts,
	                       std::vector<Tree*>& locals, COptions& o) {
		t.collectFOC(tree, eqs, geqs, leqs, shocks, posts, locals, o);
	}

	static void addPOST(TARN& t, std::vector<Tree*>& list, std::vector<Tree*>& posts, COptions& o) {
		t.addPOST(list, posts, o);
	}
	static void addLOC(TARN& t, std::vector<Tree*>& list, std::vector<Tree*>& locals, COptions& o) {
		t.addLOC(list, locals, o);
	}

	static void jacobian(TARN& t, Tree*& tree) { t.jacobian(tree); }
	static void getDiffTree(TARN& t, Tree* tree, std::vector<int>& codes, Tree*& out) {
		t.getDiffTree(tree, codes, out);
	}
	static void createCorrectJacobian(TARN& t, std::vector<std::vector<std::vector<std::string>>>& texts,
	                                  std::vector<std::vector<std::string>>& posts, std::vector<Tree*>& locals,
	                                  std::vector<int>& firstRows,
	                                  std::vector<std::vector<std::vector<int>>>& pieceCodes,
	                                  std::vector<std::string>& outTexts, std::vector<int>& outRows,
	                                  std::vector<int>& outCols) {
		t.createCorrectJacobian(texts, posts, locals, firstRows, pieceCodes, outTexts, outRows, outCols);
	}

	// The post text and the locals pointer must be variables even when empty or null, because both
	// bind to references. The printed equation is read from out.basic_EQ.
	static void wrapExpr(TARN& t, Tree*& tree, int_or_inf shift, int period, std::string& post, Tree*& locals,
	                     COptions& o, CWrapOutput& out) {
		t.wrapExpr(tree, shift, period, post, locals, o, out);
	}
	static bool checkIfAdd(TARN& t, std::string name, Tree* locals) { return t.checkIfAdd(name, locals); }
	static bool checkIfShocks(TARN& t, std::string name) { return t.checkIfShocks(name); }
	// Hands the texts back in a vector, so a test can check them without naming an output file.
	static void wrapFOCToMatlab(TARN& t, Tree*& tree, std::vector<std::string>& texts) {
		t.wrapFOCToMatlab(tree, texts);
	}
	static void wrapJacobianExprToMatlab(TARN& t, Tree*& tree, std::vector<int>& codes, CWrapJacOutput& out) {
		t.wrapJacobianExprToMatlab(tree, codes, out);
	}
	static void createSparseJac(TARN& t, std::vector<Tree*>& entries, int n, std::vector<std::string>& values,
	                            std::vector<int>& rows, std::vector<int>& cols, std::vector<int>& periods) {
		t.createSparseJac(entries, n, values, rows, cols, periods);
	}
	static void getNameAndInd(TARN& t, std::string& full, std::string& name, std::string& index) {
		t.getNameAndInd(full, name, index);
	}
};

#endif
