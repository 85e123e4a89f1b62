#!/usr/bin/env bash
# Installs what the build needs from Debian's packages (idempotent; skips when everything is there).
set -euo pipefail
packages=(
    g++ cmake ninja-build pkg-config clang-format
    libgtest-dev libgmock-dev libbenchmark-dev
    libpugixml-dev libstb-dev libfreetype-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    openjdk-17-jdk-headless
    fonts-dejavu-core
    xvfb
    time python3  # bench/run_all.sh: peak memory of a run, and the table
)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
