#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, ccache when present).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/ensure-deps.sh"
build="${QIVO_BUILD_DIR:-$root/build}"
if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${QIVO_BUILD_TYPE:-RelWithDebInfo}"
fi
cmake --build "$build" --parallel "${QIVO_JOBS:-$(nproc)}"
# Form headers are regenerated inside the first pass, after Ninja has decided what is out of
# date; the objects that include a changed form are rebuilt by a second pass (a no-op otherwise).
cmake --build "$build" --parallel "${QIVO_JOBS:-$(nproc)}"
