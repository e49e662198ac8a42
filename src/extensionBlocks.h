#ifndef TARN_EXTENSIONBLOCKS_H
#define TARN_EXTENSIONBLOCKS_H

// The blocks that tarn_compile reads besides the classes, each at most once
// and at the top level of a model file, ending in "};" like every block:
//
//     parameters { alpha = 0.36; phi = 1/J; theta = 2 : n[inf] = 1/3;
//                  corr(eps, g_eps) = 0.3; };
//     initial { k = 10; n = 0.3; };
//
// The classes' parser never sees them: they are blanked out of the text it
// reads, line ends kept, so that every position in it stays where it was.
// Their entries are parsed here with the same lexer and the same expression
// parser. Comments may hold any character but NUL here (UTF-8 text): a
// character of a comment that the lexer does not know is blanked too.

#include <string>
#include <vector>

#include "sourcePositions.h"

class TARN;
class Tree;

// "name = value;", "name = start : target;" or "name : target;".
struct ParameterEntry {
	std::string name;
	SourcePosition at;        // of the name
	Tree* value = nullptr;    // after "=": the value, or a calibrated parameter's start
	std::string valueText;    // as written, comments left out
	bool calibrated = false;  // a target follows ":"
	Tree* target = nullptr;   // an equation node as the classes' equations are: EQ over lhs - rhs
	std::string targetText;
	SourcePosition targetAt;
};

// "corr(first, second) = value;"
struct CorrelationEntry {
	std::string first;
	std::string second;
	SourcePosition at;  // of "corr"
	SourcePosition firstAt;
	SourcePosition secondAt;
	Tree* value = nullptr;
	SourcePosition valueAt;
};

// "name = value;" of the initial block.
struct InitialEntry {
	std::string name;
	SourcePosition at;
	Tree* value = nullptr;
	SourcePosition valueAt;
};

struct ExtensionBlocks {
	bool hasParameters = false;
	bool hasInitial = false;
	std::vector<ParameterEntry> parameters;
	std::vector<CorrelationEntry> correlations;
	std::vector<InitialEntry> initial;
	// Where the names, functions and variables of the values and targets
	// stand.
	SourcePositions positions;

	bool given() const { return hasParameters || hasInitial; }
};

// The text as the classes' parser reads it: the blocks and the unknown
// characters of comments blanked.
std::string classesText(const std::string& text);

// Parses `text` as TARN::parse does, the classes through model.parse and the
// blocks into `blocks`; their errors follow those of the classes in the
// model's error text. Returns the handle of the model tree, or -1.
int parseExtendedModel(TARN& model, const std::string& text, const char* name, ExtensionBlocks& blocks);

// Reads the model file `name` as TARN::parseFile does and parses it with
// the blocks. A file that cannot be read is an error that says why
// ("m.tarn: Is a directory"), where parseFile says only "m.tarn not found".
int parseExtendedModelFile(TARN& model, const char* name, ExtensionBlocks& blocks);

#endif
