#!/usr/bin/env bash
# Checks a build (default: build) as its users get it. Installs it into a
# scratch prefix and builds hosts against that prefix: a C host through
# pkg-config and through find_package(tarn), a C++ host of the class TARN
# through find_package; each compiles the example model. Then builds the
# Debian packages libtarn1, libtarn-dev and tarn (scripts/build-deb.sh, in
# BUILD-deb), has Debian's checker lintian pass them, checks what they hold
# and need, installs them with dpkg into a scratch root and runs what they
# ship there: the driver, a host built against the development files, and
# the toolbox compiling through its gateway.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
# The hosts of the class TARN read the language without the extension blocks.
model=$PWD/examples/households.tarn
# The toolbox's compile reads them too.
toolbox_model=$PWD/examples/rbc.tarn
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

# What only the Debian packages carry stays out of an installed tree.
[ -f "$prefix/share/doc/tarn/LICENSE" ] || fail "the installed tree lacks share/doc/tarn/LICENSE"
[ -e "$prefix/share/doc/tarn/copyright" ] && fail "the installed tree holds the packages' copyright file"

# The Debian packages.
debs=$scratch/deb
bash scripts/build-deb.sh "${build%/}-deb" "$debs" >"$scratch/deb.log" 2>&1 ||
  { cat "$scratch/deb.log"; fail "building the Debian packages failed"; }
version=$(sed -n 's/^#define TARN_VERSION "\(.*\)"$/\1/p' "$build/include/tarn_version.h")
revision=$(dpkg-parsechangelog -l cmake/debian/changelog -S Version)
[ "${revision%-*}" = "$version" ] ||
  fail "the last entry of cmake/debian/changelog is for $revision, the project is at $version"
arch=$(dpkg --print-architecture)
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib=./usr/lib/$triplet
packages=(libtarn1 libtarn-dev tarn)
deb() { echo "$debs/${1}_${revision}_$arch.deb"; }
for package in "${packages[@]}"; do
  [ -f "$(deb "$package")" ] || fail "no $(basename "$(deb "$package")") (found: $(ls "$debs"))"
done

# Debian's checker: no error and no warning, but that the first changelog
# entry closes no bug of Debian's own archive, which these packages do not
# enter.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs \
  "$(deb libtarn1)" "$(deb libtarn-dev)" "$(deb tarn)" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log"; fail "lintian rejects the packages"; }

# What each package holds.
contains() {
  local package=$1 contents path
  shift
  contents=$(dpkg-deb -c "$(deb "$package")" | awk '{ print $6 }')
  for path in "$@" "./usr/share/doc/$package/copyright" "./usr/share/doc/$package/changelog.Debian.gz"; do
    grep -qxF "$path" <<<"$contents" || fail "$package lacks $path"
  done
  echo "$contents"
}
contains libtarn1 "$lib/libtarn.so.1" "$lib/libtarn.so.$version" >/dev/null
dev=$(contains libtarn-dev "$lib/libtarn.so" ./usr/include/tarn.h ./usr/include/tarn_version.h \
  ./usr/include/tarn/TARN.h "$lib/pkgconfig/tarn.pc" "$lib/cmake/tarn/tarnConfig.cmake" \
  "$lib/cmake/tarn/tarnConfigVersion.cmake" "$lib/cmake/tarn/tarnTargets.cmake")
# Of the library's headers only the public ones are shipped.
if grep -E '^\./usr/include/tarn/(utils|largeStack|matlabText|CDiff)\.h$' <<<"$dev"; then
  fail "libtarn-dev ships internal headers"
fi
tools=(./usr/bin/tarn ./usr/share/man/man1/tarn.1.gz ./usr/share/doc/tarn/README.md)
[ -f matlab/+tarn/compile.m ] && tools+=(./usr/share/tarn/matlab/+tarn/compile.m)
# The toolbox compiles through the gateway when the build has one.
route=driver
if [ -n "$(find "${build%/}-deb" -name tarn_gateway.mex)" ]; then
  tools+=("$lib/tarn/tarn_gateway.mex")
  route=gateway
fi
contains tarn "${tools[@]}" >/dev/null

# What each package needs: the runtimes, the library of the same build, and
# never the ANTLR runtime, which is linked in.
needs() {
  local depends dependency
  depends=$(dpkg-deb -f "$(deb "$1")" Depends)
  shift
  for dependency in "$@"; do
    grep -qF "$dependency" <<<"$depends" || fail "Depends lacks $dependency: $depends"
  done
  grep -qi antlr <<<"$depends" && fail "Depends names the ANTLR runtime, which is linked in: $depends"
  return 0
}
needs libtarn1 libc6 libstdc++6
needs libtarn-dev "libtarn1 (= $revision)"
needs tarn "libtarn1 (= $revision)" libc6
dpkg-deb --ctrl-tarfile "$(deb libtarn1)" | tar -xO ./shlibs | grep -qxF "libtarn 1 libtarn1 (>= $revision)" ||
  fail "libtarn1's shlibs do not give libtarn.so.1 as libtarn1 (>= $revision)"

# The packages installed by dpkg into a scratch root, whose package database
# starts as this system's, so that what they depend on must be there: the
# driver runs from where the package puts it and its man page points to the
# packaged guide; a host builds against the development files; the toolbox
# compiles by its route.
root=$scratch/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
cp /var/lib/dpkg/status "$admin/status"
dpkg --admindir="$admin" --instdir="$root" --force-not-root --force-script-chrootless \
  -i "$(deb libtarn1)" "$(deb libtarn-dev)" "$(deb tarn)" >"$scratch/dpkg.log" 2>&1 ||
  { cat "$scratch/dpkg.log"; fail "dpkg does not install the packages"; }
zcat "$root/usr/share/man/man1/tarn.1.gz" | grep -qF /usr/share/doc/tarn/README.md ||
  fail "the man page does not point to /usr/share/doc/tarn/README.md"
[ "$("$root/usr/bin/tarn" --version | head -1)" = "tarn $version" ] || fail "packaged tarn --version"
mkdir -p "$scratch/out/deb"
"$root/usr/bin/tarn" "$model" "$scratch/out/deb/households" || fail "packaged tarn does not compile the example"
flags=$(PKG_CONFIG_PATH=$root/$lib/pkgconfig pkg-config --cflags --libs tarn)
# shellcheck disable=SC2086
cc -Wall -Werror tests/consumer/consumer.c $flags -o "$scratch/consumer_deb"
LD_LIBRARY_PATH=$root/$lib run_host "$scratch/consumer_deb" deb-host
if [ -f matlab/+tarn/compile.m ]; then
  mkdir -p "$scratch/out/toolbox"
  (cd "$scratch/out/toolbox" &&
    octave-cli --no-gui --norc --no-history --no-window-system --quiet --eval "
      addpath('$root/usr/share/tarn/matlab');
      [driver, gateway] = tarn.internal.installation();
      routes = {'driver', 'gateway'};
      route = routes{1 + (exist(gateway, 'file') ~= 0)};
      if ~strcmp(route, '$route'), error('the toolbox takes the %s, not the $route', route); end
      M = tarn.compile('$toolbox_model', 'rbc');
      if ~strcmp(M.name, 'rbc'), error('compiled %s', M.name); end") >"$scratch/toolbox.log" 2>&1 ||
    { cat "$scratch/toolbox.log"; fail "the packaged toolbox does not compile the example through its $route"; }
fi
echo "check-package: $(cd "$debs" && echo *.deb) pass lintian; they and the hosts are fine"
