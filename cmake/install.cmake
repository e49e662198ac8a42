# What `cmake --install` puts under the prefix and what the Debian package
# holds: the library with its C header and the C++ class headers, the
# driver with its man page, pkg-config and CMake package files, the licence
# and the README.

install(TARGETS tarn EXPORT tarnTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS tarn_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES dll/tarn.h ${TARN_GENERATED_INCLUDE_DIR}/tarn_version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The class TARN (include <tarn/TARN.h>) and the headers it includes.
install(FILES
  src/TARN.h src/CARG.h src/CCODES.h src/CModelDescription.h src/COptions.h src/COutputSet.h src/CParseInfo.h
  src/sourcePositions.h src/CTree.h src/CTreeData.h src/CWrapOutput.h src/TARN_Classes.h grammar/TARNTokenTypes.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarn)

# The man page carries the version; it is installed compressed, as Debian
# wants man pages.
configure_file(cli/tarn.1.in ${CMAKE_BINARY_DIR}/tarn.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/tarn.1.gz
  COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/tarn.1 > ${CMAKE_BINARY_DIR}/tarn.1.gz
  DEPENDS ${CMAKE_BINARY_DIR}/tarn.1
  VERBATIM)
add_custom_target(tarn_man ALL DEPENDS ${CMAKE_BINARY_DIR}/tarn.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/tarn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# README is the guide to the modelling language, the driver and the toolbox;
# the man page points to it.
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarn)

# tarn.pc finds its prefix relative to itself, so one file serves every
# prefix the tree is installed or packaged under.
file(RELATIVE_PATH TARN_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(cmake/tarn.pc.in ${CMAKE_BINARY_DIR}/tarn.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/tarn.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

include(CMakePackageConfigHelpers)
set(TARN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tarn)
install(EXPORT tarnTargets NAMESPACE tarn:: DESTINATION ${TARN_CMAKE_DIR})
configure_package_config_file(cmake/tarnConfig.cmake.in ${CMAKE_BINARY_DIR}/tarnConfig.cmake
  INSTALL_DESTINATION ${TARN_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/tarnConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/tarnConfig.cmake ${CMAKE_BINARY_DIR}/tarnConfigVersion.cmake
  DESTINATION ${TARN_CMAKE_DIR})

# cpack -G DEB: tarn_<version>_amd64.deb. The ANTLR runtime is linked in
# statically; dpkg-shlibdeps finds what the library and the driver need.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarn)
set(CPACK_PACKAGE_VENDOR "The TARN developers")
set(CPACK_PACKAGE_CONTACT "The TARN developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compiler from dynamic economic models to MATLAB code")
set(CPACK_PACKAGE_DESCRIPTION
  "TARN derives the first-order conditions of agent classes' optimisation problems and the\
 Jacobians of all model equations, and writes them as MATLAB functions. The package holds\
 the library libtarn with its C and C++ headers, the driver tarn and the MATLAB/Octave toolbox.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
