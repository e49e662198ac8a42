#ifndef TARN_LIKELYTYPOS_H
#define TARN_LIKELYTYPOS_H

#include <string>
#include <unordered_map>
#include <vector>

// Whether `name` looks like a misspelling of `other`: the same letters in
// another case, or (both of three characters or more) one character less,
// or one more anywhere but at the end. Names one replaced character apart
// are common on purpose (rho_a and rho_b, beta and zeta), and so are names
// that extend another by a final character (gamma and gammay, chi and
// chiw). Null when `name` is no such misspelling, else how they differ.
const char* typoKind(const std::string& name, const std::string& other);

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
	// The indexed names of which typoKind takes `name` for a misspelling,
	// in string order.
	std::vector<Typo> typosOf(const std::string& name) const;

private:
	using Names = std::vector<const std::string*>;
	std::unordered_map<std::string, const std::string*> names;
	std::unordered_map<std::string, Names> byLowerCase;
	std::unordered_map<std::string, Names> byDeletion;  // each name under every name it is one character more than
};

#endif
