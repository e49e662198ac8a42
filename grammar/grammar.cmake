# Lexer and parser generated from the grammar with the ANTLR 2 tool.
set(TARN_GRAMMAR_OUTPUT_DIR ${CMAKE_BINARY_DIR}/grammar)
file(MAKE_DIRECTORY ${TARN_GRAMMAR_OUTPUT_DIR})
find_program(RUNANTLR runantlr REQUIRED)

set(TARN_GRAMMAR_GENERATED
  ${TARN_GRAMMAR_OUTPUT_DIR}/TARN_L.cpp
  ${TARN_GRAMMAR_OUTPUT_DIR}/TARN_L.hpp
  ${TARN_GRAMMAR_OUTPUT_DIR}/TARN_expr.cpp
  ${TARN_GRAMMAR_OUTPUT_DIR}/TARN_expr.hpp
  ${TARN_GRAMMAR_OUTPUT_DIR}/TARN_exprTokenTypes.hpp)

add_custom_command(
  OUTPUT ${TARN_GRAMMAR_GENERATED}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/grammar/TARNTokenTypes.txt ${TARN_GRAMMAR_OUTPUT_DIR}
  COMMAND ${RUNANTLR} -o ${TARN_GRAMMAR_OUTPUT_DIR} ${CMAKE_SOURCE_DIR}/grammar/TARN.g
  COMMAND ${CMAKE_COMMAND} -DDIR=${TARN_GRAMMAR_OUTPUT_DIR} -DTOKENS=${CMAKE_SOURCE_DIR}/grammar/TARNTokenTypes.hpp
          -P ${CMAKE_SOURCE_DIR}/grammar/postgen.cmake
  WORKING_DIRECTORY ${TARN_GRAMMAR_OUTPUT_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/grammar/TARN.g ${CMAKE_SOURCE_DIR}/grammar/TARNTokenTypes.txt
          ${CMAKE_SOURCE_DIR}/grammar/TARNTokenTypes.hpp ${CMAKE_SOURCE_DIR}/grammar/postgen.cmake
  COMMENT "Generating the lexer and parser from TARN.g"
  VERBATIM)

# The tool's code is not ours to keep warning-free.
set_source_files_properties(
  ${TARN_GRAMMAR_OUTPUT_DIR}/TARN_L.cpp ${TARN_GRAMMAR_OUTPUT_DIR}/TARN_expr.cpp
  PROPERTIES COMPILE_OPTIONS -w)

set(TARN_GRAMMAR_SOURCES
  ${TARN_GRAMMAR_OUTPUT_DIR}/TARN_L.cpp
  ${TARN_GRAMMAR_OUTPUT_DIR}/TARN_expr.cpp
  ${CMAKE_SOURCE_DIR}/grammar/TARN_exprDiagnostics.cpp
  ${CMAKE_SOURCE_DIR}/grammar/TARN_exprTrees.cpp)
