#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check-style.sh [--format]: fails when a C++ file is not formatted by
# .clang-format or an identifier breaks the naming rule of .clang-tidy.
# --format formats every file in place first. Needs a configured build/ (./test).
set -euo pipefail
MTE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$MTE_ROOT/scripts/setup.sh"
mte_install_missing clang-format clang-tidy python3
cd "$MTE_ROOT"

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--format" ]; then
    clang-format -i "${files[@]}"
fi
clang-format --dry-run --Werror "${files[@]}"

# Every source file names its licence in its first lines.
mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.h.in' '*.cmake' '*.sh' '*CMakeLists.txt' run test fuzz .ci/run \
    | grep -v '^samples/')
unlicensed=()
for f in "${sources[@]}"; do
    head -n 3 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || unlicensed+=("$f")
done
if [ ${#unlicensed[@]} -gt 0 ]; then
    printf '%s\n' "${unlicensed[@]}" >&2
    echo "check-style: these files lack the line SPDX-License-Identifier: GPL-3.0-or-later" >&2
    exit 1
fi

# The naming rule, on every unit the build compiles (gcc's precompiled
# headers are left out, clang cannot read them).
db="$MTE_ROOT/build/compile_commands.json"
[ -f "$db" ] || { echo "check-style: no $db; run ./test first" >&2; exit 2; }
tidy="$(mktemp -d)"
trap 'rm -rf "$tidy"' EXIT
python3 - "$db" "$tidy/compile_commands.json" <<'PY'
import json, re, sys
units = [u for u in json.load(open(sys.argv[1])) if '/build/' not in u['file']]
for u in units:
    u['command'] = re.sub(r' -include \S+cmake_pch\.hxx', '', u['command']).replace(' -Winvalid-pch', '')
json.dump(units, open(sys.argv[2], 'w'))
PY
run-clang-tidy -quiet -p "$tidy" -j "$(nproc)" -header-filter="$MTE_ROOT/(src|tests|tools|fuzzers|bench)/" \
    >"$tidy/out.txt" 2>/dev/null || true
# (expr-type is a name inside Qt's own templates.)
if grep 'warning: invalid case style\|error:' "$tidy/out.txt" | grep -qv "'expr-type'"; then
    grep -A2 'warning: invalid case style\|error:' "$tidy/out.txt" >&2
    echo "check-style: identifiers break the naming rule (docs/conventions.md)" >&2
    exit 1
fi
echo "check-style: formatting and names are clean"
