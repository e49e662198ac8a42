# Compiles MODEL with tarn --dynare (and the further options OPTIONS) into
# WORK_DIR as NAME, copies the files COPY there and runs the Octave check
# STATEMENTS with Dynare's MATLAB folder DYNARE, the toolbox folder TOOLBOX
# and CHECK_DIR on the path. A missing Dynare fails the test.
if(NOT EXISTS "${DYNARE}/dynare.m")
  message(FATAL_ERROR "Dynare was not found (looked for dynare.m in '${DYNARE}'): "
    "install Debian's dynare package, as scripts/install-deps.sh does")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(COMMAND ${TARN} --dynare ${options} ${MODEL} ${NAME}
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE status ERROR_VARIABLE messages)
if(NOT status EQUAL 0 OR NOT messages STREQUAL "")
  message(FATAL_ERROR "tarn --dynare ${MODEL} exited with ${status}:\n${messages}")
endif()
foreach(file ${COPY})
  file(COPY ${file} DESTINATION ${WORK_DIR})
endforeach()
string(REPLACE "|" ";" statements "${STATEMENTS}")
execute_process(COMMAND ${OCTAVE} --no-gui --norc --no-history --no-window-system --quiet
  --eval "addpath('${DYNARE}'); addpath('${TOOLBOX}'); addpath('${CHECK_DIR}'); ${statements};"
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The Dynare checks of ${NAME} failed")
endif()
