// The parse driver: files, aborting lexical errors, the layout of the
// diagnostics, the parser's hooks and token-name table, and malformed input.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "HouseholdExample.h"
#include "TARN.h"
#include "TARNInternals.h"
#include "TARN_L.hpp"
#include "TARN_expr.hpp"

namespace {

// The name is appended as it is, so tests that pass the same name share and overwrite one file.
std::string tempPath(const std::string& name) { return ::testing::TempDir() + name; }

// Binary mode keeps the bytes exactly as given, line feeds and NULs included. The unnamed stream
// closes the file at the end of the statement, so the returned path can be read at once.
std::string writeFile(const std::string& name, const std::string& content) {
	const std::string path = tempPath(name);
	std::ofstream(path, std::ios::binary) << content;
	return path;
}

// A missing file and a directory are treated alike: the result is -1 with one message. The earlier
// error is dropped, and no tree handle is left registered.
TEST(ParseDriver, FileThatCannotBeReadIsNotFound) {
	TARN m;
	m.reportError("earlier");
	EXPECT_EQ(m.parseFile("no/such/m.txt"), -1);
	EXPECT_EQ(m.getError(), "no/such/m.txt not found\n");
	const std::string dir = ::testing::TempDir();
	EXPECT_EQ(m.parseFile(dir.c_str()), -1);
	EXPECT_EQ(m.getError(), dir + " not found\n");
	EXPECT_TRUE(TARNInternals::handles().empty());
}

TEST(ParseDriver, EmptyFileIsAModelWithoutClasses) {
	TARN m;
	const int h = m.parseFile(writeFile("empty.txt", "").c_str());
	ASSERT_GE(h, 0);
	// A node without children is rendered with a leading space and no parentheses.
	EXPECT_EQ(m.viewTree(h), " MODEL");
	EXPECT_EQ(m.getError(), "");
	EXPECT_EQ(m.getWarning(), "");
}

// A file is read whole, and so is a text of known length; a C string ends
// at its NUL.
TEST(ParseDriver, NulOfAFileIsALexicalErrorWhereItStands) {
	TARN m;
	// The explicit length is needed because a string built from the bare literal would end at the
	// NUL. The class line has 15 characters with its line feed, and the NUL and # make 17.
	const std::string text("class {a} { };\n\0#", 17);
	const std::string path = writeFile("nul.txt", text);
	EXPECT_EQ(m.parseFile(path.c_str()), -1);
	EXPECT_EQ(m.getError(), path + ":2:1: unexpected char: 0x00\n");
	EXPECT_EQ(m.parse(text, "t"), -1);
	EXPECT_EQ(m.getError(), "t:2:1: unexpected char: 0x00\n");
	// Passed as a C string, the same text ends before the NUL, so only the valid class is parsed.
	// The empty error text shows that the message of the aborted parse is gone.
	EXPECT_GE(m.parse(text.c_str(), "t"), 0);
	EXPECT_EQ(m.getError(), "");
}

TEST(ParseDriver, LexicalErrorAbortsAndComesFirst) {
	TARN m;
	const std::string path = writeFile("lex.txt", "class {a} { };\n;\n  # x");
	EXPECT_EQ(m.parseFile(path.c_str()), -1);
	EXPECT_EQ(m.getError(), path + ":3:3: unexpected char: '#'\n" + path + ":2:1: expecting EOF, found ';'\n");
	EXPECT_TRUE(TARNInternals::handles().empty());
}

TEST(ParseDriver, CommentWithoutFinalLineFeedIsALexicalError) {
	TARN m;
	EXPECT_EQ(m.parse("class {a} { };\n% end", "m.txt"), -1);
	EXPECT_EQ(m.getError(), "m.txt:2:6: expecting '0x0A', found 'EOF'\n");
}

// Class b is complete before the $ aborts the parse, yet it must not appear: the tables still
// describe the last model that gave a tree.
TEST(ParseDriver, AbortedParseKeepsTheSymbolTables) {
	TARN m;
	ASSERT_GE(m.parse("class {a} { controls { c[]; }; };", "m.txt"), 0);
	EXPECT_EQ(m.parse("class {b} { controls { d[]; }; }; $", "m.txt"), -1);
	// The size is asserted first because the next line reads element 0.
	ASSERT_EQ(m.parseInfo.class_data.size(), 1u);
	EXPECT_EQ(m.parseInfo.class_data[0].getClassName(), "a");
}

TEST(ParseDriver, EmptyNameGivesLinePositions) {
	TARN m;
	// The surplus x is a syntax error, but the parse still gives a tree; of the errors tested here
	// only lexical ones return -1. The warning position, column 27, is that of the closing bracket
	// in c[1].
	EXPECT_GE(m.parse("class {a} { controls { c[1]; }; };\nx", ""), 0);
	EXPECT_EQ(m.getError(), "line 2:1: expecting EOF, found 'x'\n");
	EXPECT_EQ(m.getWarning(), "line 1:27: time subscript of variable c is ignored\n");
	EXPECT_EQ(m.parse("@", ""), -1);
	EXPECT_EQ(m.getError(), "line 1:1: unexpected char: '@'\n");
}

// Neither parse aborts, so both return a tree, with consecutive handles, and the second error is
// appended to the first.
TEST(ParseDriver, TextsAccumulateOverParses) {
	TARN m;
	const int a = m.parse(";", "a.txt");
	const int b = m.parse(";", "b.txt");
	EXPECT_EQ(b, a + 1);
	EXPECT_EQ(m.getError(), "a.txt:1:1: expecting EOF, found ';'\nb.txt:1:1: expecting EOF, found ';'\n");
}

TEST(ParseDriver, ParseExprStopsAfterOneExpression) {
	TARN m;
	const int sum = m.parseExpr("x[1]+y", "e");
	// Asserted before the handle is converted to an unsigned index, where a negative value would
	// turn into a huge one.
	ASSERT_GE(sum, 0);
	EXPECT_EQ(TARNInternals::handles()[static_cast<size_t>(sum)]->ttype, TARNTokenTypes::PLUS);
	// A name with brackets becomes a VAR with its time index as a child, and a bare name becomes a
	// PAR.
	EXPECT_EQ(m.viewTree(sum), "( + ( VAR x ( T 1 ) ) ( PAR y ) )");
	const int x = m.parseExpr("x y", "e");
	// The y is left unread and causes no error, unlike surplus text after a whole model.
	EXPECT_EQ(m.viewTree(x), "( PAR x )");
	EXPECT_EQ(m.getError(), "");
	// After an abort the cause follows the parser's lines, without a line end.
	EXPECT_EQ(m.parseExpr("x[+1] + #", "e"), -1);
	// This is the reverse of a model parse, where the lexical error comes first. The + inside the
	// brackets is at column 3 and the # at column 9.
	EXPECT_EQ(m.getError(), "e:1:3: unexpected token: +\ne:1:9: unexpected char: '#'");
}

// Checks a sample of token numbers against their names. The 67 tokens are numbered 0 to 66, so 67
// and -1 lie just outside and must give a null pointer.
TEST(Parser, TokenNameTableAndNumbers) {
	std::istringstream in("");
	TARN_L lexer(in);
	TARN_expr parser(lexer);
	EXPECT_EQ(parser.getNumTokens(), 67);
	const std::vector<std::pair<int, const char*>> names = {
	    {0, "<0>"},           {1, "EOF"},     {3, "NULL_TREE_LOOKAHEAD"}, {4, "\"class\""},
	    {6, "an identifier"}, {8, "';'"},     {20, "INT"},               {24, "="},
	    {33, "\"inf\""},      {37, "NAN"},    {58, ">="},                {59, "<="},
	    {66, "EXPONENT"},
	};
	// Compares the characters, since EXPECT_EQ on two C strings would compare their addresses.
	for (const auto& n : names) EXPECT_STREQ(parser.getTokenName(n.first), n.second) << n.first;
	EXPECT_EQ(parser.getTokenName(67), nullptr);
	EXPECT_EQ(parser.getTokenName(-1), nullptr);
	EXPECT_EQ(TARNTokenTypes::LITERAL_inf, 33);
	EXPECT_EQ(TARNTokenTypes::NAN_, 37);
	EXPECT_EQ(TARNTokenTypes::EXPONENT, 66);
}

// Calls the hooks directly on a parser with empty input. Messages are appended to the texts, and
// the file name prefixes only those reported after it was set.
TEST(Parser, DiagnosticHooks) {
	std::istringstream in("");
	TARN_L lexer(in);
	TARN_expr parser(lexer);
	parser.reportError("e1");
	parser.reportWarning("w1");
	parser.setFilename("m.txt");
	parser.reportError("e2");
	parser.reportWarning("w2");
	parser.panic();
	EXPECT_EQ(parser.error_text, "error: e1\nm.txt: error: e2\nParser: panic\n");
	EXPECT_EQ(parser.warning_text, "warning: w1\nm.txt: warning: w2\n");
}

// Whatever the input, a parse ends with a tree or with an error, never both
// missing, and the tree can be rendered.
void expectOrderly(const std::string& text) {
	TARN m;
	// Passes a C string, so a text holding a NUL would be tested only up to it.
	const int h = m.parse(text.c_str(), "m.txt");
	const std::string errors = m.getError();
	if (h < 0) {
		EXPECT_NE(errors, "") << text;
	} else {
		EXPECT_NE(m.viewTree(h), "tree is incorrect") << text;
	}
}

TEST(ParseDriver, MalformedInputEndsInOrder) {
	const std::string household = householdExample;
	// Cuts the example after each character, from the empty text to the whole, so the input ends
	// once inside each construct it contains.
	for (size_t n = 0; n <= household.size(); ++n) expectOrderly(household.substr(0, n));

	// The fixed seed and the use of % instead of a library distribution give the same texts on
	// each run and platform, so a failure can be repeated.
	std::mt19937 random(20240601);
	const std::string pieces[] = {"class", "{", "}", ";", "[", "]", "(", ")", ",", ":", "~", "E", "diff", "inf",
	                              "x",     "1", "-", "+", "*", "^", "=", " ", "\n", "controls", "postfix"};
	for (int i = 0; i < 300; ++i) {
		std::string text;
		// From 0 to 39 pieces, so the empty text can occur here too.
		const int length = static_cast<int>(random() % 40);
		for (int j = 0; j < length; ++j) {
			// Mostly grammar pieces, some arbitrary bytes (never NUL).
			if (random() % 8 == 0)
				text += static_cast<char>(1 + random() % 255);
			else
				text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
		}
		expectOrderly(text);
	}
}

TEST(Cli, ModelWithErrorsGoesToStandardErrorWithStatusOne) {
	const std::string model = writeFile("bad.txt", "class {a} { shocks { }; shocks { }; };\nclass {b} { controls { c[1]; }; };\n");
	// The order of the redirections matters: standard error is first pointed at the pipe, and only
	// then is standard output discarded. The other way round, both would be lost.
	const std::string command = std::string(TARN_CLI) + " " + model + " " + tempPath("out") + " 2>&1 >/dev/null";
	FILE* pipe = popen(command.c_str(), "r");
	ASSERT_NE(pipe, nullptr);
	std::string output;
	char buffer[256];
	while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
	// pclose waits for the program to end and returns its wait status, from which the exit code is
	// taken.
	const int status = pclose(pipe);
	EXPECT_EQ(WEXITSTATUS(status), 1);
	// The warning is printed before the error although it concerns a later line, so the output is
	// grouped by kind and not sorted by position.
	EXPECT_EQ(output, model + ":2:27: time subscript of variable c is ignored\n" + model +
	                      ":1:35: shocks are already defined\n");
}

}  // namespace
