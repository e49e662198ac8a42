# Runs the Octave statement STATEMENT with the toolbox installed in PREFIX and
# the test functions of TEST_DIR on the path, in a fresh WORK_DIR.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# --no-history also keeps Octave 7.3 from a spurious error message at exit.
execute_process(COMMAND ${OCTAVE} --no-gui --norc --quiet --no-history --no-window-system
  --eval "addpath('${PREFIX}/share/tarn/matlab'); addpath('${TEST_DIR}'); ${STATEMENT}"
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${STATEMENT} failed (status ${status})")
endif()
