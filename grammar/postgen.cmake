# Runs after the ANTLR 2 tool. The tool writes its own token-type header for
# the vocabulary; the program has one, TARNTokenTypes.hpp. Check that both
# number every token alike, then let the generated classes derive from ours.
# Also bound the generated getTokenName: it reads before its table for a
# negative index.

function(read_enum file out)
  file(READ ${file} text)
  string(REGEX MATCHALL "[A-Za-z_]+ = [0-9]+" pairs "${text}")
  list(SORT pairs)
  set(${out} "${pairs}" PARENT_SCOPE)
endfunction()

read_enum(${DIR}/TARN_exprTokenTypes.hpp generated)
read_enum(${TOKENS} ours)
if(NOT generated STREQUAL ours)
  message(FATAL_ERROR "token numbers of the grammar differ from ${TOKENS}:\n${generated}\n${ours}")
endif()
file(WRITE ${DIR}/TARN_exprTokenTypes.hpp
  "// Written by postgen.cmake: the generated classes use the program's token types.\n"
  "#include \"TARNTokenTypes.hpp\"\n"
  "typedef TARNTokenTypes TARN_exprTokenTypes;\n")

set(parser ${DIR}/TARN_expr.hpp)
file(READ ${parser} text)
set(unbounded "if( type > getNumTokens() ) return 0;")
string(FIND "${text}" "${unbounded}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "getTokenName of ${parser} has changed shape")
endif()
string(REPLACE "${unbounded}" "if( type < 0 || type >= getNumTokens() ) return 0;" text "${text}")
file(WRITE ${parser} "${text}")
