#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: with GCC
# under AddressSanitizer and UndefinedBehaviorSanitizer, and with Clang. Both
# at -O2, warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
run_suite() {
    local name=$1 cxx=$2; shift 2
    echo "== $name"
    cmake -S . -B "build/$name" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER="$cxx" -DKESTRAVA_WERROR=ON "$@"
    cmake --build "build/$name" -j "$jobs"
    ctest --test-dir "build/$name" --output-on-failure -j "$jobs"
}

run_suite gcc-sanitize g++ -DKESTRAVA_SANITIZE=ON
run_suite clang clang++
