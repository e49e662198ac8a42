#ifndef TARN_LIKELYTYPOS_H
#define TARN_LIKELYTYPOS_H

#include <string>
#include <unordered_map>
#include <vector>

// A likely typo: two names with the same letters in another case, or (both
// of three characters or more) one character more or less. Names one
// replaced character apart are common on purpose (rho_a and rho_b, beta and
// zeta). Null when the names are no such pair, else how they differ.
const char* typoKind(const std::string& a, const std::string& b);

// The names of a set indexed by their lower-case form and by every name
// one character shorter, so that finding the likely typos of a name costs
// about the square of its length instead of a comparison with every name.
// The index keeps pointers: the names must outlive it (keys of a map do).
class TypoIndex {
public:
	struct Typo {
		const std::string* name;
		const char* kind;  // as typoKind gives it
	};

	void add(const std::string& name);
	// The indexed names that typoKind pairs with `name`, in string order.
	std::vector<Typo> typosOf(const std::string& name) const;

private:
	using Names = std::vector<const std::string*>;
	std::unordered_map<std::string, const std::string*> names;
	std::unordered_map<std::string, Names> byLowerCase;
	std::unordered_map<std::string, Names> byDeletion;  // each name under every name it is one character more than
};

#endif
