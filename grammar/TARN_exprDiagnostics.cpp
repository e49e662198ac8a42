// The parser's diagnostic hooks: every error and warning becomes one line of
// the parser's texts; nothing goes to the console.

#include <antlr/RecognitionException.hpp>

#include "TARN_expr.hpp"

namespace {

// "file: kind: message", or "kind: message" without a file name.
std::string withFile(const std::string& file, const char* kind, const std::string& s) {
	return (file.empty() ? std::string() : file + ": ") + kind + ": " + s + "\n";
}

}  // namespace

void TARN_expr::reportError(const antlr::RecognitionException& ex) { error_text += ex.toString() + "\n"; }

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
	LLkParser::consume();
}

void TARN_expr::semanticError(const std::string& msg) {
	throw antlr::RecognitionException(msg, getFilename(), lastToken->getLine(), lastToken->getColumn());
}
