#!/usr/bin/env bash
# The program from its start under the Orca screen reader (speech and braille off), driven by
# keyboard along the main road by road.py: a client from the welcome page, an analysis from the
# client's picture, keys on the result page, RUNS analyses. One session: Xvfb with openbox, its
# own session bus, the accessibility bus, Orca, the program at 150 % type in a home made by
# make_year_data (a tenth of a year), clients given a picture of their own.
#   tools/screenreader/orca-road.sh [OUT_DIR]
# Environment: QIVO_BUILD (default build-sanitize; its sanitizer settings from
# tools/sanitize/options.sh, reports to OUT_DIR/asan.*), QIVO_SCREEN (default 1366x768),
# QIVO_CLIENT (default "Böhm, Gesine"), QIVO_RUNS (default 2), QIVO_DISPLAY (default :97).
# Orca refuses to start while another Orca of the same user runs: run one session at a time.
# OUT_DIR/result says whether the program was alive after the road and its exit code; OUT_DIR
# also keeps road.log, the program's stderr (qivo.err), Orca's debug log and the home's Settings
# folder (a crash report lands there).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mkdir -p "${1:-/tmp/qivo-orca-road}" && cd "${1:-/tmp/qivo-orca-road}" && pwd)
build=${QIVO_BUILD:-build-sanitize}
display=${QIVO_DISPLAY:-:97}

if [[ "${2:-}" != "--inside" ]]; then
    "$here/../ensure-deps.sh" && "$here/../ensure-deps.sh" "$here/debian-packages.txt"
    rm -rf "$out/home" "$out/Settings" "$out/result" "$out"/asan.*
    QT_QPA_PLATFORM=offscreen "$root/build/bench/make_year_data" --out "$out/home" --scale 0.1 >"$out/make_home.log" 2>&1 ||
        { echo "make_year_data failed, see $out/make_home.log" >&2; exit 2; }
    for folder in "$out/home/Documents/Qivo/Clients"/*/; do
        picture=$(ls "$folder" | grep -m1 'QiVO_Picture.png' || true)
        [[ -n "$picture" ]] && cp "$folder/$picture" "$folder/Profil_Picture.png"
    done
    # 150 % type: the program's font scale.
    /usr/bin/python3 - "$out/home/Documents/Qivo/Settings/qivoSettings.conf" <<'EOF'
import re, sys
path = sys.argv[1]
text = open(path, encoding='utf-8').read()
text = re.sub(r'(?m)^fontScaleWin=.*\n', '', text)
text = text.replace('[UI]\n', '[UI]\nfontScaleWin=1.5\n', 1) if '[UI]\n' in text else text + '\n[UI]\nfontScaleWin=1.5\n'
open(path, 'w', encoding='utf-8').write(text)
EOF
    home=$out/home
    export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
        XDG_RUNTIME_DIR=$home/XDG_RUNTIME_DIR
    if [[ "$build" == build-sanitize ]]; then
        source "$root/tools/sanitize/options.sh"
        export ASAN_OPTIONS="$ASAN_OPTIONS:log_path=$out/asan"
    fi
    Xvfb "$display" -screen 0 "${QIVO_SCREEN:-1366x768}x24" -nolisten tcp >"$out/xvfb.log" 2>&1 &
    xvfb=$!
    sleep 1
    DISPLAY=$display dbus-run-session -- "$0" "$out" --inside >"$out/session.log" 2>&1
    kill $xvfb 2>/dev/null
    wait $xvfb 2>/dev/null
    mv "$out/home/Documents/Qivo/Settings" "$out/Settings" 2>/dev/null
    ls "$out/Settings" | grep -i crash >>"$out/result"
    ls "$out"/asan.* >>"$out/result" 2>/dev/null
    cat "$out/result"
    exit 0
fi

export QIVO_ROAD_DIR=$out
openbox >/dev/null 2>&1 &
wm=$!
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
sleep 1
orca -u "$out/orca-prefs" -d speech -d braille --debug-file "$out/orca.log" >"$out/orca.out" 2>&1 &
orca=$!
for _ in $(seq 100); do
    grep -q "ORCA: Launching" "$out/orca.log" 2>/dev/null && break
    sleep 0.2
done
sleep 1
kill -0 $orca 2>/dev/null || { echo "Orca did not start: $(cat "$out/orca.out")" >"$out/result"; kill $wm $bus; exit 1; }
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$root/$build/src/qivo" >"$out/qivo.out" 2>"$out/qivo.err" &
program=$!
/usr/bin/python3 "$here/road.py" watch >"$out/watch.log" 2>&1 &
watcher=$!
/usr/bin/python3 "$here/road.py" drive "${QIVO_CLIENT:-Böhm, Gesine}" "${QIVO_RUNS:-2}" >"$out/road.log" 2>&1
sleep 3
kill -0 $orca 2>/dev/null && echo "orca alive after the road" >>"$out/result"
if kill -0 $program 2>/dev/null; then
    echo "program alive after the road" >>"$out/result"
    kill $program
fi
wait $program
echo "program exit code $?" >>"$out/result"
kill $watcher $orca $wm $bus 2>/dev/null
wait $orca 2>/dev/null
exit 0
