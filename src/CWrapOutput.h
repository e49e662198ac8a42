#ifndef TARN_CWRAPOUTPUT_H
#define TARN_CWRAPOUTPUT_H

#include <string>
#include <vector>

class Tree;

// What the expression printer returns for one node.
//
// In Jacobian mode every separated term must carry at least one E indicator
// and one distinct time shift among them: the shift decides the column. Its
// parts may stand under indicators of different periods (a difference such
// as x[] - E[-1](x[]) differentiates to E_0-E_l1), so one value may print
// several. The collect members return false when a term breaks that rule;
// such a term is left out and the caller reports the internal error.
class CWrapOutput {
public:
	std::string basic_EQ;
	std::vector<int> E;   // expectation periods of the E indicators met below
	std::vector<int> dT;  // their time shifts
	// The periods of the E indicators printed below, terms included, each
	// once and ascending: what the E list of the file must assign.
	std::vector<int> periods;
	// Jacobian mode: the separated terms.
	std::vector<std::string> out_EQ;
	std::vector<int> out_E;
	std::vector<int> out_dT;

	// The terms of the two operands of a sum: an operand that already holds
	// separated terms (a nested sum) gives them as they are, any other is one
	// term. Clears both operands' text and indicators.
	bool collect(CWrapOutput& out1, CWrapOutput& out2);
	// This output's own text as one term.
	bool collect();
	// Passes up the first indicator of an operand, and all the periods it
	// printed.
	void collectOther(CWrapOutput& out);
	// Adds periods to those printed below.
	void addPeriods(const std::vector<int>& more);
};

// The terms of every printed instance of one Jacobian entry.
class CWrapJacOutput {
public:
	std::vector<std::vector<std::string>> out_EQ;
	std::vector<std::string> POST;
	std::vector<int> out_E;  // the periods of the E indicators the terms print, ascending
	std::vector<std::vector<int>> out_dT;
	Tree* locals = nullptr;

	// Adds one printed instance; an output without separated terms becomes
	// a single term first.
	bool collect(CWrapOutput& out, std::string& post, Tree*& locals);
};

#endif
