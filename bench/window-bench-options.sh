# Sourced by the window benchmarks: reads their common options
#   [--baseline OTHER_RESIDUE] [--runs N] [SIZE...]
# into `this` (this tree's build), `baseline`, `runs` and `sizes` (default
# 540x960 and 1080x1920), and checks for xvfb-run and the build. `bench_name`
# names the benchmark in its messages.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
this="$root/build/residue"
baseline=""
runs=3
sizes=()
while [ $# -gt 0 ]; do
  case "$1" in
    --baseline) baseline="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    -*) echo "$bench_name: unknown option '$1'" >&2; exit 2 ;;
    *[0-9]x[0-9]*) sizes+=("$1"); shift ;;
    *) echo "$bench_name: '$1' is not a size such as 540x960" >&2; exit 2 ;;
  esac
done
[ ${#sizes[@]} -eq 0 ] && sizes=(540x960 1080x1920)
command -v xvfb-run >/dev/null || { echo "$bench_name: xvfb-run is missing (apt-get install xvfb xauth)"; exit 1; }
[ -x "$this" ] || { echo "$bench_name: build first (bash scripts/build); $this is missing"; exit 1; }

# An X server of the benchmark's own (so that its CPU can be read): sets
# DISPLAY and x_pid; stop_x ends it.
start_x() {
  local fifo; fifo="$(mktemp -u)"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 2000x2100x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
  x_pid=$!
  local display; read -r display <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display"
}
stop_x() { kill "$x_pid" 2>/dev/null; wait "$x_pid" 2>/dev/null || true; }
# CPU seconds of every live thread of process $1 so far (nanosecond counts, not 10 ms ticks).
cpu_of() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.6f", s / 1e9}'; }
# "RSS_MIB PSS_MIB" of process $1 now.
memory_of() {
  awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} END {printf "%.1f %.1f", r / 1024, p / 1024}' /proc/"$1"/smaps_rollup
}
# The window of process $1 (waits for it to be mapped).
window_of() {
  local w=""
  for _ in $(seq 100); do
    w=$(xdotool search --sync --onlyvisible --pid "$1" --name "^Residue$" 2>/dev/null | head -1) && [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
# Pixel of the window for a canvas point (1440 x 2560 units, origin at the centre, y up).
canvas_to_window() {
  awk -v w="${1%x*}" -v h="${1#*x}" -v cx="$2" -v cy="$3" \
    'BEGIN { s = w / 1440; if (h / 2560 < s) s = h / 2560; printf "%d %d", w / 2 + cx * s, h / 2 - cy * s }'
}
