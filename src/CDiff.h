#ifndef TARN_CDIFF_H
#define TARN_CDIFF_H

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "CARG.h"
#include "TARNTokenTypes.hpp"

class Tree;

// A node's derivative cache: a list from symbol code to derivative tree,
// searched head first. Entries are pooled and freed only in bulk by
// deleteAll. A node that the Jacobian pass reaches for every code collects
// one entry per code, so a long list gets an index from code to its first
// entry, and the head keeps the tail for appending.
class CDiff : public TARNTokenTypes {
	// The index of a long list, kept by its head.
	struct Index {
		CDiff* last;
		std::unordered_map<int, CDiff*> byCode;  // first entry of each code
	};
	static std::vector<CDiff*> p_alloc;
	static std::vector<Index*> index_alloc;
	static int n_alloc;
	static const int indexFrom = 8;  // list length from which the head keeps an index

	Index* longList;  // head only

	CDiff* find(int code);
	void enter(CDiff* entry);

	CDiff(const CDiff&);
	CDiff& operator=(const CDiff&);
	static void* operator new[](size_t);

public:
	Tree* tree;
	CDiff* right;
	int code;  // -1: a head that holds no derivative yet

	CDiff();
	CDiff(int code, Tree* tree);

	static void* operator new(size_t);
	// Storage belongs to the pool and is freed by deleteAll only.
	static void operator delete(void*) {}

	bool isD(ARG& a);
	bool isZ(ARG& a);
	void addD(Tree*& t, ARG& a);
	Tree* getT(ARG& a);
	Tree* getT(int code);
	void deleteAll();

	static int allocated() { return n_alloc; }
	static size_t pooled() { return p_alloc.size(); }
};

#endif
