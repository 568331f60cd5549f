#!/usr/bin/env bash
# Window figures of navigating, on demand: the app in a window on an X
# server of the benchmark's own (Xvfb) is walked through its screens by a
# walk file (bench/window-walks/; by default first-visits.walk: every screen
# visited for the first time, one tap a second, then a quiz played from the
# keyboard to its results). Prints, for this build and optionally another
# one, in alternating runs, median of N:
#   - the CPU seconds of the app (every thread) and of the X server over the
#     10 s from the walk's `measure` line, and the app's per frame (300 frames);
#   - the longest gap between two presented frames of the whole run (--stats;
#     a still screen presents nothing and lengthens it too);
#   - the app's resident and proportional memory (RSS, PSS) at the end of the walk;
#   - from the frame log (RESIDUE_FRAME_LOG), in those 10 s: the longest gap
#     between presented frames, the most CPU one frame took, the frames
#     presented and the CPU per presented frame; and from the first press to
#     the end: the longest time between two frames (a stall; a frame with
#     nothing new to show is not presented but still counts as on time) and
#     the most CPU one frame took.
# With the default walk the run is checked: the taps reached the language
# screen and confirmed German, and the quiz's three answers were stored.
#
#   bench/window-navigation.sh [--baseline OTHER_RESIDUE] [--runs N] [--walk FILE] [SIZE...]
#
# The store goes to a fresh folder under $TMPDIR (default /tmp); with
# TMPDIR=/dev/shm its writes do not wait for a disk.
# Needs Xvfb (Debian xvfb), xdotool and sqlite3.
set -euo pipefail
bench_name=window-navigation
walk="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/window-walks/first-visits.walk"
arguments=()
while [ $# -gt 0 ]; do
  case "$1" in
    --walk) walk="$2"; shift 2 ;;
    *) arguments+=("$1"); shift ;;
  esac
done
set -- "${arguments[@]+"${arguments[@]}"}"
source "$(dirname "${BASH_SOURCE[0]}")/window-bench-options.sh"
command -v xdotool >/dev/null || { echo "window-navigation: xdotool is missing (apt-get install xdotool)"; exit 1; }
[ -r "$walk" ] || { echo "window-navigation: cannot read the walk $walk"; exit 2; }
default_walk=false
[ "$(basename "$walk")" = first-visits.walk ] && default_walk=true

# A store in DATA (made by BIN) in which only Trp, Tyr and Val are selected
# on every pair, so that the quiz played at the end asks three questions.
seed_selection() {
  local bin="$1" data="$2" sql="BEGIN;" q a c
  local types=(Name Structure 1Letter 3Letter Codon Polarity)
  "$bin" --headless --frames 1 --data-dir "$data" >/dev/null
  for q in "${types[@]}"; do
    for a in "${types[@]}"; do
      [ "$q" = "$a" ] && continue
      for c in Ala Arg Asn Asp Cys Gln Glu Gly His Ile Leu Lys Met Phe Pro Ser Thr; do
        sql+="INSERT OR REPLACE INTO entries VALUES ('$q:$a:$c:SetActive', 0);"
      done
    done
  done
  sqlite3 "$data/store.sqlite" "$sql COMMIT;"
}

# Plays the walk against window WINDOW of process PID at SIZE; writes the
# measured CPU to OUT.cpu ("APP_SECONDS X_SECONDS").
play_walk() {
  local pid="$1" window="$2" size="$3" out="$4"
  local command a b c d n sampler=""
  while read -r command a b c d || [ -n "$command" ]; do
    case "$command" in
      ''|'#'*) ;;
      measure)
        local app0 x0; app0=$(cpu_of "$pid"); x0=$(cpu_of "$x_pid")
        (sleep 10; awk -v a0="$app0" -v a1="$(cpu_of "$pid")" -v x0="$x0" -v x1="$(cpu_of "$x_pid")" \
           'BEGIN { printf "%.4f %.4f\n", a1 - a0, x1 - x0 }' >"$out.cpu") &
        sampler=$!
        ;;
      tap)
        read -r x y <<<"$(canvas_to_window "$size" "$a" "$b")"
        xdotool mousemove --window "$window" "$x" "$y" click 1 ;;
      key) xdotool key "$a" ;;
      type) xdotool type --delay 80 "$a" ;;
      wait) sleep "$a" ;;
      focus) xdotool windowfocus --sync "$window" 2>/dev/null || true ;;
      repeat)  # repeat N key NAME wait SECONDS
        for ((n = 0; n < a; n++)); do xdotool key "$c"; sleep "${d#wait }"; done ;;
      *) echo "window-navigation: $walk: unknown command '$command'" >&2; return 2 ;;
    esac
  done < <(sed 's/repeat \([0-9]*\) key \([^ ]*\) wait \([0-9.]*\)/repeat \1 key \2 \3/' "$walk")
  [ -z "$sampler" ] || wait "$sampler"  # the measurement's sampler
}

# One run: "APP_CPU X_CPU LONGEST_GAP_MS RSS PSS" and, from a frame log,
# " NAVIGATION_GAP_MS MOST_FRAME_CPU_MS PRESENTED_FRAMES STALL_MS MOST_RUN_CPU_MS".
run_once() {
  local bin="$1" size="$2"
  local data; data="$(mktemp -d)"
  local out; out="$(mktemp)"
  seed_selection "$bin" "$data"
  start_x
  RESIDUE_FRAME_LOG="$out.frames" "$bin" --size "$size" --stats --data-dir "$data" >"$out" 2>/dev/null &
  local pid=$!
  local window; window=$(window_of "$pid")
  sleep 3.2  # the title screen builds itself up
  play_walk "$pid" "$window" "$size" "$out"
  local memory; memory=$(memory_of "$pid")
  kill -TERM "$pid"  # SDL turns it into a quit: the window closes as if the learner closed it
  wait "$pid" || true
  stop_x
  local cpu gap
  cpu=$(cat "$out.cpu" 2>/dev/null || echo "0 0")
  gap=$(sed -n 's/^longest gap between presented frames: \([0-9.]*\) ms/\1/p' "$out")
  if $default_walk; then
    local language answers
    # The taps reached the language screen and confirmed German.
    language=$(sqlite3 "$data/store.sqlite" "SELECT value FROM entries WHERE key = 'currentLanguage'" 2>/dev/null || true)
    [ "$language" = German ] || echo "window-navigation: $bin: the taps did not go through (language '$language')" >&2
    # The quiz was played to its end: the three answers are in the histories
    # (a best result is kept only when one of them was right).
    answers=$(sqlite3 "$data/store.sqlite" "SELECT count(*) FROM entries WHERE key LIKE '%:Ans'" 2>/dev/null || true)
    [ "${answers:-0}" -ge 3 ] || echo "window-navigation: $bin: the quiz was not played to its results" >&2
  fi
  local log=""
  if [ -s "$out.frames" ]; then
    # The 10 s from the frame that took in the first press.
    log=$(awk 'NR > 1 { if (!start && $6 > 0) start = $2 }
               NR > 1 && start && $2 >= start && $2 < start + 10 {
                 cpu = $4 + $5; if (cpu > most) most = cpu
                 if ($3 == 1) { if (last) { g = ($2 - last) * 1000; if (g > gap) gap = g }; last = $2; shown++ }
               }
               END { printf " %.1f %.1f %d", gap, most, shown }' "$out.frames")
    # From the first press to the last frame: the longest time between two frames and the most CPU of one.
    log+=$(awk 'NR > 1 { if (!start && $6 > 0) start = $2 }
                NR > 1 && start { if (prev) { g = ($2 - prev) * 1000; if (g > gap) gap = g }; prev = $2
                                  cpu = $4 + $5; if (cpu > most) most = cpu }
                END { printf " %.1f %.1f", gap, most }' "$out.frames")
  fi
  echo "$cpu ${gap:-0} $memory$log"
  rm -rf "$data" "$out" "$out.cpu" "$out.frames"
}

for size in "${sizes[@]}"; do
  results_this=(); results_base=()
  for ((i = 0; i < runs; i++)); do
    results_this+=("$(run_once "$this" "$size")")
    [ -n "$baseline" ] && results_base+=("$(run_once "$baseline" "$size")")
  done
  for who in this baseline; do
    if [ "$who" = this ]; then list=("${results_this[@]}"); else [ -z "$baseline" ] && continue; list=("${results_base[@]}"); fi
    column() { printf '%s\n' "${list[@]}" | awk -v c="$1" '{print $c}' | median; }
    cpu=$(column 1); xcpu=$(column 2)
    printf "%s %-8s %s: CPU s per 10 s: app %.3f (%.2f ms a frame) + X %.3f; longest gap between presented frames (whole run): %s ms; RSS %s MiB, PSS %s MiB\n" \
      "$size" "$who" "$(basename "$walk" .walk)" "$cpu" "$(awk -v c="$cpu" 'BEGIN { print c / 300 * 1000 }')" "$xcpu" \
      "$(column 3)" "$(column 4)" "$(column 5)"
    if [ "$(printf '%s\n' "${list[@]}" | awk '{print NF}' | head -1)" -ge 10 ]; then
      shown=$(column 8)
      printf "%s %-8s   in the measured 10 s: longest gap between presented frames %s ms, most CPU in one frame %s ms, %s frames presented, CPU per presented frame %.2f ms\n" \
        "$size" "$who" "$(column 6)" "$(column 7)" "$shown" "$(awk -v c="$cpu" -v n="$shown" 'BEGIN { print (n > 0 ? c / n * 1000 : 0) }')"
      printf "%s %-8s   first press to the end: longest time between two frames %s ms, most CPU in one frame %s ms\n" \
        "$size" "$who" "$(column 9)" "$(column 10)"
    fi
  done
done
