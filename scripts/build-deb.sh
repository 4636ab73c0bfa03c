#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/build-deb.sh [BUILD_DIR]: builds the Debian package as Debian
# builds its own, with the flags of dpkg-buildflags (hardening included),
# into BUILD_DIR (default build-deb/), and checks it with lintian.
set -euo pipefail
MTE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$MTE_ROOT/scripts/setup.sh"
mte_install_missing "${MTE_BUILD_PACKAGES[@]}" dpkg-dev lintian
dir="$(realpath -m "${1:-$MTE_ROOT/build-deb}")"
cd "$MTE_ROOT" # dpkg-buildflags maps this folder's paths out of the program
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
# CMake takes no CPPFLAGS of its own: they go with the compiler's flags.
mte_build "$dir" -DBUILD_TESTING=OFF -DMTE_BENCH=OFF -DMTE_SANITIZE=OFF -DMTE_FUZZ=OFF \
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)"
(cd "$dir" && cpack -G DEB | grep -v '^CPack: ' >&2 || true)
deb="$(ls "$dir"/melodrex-theme-edit_*.deb)"
echo "$deb"
lintian --fail-on error,warning "$deb"
