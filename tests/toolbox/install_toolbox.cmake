# Installs the build BUILD_DIR twice below WORK_DIR: `gateway`, as it is, and
# `driver`, without the MEX gateway, so that the toolbox runs the driver.
foreach(route gateway driver)
  file(REMOVE_RECURSE ${WORK_DIR}/${route})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/${route}
    RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "installing into ${WORK_DIR}/${route} failed")
  endif()
endforeach()
file(GLOB_RECURSE gateway ${WORK_DIR}/driver/*/tarn_gateway.*)
if(gateway)
  file(REMOVE ${gateway})
endif()
