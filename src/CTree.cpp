/*
 * Builds the trees, keeps each node's derivative records and prints nodes as text. Children form a
 * singly linked list: down points to the first and right to the next. Nodes and copied texts enter
 * shared pools when made, and freePools releases them in one go, after which pointers to them
 * dangle.
 */
#include "CTree.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "CDiff.h"
#include "SumChain.h"

Tree::Tree() : down(nullptr), right(nullptr), pdiff(nullptr), ttype(0), text(nullptr) {}

// Ignores the requested size, so a class derived from Tree must not add members. The blank node
// built here is overwritten by the constructor that the new expression runs next.
void* Tree::operator new(size_t) {
	void* storage = ::operator new(sizeof(Tree));
	Tree* node = ::new (storage) Tree();
	p_alloc.push_back(node);
	++n_alloc;
	return storage;
}

// Keeps the pointer without copying, so the text must outlive the node, as a string literal does.
Tree::Tree(int type, const char* text)
    : down(nullptr), right(nullptr), pdiff(nullptr), data(), ttype(type), text(const_cast<char*>(text)) {}

Tree::Tree(int type, const char* text, COptions& opt)
    : down(nullptr), right(nullptr), pdiff(nullptr), data(opt), ttype(type), text(const_cast<char*>(text)) {}

void Tree::setText(std::string s) {
	char* buf = new char[s.size() + 1];
	std::memcpy(buf, s.c_str(), s.size() + 1);
	c_alloc.push_back(buf);
	text = buf;
}

void Tree::setText(int n) {
	// Fits the longest 32-bit int, -2147483648: 11 characters and the terminator.
	char* buf = new char[12];
	std::snprintf(buf, 12, "%d", n);
	c_alloc.push_back(buf);
	text = buf;
}

void Tree::addChild(Tree* c) {
	if (!c) return;
	if (!down) {
		down = c;
		return;
	}
	Tree* last = down;
	int walked = 0;
	for (; last->right && walked < walkedChildren; ++walked) last = last->right;
	if (last->right) {
		// Past 16 steps the recorded tail saves most of the walk. It may lag behind, as addSibling
		// extends lists without updating it, so the loop below still goes on to the true end.
		auto known = tails.find(this);
		if (known != tails.end() && known->second.first == down) last = known->second.last;
		while (last->right) last = last->right;
	}
	last->right = c;
	if (walked == walkedChildren) {
		while (c->right) c = c->right;
		tails[this] = {down, c};
	}
}

void Tree::addSibling(Tree* s) {
	if (!s) return;
	Tree* last = this;
	while (last->right) last = last->right;
	last->right = s;
}

int Tree::nChild() {
	int n = 0;
	for (Tree* c = down; c; c = c->right) ++n;
	return n;
}

Tree* Tree::skipRefs(Tree* t) {
	while (t && t->ttype == TARNTokenTypes::ROOT) t = t->down;
	return t;
}

bool Tree::isDiff(ARG& a) { return pdiff && pdiff->isD(a); }

// A missing record reads as zero even before differentiation has run, so call differentiate first.
bool Tree::isDiffZero(ARG& a) { return !pdiff || pdiff->isZ(a); }

void Tree::addDiff(Tree*& d, ARG& a) {
	if (!d) return;
	if (!pdiff) pdiff = new CDiff();
	pdiff->addD(d, a);
}

Tree* Tree::getDiffTree(ARG& a) { return pdiff ? pdiff->getT(a) : nullptr; }

Tree* Tree::getDiffTree(int code) { return pdiff ? pdiff->getT(code) : nullptr; }

namespace {

// The views of a node, of a node's sibling list from it on, and of one part
// of such a list; written in one pass with a stack of what is still to come
// instead of recursion, since lists and chains may be long.
enum class View { tree, list, part, text };

struct Pending {
	View view;
	const Tree* node;
	const char* text;
};

std::string view(const Tree* start, View first) {
	std::string out;
	std::vector<Pending> pending{{first, start, nullptr}};
	while (!pending.empty()) {
		const Pending p = pending.back();
		pending.pop_back();
		const Tree* t = p.node;
		switch (p.view) {
			case View::text: out += p.text; break;
			case View::list:
				// Pushed before the part so that it is popped after it; a node A with leaves x and
				// y prints as ( A x y ).
				if (t->right) pending.push_back({View::list, t->right, nullptr});
				pending.push_back({View::part, t, nullptr});
				break;
			case View::part:
				// Only the referenced child is shown, since its right siblings belong to another
				// list.
				if (std::strcmp(t->text, "R") == 0) {
					if (t->down)
						pending.push_back({View::tree, t->down, nullptr});
					else
						out += "R";
					break;
				}
				if (!t->down) {
					out += std::string(" ") + t->text;
					break;
				}
				out += std::string(" ( ") + t->text;
				pending.push_back({View::text, nullptr, " )"});
				pending.push_back({View::list, t->down, nullptr});
				break;
			case View::tree:
				if (!t->down) {
					out += std::string(" ") + t->text;
					break;
				}
				out += std::string("( ") + t->text;
				pending.push_back({View::text, nullptr, " )"});
				pending.push_back({View::list, t->down, nullptr});
				break;
		}
	}
	return out;
}

}  // namespace

std::string Tree::viewTree() { return view(this, View::tree); }

std::string Tree::viewList() { return view(this, View::list); }

void Tree::deleteAll() { freePools(); }

void Tree::freePools() {
	for (Tree* node : p_alloc) {
		::operator delete(node);
		--n_alloc;
	}
	p_alloc.clear();
	for (char* buf : c_alloc) delete[] buf;
	c_alloc.clear();
	// Cleared with the nodes: a new node at a reused address could otherwise match an old entry.
	tails.clear();
	CDiff pool;
	pool.deleteAll();
	SumChain::freeAll();
}
