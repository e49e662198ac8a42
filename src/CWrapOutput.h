#ifndef TARN_CWRAPOUTPUT_H
#define TARN_CWRAPOUTPUT_H

#include <string>
#include <vector>

class Tree;

// What the expression printer returns for one node.
class CWrapOutput {
public:
	std::string basic_EQ;
	std::vector<int> E;   // expectation periods of the E indicators met below
	std::vector<int> dT;  // their time shifts
	// Jacobian mode: the separated terms.
	std::vector<std::string> out_EQ;
	std::vector<int> out_E;
	std::vector<int> out_dT;

	void collect(CWrapOutput& out1, CWrapOutput& out2);
	void collect();
	void collectOther(CWrapOutput& out);
};

// The terms of every printed instance of one Jacobian entry.
class CWrapJacOutput {
public:
	std::vector<std::vector<std::string>> out_EQ;
	std::vector<std::string> POST;
	std::vector<int> out_E;
	std::vector<std::vector<int>> out_dT;
	Tree* locals = nullptr;

	void collect(CWrapOutput& out, std::string& post, Tree*& locals);
};

#endif
