#!/usr/bin/env bash
# Starts the program twice under Xvfb in a fresh home and ends it each time with SIGTERM (as
# the menu's Exit does); both must end with exit code 0 and without a sanitizer's report.
#   1. The first start: the data set is installed and a box greets the new user, which holds
#      the rest of the window's construction until it is answered; the program is ended 30
#      seconds after its event loop has started, the box still open.
#   2. The second start in the same home: ended once the main window is built whole.
# Usage: start-and-quit.sh <path of qivo>
set -euo pipefail
program=$(realpath "$1")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
log="$home/Documents/Qivo/Settings/qivo.log"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime"
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# "lockFileAbsturz" is logged as the event loop is about to start, "fertig aufgebaut" once
# the main window is built whole.
count() { grep -cs "$1" "$log" || true; }

# run <name> <seconds after the event loop started, at most>
run() {
    local errors="$home/stderr-$1.txt" started built code
    started=$(count lockFileAbsturz)
    built=$(count "fertig aufgebaut")
    xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
        "$1" 2>"$2" &
        pid=$!
        waited=0
        for _ in $(seq 1200); do
            kill -0 $pid 2>/dev/null || break
            [[ $(grep -cs "fertig aufgebaut" "$3" || true) -gt $5 ]] && break
            if [[ $(grep -cs lockFileAbsturz "$3" || true) -gt $4 ]]; then
                waited=$((waited + 1))
                [[ $waited -gt $6 ]] && break
            fi
            sleep 0.5
        done
        sleep 1
        kill -TERM $pid 2>/dev/null || true
        wait $pid
    ' start-and-quit "$program" "$errors" "$log" "$started" "$built" "$(($2 * 2))" && code=0 || code=$?
    if [[ $(count lockFileAbsturz) -gt $started && $code -eq 0 ]] \
        && ! grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$errors"; then
        echo "Start and quit under Xvfb ($1): clean."
        return 0
    fi
    echo "Start and quit under Xvfb ($1) failed (exit code $code):" >&2
    grep -E -A40 "ERROR: (Address|Leak)Sanitizer|runtime error:" "$errors" >&2 || tail -20 "$errors" >&2 || true
    return 1
}

status=0
run "first start" 30 || status=1
run "second start" 600 || status=1
exit $status
