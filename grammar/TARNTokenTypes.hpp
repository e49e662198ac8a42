#ifndef INC_TARNTokenTypes_hpp_
#define INC_TARNTokenTypes_hpp_

// Token and node kinds shared by the lexer, the parser and every later stage.
// End of input and the never-built NaN kind carry a trailing underscore
// (EOF_, NAN_) because EOF and NAN are C macros.
// The numbers are fixed: grammar/TARNTokenTypes.txt gives the parser the same
// vocabulary, and generated files and tests rely on them.
class TARNTokenTypes {
public:
	enum {
		EOF_ = 1,
		NULL_TREE_LOOKAHEAD = 3,
		LITERAL_class = 4,
		LCURL = 5,
		ID = 6,
		RCURL = 7,
		SEMI = 8,
		LITERAL_controls = 9,
		COMMA = 10,
		LITERAL_Objective = 11,
		COLON = 12,
		LITERAL_constraints = 13,
		LITERAL_definitions = 14,
		LITERAL_shocks = 15,
		TILDE = 16,
		LPAREN = 17,
		RPAREN = 18,
		LITERAL_postfix = 19,
		INT = 20,
		LITERAL_locals = 21,
		LBRACK = 22,
		RBRACK = 23,
		EQ = 24,
		PLUS = 25,
		MINUS = 26,
		MULT = 27,
		DIV = 28,
		POWER = 29,
		NUMBER = 30,
		LITERAL_E = 31,
		LITERAL_diff = 32,
		LITERAL_inf = 33,
		CONSTRAINT = 34,
		SHOCK = 35,
		DISTRIBUTION = 36,
		NAN_ = 37, // "NAN" would clash with the <cmath> macro
		ZEROAST = 38,
		ONEAST = 39,
		SIGN_MINUS = 40,
		SIGN_PLUS = 41,
		FUNC_CALL = 42,
		VAR_CALL = 43,
		EXP_CALL = 44,
		PARAM_CALL = 45,
		ARGLIST = 46,
		TIME = 47,
		DP_OP = 48,
		MODEL = 49,
		ROOT = 50,
		COLLECTION = 51,
		HERE = 52,
		FOC = 53,
		LAGRANGE = 54,
		MIT = 55,
		MATH_CONST = 56,
		MPLUS = 57,
		GEQ = 58,
		LEQ = 59,
		CHAR_LITERAL = 60,
		STRING_LITERAL = 61,
		ESC = 62,
		WS_ = 63,
		SL_COMMENT = 64,
		DIGIT = 65,
		EXPONENT = 66
	};
};

#endif
