#include "CDiff.h"

#include <new>

#include "CTree.h"

CDiff::CDiff() : tree(nullptr), right(nullptr), code(-1) {}

CDiff::CDiff(int code, Tree* tree) : tree(tree), right(nullptr), code(code) {}

void* CDiff::operator new(size_t) {
	void* storage = ::operator new(sizeof(CDiff));
	CDiff* entry = ::new (storage) CDiff();
	p_alloc.push_back(entry);
	++n_alloc;
	return storage;
}

static CDiff* findEntry(CDiff* head, int code) {
	for (CDiff* e = head; e; e = e->right)
		if (e->code == code) return e;
	return nullptr;
}

bool CDiff::isD(ARG& a) { return findEntry(this, a.code) != nullptr; }

bool CDiff::isZ(ARG& a) {
	CDiff* e = findEntry(this, a.code);
	return !e || !e->tree || e->tree->ttype == ZEROAST;
}

void CDiff::addD(Tree*& t, ARG& a) {
	if (code == -1) {
		code = a.code;
		tree = t;
		return;
	}
	CDiff* last = this;
	while (last->right) last = last->right;
	last->right = new CDiff(a.code, t);
}

Tree* CDiff::getT(ARG& a) { return getT(a.code); }

Tree* CDiff::getT(int c) {
	CDiff* e = findEntry(this, c);
	return e ? e->tree : nullptr;
}

void CDiff::deleteAll() {
	for (CDiff* entry : p_alloc) {
		::operator delete(entry);
		--n_alloc;
	}
	p_alloc.clear();
}
