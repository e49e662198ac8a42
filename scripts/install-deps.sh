#!/usr/bin/env bash
# Installs everything TARN needs to build and test on a Debian machine.
set -euo pipefail
packages=(cmake g++ make libgtest-dev googletest libantlr-dev antlr octave octave-dev pkgconf dpkg-dev file dynare
  gnuplot ghostscript fonts-freefont-otf  # Octave's headless plots: toolkit, PNG output, font
  libopenblas0-pthread octave-parallel    # multithreaded BLAS/LAPACK; parallel parameter sweeps
  lintian)                                # Debian's checker of the packages
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
