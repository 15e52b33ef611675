#!/usr/bin/env bash
# Installs what is missing, builds and runs every test offscreen.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${QIVO_BUILD_DIR:-$root/build}" --output-on-failure --parallel "${QIVO_JOBS:-$(nproc)}" "$@"
