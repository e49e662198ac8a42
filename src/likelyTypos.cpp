// Likely typos among names, and an index that finds them without comparing
// every pair of names.

#include "likelyTypos.h"

#include <algorithm>
#include <cctype>

namespace {

bool sameButCase(const std::string& a, const std::string& b) {
	if (a == b || a.size() != b.size()) return false;
	for (size_t i = 0; i < a.size(); ++i)
		if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
	return true;
}

// Whether `longer` is `shorter` with one character inserted; `atEnd` tells
// whether it can only have been appended.
bool oneCharacterMore(const std::string& shorter, const std::string& longer, bool& atEnd) {
	if (longer.size() != shorter.size() + 1) return false;
	size_t i = 0;
	while (i < shorter.size() && shorter[i] == longer[i]) ++i;
	atEnd = i == shorter.size();
	return shorter.compare(i, std::string::npos, longer, i + 1, std::string::npos) == 0;
}

// Shorter names are never paired by one character more or less.
const size_t shortestForLength = 3;

std::string lowerCase(std::string name) {
	for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
	return name;
}

// The distinct names that `name` is one character more than; deleting
// either of two equal neighbours gives the same name.
std::vector<std::string> deletions(const std::string& name) {
	std::vector<std::string> out;
	for (size_t i = 0; i < name.size(); ++i)
		if (i == 0 || name[i] != name[i - 1]) out.push_back(std::string(name).erase(i, 1));
	return out;
}

}  // namespace

const char* typoKind(const std::string& name, const std::string& other) {
	if (sameButCase(name, other)) return "only in case";
	if (name.size() < shortestForLength || other.size() < shortestForLength) return nullptr;
	bool atEnd = false;
	if (oneCharacterMore(name, other, atEnd)) return "by one character";
	if (oneCharacterMore(other, name, atEnd) && !atEnd) return "by one character";
	return nullptr;
}

void TypoIndex::add(const std::string& name) {
	if (!names.emplace(name, &name).second) return;
	byLowerCase[lowerCase(name)].push_back(&name);
	if (name.size() > shortestForLength)
		for (const std::string& shorter : deletions(name)) byDeletion[shorter].push_back(&name);
}

std::vector<TypoIndex::Typo> TypoIndex::typosOf(const std::string& name) const {
	Names candidates;
	auto addAll = [&candidates](const std::unordered_map<std::string, Names>& index, const std::string& key) {
		auto found = index.find(key);
		if (found != index.end()) candidates.insert(candidates.end(), found->second.begin(), found->second.end());
	};
	addAll(byLowerCase, lowerCase(name));
	if (name.size() >= shortestForLength) {
		addAll(byDeletion, name);
		for (const std::string& shorter : deletions(name)) {
			auto found = names.find(shorter);
			if (found != names.end()) candidates.push_back(found->second);
		}
	}
	std::sort(candidates.begin(), candidates.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
	candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

	std::vector<Typo> typos;
	for (const std::string* other : candidates)
		if (const char* kind = typoKind(name, *other)) typos.push_back({other, kind});
	return typos;
}
