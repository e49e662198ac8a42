#ifndef TARN_CTREE_H
#define TARN_CTREE_H

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "CARG.h"
#include "CTreeData.h"

class CDiff;

// The node of every tree. Nodes and the texts that setText copies come from
// process-wide pools and are freed only together, by deleteAll, so subtrees
// can be shared freely. A null Tree* stands for the constant zero; a ROOT
// node with text "R" is a transparent reference to its `down`.
class Tree {
	static std::vector<Tree*> p_alloc;
	static std::vector<char*> c_alloc;
	// The first and the last child of every node with a long child list, so
	// that building a list child by child is linear in its length. Lists are
	// only ever extended, so a node that once was the last child stays in the
	// list; a first child that is no longer `down` marks a stale entry.
	struct Tail {
		Tree* first;
		Tree* last;
	};
	static std::unordered_map<const Tree*, Tail> tails;
	static const int walkedChildren = 16;  // lists up to this length are walked

	Tree();
	Tree(const Tree&);
	Tree& operator=(const Tree&);
	static void* operator new[](size_t);

public:
	static int n_alloc;

	Tree* down;
	Tree* right;
	CDiff* pdiff;
	CTreeData data;
	int ttype;
	char* text;

	static void* operator new(size_t);
	// Storage belongs to the pool and is freed by deleteAll only.
	static void operator delete(void*) {}
	Tree(int type, const char* text);
	Tree(int type, const char* text, COptions& opt);

	void setText(std::string s);
	void setText(int n);
	void addChild(Tree* c);
	void addSibling(Tree* s);
	int nChild();
	// The node a chain of reference nodes leads to (t itself when it is none).
	static Tree* skipRefs(Tree* t);

	// Derivative cache.
	bool isDiff(ARG& a);
	bool isDiffZero(ARG& a);
	void addDiff(Tree*& d, ARG& a);
	Tree* getDiffTree(ARG& a);
	Tree* getDiffTree(int code);

	std::string viewTree();
	std::string viewList();

	// Frees every pooled node, text and derivative-cache entry. Does not use
	// the node it is called on.
	void deleteAll();
	static void freePools();

	static size_t pooledTexts() { return c_alloc.size(); }
	static size_t pooledNodes() { return p_alloc.size(); }
};

#endif
