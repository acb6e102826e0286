#!/usr/bin/env bash
# Start-up of the real program on a virtual X screen with the virtual mouse: the time from the
# start to its window being mapped and painted, and its resident memory once it runs.
#   bench/startup_benchmark.sh build/bin/ostrel [RUNS]
set -eu
program=$(realpath "$1")
runs=${2:-5}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s '-noreset -screen 0 1920x1080x24' "$0" "$@"
fi
for run in $(seq "$runs"); do
    home=$(mktemp -d)
    start=$(date +%s%N)
    HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" "$program" --virtual-mouse \
        >/dev/null 2>&1 &
    pid=$!
    # Shown: with no window manager the server maps the window as soon as the program shows it,
    # with its first paint.
    # (xdotool's own --sync waits half a second between looks.)
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        sleep 0.005
    done
    shown=$(date +%s%N)
    sleep 1
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    echo "run $run: shown after $(( (shown - start) / 1000000 )) ms, resident ${rss} kB"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    rm -rf "$home"
done
