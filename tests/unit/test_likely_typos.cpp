// The typo index must find exactly the pairs that comparing a name with
// every indexed name finds, in string order: that comparison is the oracle.
// A pair is directed: the first name is taken for a slip of the second.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "likelyTypos.h"

namespace {

// Names that meet every way of pairing and of not pairing: case only,
// insertions at the start, inside and at the end, doubled letters (two
// deletions give the same name), the three-character limit, one replaced
// character, and a name that is a typo of several others.
const std::set<std::string> names = {
    "k",    "K",     "ab",    "abc",  "ABC",   "aBc",   "abcd",  "xabc", "abxc", "abcx", "aab",  "ab_b",
    "abb",  "abbb",  "abbbb", "bta",  "beta",  "Beta",  "zeta",  "betta", "bet", "rho_a", "rho_b", "rho",
    "rhoa", "c_h1",  "c_h10", "c_h2", "c_h11", "c_h1a", "C_h1",  "x",    "xx",  "xxx",  "xxxx", "",
};

std::vector<std::string> byComparison(const std::string& name) {
	std::vector<std::string> out;
	for (const std::string& other : names)
		if (const char* kind = typoKind(name, other)) out.push_back(other + " " + kind);
	return out;
}

TEST(TypoIndex, FindsWhatComparingEveryPairFinds) {
	TypoIndex index;
	for (const std::string& name : names) index.add(name);
	for (const std::string& name : names) index.add(name);  // a name added twice is one name
	std::set<std::string> queries = names;
	queries.insert({"abcde", "Xabc", "bbb", "BETA", "c_h", "zz"});  // names not in the index
	for (const std::string& query : queries) {
		std::vector<std::string> found;
		for (const TypoIndex::Typo& typo : index.typosOf(query)) found.push_back(*typo.name + " " + typo.kind);
		EXPECT_EQ(found, byComparison(query)) << "typos of \"" << query << "\"";
	}
}

TEST(TypoIndex, KindsOfPairs) {
	EXPECT_STREQ(typoKind("Z", "z"), "only in case");
	EXPECT_STREQ(typoKind("bta", "beta"), "by one character");
	EXPECT_EQ(typoKind("ab", "abc"), nullptr);     // too short to pair by length
	EXPECT_EQ(typoKind("beta", "zeta"), nullptr);  // replaced, not inserted
	EXPECT_EQ(typoKind("beta", "beta"), nullptr);
	// A final character more makes a name of the same family; one less, or
	// one more elsewhere, a slip.
	EXPECT_EQ(typoKind("gammay", "gamma"), nullptr);
	EXPECT_EQ(typoKind("chiw", "chi"), nullptr);
	EXPECT_STREQ(typoKind("gamma", "gammay"), "by one character");
	EXPECT_STREQ(typoKind("betta", "beta"), "by one character");
	EXPECT_STREQ(typoKind("bbeta", "beta"), "by one character");
}

}  // namespace
