# cpack -G DEB builds three Debian packages from the install components
# (cmake/install.cmake):
#   libtarn1     the shared library, named after its SONAME libtarn.so.1
#   libtarn-dev  the headers, the link libtarn.so, pkg-config and CMake files
#   tarn         the driver, its man page, the guide, the toolbox and its MEX
#                gateway
# each with the copyright file and the changelog Debian wants in
# /usr/share/doc/<package>. Debian's checker accepts them when the tree is
# configured for /usr (scripts/build-deb.sh does that), so that the library
# and pkg-config file sit in the multiarch folder /usr/lib/<triplet>. The
# ANTLR runtime is linked in statically; dpkg-shlibdeps finds what the
# binaries need.
set(TARN_PACKAGE_CONTACT "The TARN developers <tarn@example.org>" CACHE STRING
  "Maintainer of the Debian packages, as Name <address>")
set(TARN_LIBRARY_PACKAGE libtarn${PROJECT_VERSION_MAJOR})
set(TARN_DEBIAN_DIR ${CMAKE_SOURCE_DIR}/cmake/debian)

# The Debian files each package carries; `cmake --install` leaves them out.
set(changelog ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
  COMMAND gzip -9 -n -c ${TARN_DEBIAN_DIR}/changelog > ${changelog}
  DEPENDS ${TARN_DEBIAN_DIR}/changelog
  VERBATIM)
add_custom_target(tarn_debian_changelog ALL DEPENDS ${changelog})
foreach(component library development tools)
  set(package ${TARN_LIBRARY_PACKAGE})
  if(component STREQUAL "development")
    set(package libtarn-dev)
  elseif(component STREQUAL "tools")
    set(package tarn)
  endif()
  string(TOUPPER ${component} COMPONENT)
  set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_NAME ${package})
  install(FILES ${TARN_DEBIAN_DIR}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL library development tools)
set(CPACK_PACKAGE_NAME tarn)
set(CPACK_PACKAGE_VENDOR "The TARN developers")
set(CPACK_PACKAGE_CONTACT ${TARN_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_STRIP_FILES ON)
# The development files and the tools need this very build of the library;
# dpkg-shlibdeps finds the rest (it reads the library from the build tree,
# where no package owns it yet).
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
set(CPACK_COMPONENT_TOOLS_DEPENDS library)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})

# The library: shlibs for the packages that link it (any 1.x from this
# version on), and a trigger that runs ldconfig.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${TARN_DEBIAN_DIR}/triggers)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack also writes maintainer scripts that call ldconfig, which the
# trigger replaces; they are taken out of the built package.
set(CPACK_POST_BUILD_SCRIPTS ${TARN_DEBIAN_DIR}/drop_ldconfig_scripts.cmake)
set(CPACK_TARN_LIBRARY_PACKAGE ${TARN_LIBRARY_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SUGGESTS octave)

set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "compiler from dynamic economic models to MATLAB code (library)
TARN derives the first-order conditions of agent classes' optimisation
problems and the Jacobians of all model equations, and writes them as
MATLAB functions.
This package holds the shared library libtarn.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "compiler from dynamic economic models to MATLAB code (development files)
TARN derives the first-order conditions of agent classes' optimisation
problems and the Jacobians of all model equations, and writes them as
MATLAB functions.
This package holds what a host of the library builds against: the C
header tarn.h, the headers of the C++ class TARN, the pkg-config file and
the CMake package tarn.")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "compiler from dynamic economic models to MATLAB code
TARN derives the first-order conditions of agent classes' optimisation
problems and the Jacobians of all model equations, and writes them as
MATLAB functions.
This package holds the driver tarn with its man page and guide, and the
MATLAB/Octave toolbox (steady state, first-order solution, impulse
responses, moments, simulation) with its MEX gateway for Octave.")
include(CPack)
