# Compiles MODEL with tarn into WORK_DIR twice, as NAME and with --compact as
# NAME_compact, and runs check_compact on the two (from CHECK_DIR): the
# compact files must give the plain files' values. With SHAPES, MODEL is
# written first by bench/model_shapes.sh SHAPE (a shape and a size), and the
# Octave statements CHECKS (separated by '|') run after.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
if(DEFINED SHAPE)
  separate_arguments(shape UNIX_COMMAND "${SHAPE}")
  execute_process(COMMAND bash ${SHAPES} ${shape} OUTPUT_FILE ${MODEL} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "model_shapes.sh ${SHAPE} failed")
  endif()
endif()
string(REPLACE "|" ";" CHECKS "${CHECKS}")
foreach(variant plain compact)
  set(output ${NAME})
  set(options "")
  if(variant STREQUAL "compact")
    set(output ${NAME}_compact)
    set(options --compact)
  endif()
  execute_process(COMMAND ${TARN} ${options} ${MODEL} ${output}
    WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE status ERROR_VARIABLE messages)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tarn ${options} ${MODEL} exited with ${status}:\n${messages}")
  endif()
endforeach()
execute_process(COMMAND ${OCTAVE} --no-gui --norc --no-history --no-window-system --quiet
  --eval "addpath('${CHECK_DIR}'); check_compact(pwd, '${NAME}', '${NAME}_compact'); ${CHECKS}"
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR errors MATCHES "(^|\n)error:")
  message(FATAL_ERROR "the compact files of ${NAME} differ from the plain ones:\n${errors}")
endif()
