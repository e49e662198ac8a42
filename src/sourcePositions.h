#ifndef TARN_SOURCEPOSITIONS_H
#define TARN_SOURCEPOSITIONS_H

#include <string>
#include <unordered_map>
#include <vector>

class Tree;

// Line and column of a token; line 0 when unknown.
struct SourcePosition {
	int line = 0;
	int column = 0;
};

// Known positions in source order, unknown ones after them.
inline bool precedes(const SourcePosition& a, const SourcePosition& b) {
	if ((a.line > 0) != (b.line > 0)) return a.line > 0;
	return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// A syntax error the parser reported, with the tokens it is about, so that
// what it most likely means can be said beside it.
struct SyntaxError {
	SourcePosition at;
	std::string line;     // the error's line in the error text, without "\n"
	int expected = 0;     // the token type a mismatch expected, else 0
	int found = 0;        // the type of the token met
	std::string text;     // and its text
	int block = 0;        // the keyword of the class block being read, else 0
};

// Where the parser met the nodes that diagnostics and the model description
// point at after the parse: the names in expressions and declarations,
// equations, shocks, distributions and classes; and the left-hand side of
// every equation written with "=". Nodes are never copied, so a node's
// address names it.
class SourcePositions {
	std::unordered_map<const Tree*, SourcePosition> at;
	std::unordered_map<const Tree*, const Tree*> leftSides;

public:
	std::string file;
	// The syntax errors, in the order reported.
	std::vector<SyntaxError> syntaxErrors;

	void note(const Tree* node, int line, int column) { at[node] = {line, column}; }
	void noteLeftSide(const Tree* equation, const Tree* lhs) { leftSides[equation] = lhs; }
	SourcePosition of(const Tree* node) const {
		auto found = at.find(node);
		return found == at.end() ? SourcePosition() : found->second;
	}
	// 0 when the node's line is not known.
	int lineOf(const Tree* node) const { return of(node).line; }
	// Null for an equation written without "=".
	const Tree* leftSideOf(const Tree* equation) const {
		auto found = leftSides.find(equation);
		return found == leftSides.end() ? nullptr : found->second;
	}
};

#endif
