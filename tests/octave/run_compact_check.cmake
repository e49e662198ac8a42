# Compiles MODEL with tarn into WORK_DIR twice, as NAME and with --compact as
# NAME_compact, and runs check_compact on the two (from CHECK_DIR): the
# compact files must give the plain files' values. With SHAPE, MODEL is
# first written by bench/model_shapes.sh SHAPE (a shape and a size) from
# SHAPES. STEPS (default "compile;check") and VARIANTS (default
# "plain;compact") split the work among tests that share WORK_DIR: a compile
# step writes the files of VARIANTS, a check step compares the files FILES
# (default "FOC;JAC;DATED;PATH", see check_compact) and runs the Octave statements
# CHECKS (separated by '|') after.
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
if(NOT DEFINED STEPS)
  set(STEPS compile check)
  file(REMOVE_RECURSE ${WORK_DIR})
endif()
if(NOT DEFINED VARIANTS)
  set(VARIANTS plain compact)
endif()
if(NOT DEFINED FILES)
  set(FILES FOC JAC DATED PATH)
endif()
file(MAKE_DIRECTORY ${WORK_DIR})
if("compile" IN_LIST STEPS)
  foreach(variant ${VARIANTS})
    set(output ${NAME})
    set(options "")
    if(variant STREQUAL "compact")
      set(output ${NAME}_compact)
      set(options --compact)
    endif()
    set(model ${MODEL})
    if(DEFINED SHAPE)
      set(model ${WORK_DIR}/${output}.tarn)
      separate_arguments(shape UNIX_COMMAND "${SHAPE}")
      execute_process(COMMAND bash ${SHAPES} ${shape} OUTPUT_FILE ${model} RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "model_shapes.sh ${SHAPE} failed")
      endif()
    endif()
    execute_process(COMMAND ${TARN} ${options} ${model} ${output}
      WORKING_DIRECTORY ${WORK_DIR}
      RESULT_VARIABLE status ERROR_VARIABLE messages)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "tarn ${options} ${model} exited with ${status}:\n${messages}")
    endif()
  endforeach()
endif()
if("check" IN_LIST STEPS)
  string(REPLACE "|" ";" CHECKS "${CHECKS}")
  list(JOIN FILES "', '" files)
  execute_process(COMMAND ${OCTAVE} --no-gui --norc --no-history --no-window-system --quiet
    --eval "addpath('${CHECK_DIR}'); check_compact(pwd, '${NAME}', '${NAME}_compact', {'${files}'}); ${CHECKS}"
    WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR errors MATCHES "(^|\n)error:")
    message(FATAL_ERROR "the compact files of ${NAME} differ from the plain ones:\n${errors}")
  endif()
endif()
