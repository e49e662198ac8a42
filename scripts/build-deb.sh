#!/usr/bin/env bash
# Builds the Debian packages libtarn1, libtarn-dev and tarn into OUT (default
# BUILD/packages): configures the tree for /usr in BUILD (default build-deb)
# with Debian's build flags (hardening included), builds the library, the
# driver and the MEX gateway without the tests, and runs cpack. JOBS sets
# the build's parallelism (default: all processors).
#   scripts/build-deb.sh [BUILD [OUT]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
out=${2:-$build/packages}
# CMake reads CFLAGS, CXXFLAGS and LDFLAGS when it first configures BUILD,
# and no CPPFLAGS, so those go with the compilers' flags.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
cmake -S . -B "$build" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=Release -DTARN_TESTS=OFF
cmake --build "$build" -j "${JOBS:-$(nproc)}"
rm -f "$out"/*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out"
