// The parse driver: reads a model, runs the lexer and the parser over it and
// hands the tree, the symbol tables and the diagnostics to the model object.

#include <exception>
#include <sstream>
#include <utility>

#include <antlr/ANTLRException.hpp>

#include "TARN.h"
#include "TARN_L.hpp"
#include "TARN_expr.hpp"
#include "largeStack.h"
#include "readModelFile.h"

int TARN::parseFile(const char* name) {
	if (!name) name = "";  // a host may pass no name at all
	std::string text;
	if (!readModelFile(name, text).empty()) {
		error_text = std::string(name) + " not found\n";
		return -1;
	}
	// The whole text, NUL bytes included: the lexer rejects a NUL where it
	// stands, so no part of the file is lost without an error.
	return parse(text, name);
}

int TARN::parse(const char* text, const char* name) { return runParser(text ? text : "", name, true); }

int TARN::parse(const std::string& text, const char* name) { return runParser(text, name, true); }

int TARN::parseExpr(const char* text, const char* name) { return runParser(text ? text : "", name, false); }

int TARN::runParser(const std::string& text, const char* name, bool wholeModel) {
	// The parser recurses once per nesting level.
	if (!isOnLargeStack()) {
		int handle = -1;
		runOnLargeStack([&] { handle = runParser(text, name, wholeModel); });
		return handle;
	}
	if (!name) name = "";
	std::istringstream in{text};
	TARN_L lexer(in);
	lexer.setFilename(name);
	TARN_expr parser(lexer);
	parser.setFilename(name);

	// Lexical errors and other aborts leave the parse here; no tree is kept.
	std::string cause;
	bool known = true;
	try {
		Tree* t = wholeModel ? parser.start() : parser.addExpr();
		parseInfo = parser.parseInfo;
		sourcePositions = std::move(parser.positions);
		sourcePositions.file = name;
		error_text += parser.error_text;
		warning_text += parser.warning_text;
		return t ? registerTree(t) : -1;
	} catch (const antlr::ANTLRException& ex) {
		cause = ex.toString();
	} catch (const std::exception& ex) {
		cause = ex.what();
	} catch (...) {
		known = false;
	}
	// A model puts the cause first, on a line of its own; an expression puts
	// it after the parser's lines, as it comes.
	if (!known) {
		error_text += parser.error_text + "internal error during parsing\n";
	} else if (wholeModel) {
		reportError(cause);
		error_text += parser.error_text;
	} else {
		error_text += parser.error_text + cause;
	}
	warning_text += parser.warning_text;
	return -1;
}
