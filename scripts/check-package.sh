#!/usr/bin/env bash
# Checks a build (default: build) as its users get it. Installs it into a
# scratch prefix and builds hosts against that prefix: a C host through
# pkg-config and through find_package(tarn), a C++ host of the class TARN
# through find_package; each compiles the example model. Then builds the
# Debian package, checks what it holds and needs, and runs the driver it
# ships.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
# The hosts of the class TARN read the language without the extension blocks.
model=$PWD/examples/households.tarn
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"
libdir=$(dirname "$(find "$prefix" -name tarn.pc)")/..
export LD_LIBRARY_PATH=$libdir

# Runs a host on the example model and checks the files it wrote.
run_host() {
  local out=$scratch/out/$2
  mkdir -p "$out"
  (cd "$out" && "$1" "$model" households) >/dev/null || fail "$2 failed"
  for f in households_FOC.m households_JAC.m households_INFO.m; do
    [ -s "$out/$f" ] || fail "$2 wrote no $f"
  done
}

# pkg-config, and the consumer's CMake project using find_package.
flags=$(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --cflags --libs tarn)
# shellcheck disable=SC2086
cc -Wall -Werror tests/consumer/consumer.c $flags -o "$scratch/consumer_pc"
run_host "$scratch/consumer_pc" pkg-config
{ cmake -S tests/consumer -B "$scratch/consumer" -DCMAKE_PREFIX_PATH="$prefix" &&
  cmake --build "$scratch/consumer"; } >"$scratch/consumer.log" 2>&1 ||
  { cat "$scratch/consumer.log"; fail "the find_package hosts do not build"; }
run_host "$scratch/consumer/consumer" find_package
run_host "$scratch/consumer/consumer_cxx" find_package-cxx
unset LD_LIBRARY_PATH

# The Debian package.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
version=$(sed -n 's/^#define TARN_VERSION "\(.*\)"$/\1/p' "$build/include/tarn_version.h")
deb=$scratch/deb/tarn_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb") (found: $(ls "$scratch/deb"))"
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
required=(
  ./usr/bin/tarn
  ./usr/lib/libtarn.so.1 ./usr/lib/libtarn.so "./usr/lib/libtarn.so.$version"
  ./usr/include/tarn.h ./usr/include/tarn_version.h ./usr/include/tarn/TARN.h
  ./usr/share/man/man1/tarn.1.gz
  ./usr/lib/pkgconfig/tarn.pc
  ./usr/lib/cmake/tarn/tarnConfig.cmake ./usr/lib/cmake/tarn/tarnConfigVersion.cmake
  ./usr/lib/cmake/tarn/tarnTargets.cmake
  ./usr/share/doc/tarn/LICENSE ./usr/share/doc/tarn/README.md
)
[ -f matlab/+tarn/compile.m ] && required+=(./usr/share/tarn/matlab/+tarn/compile.m)
for path in "${required[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "$(basename "$deb") lacks $path"
done
# Of the library's headers only the public ones are shipped.
if grep -E '^\./usr/include/tarn/(utils|largeStack|matlabText|CDiff)\.h$' <<<"$contents"; then
  fail "$(basename "$deb") ships internal headers"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libc6 libstdc++6; do
  grep -q "\b$dependency\b" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done
grep -qi antlr <<<"$depends" && fail "Depends names the ANTLR runtime, which is linked in: $depends"

# The packaged driver runs from where the package puts it, and its man page
# points to the packaged guide.
root=$scratch/root
dpkg-deb -x "$deb" "$root"
zcat "$root/usr/share/man/man1/tarn.1.gz" | grep -qF /usr/share/doc/tarn/README.md ||
  fail "the man page does not point to /usr/share/doc/tarn/README.md"
[ "$("$root/usr/bin/tarn" --version | head -1)" = "tarn $version" ] || fail "packaged tarn --version"
mkdir -p "$scratch/out/deb"
"$root/usr/bin/tarn" "$model" "$scratch/out/deb/households" || fail "packaged tarn does not compile the example"
echo "check-package: $(basename "$deb") ($depends) and its hosts are fine"
