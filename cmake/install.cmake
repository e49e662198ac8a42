# What `cmake --install` puts under the prefix: the library with its C header
# and the C++ class headers, the driver with its man page, pkg-config and
# CMake package files, the licence and the README. Each file belongs to one
# of three components, which are the Debian packages (cmake/package.cmake):
# `library` the shared library, `development` what a host builds against,
# `tools` the driver, the toolbox and the guide. The licence is a component
# of its own, which the packages leave to their copyright files.

install(TARGETS tarn EXPORT tarnTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development)
install(TARGETS tarn_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)

install(FILES dll/tarn.h ${TARN_GENERATED_INCLUDE_DIR}/tarn_version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
# The class TARN (include <tarn/TARN.h>) and the headers it includes.
install(FILES
  src/TARN.h src/CARG.h src/CCODES.h src/CModelDescription.h src/COptions.h src/COutputSet.h src/CParseInfo.h
  src/sourcePositions.h src/CTree.h src/CTreeData.h src/CWrapOutput.h src/TARN_Classes.h grammar/TARNTokenTypes.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarn COMPONENT development)

# The man page carries the version; it is installed compressed, as Debian
# wants man pages.
configure_file(cli/tarn.1.in ${CMAKE_BINARY_DIR}/tarn.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/tarn.1.gz
  COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/tarn.1 > ${CMAKE_BINARY_DIR}/tarn.1.gz
  DEPENDS ${CMAKE_BINARY_DIR}/tarn.1
  VERBATIM)
add_custom_target(tarn_man ALL DEPENDS ${CMAKE_BINARY_DIR}/tarn.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/tarn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)

# README is the guide to the modelling language, the driver and the toolbox;
# the man page points to it.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarn COMPONENT tools)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarn COMPONENT licence)

# tarn.pc finds its prefix relative to itself, so one file serves every
# prefix the tree is installed or packaged under.
file(RELATIVE_PATH TARN_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(cmake/tarn.pc.in ${CMAKE_BINARY_DIR}/tarn.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/tarn.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

include(CMakePackageConfigHelpers)
set(TARN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tarn)
install(EXPORT tarnTargets NAMESPACE tarn:: DESTINATION ${TARN_CMAKE_DIR} COMPONENT development)
configure_package_config_file(cmake/tarnConfig.cmake.in ${CMAKE_BINARY_DIR}/tarnConfig.cmake
  INSTALL_DESTINATION ${TARN_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/tarnConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/tarnConfig.cmake ${CMAKE_BINARY_DIR}/tarnConfigVersion.cmake
  DESTINATION ${TARN_CMAKE_DIR} COMPONENT development)
