#!/usr/bin/env bash
# Builds everything and runs every test: the host suites (with AddressSanitizer
# and UBSan) natively, then the Windows build's suites, drills and end-to-end
# tests under Wine on a private Xvfb display. Ends non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

build=${KS_BUILD:-build}
jobs=$(nproc)

cmake -S . -B "$build/host" -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build/host" -j"$jobs"
ctest --test-dir "$build/host" --output-on-failure -j"$jobs"

cmake -S . -B "$build/win" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build "$build/win" -j"$jobs"
ctest --test-dir "$build/win" --output-on-failure -j"$jobs"
