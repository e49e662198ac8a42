// The parser's diagnostic hooks: every error and warning becomes one line of
// the parser's texts; nothing goes to the console.

#include <antlr/MismatchedTokenException.hpp>
#include <antlr/NoViableAltException.hpp>
#include <antlr/RecognitionException.hpp>
#include <antlr/TokenStreamRecognitionException.hpp>

#include "TARN_expr.hpp"

namespace {

// "file: kind: message", or "kind: message" without a file name.
std::string withFile(const std::string& file, const char* kind, const std::string& s) {
	return (file.empty() ? std::string() : file + ": ") + kind + ": " + s + "\n";
}

}  // namespace

void TARN_expr::reportError(const antlr::RecognitionException& ex) {
	const std::string line = ex.toString();
	error_text += line + "\n";
	SyntaxError e;
	e.at = {ex.getLine(), ex.getColumn()};
	e.line = line;
	e.block = openBlock;
	antlr::RefToken found;
	if (const auto* mismatch = dynamic_cast<const antlr::MismatchedTokenException*>(&ex)) {
		found = mismatch->token;
		if (mismatch->mismatchType == antlr::MismatchedTokenException::TOKEN) e.expected = mismatch->expecting;
	} else if (const auto* noAlternative = dynamic_cast<const antlr::NoViableAltException*>(&ex)) {
		found = noAlternative->token;
	}
	if (found) {
		e.found = found->getType();
		e.text = found->getText();
	}
	positions.syntaxErrors.push_back(e);
}

void TARN_expr::reportError(const std::string& s) { error_text += withFile(getFilename(), "error", s); }

void TARN_expr::reportWarning(const std::string& s) { warning_text += withFile(getFilename(), "warning", s); }

void TARN_expr::reportWarning(antlr::RefToken t, const std::string& s) {
	const std::string position = std::to_string(t->getLine()) + ":" + std::to_string(t->getColumn());
	const std::string& file = getFilename();
	warning_text += (file.empty() ? "line " : file + ":") + position + ": " + s + "\n";
}

void TARN_expr::panic() { error_text += "Parser: panic\n"; }

void TARN_expr::consume() {
	lastToken = LT(1);
	switch (lastToken->getType()) {
		case LITERAL_class: openBlock = 0; break;
		case LITERAL_controls:
		case LITERAL_Objective:
		case LITERAL_constraints:
		case LITERAL_definitions:
		case LITERAL_shocks:
		case LITERAL_postfix:
		case LITERAL_locals: openBlock = lastToken->getType(); break;
		default: break;
	}
	LLkParser::consume();
}

void TARN_expr::semanticError(const std::string& msg) {
	throw antlr::RecognitionException(msg, getFilename(), lastToken->getLine(), lastToken->getColumn());
}

// Too deep an input ends the parse, as a lexical error does: thrown as a
// token-stream error, it passes every rule's recovery, and the driver reports
// it as one positioned line.
void TARN_expr::deeper(antlr::RefToken at) {
	if (++nesting <= maxNesting) return;
	antlr::RecognitionException cause("expression is nested too deeply (more than " + std::to_string(maxNesting) +
	                                      " levels)",
	                                  getFilename(), at->getLine(), at->getColumn());
	throw antlr::TokenStreamRecognitionException(cause);
}
