#!/usr/bin/env bash
# Installs what the build needs from Debian's packages (idempotent; says nothing when everything is there).
# Installing needs root: as root it installs, with sudo it asks sudo, and otherwise it prints the one
# apt-get line that installs what is missing and exits 1. All the missing packages go in one apt-get
# transaction, so a failure installs none of them.
set -euo pipefail
packages=(
    g++ cmake ninja-build pkg-config clang-format
    git  # tools/test.sh checks the format of the files git knows
    libgtest-dev libgmock-dev libbenchmark-dev
    libpugixml-dev libstb-dev libfreetype-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    openjdk-17-jdk-headless
    fonts-dejavu-core
    xvfb xauth  # the window tests' virtual display (xvfb-run needs xauth, only recommended by xvfb)
    desktop-file-utils  # the install test checks the desktop entry
    util-linux mount    # tests run as another user (setpriv) and hide the source tree (unshare, mount)
    time python3        # bench/run_all.sh: peak memory of a run, and the table
)
missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) || status=
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
((${#missing[@]})) || exit 0

install_line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    {
        echo "tools/setup.sh: these Debian packages are missing: ${missing[*]}"
        echo "tools/setup.sh: installing them needs root, and there is no sudo; as root, run:"
        echo "    apt-get update && $install_line"
    } >&2
    exit 1
fi
"${as_root[@]}" apt-get update
# shellcheck disable=SC2086  # the line is the list of package names, one word each
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive $install_line
