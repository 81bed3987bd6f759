#!/usr/bin/env bash
# Builds everything and runs every test: the host suites (with AddressSanitizer
# and UBSan) natively, then the Windows build's suites, drills and end-to-end
# tests under Wine, each run on an Xvfb display and a prefix copy of its own
# (scripts/gtest-run). Ends non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/check-format
scripts/check-layers

build=${KS_BUILD:-build}
jobs=$(nproc)

cmake -S . -B "$build/host" -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build/host" -j"$jobs"
ctest --test-dir "$build/host" --output-on-failure -j"$jobs"

cmake -S . -B "$build/win" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build "$build/win" -j"$jobs"
status=0
ctest --test-dir "$build/win" --output-on-failure -j"$jobs" || status=$?
# The runs whose crash at exit under Wine was forgiven (scripts/gtest-run).
forgiven=$build/win/wine/forgiven.txt
if [ -s "$forgiven" ]; then
  echo "Wine crashed while ending a test process after its tests passed, forgiven in $(wc -l <"$forgiven") runs: $(tr '\n' ' ' <"$forgiven")"
else
  echo "Wine crashed while ending a test process after its tests passed, forgiven in 0 runs"
fi
exit "$status"
