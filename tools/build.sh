#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, ccache when present). QIVO_SANITIZE=address,undefined
# (or thread) builds with those sanitizers; ./test.sh --sanitize sets it for build-sanitize/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/ensure-deps.sh"
build="${QIVO_BUILD_DIR:-$root/build}"
sanitize="${QIVO_SANITIZE:-}"
if [[ ! -f "$build/build.ninja" ]] \
    || { [[ -n "$sanitize" ]] && ! grep -qx "QIVO_SANITIZE:STRING=$sanitize" "$build/CMakeCache.txt"; }; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${QIVO_BUILD_TYPE:-RelWithDebInfo}" \
        ${sanitize:+-DQIVO_SANITIZE="$sanitize"}
fi
cmake --build "$build" --parallel "${QIVO_JOBS:-$(nproc)}"
# Form headers are regenerated inside the first pass, after Ninja has decided what is out of
# date; the objects that include a changed form are rebuilt by a second pass (a no-op otherwise).
cmake --build "$build" --parallel "${QIVO_JOBS:-$(nproc)}"
