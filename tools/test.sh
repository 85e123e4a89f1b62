#!/usr/bin/env bash
# Sets up, builds and runs every test: the dev build (warnings as errors), then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)

# One checked-in style for every C++ file.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# ctest gives every test a home in the build tree (tests/CMakeLists.txt); a player's data folder showing up
# there means a test started the program without a store of its own.
stray_store() { echo "$1/test-home/.local/share/lexiboo"; }
check_no_stray_store() {
    if [ -e "$(stray_store "$1")" ]; then
        echo "a test wrote to $(stray_store "$1"): every run of the program needs --store in a temporary folder" >&2
        exit 1
    fi
}

cmake --preset dev >/dev/null
cmake --build build/dev -j "$jobs"
# A parameter printed as raw memory makes a test's name long and different on every run: each table's cases
# need a name (tests/support/named_case.h).
if ctest --test-dir build/dev -N | grep -q 'byte object <'; then
    echo "a parameterised test prints its parameter as raw bytes; give its cases names:" >&2
    ctest --test-dir build/dev -N | grep 'byte object <' >&2
    exit 1
fi
rm -rf "$(stray_store build/dev)"
ctest --test-dir build/dev --output-on-failure -j "$jobs"
check_no_stray_store build/dev

# AddressSanitizer and UndefinedBehaviorSanitizer over the whole suite. Leaks are suppressed only where the
# JVM makes them (tests/lsan.supp). The window tests' display stack (D-Bus, the GL driver, unloaded before
# exit) keeps allocations past exit, so those (the program's window, the renderer's driver warm-up) run with
# leak checking off.
cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1"
window_tests='^(Window|DriverWarmUp(Test)?)\.'
rm -rf "$(stray_store build/asan)"
ctest --test-dir build/asan --output-on-failure -j "$jobs" -E "$window_tests"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build/asan --output-on-failure -j "$jobs" -R "$window_tests"
check_no_stray_store build/asan
