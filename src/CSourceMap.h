#ifndef TARN_CSOURCEMAP_H
#define TARN_CSOURCEMAP_H

#include <unordered_map>

class Tree;

// What the parser knows of the model text beyond the trees, for the nodes
// that the model description names: the line of every equation, of every
// variable declared in a block (controls, objective, multipliers) and of
// every shock, and the left-hand side of every equation written with "=".
struct CSourceMap {
	std::unordered_map<const Tree*, int> lines;
	std::unordered_map<const Tree*, const Tree*> leftSides;

	// 0 when the node's line is not known.
	int lineOf(const Tree* node) const {
		auto found = lines.find(node);
		return found == lines.end() ? 0 : found->second;
	}
	// Null for an equation written without "=".
	const Tree* leftSideOf(const Tree* equation) const {
		auto found = leftSides.find(equation);
		return found == leftSides.end() ? nullptr : found->second;
	}
	void merge(const CSourceMap& other) {
		lines.insert(other.lines.begin(), other.lines.end());
		leftSides.insert(other.leftSides.begin(), other.leftSides.end());
	}
};

#endif
