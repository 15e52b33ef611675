#!/usr/bin/env bash
# Installs what is missing, builds and starts Qivo.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/build.sh"
exec "${QIVO_BUILD_DIR:-$root/build}/src/qivo" "$@"
