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
