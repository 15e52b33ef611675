#!/usr/bin/env bash
# Installs what is missing, builds and runs every test offscreen; arguments go to ctest.
# ./test.sh --sanitize does the same with AddressSanitizer and UBSan in build-sanitize/, where
# any report fails its test, and then starts and quits the program under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [[ "${1:-}" == "--sanitize" ]]; then
    shift
    exec "$root/tools/sanitize/run.sh" "$@"
fi
"$root/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${QIVO_BUILD_DIR:-$root/build}" --output-on-failure --parallel "${QIVO_JOBS:-$(nproc)}" "$@"
