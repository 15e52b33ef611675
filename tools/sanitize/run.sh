#!/usr/bin/env bash
# ./test.sh --sanitize: builds the program, its helper and its tests with AddressSanitizer and
# UBSan into build-sanitize/ (QIVO_SANITIZE_BUILD_DIR chooses another folder), runs every test
# offscreen and then starts and quits the program under Xvfb. Every report of either sanitizer
# ends the process that made it (options.sh), so it fails its test. Arguments go to ctest.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
export QIVO_BUILD_DIR="${QIVO_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
export QIVO_SANITIZE=address,undefined
"$root/tools/build.sh"
# shellcheck source=options.sh
source "$here/options.sh"
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$QIVO_BUILD_DIR" --output-on-failure --parallel "${QIVO_JOBS:-$(nproc)}" "$@" || status=1
"$here/start-and-quit.sh" "$QIVO_BUILD_DIR/src/qivo" || status=1
exit $status
