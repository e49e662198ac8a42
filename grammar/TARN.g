// The modelling language: the parser TARN_expr (model structure and
// expressions) and the lexer TARN_L. Both share the vocabulary of
// TARNTokenTypes.txt, which fixes every token number and display name.
//
// The parser is LL(1); only postfixExpr looks at a second token, through
// syntactic predicates. Every rule keeps the default error handler: report,
// consume one token, skip to the rule's follow set, return what was built.
// Helper rules for a local, a postfix item or the block choice would bring
// recovery sets of their own, so those stay inline.
//
// Every later stage recurses over the trees once per level of nesting, so
// the parser bounds the nesting: each nested operand (a parenthesis, a sign,
// an argument, an expectation) opens one level. A chain of + - * / ^ opens
// none, however long: the stages walk chains without recursion (see
// treeWalk.h), and so the Lagrangian's sum of a class's constraints.

header "pre_include_hpp" {
#include <string>

#include <antlr/RecognitionException.hpp>
#include <antlr/String.hpp>

#include "CParseInfo.h"
#include "CTree.h"
#include "sourcePositions.h"
}

options {
	language = "Cpp";
}

class TARN_expr extends Parser;
options {
	k = 1;
	importVocab = TARN;
	buildAST = false;
	defaultErrorHandler = true;
}
{
public:
	std::string error_text;
	std::string warning_text;
	CParseInfo parseInfo;
	SourcePositions positions;

	void reportError(const antlr::RecognitionException& ex) override;
	void reportError(const std::string& s) override;
	void reportWarning(const std::string& s) override;
	void reportWarning(antlr::RefToken t, const std::string& s);
	void panic();
	void consume() override;

	static const int maxNesting = 20000;

private:
	// The blocks of a class, in the order of the class node's children.
	enum Block { CONTROLS_B, OBJECTIVE_B, CONSTRAINTS_B, DEFINITIONS_B, SHOCKS_B, POSTFIX_B, LOCALS_B, N_BLOCKS };

	// Semantic errors are positioned at the last token consumed.
	antlr::RefToken lastToken;
	// The keyword of the class block being read, for the syntax errors.
	int openBlock = 0;

	// Levels open at the current token; a rule's scope gives back the levels
	// it opened when the rule returns, also by an exception.
	int nesting = 0;
	struct NestingScope {
		TARN_expr& parser;
		const int saved;
		explicit NestingScope(TARN_expr& p) : parser(p), saved(p.nesting) {}
		~NestingScope() { parser.nesting = saved; }
	};
	void deeper(antlr::RefToken at);

	[[noreturn]] void semanticError(const std::string& msg);
	static Tree* textNode(int type, const std::string& text);
	static std::string nameOf(Tree* call);
	static Tree* newBlock(Block b);
	void noteBlock(Block b, Tree* block, Tree** blocks);
	Tree* makeClass(const std::string& name, Tree** blocks);
	// Records where a node's token stands and returns the node.
	Tree* at(Tree* node, antlr::RefToken token);
	Tree* variable(antlr::RefToken name, Tree* time);
	Tree* timeIndex(antlr::RefToken at, const std::string& text);
	// An equation whose text starts at `first`.
	Tree* equation(Tree* lhs, Tree* rhs, bool hasEq, antlr::RefToken first);
	static Tree* binary(int op, Tree* lhs, Tree* rhs);
	void addControl(Tree* block, Tree* v);
	void addObjective(Tree* block, Tree* obj, Tree* eq, Tree* mult);
	void addConstraint(Tree* block, Tree* eq, Tree* mult);
	void addShock(Tree* block, antlr::RefToken name, Tree* distr);
	Tree* distribution(antlr::RefToken name, Tree* mean, Tree* sd);
	void addPostfix(Tree* block, antlr::RefToken item);
	void addLocal(Tree* block, antlr::RefToken name, bool isVar);
	void checkControls(const std::string& className);
	void checkExpectation(Tree* exp);
	// A predefined function called with a number of arguments it does not
	// take is an error at its name.
	void checkArguments(antlr::RefToken name, Tree* args);
	void checkMultipliers();
}

start returns [Tree* r = nullptr] { Tree* c = nullptr; }
	: { r = new Tree(MODEL, "MODEL"); }
	  ( c = classExpr { r->addChild(c); } )*
	  EOF
	  { checkMultipliers(); }
	;

classExpr returns [Tree* r = nullptr] { Tree* blocks[N_BLOCKS] = {}; Tree* b = nullptr; }
	: LITERAL_class LCURL name:ID RCURL LCURL
	  ( b = controlsExpr { noteBlock(CONTROLS_B, b, blocks); }
	  | b = aggExpr { noteBlock(OBJECTIVE_B, b, blocks); }
	  | b = constrExpr { noteBlock(CONSTRAINTS_B, b, blocks); }
	  | b = defExpr { noteBlock(DEFINITIONS_B, b, blocks); }
	  | b = shockExpr { noteBlock(SHOCKS_B, b, blocks); }
	  | b = postExpr { noteBlock(POSTFIX_B, b, blocks); }
	  | b = localsExpr { noteBlock(LOCALS_B, b, blocks); }
	  )*
	  RCURL SEMI
	  {
		r = at(makeClass(name->getText(), blocks), name);
		checkControls(name->getText());
	  }
	;

controlsExpr returns [Tree* r = nullptr] { Tree* v = nullptr; }
	: { r = newBlock(CONTROLS_B); }
	  LITERAL_controls LCURL
	  ( v = varExpr_0 { addControl(r, v); }
	    ( COMMA v = varExpr_0 { addControl(r, v); } )*
	    SEMI
	  )?
	  RCURL SEMI
	;

aggExpr returns [Tree* r = nullptr] { Tree* eq = nullptr; Tree* mult = nullptr; Tree* obj = nullptr; }
	: { r = newBlock(OBJECTIVE_B); }
	  LITERAL_Objective LCURL
	  ( ( eq = assignEqExpr COLON mult = varExpr_0 )? SEMI obj = varExpr_0 SEMI )?
	  RCURL SEMI
	  { addObjective(r, obj, eq, mult); }
	;

constrExpr returns [Tree* r = nullptr] { Tree* eq = nullptr; Tree* mult = nullptr; }
	: { r = newBlock(CONSTRAINTS_B); }
	  LITERAL_constraints LCURL
	  ( eq = assignExpr COLON mult = varExpr_0 SEMI { addConstraint(r, eq, mult); } )*
	  RCURL SEMI
	;

defExpr returns [Tree* r = nullptr] { Tree* eq = nullptr; }
	: { r = newBlock(DEFINITIONS_B); }
	  LITERAL_definitions LCURL
	  ( eq = assignEqExpr SEMI { r->addChild(eq); } )*
	  RCURL SEMI
	;

shockExpr returns [Tree* r = nullptr] { Tree* d = nullptr; }
	: { r = newBlock(SHOCKS_B); }
	  LITERAL_shocks LCURL
	  ( name:ID TILDE d = distributionExpr SEMI { addShock(r, name, d); } )*
	  RCURL SEMI
	;

postExpr returns [Tree* r = nullptr]
	: { r = newBlock(POSTFIX_B); }
	  LITERAL_postfix LCURL
	  ( ( ID | INT ) { addPostfix(r, lastToken); }
	    ( COMMA ( ID | INT ) { addPostfix(r, lastToken); } )*
	  )?
	  SEMI RCURL SEMI
	;

localsExpr returns [Tree* r = nullptr] { bool isVar = false; }
	: { r = newBlock(LOCALS_B); }
	  LITERAL_locals LCURL
	  ( a:ID { isVar = false; } ( LBRACK RBRACK { isVar = true; } )? { addLocal(r, a, isVar); }
	    ( COMMA b:ID { isVar = false; } ( LBRACK RBRACK { isVar = true; } )? { addLocal(r, b, isVar); } )*
	  )?
	  SEMI RCURL SEMI
	;

varExpr_0 returns [Tree* r = nullptr] { Tree* t = nullptr; }
	: name:ID LBRACK t = varArgs RBRACK
	  {
		r = variable(name, t);
		if (t && t->down) reportWarning(lastToken, "time subscript of variable " + name->getText() + " is ignored");
	  }
	;

assignEqExpr returns [Tree* r = nullptr]
	{ Tree* lhs = nullptr; Tree* rhs = nullptr; bool hasEq = false; antlr::RefToken first = LT(1); }
	: lhs = addExpr ( EQ rhs = addExpr { hasEq = true; } )?
	  { r = equation(lhs, rhs, hasEq, first); }
	;

assignExpr returns [Tree* r = nullptr]
	{ Tree* lhs = nullptr; Tree* rhs = nullptr; bool hasEq = false; antlr::RefToken first = LT(1); }
	: lhs = addExpr ( EQ rhs = addExpr { hasEq = true; } )?
	  { r = equation(lhs, rhs, hasEq, first); }
	;

distributionExpr returns [Tree* r = nullptr] { Tree* a = nullptr; Tree* b = nullptr; }
	: name:ID LPAREN a = addExpr COMMA b = addExpr RPAREN { r = distribution(name, a, b); }
	;

addExpr returns [Tree* r = nullptr] { Tree* b = nullptr; int op = 0; }
	: r = multExpr
	  ( ( PLUS { op = PLUS; } | MINUS { op = MINUS; } ) b = multExpr { r = binary(op, r, b); } )*
	;

multExpr returns [Tree* r = nullptr] { Tree* b = nullptr; int op = 0; }
	: r = powExpr
	  ( ( MULT { op = MULT; } | DIV { op = DIV; } ) b = powExpr { r = binary(op, r, b); } )*
	;

powExpr returns [Tree* r = nullptr] { Tree* b = nullptr; }
	: r = sgnAtom
	  ( POWER b = sgnAtom { r = binary(POWER, r, b); } )*
	;

// Every operand, nested or not, comes through here: one level each, given
// back when the operand ends, so the operands of a chain share one level.
sgnAtom returns [Tree* r = nullptr] { Tree* a = nullptr; NestingScope scope(*this); deeper(LT(1)); }
	: MINUS a = sgnAtom { r = new Tree(SIGN_MINUS, "-"); r->addChild(a); }
	| PLUS r = sgnAtom
	| r = atom
	;

atom returns [Tree* r = nullptr]
	: r = postfixExpr
	| LPAREN r = addExpr RPAREN
	| ( INT | NUMBER ) { r = textNode(NUMBER, lastToken->getText()); }
	;

postfixExpr returns [Tree* r = nullptr] { Tree* t = nullptr; Tree* e = nullptr; size_t errors = 0; }
	: ( LITERAL_E LBRACK ) => LITERAL_E LBRACK t = varArgs RBRACK LPAREN e = addExpr RPAREN
	  {
		r = new Tree(EXP_CALL, "EXP");
		r->addChild(t);
		r->addChild(e);
		checkExpectation(r);
	  }
	| ( LITERAL_diff LBRACK ) => LITERAL_diff LBRACK t = postfixExpr RBRACK LPAREN e = addExpr RPAREN
	  {
		r = new Tree(LITERAL_diff, "diff");
		r->addChild(t);
		r->addChild(e);
	  }
	| ( ID LBRACK ) => v:ID LBRACK t = varArgs RBRACK { r = variable(v, t); }
	| ( ID LPAREN ) => f:ID LPAREN { errors = error_text.size(); } t = parenArgs RPAREN
	  {
		r = at(new Tree(FUNC_CALL, "FUN"), f);
		r->addChild(textNode(ID, f->getText()));
		r->addChild(t);
		parseInfo.addFunc(f->getText());
		// Arguments that did not parse cannot be counted.
		if (error_text.size() == errors) checkArguments(f, t);
	  }
	| p:ID
	  {
		r = at(new Tree(PARAM_CALL, "PAR"), p);
		r->addChild(textNode(ID, p->getText()));
		parseInfo.addParam(p->getText());
	  }
	// "E" without a subscript: the error names the token after it.
	| LITERAL_E { throw antlr::NoViableAltException(LT(1), getFilename()); }
	;

varArgs returns [Tree* r = nullptr]
	: { r = new Tree(TIME, "T"); }
	  ( k:INT { r->addChild(timeIndex(k, k->getText())); }
	  | m:MINUS n:INT { r->addChild(timeIndex(m, "-" + n->getText())); }
	  | LITERAL_inf { r->addChild(new Tree(LITERAL_inf, "inf")); }
	  )?
	;

parenArgs returns [Tree* r = nullptr] { Tree* a = nullptr; }
	: { r = new Tree(ARGLIST, "ARG"); }
	  ( a = addExpr { r->addChild(a); } ( COMMA a = addExpr { r->addChild(a); } )* )?
	;

class TARN_L extends Lexer;
options {
	k = 2;
	// TAB LF CR space " % ' ( .. > A .. _ a .. { } ~; everything else is
	// rejected, comments and literals included.
	charVocabulary = '\t' | '\n' | '\r' | ' ' | '"' | '%' | '\'' | '('..'>' | 'A'..'_' | 'a'..'{' | '}' | '~';
	caseSensitive = true;
	caseSensitiveLiterals = true;
	testLiterals = false;
}
{
	// Whether c, after a backslash, makes an escape with it.
	static bool startsEscape(int c) {
		return c > 0 && std::string("nrtbf\"'\\").find(static_cast<char>(c)) != std::string::npos;
	}

	// A character outside the vocabulary in a comment, where the scanner
	// stands: the error says which characters a comment may hold. A control
	// character is refused by every entry point, the others only where
	// comments keep to the language's vocabulary.
	[[noreturn]] void unknownInComment() {
		const int c = LA(1);
		const bool control = (c >= 0 && c < 0x20) || c == 0x7f;
		throw antlr::RecognitionException(
		    "unexpected char: " + antlr::charName(c) + " in a comment: " +
		        (control ? "comments hold no control characters but TAB and CR"
		                 : "comments must be ASCII without ! # $ & ? @ \\ ` |"),
		    getFilename(), getLine(), getColumn());
	}
}

LPAREN : '(' ;
RPAREN : ')' ;
LBRACK : '[' ;
RBRACK : ']' ;
LCURL : '{' ;
RCURL : '}' ;
MULT : '*' ;
DIV : '/' | '\\' ;
PLUS : '+' ;
MINUS : '-' ;
POWER : '^' ;
SEMI : ';' ;
COMMA : ',' ;
COLON : ':' ;
TILDE : '~' ;
EQ : '=' ;
GEQ : '>' ( '=' )? ;
LEQ : '<' ( '=' )? ;

ID options { testLiterals = true; }
	: ( '_' | 'A'..'Z' | 'a'..'z' ) ( '_' | 'A'..'Z' | 'a'..'z' | '0'..'9' )*
	;

// Digits followed by '.', 'e' or 'E' start a real number; other digits are
// an INT.
NUMBER
	: ( ( DIGIT )+ ( '.' | 'e' | 'E' ) ) => ( DIGIT )+ ( '.' ( DIGIT )* ( EXPONENT )? | EXPONENT )
	| ( DIGIT )+ { $setType(INT); }
	;

// A line feed inside a literal starts a new line like any other. Every
// character of a literal is decided alone: a backslash always goes to ESC,
// which takes the escape character after it when there is one, so an error
// after a backslash is reported at the character that follows it.
STRING_LITERAL
	: '"' ( options { generateAmbigWarnings = false; } : ESC | '\n' { newline(); } | ~( '"' | '\n' | '\\' ) )* '"'
	;

CHAR_LITERAL
	: '\'' ( ( options { generateAmbigWarnings = false; } : ESC | '\n' { newline(); } | ~( '\'' | '\n' | '\\' ) ) '\'' )?
	;

WS_
	: ( ' ' | '\t' | '\n' { newline(); } | '\r' ) { $setType(antlr::Token::SKIP); }
	;

// The closing line feed is required: a comment on the last line of a text
// without one is an error.
SL_COMMENT
	: '%' ( ~'\n' )* { if (LA(1) != '\n' && LA(1) != EOF_CHAR) unknownInComment(); }
	  '\n' { newline(); $setType(antlr::Token::SKIP); }
	;

// A backslash that starts no escape stands for itself. The character after
// the backslash decides alone, also at the end of the input.
protected ESC
	: '\\' { if (startsEscape(LA(1))) match(LA(1)); }
	;

protected DIGIT
	: '0'..'9'
	;

protected EXPONENT
	: ( 'e' | 'E' ) ( '+' | '-' )? ( DIGIT )+
	;
