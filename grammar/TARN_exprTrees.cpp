// Tree building and symbol recording of the parser's rules.

#include <limits>

#include <antlr/RecognitionException.hpp>

#include "TARN_expr.hpp"
#include "predefinedFunctions.h"

namespace {

// Builds the syntax tree of a model for the parser's rules and, along the way, records names in
// parseInfo and source positions in positions. Nodes for operands, equations and declarations are
// hung into block nodes, which makeClass gathers under a class node in a fixed order. A call node
// keeps its name in its first child, where nameOf reads it back for recording, so that child must
// be added first. Problems go one of two ways: semanticError throws and abandons the method, while
// reportError stores a message and building goes on.
struct BlockKind {
	int type;
	const char* text;
	const char* duplicate;
};

// Indexed by TARN_expr::Block: the class node's children after the name.
const BlockKind blockKinds[] = {
    {TARNTokenTypes::LITERAL_controls, "controls", "controls are already defined"},
    {TARNTokenTypes::LITERAL_Objective, "Objective", "Objective is already defined"},
    {TARNTokenTypes::LITERAL_constraints, "constraints", "constraints are already defined"},
    {TARNTokenTypes::LITERAL_definitions, "definitions", "definitions are already defined"},
    {TARNTokenTypes::LITERAL_shocks, "shocks", "shocks are already defined"},
    {TARNTokenTypes::LITERAL_postfix, "POST", "postfixes are already defined"},
    {TARNTokenTypes::LITERAL_locals, "LOCALS", "locals are already defined"},
};

}  // namespace

// The text is set after construction, so a node of any kind can carry the spelling found in the
// source.
Tree* TARN_expr::textNode(int type, const std::string& text) {
	Tree* t = new Tree(type, "");
	t->setText(text);
	return t;
}

// The name of a VAR_CALL or PARAM_CALL node.
std::string TARN_expr::nameOf(Tree* call) { return call->down->text; }

Tree* TARN_expr::newBlock(Block b) { return new Tree(blockKinds[b].type, blockKinds[b].text); }

// The duplicate test comes before the store, and semanticError throws, so a second block of the
// same kind leaves the first one in place.
void TARN_expr::noteBlock(Block b, Tree* block, Tree** blocks) {
	if (blocks[b]) semanticError(blockKinds[b].duplicate);
	blocks[b] = block;
}

Tree* TARN_expr::makeClass(const std::string& name, Tree** blocks) {
	Tree* c = new Tree(LITERAL_class, "class");
	c->addChild(textNode(ID, name));
	// A block the class does not have is filled in as an empty node, so each kind sits at the same
	// child position in every class: with b counting from 0, child b + 1 after the name.
	for (int b = 0; b < N_BLOCKS; ++b) c->addChild(blocks[b] ? blocks[b] : newBlock(static_cast<Block>(b)));
	parseInfo.addClass(name);
	return c;
}

// Returns the node it was given, so a position can be noted in the same expression that creates
// the node.
Tree* TARN_expr::at(Tree* node, antlr::RefToken token) {
	positions.note(node, token->getLine(), token->getColumn());
	return node;
}

// The children are the name and then the time subscript. Each use registers the name again through
// addVar; declarations such as addControl add their own records on top of this.
Tree* TARN_expr::variable(antlr::RefToken name, Tree* time) {
	Tree* v = at(new Tree(VAR_CALL, "VAR"), name);
	v->addChild(textNode(ID, name->getText()));
	v->addChild(time);
	parseInfo.addVar(name->getText());
	return v;
}

// The index of a time subscript, as written ("-1", "007"). The stages read
// it as an int; one that does not fit is an error at the index, which the
// parse goes on after.
Tree* TARN_expr::timeIndex(antlr::RefToken at, const std::string& text) {
	const bool negative = text[0] == '-';
	// The negative side reaches one further: "-2147483648" has magnitude 2147483648 and passes,
	// while "2147483648" exceeds 2147483647 and is reported. Negating in long long avoids
	// overflowing int.
	const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
	                                 : std::numeric_limits<int>::max();
	long long magnitude = 0;
	// Stops at the first digit that takes the magnitude past the limit, so it never exceeds about
	// ten times the limit and a very long index cannot overflow long long.
	for (size_t i = negative ? 1 : 0; i < text.size() && magnitude <= limit; ++i)
		magnitude = magnitude * 10 + (text[i] - '0');
	if (magnitude > limit)
		reportError(antlr::RecognitionException("time index " + text + " is out of range", getFilename(), at->getLine(),
		                                        at->getColumn()));
	// The node keeps the spelling, leading zeros included, even when the index was just reported
	// as out of range.
	return textNode(NUMBER, text);
}

// "lhs = rhs" is kept as lhs - rhs; an equation without "=" means lhs = 0.
Tree* TARN_expr::equation(Tree* lhs, Tree* rhs, bool hasEq, antlr::RefToken first) {
	Tree* eq = at(new Tree(EQ, "="), first);
	eq->addChild(hasEq ? binary(MINUS, lhs, rhs) : lhs);
	// Inside the tree the left side is now merely an operand of the minus, so which part stood
	// before "=" is noted separately.
	if (hasEq) positions.noteLeftSide(eq, lhs);
	return eq;
}

// After a syntax error an operand may be missing; the node takes those that
// exist.
Tree* TARN_expr::binary(int op, Tree* lhs, Tree* rhs) {
	// Any operator other than the first four is written as "^", so callers must pass one of the
	// five.
	const char* text = op == PLUS ? "+" : op == MINUS ? "-" : op == MULT ? "*" : op == DIV ? "/" : "^";
	Tree* t = new Tree(op, text);
	t->addChild(lhs);
	t->addChild(rhs);
	return t;
}

// A control is recorded twice, as a local variable of the class and as a control. Without a
// variable node there is no name to read, so nothing is added.
void TARN_expr::addControl(Tree* block, Tree* v) {
	if (!v) return;
	block->addChild(v);
	parseInfo.addLocalVar(nameOf(v));
	parseInfo.addControl(nameOf(v));
}

// The child order is objective variable, equation, multiplier. The multiplier is recorded with
// addMainLambda, which keeps it apart from the constraint multipliers that go through addLambda.
void TARN_expr::addObjective(Tree* block, Tree* obj, Tree* eq, Tree* mult) {
	block->addChild(obj);
	block->addChild(eq);
	block->addChild(mult);
	if (mult) {
		parseInfo.addMainLambda(nameOf(mult));
		parseInfo.addLocalVar(nameOf(mult));
	}
	if (obj) parseInfo.addLocalVar(nameOf(obj));
}

// Each constraint gets a node of its own holding the equation and then the multiplier. One without
// a multiplier still enters the tree but records no name.
void TARN_expr::addConstraint(Tree* block, Tree* eq, Tree* mult) {
	Tree* c = new Tree(CONSTRAINT, "C");
	c->addChild(eq);
	c->addChild(mult);
	block->addChild(c);
	if (!mult) return;
	parseInfo.addLambda(nameOf(mult));
	parseInfo.addLocalVar(nameOf(mult));
}

void TARN_expr::addShock(Tree* block, antlr::RefToken name, Tree* distr) {
	Tree* s = at(new Tree(SHOCK, "shock"), name);
	s->addChild(textNode(ID, name->getText()));
	s->addChild(distr);
	block->addChild(s);
	parseInfo.addShock(name->getText());
}

Tree* TARN_expr::distribution(antlr::RefToken name, Tree* mean, Tree* sd) {
	Tree* d = at(new Tree(DISTRIBUTION, "distr"), name);
	d->addChild(textNode(ID, name->getText()));
	d->addChild(mean);
	d->addChild(sd);
	return d;
}

void TARN_expr::addPostfix(Tree* block, antlr::RefToken item) {
	block->addChild(textNode(ID, item->getText()));
	parseInfo.addPost(item->getText());
}

void TARN_expr::addLocal(Tree* block, antlr::RefToken name, bool isVar) {
	Tree* local = at(new Tree(isVar ? VAR_CALL : PARAM_CALL, isVar ? "VAR" : "PAR"), name);
	local->addChild(textNode(ID, name->getText()));
	// A declared variable has no subscript, so an empty TIME node takes the second place, where
	// variable() puts the time. A parameter has the name alone.
	if (isVar) local->addChild(new Tree(TIME, "T"));
	block->addChild(local);
	if (isVar)
		parseInfo.addLocalVar(name->getText());
	else
		parseInfo.addLocalParam(name->getText());
}

// Runs after the class is in the tree and the tables, where it stays.
void TARN_expr::checkControls(const std::string& className) {
	if (parseInfo.isControlLambda(className))
		semanticError("one of the controls in class " + className + " is a lagrange multiplier");
}

// Looks for an infinity directly below a leading TIME child; an expectation without a time passes.
// As semanticError throws, the message carries the position of the last token consumed.
void TARN_expr::checkExpectation(Tree* exp) {
	Tree* time = exp->down;
	if (time && time->ttype == TIME && time->down && time->down->ttype == LITERAL_inf)
		semanticError("infinite time subscript is not allowed in expectations operator");
}

// A missing argument list counts as zero arguments, and a name that is not predefined is not
// checked. A wrong count is reported at the function's name without throwing, so the parse goes
// on.
void TARN_expr::checkArguments(antlr::RefToken name, Tree* args) {
	const PredefinedFunction* f = predefinedFunction(name->getText());
	const int given = args ? args->nChild() : 0;
	if (f && !f->takes(given))
		reportError(antlr::RecognitionException(argumentCountError(*f, given), getFilename(), name->getLine(),
		                                        name->getColumn()));
}

// The parameter cleanup runs first because the duplicate test may throw. Just the first duplicate
// is named, even when there are several.
void TARN_expr::checkMultipliers() {
	parseInfo.removeParamIfShock();
	std::vector<std::string> twice = parseInfo.getMultipleLambda();
	if (!twice.empty()) semanticError("lagrange multiplier " + twice.front() + " is multiply defined");
}
