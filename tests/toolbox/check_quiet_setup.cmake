# Adds the toolbox installed in PREFIX to Octave's path, as a user sets it
# up, and compiles MODEL in a fresh WORK_DIR: nothing Octave prints may be a
# warning.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${OCTAVE} --no-gui --norc --quiet --no-history --no-window-system
  --eval "addpath('${PREFIX}/share/tarn/matlab'); M = tarn.compile('${MODEL}', 'm'); disp(M.name)"
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "^m\n$")
  message(FATAL_ERROR "the compile failed (status ${status}):\n${out}${err}")
endif()
if("${out}${err}" MATCHES "[Ww]arning")
  message(FATAL_ERROR "setting up the toolbox and compiling printed a warning:\n${out}${err}")
endif()
