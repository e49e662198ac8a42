/*
 * Caches derivatives by symbol code in a linked list headed by the object itself. addD fills an
 * empty head, then appends without looking for duplicates; lookups go through find, which returns
 * the earliest entry. Entries made with new join a static pool, so deleteAll on one object frees
 * those of every list.
 */
#include "CDiff.h"

#include <new>

#include "CTree.h"

CDiff::CDiff() : longList(nullptr), tree(nullptr), right(nullptr), code(-1) {}

CDiff::CDiff(int code, Tree* tree) : longList(nullptr), tree(tree), right(nullptr), code(code) {}

void* CDiff::operator new(size_t) {
	void* storage = ::operator new(sizeof(CDiff));
	CDiff* entry = ::new (storage) CDiff();
	p_alloc.push_back(entry);
	++n_alloc;
	return storage;
}

// The first entry with the code, or null.
CDiff* CDiff::find(int c) {
	if (longList) {
		auto found = longList->byCode.find(c);
		return found == longList->byCode.end() ? nullptr : found->second;
	}
	for (CDiff* e = this; e; e = e->right)
		if (e->code == c) return e;
	return nullptr;
}

// Enters an entry into the head's index unless its code already has one.
void CDiff::enter(CDiff* entry) {
	longList->last = entry;
	// emplace keeps an existing key, so the index agrees with the scan from the head.
	if (entry->code >= 0) longList->byCode.emplace(entry->code, entry);
}

bool CDiff::isD(ARG& a) { return find(a.code) != nullptr; }

bool CDiff::isZ(ARG& a) {
	CDiff* e = find(a.code);
	// A derivative never recorded counts as zero here; isD tells the two cases apart.
	return !e || !e->tree || e->tree->ttype == ZEROAST;
}

void CDiff::addD(Tree*& t, ARG& a) {
	if (code == -1 && !right) {  // a fresh head takes the first record
		code = a.code;
		tree = t;
		return;
	}
	CDiff* entry = new CDiff(a.code, t);
	if (longList) {
		longList->last->right = entry;
		enter(entry);
		return;
	}
	// Starts at 2 for the head and the new entry: with seven entries linked, length reaches 8 and
	// the index is built.
	int length = 2;
	CDiff* last = this;
	for (; last->right; last = last->right) ++length;
	last->right = entry;
	if (length >= indexFrom) {
		longList = new Index();
		index_alloc.push_back(longList);
		for (CDiff* e = this; e; e = e->right) enter(e);
	}
}

Tree* CDiff::getT(ARG& a) { return getT(a.code); }

Tree* CDiff::getT(int c) {
	CDiff* e = find(c);
	return e ? e->tree : nullptr;
}

void CDiff::deleteAll() {
	for (CDiff* entry : p_alloc) {
		::operator delete(entry);
		--n_alloc;
	}
	p_alloc.clear();
	for (Index* index : index_alloc) delete index;
	index_alloc.clear();
}
