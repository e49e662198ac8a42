#!/usr/bin/env bash
# Installs the dependencies, builds TARN twice (plain, and with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs the whole test suite in both builds;
# runs the multi-threaded host under ThreadSanitizer; checks the plain build's
# installed tree, hosts built against it and its Debian packages; then gives
# each fuzz target a short smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-matlab-subset.sh matlab tests/toolbox
jobs=$(nproc)

cmake -S . -B build -DTARN_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
bash scripts/check-package.sh build

# Any sanitizer report fails the run.
export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake -S . -B build-asan -DTARN_WERROR=ON -DTARN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Concurrent calls of the exported functions under ThreadSanitizer.
export TSAN_OPTIONS=halt_on_error=1
cmake -S . -B build-tsan -DTARN_WERROR=ON -DTARN_SANITIZE_THREAD=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-tsan -j "$jobs" --target tarn threads_host
ctest --test-dir build-tsan --output-on-failure -R c_host.threads

bash scripts/fuzz.sh 60
