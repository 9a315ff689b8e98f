#!/usr/bin/env bash
# Measures large figures in two builds of the program side by side, as a user
# meets them, on one virtual 1600 x 1000 screen with a window manager: open to
# painted (wall and processor time), a drag of one point by real pointer
# motions (per motion: ms to the next repaint), one undo and one redo of it
# (Ctrl+Z, Ctrl+Y: ms to the repaint). Sizes alternate the builds, and each
# cell is repeated; each line gives the load average beside it.
# Usage: tools/measure_large_figure/measure.sh OLD_PROGRAM NEW_PROGRAM [REPEATS] [SIZES...]
# Needs the built make_large_figure; writes its figures and log to a fresh
# folder, whose name it prints, or to FIGURES=folder, where figures already
# made are kept.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OLD="$(realpath "$1")"; NEW="$(realpath "$2")"; REPEATS="${3:-3}"; shift 3 || shift $#
SIZES=("${@:-100 300 1000 3000}"); SIZES=(${SIZES[@]})
MAKER="$ROOT/build/tools/make_large_figure/make_large_figure"
OUT="${FIGURES:-$(mktemp -d /tmp/large_figure.XXXXXX)}"
echo "$OUT"
cc -O2 -o "$OUT/paint_timer" "$ROOT/tools/measure_large_figure/paint_timer.c" -lX11 -lXtst -lXdamage
for n in "${SIZES[@]}"; do [ -s "$OUT/fig$n.qv" ] || "$MAKER" "$n" "$OUT/fig$n.qv" >/dev/null; done

cat > "$OUT/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -uo pipefail
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
timer="$OUT/paint_timer"
# The 13th point of the grid, where the figure opens on this screen.
X=583; Y=411
cpu() { awk '{printf "%.2f", ($14 + $15) / 100}' "/proc/$1/stat"; }
for n in $SIZES; do
  for rep in $(seq "$REPEATS"); do
    for build in old new; do
      program="$OLD"; [ "$build" = new ] && program="$NEW"
      export HOME="$(mktemp -d "$OUT/home.XXXXXX")"
      load="$(cut -d' ' -f1 /proc/loadavg)"
      start=$(date +%s%N)
      "$program" "$OUT/fig$n.qv" >"$HOME/program.log" 2>&1 &
      pid=$!
      open_ms=$("$timer" settle 1500 120000)
      open_cpu=$(cpu $pid)
      sleep 0.5
      drag=$("$timer" drag $X $Y 60 40 40 100)
      sleep 1.5
      undo=$("$timer" key z)
      sleep 1.5
      redo=$("$timer" key y)
      sleep 0.5
      echo "$n $build $rep load $load open_ms $open_ms open_cpu $open_cpu undo $undo redo $redo drag $drag"
      kill -KILL $pid; wait $pid 2>/dev/null   # the edited figure would ask to be saved
    done
  done
done
kill $wm
DRIVE
chmod +x "$OUT/drive.sh"
OUT="$OUT" OLD="$OLD" NEW="$NEW" REPEATS="$REPEATS" SIZES="${SIZES[*]}" \
  xvfb-run -n 1517 -s "-screen 0 1600x1000x24" "$OUT/drive.sh" | tee "$OUT/cells.txt"
python3 "$ROOT/tools/measure_large_figure/table.py" "$OUT/cells.txt"
