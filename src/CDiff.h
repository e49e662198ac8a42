#ifndef TARN_CDIFF_H
#define TARN_CDIFF_H

#include <cstddef>
#include <vector>

#include "CARG.h"
#include "TARNTokenTypes.hpp"

class Tree;

// A node's derivative cache: a list from symbol code to derivative tree.
// Entries are pooled and freed only in bulk by deleteAll.
class CDiff : public TARNTokenTypes {
	static std::vector<CDiff*> p_alloc;
	static int n_alloc;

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
