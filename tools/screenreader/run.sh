#!/usr/bin/env bash
# Runs a program (or a test program) under Xvfb with openbox, its own session bus, the
# accessibility bus and the screen reader stand-in of reader.py: the way a screen-reader user
# runs the program. Arguments: the program and its arguments. The reader's log goes to
# $QIVO_READER_LOG (default /tmp/qivo-reader.log); the screen is $QIVO_SCREEN (default 1366x768,
# e.g. 1134x803). The Debian packages it needs are installed first when missing.
#   tools/screenreader/run.sh build-sanitize/tests/tst_screenreaderroad
# A test program sets QIVO_REAL_BRIDGE so that Qt's own bridge does the reading.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [[ "${1:-}" != "--inside" ]]; then
    "$here/../ensure-deps.sh" && "$here/../ensure-deps.sh" "$here/debian-packages.txt"
    exec xvfb-run -a -s "-screen 0 ${QIVO_SCREEN:-1366x768}x24" dbus-run-session -- "$0" --inside "$@"
fi
shift
openbox >/dev/null 2>&1 &
wm=$!
/usr/bin/python3 "$here/reader.py" >"${QIVO_READER_LOG:-/tmp/qivo-reader.log}" 2>&1 &
reader=$!
# The reader registers its listeners before the program asks the bus who listens.
for _ in $(seq 50); do
    grep -q "reader listening" "${QIVO_READER_LOG:-/tmp/qivo-reader.log}" 2>/dev/null && break
    sleep 0.1
done
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QIVO_REAL_BRIDGE=1
status=0
"$@" || status=$?
kill "$reader" "$wm" 2>/dev/null || true
exit $status
