# Lexer and parser generated from the grammar with the ANTLR 2 tool.
set(TARN_GRAMMAR_OUTPUT_DIR ${CMAKE_BINARY_DIR}/grammar)
set(TARN_GRAMMAR_SOURCES "")
