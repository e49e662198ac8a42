// The rows of the shock equations: one per shock of the shock list (s_INFO),
// in its order. A class with postfixes prints its shocks once per instance,
// but only a shock among its locals is one shock per instance (eps_A,
// eps_B); any other is one shock that all instances share, and takes one
// row.

#include <algorithm>
#include <string>
#include <vector>

#include "TARN.h"

namespace {

struct ShockRow {
	std::string name;  // as the shock list holds it
	Tree* entry;       // an entry printed as this one row
};

}  // namespace

std::vector<Tree*> TARN::shockRows(std::vector<Tree*>& entries) {
	COptions opt;
	std::vector<ShockRow> rows;
	for (Tree* entry : entries) {
		if (!entry || entry->ttype != COLLECTION) {
			rows.push_back({"", entry});  // left for the printers to report
			continue;
		}
		Tree* item = entry->down;
		Tree* postfix = Tree::skipRefs(item->right);
		Tree* locals = item->right->right;
		std::string shock = Tree::skipRefs(item)->down->text;
		if (!postfix->down) {
			rows.push_back({shock, entry});
			continue;
		}
		// One entry per instance, bound to that instance's postfix alone.
		for (Tree* p = postfix->down; p; p = p->right) {
			Tree* onePostfix = new Tree(postfix->ttype, postfix->text);
			onePostfix->addChild(new Tree(p->ttype, p->text));
			Tree* instance = new Tree(COLLECTION, "COLLECTION");
			instance->addChild(addR(item, opt));
			instance->addChild(addR(onePostfix, opt));
			if (locals) instance->addChild(addR(locals, opt));
			std::string name = checkIfAdd(shock, locals) ? shock + "_" + p->text : shock;
			rows.push_back({name, instance});
		}
	}
	// The shock list is sorted by byte value and holds each name once; a
	// shared shock keeps its first row.
	std::stable_sort(rows.begin(), rows.end(), [](const ShockRow& a, const ShockRow& b) { return a.name < b.name; });
	rows.erase(std::unique(rows.begin(), rows.end(),
	                       [](const ShockRow& a, const ShockRow& b) { return !a.name.empty() && a.name == b.name; }),
	           rows.end());
	std::vector<Tree*> result;
	for (const ShockRow& r : rows) result.push_back(r.entry);
	return result;
}
