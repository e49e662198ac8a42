# Compiles MODEL with tarn into WORK_DIR and runs the Octave check scripts
# named in CHECKS (semicolon-separated Octave statements) on the result.
# tarn must exit 0 and write nothing to standard error.
file(MAKE_DIRECTORY ${WORK_DIR})
# The output name is the functions' name too, so tarn runs in WORK_DIR.
execute_process(COMMAND ${TARN} ${MODEL} ${NAME}
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE status ERROR_VARIABLE messages)
if(NOT status EQUAL 0 OR NOT messages STREQUAL "")
  message(FATAL_ERROR "tarn ${MODEL} exited with ${status}:\n${messages}")
endif()
string(REPLACE "|" ";" statements "${CHECKS}")
# Without --no-history Octave 7 ends every run with a spurious "error: ignoring
# const execution_exception& while preparing to exit"; an error line is never
# accepted from a run that succeeds.
execute_process(COMMAND ${OCTAVE} --no-gui --norc --no-history --no-window-system --quiet
  --eval "addpath('${CHECK_DIR}'); ${statements}"
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Octave checks of ${NAME} failed:\n${errors}")
endif()
if(errors MATCHES "(^|\n)error:")
  message(FATAL_ERROR "Octave checks of ${NAME} succeeded with errors:\n${errors}")
endif()
if(NOT errors STREQUAL "")
  message("${errors}")
endif()
