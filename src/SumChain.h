#ifndef TARN_SUMCHAIN_H
#define TARN_SUMCHAIN_H

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class Tree;

// A long left-nested chain of sums and differences, ((t1 + t2) - t3) + ...,
// as the parser, the Lagrangian, the first-order conditions and the
// differentiation engine build them (the engine's with references between
// the sums), seen by the differentiation engine as one sum of terms. Differentiating the
// chain node by node makes every node record a derivative for every symbol
// below it, which is quadratic in the chain's length; folding the terms'
// derivatives in chain order gives the root the same derivative, node for
// node. The chain indexes its terms by the names they can depend on, so a
// symbol visits only the terms that hold its name.
//
// Chains live as long as the tree pools and are freed with them.
class SumChain {
public:
	struct Term {
		Tree* operand;  // absent where a syntax error left an operand out
		int joint;      // kind of the chain node that adds the term; 0 for the first term
	};

	// Chains shorter than this are differentiated node by node: indexing
	// them would cost more than it saves.
	static const size_t indexFrom = 8;

	// Whether a function name is one the engine knows. A term in which the
	// engine reports a message (an unknown function, an unsupported node) is
	// visited for every symbol, so that its messages stand as often as ever.
	using KnownFunction = std::function<bool(const char*)>;

	// The chain whose root is `root`, built on first use; null when `root` is
	// not a sum or its chain has fewer than indexFrom terms.
	static const SumChain* of(Tree* root, const KnownFunction& isKnown);
	static void freeAll();

	// Calls f on every term that may depend on a symbol named `name`, in
	// chain order.
	void forEachTermOf(const char* name, const std::function<void(const Term&)>& f) const;

private:
	std::vector<Term> terms;
	std::unordered_map<std::string_view, std::vector<int>> termsByName;  // ascending term positions
	std::vector<int> reportingTerms;                                      // ascending term positions

	static std::unordered_map<const Tree*, std::unique_ptr<SumChain>> chains;

	explicit SumChain(Tree* root);
	void indexTerm(int position, const KnownFunction& isKnown);
};

#endif
