#include "SumChain.h"

#include <memory>
#include <unordered_set>

#include "CTree.h"
#include "TARNTokenTypes.hpp"
#include "treeWalk.h"

namespace {

bool isSum(const Tree* t) {
	return t && (t->ttype == TARNTokenTypes::PLUS || t->ttype == TARNTokenTypes::MPLUS ||
	             t->ttype == TARNTokenTypes::MINUS);
}

// The next sum of a chain: its first operand, behind the references that a
// chain built by the differentiation engine has between its sums.
Tree* below(const Tree* sum) { return Tree::skipRefs(sum->down); }

// Whether the chain from `root` has at least n terms; looks at n nodes at most.
bool hasTerms(const Tree* root, size_t n) {
	size_t terms = 1;  // the first term, below the deepest chain node
	for (const Tree* s = root; isSum(s) && terms < n; s = below(s)) ++terms;
	return terms >= n;
}

// What differentiating a tree can reach, found by the walk the engine makes:
// the names of the symbols it may match, and whether it reports a message
// on the way. Every node is looked at once, without recursion.
class TermScan {
public:
	std::vector<std::string_view> names;
	bool reports = false;

	explicit TermScan(const SumChain::KnownFunction& isKnown) : isKnown(isKnown) {}

	void scan(Tree* root) {
		treeWalk::walk(root, [this](Tree* t, auto below) {
			if (!t || !seen.insert(t).second) return;
			switch (t->ttype) {
			case TARNTokenTypes::ID:
			case TARNTokenTypes::NUMBER:
			case TARNTokenTypes::ZEROAST:
			case TARNTokenTypes::ONEAST:
			case TARNTokenTypes::HERE:
			case TARNTokenTypes::MATH_CONST:
			case TARNTokenTypes::LITERAL_postfix:
			case TARNTokenTypes::LITERAL_locals: return;
			case TARNTokenTypes::VAR_CALL:
			case TARNTokenTypes::PARAM_CALL:
			case TARNTokenTypes::SHOCK: names.emplace_back(t->down->text); return;
			case TARNTokenTypes::FOC:
			case TARNTokenTypes::COLLECTION:
			case TARNTokenTypes::LITERAL_shocks:
			case TARNTokenTypes::ARGLIST:
				for (Tree* c = t->down; c; c = c->right) below(c);
				return;
			case TARNTokenTypes::ROOT:
			case TARNTokenTypes::EQ:
			case TARNTokenTypes::GEQ:
			case TARNTokenTypes::LEQ:
			case TARNTokenTypes::SIGN_MINUS: below(t->down); return;
			case TARNTokenTypes::PLUS:
			case TARNTokenTypes::MPLUS:
			case TARNTokenTypes::MINUS:
			case TARNTokenTypes::MULT:
			case TARNTokenTypes::DIV:
			case TARNTokenTypes::POWER:
				below(t->down);
				if (t->down) below(t->down->right);
				return;
			case TARNTokenTypes::FUNC_CALL:
				if (!isKnown(t->down->text)) reports = true;
				below(t->down->right);
				return;
			case TARNTokenTypes::EXP_CALL:
			case TARNTokenTypes::MIT: below(t->down->right); return;
			default: reports = true;
			}
		});
	}

private:
	const SumChain::KnownFunction& isKnown;
	std::unordered_set<const Tree*> seen;
};

}  // namespace

const SumChain* SumChain::of(Tree* root, const KnownFunction& isKnown) {
	if (!isSum(root) || !hasTerms(root, indexFrom)) return nullptr;
	std::unique_ptr<SumChain>& chain = chains[root];
	if (!chain) {
		chain.reset(new SumChain(root));
		for (size_t i = 0; i < chain->terms.size(); ++i) chain->indexTerm(static_cast<int>(i), isKnown);
	}
	return chain.get();
}

void SumChain::freeAll() { chains.clear(); }

SumChain::SumChain(Tree* root) {
	std::vector<Tree*> spine;  // root first
	for (Tree* s = root; isSum(s); s = below(s)) spine.push_back(s);
	terms.push_back({spine.back()->down, 0});
	for (auto s = spine.rbegin(); s != spine.rend(); ++s)
		terms.push_back({(*s)->down ? (*s)->down->right : nullptr, (*s)->ttype});
}

void SumChain::indexTerm(int position, const KnownFunction& isKnown) {
	TermScan scan(isKnown);
	scan.scan(terms[static_cast<size_t>(position)].operand);
	for (std::string_view name : scan.names) {
		std::vector<int>& holding = termsByName[name];
		if (holding.empty() || holding.back() != position) holding.push_back(position);
	}
	if (scan.reports) reportingTerms.push_back(position);
}

void SumChain::forEachTermOf(const char* name, const std::function<void(const Term&)>& f) const {
	static const std::vector<int> none;
	auto found = termsByName.find(name);
	const std::vector<int>& named = found == termsByName.end() ? none : found->second;
	// Two ascending lists, merged.
	size_t i = 0, j = 0;
	while (i < named.size() || j < reportingTerms.size()) {
		int next;
		if (j == reportingTerms.size() || (i < named.size() && named[i] <= reportingTerms[j])) {
			next = named[i++];
			if (j < reportingTerms.size() && reportingTerms[j] == next) ++j;
		} else {
			next = reportingTerms[j++];
		}
		f(terms[static_cast<size_t>(next)]);
	}
}
