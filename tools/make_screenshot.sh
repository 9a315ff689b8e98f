#!/usr/bin/env bash
# Makes docs/pentaline.png: the real program on a virtual 1600 x 1000 screen,
# driven by pointer and key events as a user would (the README's first
# figure: a triangle, two sides and their angle constrained, the exact area,
# a vertex dragged). Run it after ./run.sh or ./test.sh has built the program.
# Usage: tools/make_screenshot.sh [OUTPUT.png]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PROGRAM="$ROOT/build/src/app/pentaline"
OUT="$(realpath -m "${1:-$ROOT/docs/pentaline.png}")"
[ -x "$PROGRAM" ] || { echo "build the program first: ./run.sh or ./test.sh" >&2; exit 1; }

# A home of its own, so that the program starts with its default layout
# (the pane buttons below are where that layout puts them) and no user
# settings are read or written.
HOME_DIR="$(mktemp -d)"
trap 'rm -rf "$HOME_DIR"' EXIT

cat > "$HOME_DIR/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
openbox >/dev/null 2>&1 &
sleep 1
cd "$HOME"
"$PROGRAM" >"$HOME/program.log" 2>&1 &
pid=$!
for i in $(seq 60); do xdotool search --name "Pentaline" >/dev/null 2>&1 && break; sleep 0.5; done
sleep 3
click() { xdotool mousemove "$1" "$2"; sleep 0.3; xdotool click 1; sleep 0.7; }
key() { xdotool key "$@"; sleep 0.8; }
# The places on the default layout of a 1600 x 1000 screen.
POLYGON_TOOL="471 62"; SELECT_TOOL="310 62"
CONSTRAIN_DISTANCE="1545 279"; CONSTRAIN_ANGLE="1578 279"; AREA_SYMBOLIC="1434 433"
A="260 720"; B="760 720"; C="420 330"

click $POLYGON_TOOL
click $A; click $B; click $C; click $A
click $SELECT_TOOL
# AB and AC, each constrained to a length with its proposed name (a, then b).
click 510 720; click $CONSTRAIN_DISTANCE; key Return
click 340 525; click $CONSTRAIN_DISTANCE; key Return
# Their angle, with its proposed name θ.
click 510 720; xdotool keydown shift; click 340 525; xdotool keyup shift
click $CONSTRAIN_ANGLE; key Return
# The triangle, by a click inside it, and its exact area.
click 480 590; click $AREA_SYMBOLIC
sleep 4
# A vertex dragged: the area follows, still exact.
xdotool mousemove 420 330; sleep 0.3; xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove_relative -- 6 -3; sleep 0.1; done
xdotool mouseup 1; sleep 0.5
click 1000 850
sleep 3
import -window root "$OUT"
# The figure is not saved: the program would ask, so it is stopped outright.
kill -9 "$pid" 2>/dev/null || true
DRIVE
chmod +x "$HOME_DIR/drive.sh"
mkdir -p "$(dirname "$OUT")"
HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/.config" XDG_DATA_HOME="$HOME_DIR/.local/share" \
  PROGRAM="$PROGRAM" OUT="$OUT" \
  xvfb-run -a -s "-screen 0 1600x1000x24" "$HOME_DIR/drive.sh"
echo "wrote $OUT"
