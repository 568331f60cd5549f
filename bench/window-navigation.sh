#!/usr/bin/env bash
# Window figures of navigating, on demand: the app in a window under Xvfb is
# clicked through its screens as a learner would, every screen visited for
# the first time (title -> chooser -> selection -> information panel ->
# closed -> back to the chooser -> settings -> languages -> Deutsch ->
# confirmed -> the title and the chooser again in German), one tap a second;
# then, from the keyboard, a quiz of three amino acids is played to its
# results, so the quiz and the results screen get their first visits too.
# Prints the CPU seconds (user + system, all threads) of the app over the
# 10 s from the first tap, that per frame (300 frames), and the longest gap
# between two presented frames of the whole run (--stats; with a build that
# presents only frames that changed, a still screen lengthens it too), for this build
# and optionally another one, in alternating runs, median of N. For a build
# that writes a frame log (RESIDUE_FRAME_LOG): the longest gap between
# presented frames in the 10 s from the first tap, the most CPU one frame
# took there, the CPU per presented frame, and, from the first tap to the
# results, the longest time between two frames (a stall; a frame with
# nothing new to show is not presented but still counts as on time) and the
# most CPU one frame took.
#
#   bench/window-navigation.sh [--baseline OTHER_RESIDUE] [--runs N] [SIZE...]
#
# The store goes to a fresh folder under $TMPDIR (default /tmp); with
# TMPDIR=/dev/shm its writes do not wait for a disk.
# Needs xvfb-run (Debian xvfb), xdotool and sqlite3.
set -euo pipefail
bench_name=window-navigation
source "$(dirname "${BASH_SOURCE[0]}")/window-bench-options.sh"
command -v xdotool >/dev/null || { echo "window-navigation: xdotool is missing (apt-get install xdotool)"; exit 1; }

# Canvas points (1440 x 2560 units, origin at the centre, y up) of the taps, in order.
taps=("0 -300" "0 -933" "-512 885" "501 717" "-592 -1179" "587 -1179" "0 864" "-328 840" "0 -933" "0 -300")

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

# One run: prints "CPU_SECONDS LONGEST_GAP_MS" and, from a frame log,
# " NAVIGATION_GAP_MS MOST_FRAME_CPU_MS PRESENTED_FRAMES STALL_MS MOST_RUN_CPU_MS".
run_once() {
  local bin="$1" size="$2"
  local data; data="$(mktemp -d)"
  local out; out="$(mktemp)"
  seed_selection "$bin" "$data"
  xvfb-run -a -s "-screen 0 2000x2100x24" bash -c '
    bin="$1"; size="$2"; data="$3"; out="$4"; shift 4
    RESIDUE_FRAME_LOG="$out.frames" "$bin" --size "$size" --frames 3000 --stats --data-dir "$data" >"$out" 2>/dev/null &
    pid=$!
    w=${size%x*}; h=${size#*x}
    window=""
    for _ in $(seq 50); do window=$(xdotool search --sync --onlyvisible --name "^Residue$" 2>/dev/null | head -1) && [ -n "$window" ] && break; sleep 0.1; done
    sleep 3.2  # the title screen builds itself up
    ticks() { awk "{print \$14 + \$15}" "/proc/$pid/stat"; }
    start=$(ticks)
    began=$(date +%s.%N)
    for tap in "$@"; do
      set -- $tap
      x=$(awk -v w="$w" -v h="$h" -v cx="$1" "BEGIN { s = w / 1440; if (h / 2560 < s) s = h / 2560; printf \"%d\", w / 2 + cx * s }")
      y=$(awk -v w="$w" -v h="$h" -v cy="$2" "BEGIN { s = w / 1440; if (h / 2560 < s) s = h / 2560; printf \"%d\", h / 2 - cy * s }")
      xdotool mousemove --window "$window" "$x" "$y" click 1
      sleep 1
    done
    # The rest of the 10 s from the first tap.
    now=$(date +%s.%N)
    rest=$(awk -v a="$began" -v b="$now" "BEGIN { r = 10 - (b - a); print (r > 0 ? r : 0) }")
    sleep "$rest"
    end=$(ticks)
    echo "cpu $(awk -v a="$start" -v b="$end" -v hz="$(getconf CLK_TCK)" "BEGIN { print (b - a) / hz }")" >>"$out.cpu"
    # The quiz from the keyboard: Return presses the main button of each
    # screen, Continue on the chooser, then Start Quiz on the selection
    # screen (the store was seeded with Trp, Tyr and Val alone selected on
    # every pair). A last tap that came too soon leaves the title screen
    # showing, whose Start a third Return presses; in the quiz Return does
    # nothing. Option 1 answers each question.
    sleep 1  # the chooser comes in
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    for _ in 1 2 3; do xdotool key Return; sleep 2; done
    # A press while the options are not yet open is ignored: press every half second for 20 s.
    for _ in $(seq 40); do xdotool key 1; sleep 0.5; done
    sleep 3  # the results come in and are stored
    kill -TERM "$pid"  # SDL turns it into a quit: the window closes as if the learner closed it
    wait "$pid"
  ' _ "$bin" "$size" "$data" "$out" "${taps[@]}"
  local cpu gap language
  cpu=$(awk '$1 == "cpu" {print $2}' "$out.cpu")
  gap=$(sed -n 's/^longest gap between presented frames: \([0-9.]*\) ms/\1/p' "$out")
  # The taps reached the language screen and confirmed German.
  language=$(sqlite3 "$data/store.sqlite" "SELECT value FROM entries WHERE key = 'currentLanguage'" 2>/dev/null || true)
  [ "$language" = German ] || echo "window-navigation: $bin: the taps did not go through (language '$language')" >&2
  # The quiz was played to its end: the three answers are in the histories
  # (a best result is kept only when one of them was right).
  local answers
  answers=$(sqlite3 "$data/store.sqlite" "SELECT count(*) FROM entries WHERE key LIKE '%:Ans'" 2>/dev/null || true)
  [ "${answers:-0}" -ge 3 ] || echo "window-navigation: $bin: the quiz was not played to its results" >&2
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
  echo "$cpu $gap$log"
  rm -rf "$data" "$out" "$out.cpu" "$out.frames"
}
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

for size in "${sizes[@]}"; do
  results_this=(); results_base=()
  for ((i = 0; i < runs; i++)); do
    results_this+=("$(run_once "$this" "$size")")
    [ -n "$baseline" ] && results_base+=("$(run_once "$baseline" "$size")")
  done
  for who in this baseline; do
    if [ "$who" = this ]; then list=("${results_this[@]}"); else [ -z "$baseline" ] && continue; list=("${results_base[@]}"); fi
    cpu=$(printf '%s\n' "${list[@]}" | awk '{print $1}' | median)
    gap=$(printf '%s\n' "${list[@]}" | awk '{print $2}' | median)
    printf "%s %-8s navigation CPU s per 10 s: %.3f, per frame: %.2f ms; longest gap between presented frames (whole run): %s ms\n" \
      "$size" "$who" "$cpu" "$(awk -v c="$cpu" 'BEGIN { print c / 300 * 1000 }')" "$gap"
    if [ "$(printf '%s\n' "${list[@]}" | awk '{print NF}' | head -1)" -ge 5 ]; then
      navgap=$(printf '%s\n' "${list[@]}" | awk '{print $3}' | median)
      most=$(printf '%s\n' "${list[@]}" | awk '{print $4}' | median)
      shown=$(printf '%s\n' "${list[@]}" | awk '{print $5}' | median)
      printf "%s %-8s   in the 10 s of taps: longest gap between presented frames %s ms, most CPU in one frame %s ms, %s frames presented, CPU per presented frame %.2f ms\n" \
        "$size" "$who" "$navgap" "$most" "$shown" "$(awk -v c="$cpu" -v n="$shown" 'BEGIN { print (n > 0 ? c / n * 1000 : 0) }')"
      stall=$(printf '%s\n' "${list[@]}" | awk '{print $6}' | median)
      most_all=$(printf '%s\n' "${list[@]}" | awk '{print $7}' | median)
      printf "%s %-8s   first tap to the quiz's results: longest time between two frames %s ms, most CPU in one frame %s ms\n" \
        "$size" "$who" "$stall" "$most_all"
    fi
  done
done
