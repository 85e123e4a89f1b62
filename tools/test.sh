#!/usr/bin/env bash
# Sets up, builds and runs every test: the dev build (warnings as errors), then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)

# One checked-in style for every C++ file.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

cmake --preset dev >/dev/null
cmake --build build/dev -j "$jobs"
ctest --test-dir build/dev --output-on-failure -j "$jobs"

# AddressSanitizer and UndefinedBehaviorSanitizer over the whole suite. Leaks are suppressed only where the
# JVM makes them (tests/lsan.supp). The window test's display stack (D-Bus, the X server's GL driver, unloaded
# before exit) keeps allocations past exit, so that one test runs with leak checking off.
cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1"
window_tests='^Window\.'
ctest --test-dir build/asan --output-on-failure -j "$jobs" -E "$window_tests"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build/asan --output-on-failure -j "$jobs" -R "$window_tests"
