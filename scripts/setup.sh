# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by ./run, ./test, ./fuzz and scripts/build-deb.sh: install the
# Debian packages that are missing, then configure and build incrementally
# into a build folder.

# What building and running the editor needs: lrelease (qt6-l10n-tools,
# found through qt6-tools-dev) makes the translations, and Qt's own put its
# standard dialogs in the user's language.
MTE_BUILD_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools libzip-dev
                    qt6-translations-l10n fonts-dejavu-core fonts-dejavu-extra fonts-liberation2)
# What the test suite needs besides: GoogleTest, Google Benchmark (whose
# names the suite checks), a display server for the tests on a real one, the
# desktop's validators, and what makes and checks the Debian package.
MTE_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
                   desktop-file-utils appstream man-db dpkg-dev lintian)
MTE_PACKAGES=("${MTE_BUILD_PACKAGES[@]}" "${MTE_TEST_PACKAGES[@]}")

mte_install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# mte_cache_matches BUILD_DIR [-DNAME=VALUE...]: whether BUILD_DIR is
# configured, for Ninja, with each of these values in its cache.
mte_cache_matches() {
    local dir="$1"; shift
    local cache="$dir/CMakeCache.txt" option name value line
    [ -f "$dir/build.ninja" ] && [ -f "$cache" ] || return 1
    for option in "$@"; do
        option="${option#-D}"
        name="${option%%=*}"
        value="${option#*=}"
        name="${name%%:*}" # -DNAME:TYPE=VALUE
        line="$(grep -m 1 -e "^$name:[A-Za-z]*=" "$cache")" || return 1
        [ "${line#*=}" = "$value" ] || return 1
    done
}

# Ninja's lines of a build that had nothing to do.
mte_drop_idle_lines() {
    sed -u -e '/^\[0\/[0-9]*\] Re-checking globbed directories\.\.\.$/d' -e '/^ninja: no work to do\.$/d'
}

# mte_build BUILD_DIR [--target NAME]... [-DNAME=VALUE...]: configures
# BUILD_DIR when it is new or any of the values differs from its cache (a
# folder configured otherwise, by hand or by another script, is set to them),
# then builds the targets (default: all). Prints nothing when nothing is to
# be done.
mte_build() {
    local dir="$1"; shift
    local targets=() options=()
    while [ $# -gt 0 ]; do
        case "$1" in
            --target) targets+=(--target "$2"); shift 2 ;;
            *) options+=("$1"); shift ;;
        esac
    done
    if ! mte_cache_matches "$dir" "${options[@]}"; then
        cmake -S "$MTE_ROOT" -B "$dir" -G Ninja --log-level=NOTICE "${options[@]}" >&2
    fi
    cmake --build "$dir" -j "$(nproc)" "${targets[@]}" 2>&1 | mte_drop_idle_lines >&2
    return "${PIPESTATUS[0]}"
}
