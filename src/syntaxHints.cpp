// What a syntax error most likely means, said on a line of its own after
// the error's line: habits of other modelling languages that the parser's
// own messages leave obscure.

#include <cctype>
#include <string>

#include "TARN.h"
#include "modelChecks.h"

namespace {

using TT = TARNTokenTypes;

const char* const blockKeywords[] = {"class",       "controls", "Objective", "constraints",
                                     "definitions", "shocks",   "postfix",   "locals"};

std::string lowerCase(std::string word) {
	for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	return word;
}

// A keyword written in another case, as in "objective {".
std::string keywordCase(const SyntaxError& e) {
	if (e.found != TT::ID) return "";
	for (const char* keyword : blockKeywords)
		if (e.text != keyword && lowerCase(e.text) == lowerCase(keyword))
			return e.text + " is not a keyword: write " + keyword + " (keywords are case-sensitive)";
	return "";
}

// An equation that ends where its multiplier should follow.
std::string missingMultiplier(const SyntaxError& e) {
	if (e.expected != TT::COLON || e.found != TT::SEMI) return "";
	if (e.block == TT::LITERAL_constraints)
		return "every constraint needs ': multiplier[]' before its ';', as in c[] + k[] = y[] : lam[];";
	if (e.block == TT::LITERAL_Objective)
		return "the objective's equation needs ': multiplier[]' before its ';', as in "
		       "Objective { V[] = u[] + beta*E[](V[1]) : mu[]; V[]; };";
	return "";
}

}  // namespace

void ModelChecks::explainSyntaxErrors() {
	std::string& text = model.error_text;
	size_t from = 0;
	for (const SyntaxError& e : model.sourcePositions.syntaxErrors) {
		size_t at = text.find(e.line + "\n", from);
		if (at == std::string::npos) continue;
		from = at + e.line.size() + 1;
		std::string hint = keywordCase(e);
		if (hint.empty()) hint = missingMultiplier(e);
		if (hint.empty()) continue;
		const std::string line = where(e.at) + hint + "\n";
		text.insert(from, line);
		from += line.size();
	}
}
